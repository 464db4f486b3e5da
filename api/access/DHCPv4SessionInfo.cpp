/*
 * Defines the DHCPv4 session information. The kCounters rows map wire counter names to description
 * labels, and the shared macro builds the snapshot from them and refreshes it. The per-message
 * timestamps are read from that snapshot, while addresses, options, lease time and transaction id
 * are requested from the server on every call.
 */
#include "api/access/DHCPv4SessionInfo.h"

#include "api/access/DHCPv4Protocol.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "types/DHCPCounterNames.h"
#include "types/DHCPv4Commands.h"

namespace API {

namespace Command = Morvanta::Communication::DHCPv4::SessionInfo;
namespace Name = Morvanta::Communication::DHCPCounterName;

namespace {

// Each row pairs a wire name with its description label; it must be defined before
// LS_DHCP_SESSION_INFO_MEMBERS expands, since the constructor passes it to fSnapshot.
const StatisticsRow<const char*> kCounters[] = {
    {Name::Rx, "Rx"},
    {Name::Tx, "Tx"},
    {Name::DiscoverTimestampLast, "Discover.Timestamp.Last"},
    {Name::OfferTimestampLast, "Offer.Timestamp.Last"},
    {Name::RequestTimestampLast, "Request.Timestamp.Last"},
    {Name::AckTimestampLast, "Ack.Timestamp.Last"},
};

}  // namespace

LS_DHCP_SESSION_INFO_MEMBERS(DHCPv4)

bool DHCPv4SessionInfo::Initialize() {
    // Registering relies on the snapshot the constructor already filled; the counter rows go
    // first, then the lease data attributes.
    fSnapshot.Register(*this);
    RegisterAttribute("SiAddr", &DHCPv4SessionInfo::SiAddrGet);
    RegisterAttribute("GiAddr", &DHCPv4SessionInfo::GiAddrGet);
    RegisterAttribute("DHCPServer", &DHCPv4SessionInfo::DHCPServerAddrGet);
    // The lease time is shown as Duration text of its nanosecond value.
    RegisterAttribute("LeaseTime", [this] { return Duration(LeaseTimeGet()).toString(); });
    RegisterAttribute("TransactionID", &DHCPv4SessionInfo::TransactionIDGet);
    return AbstractObject::Initialize();
}

// These read the kept snapshot without a request; a counter it lacks raises CounterUnavailable,
// and values stay unchanged until a refresh succeeds.
long long DHCPv4SessionInfo::DiscoverTimestampLastGet() const { return snapshot().Count(Name::DiscoverTimestampLast); }
long long DHCPv4SessionInfo::OfferTimestampLastGet() const { return snapshot().Count(Name::OfferTimestampLast); }
long long DHCPv4SessionInfo::RequestTimestampLastGet() const { return snapshot().Count(Name::RequestTimestampLast); }
long long DHCPv4SessionInfo::AckTimestampLastGet() const { return snapshot().Count(Name::AckTimestampLast); }

std::string DHCPv4SessionInfo::SiAddrGet() const { return Send<Command::GetSiAddr>(); }
std::string DHCPv4SessionInfo::GiAddrGet() const { return Send<Command::GetGiAddr>(); }
std::string DHCPv4SessionInfo::DHCPServerAddrGet() const { return Send<Command::GetDHCPServerAddr>(); }
// The reply is copied into a std::map keyed by option number, so iteration runs in ascending
// order: options 54 and 1 come out as 1, then 54.
std::map<std::int64_t, std::string> DHCPv4SessionInfo::DHCPOptionGet() const {
    const Morvanta::Communication::DHCPOptionMap options = Send<Command::GetDHCPOptions>();
    return std::map<std::int64_t, std::string>(options.begin(), options.end());
}
long long DHCPv4SessionInfo::LeaseTimeGet() const { return Send<Command::GetLeaseTime>(); }
long long DHCPv4SessionInfo::TransactionIDGet() const { return Send<Command::GetTransactionID>(); }

}  // namespace API
