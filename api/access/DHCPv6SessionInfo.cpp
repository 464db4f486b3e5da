/*
 * Implements the DHCPv6 session information: a counter table names the six counters with their
 * labels, Initialize registers the object on its snapshot, and each timestamp getter reads one
 * counter of the held snapshot without sending anything.
 */
#include "api/access/DHCPv6SessionInfo.h"

#include "api/access/DHCPv6Protocol.h"
#include "types/DHCPCounterNames.h"
#include "types/DHCPv6Commands.h"

namespace API {

namespace Command = Morvanta::Communication::DHCPv6::SessionInfo;
namespace Name = Morvanta::Communication::DHCPCounterName;

namespace {

// Row order is the two message counts, then the four last-message timestamps.
const StatisticsRow<const char*> kCounters[] = {
    {Name::Rx, "Rx"},
    {Name::Tx, "Tx"},
    {Name::SolicitTimestampLast, "Solicit.Timestamp.Last"},
    {Name::AdvertiseTimestampLast, "Advertise.Timestamp.Last"},
    {Name::RequestTimestampLast, "Request.Timestamp.Last"},
    {Name::ReplyTimestampLast, "Reply.Timestamp.Last"},
};

}  // namespace

LS_DHCP_SESSION_INFO_MEMBERS(DHCPv6)

bool DHCPv6SessionInfo::Initialize() {
    // Registration comes before the base Initialize, so the snapshot is already tied to this
    // object when that runs.
    fSnapshot.Register(*this);
    return AbstractObject::Initialize();
}

// A counter the current snapshot lacks raises instead of returning a value.
long long DHCPv6SessionInfo::SolicitTimestampLastGet() const { return snapshot().Count(Name::SolicitTimestampLast); }
long long DHCPv6SessionInfo::AdvertiseTimestampLastGet() const {
    return snapshot().Count(Name::AdvertiseTimestampLast);
}
long long DHCPv6SessionInfo::RequestTimestampLastGet() const { return snapshot().Count(Name::RequestTimestampLast); }
long long DHCPv6SessionInfo::ReplyTimestampLastGet() const { return snapshot().Count(Name::ReplyTimestampLast); }

}  // namespace API
