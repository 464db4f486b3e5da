#include "api/access/DHCPv6SessionInfo.h"

#include "api/access/DHCPv6Protocol.h"
#include "types/DHCPCounterNames.h"
#include "types/DHCPv6Commands.h"

namespace API {

namespace Command = Morvanta::Communication::DHCPv6::SessionInfo;
namespace Name = Morvanta::Communication::DHCPCounterName;

LS_DHCP_SESSION_INFO_MEMBERS(DHCPv6)

bool DHCPv6SessionInfo::Initialize() {
    RegisterAttribute("Refresh timestamp", &DHCPv6SessionInfo::RefreshTimestampGet);
    RegisterAttribute("Rx", &DHCPv6SessionInfo::RxGet);
    RegisterAttribute("Tx", &DHCPv6SessionInfo::TxGet);
    RegisterAttribute("Solicit.Timestamp.Last", &DHCPv6SessionInfo::SolicitTimestampLastGet);
    RegisterAttribute("Advertise.Timestamp.Last", &DHCPv6SessionInfo::AdvertiseTimestampLastGet);
    RegisterAttribute("Request.Timestamp.Last", &DHCPv6SessionInfo::RequestTimestampLastGet);
    RegisterAttribute("Reply.Timestamp.Last", &DHCPv6SessionInfo::ReplyTimestampLastGet);
    return AbstractObject::Initialize();
}

long long DHCPv6SessionInfo::TxGet() const { return snapshot().Get(Name::Tx); }
long long DHCPv6SessionInfo::RxGet() const { return snapshot().Get(Name::Rx); }
long long DHCPv6SessionInfo::SolicitTimestampLastGet() const { return snapshot().Get(Name::SolicitTimestampLast); }
long long DHCPv6SessionInfo::AdvertiseTimestampLastGet() const { return snapshot().Get(Name::AdvertiseTimestampLast); }
long long DHCPv6SessionInfo::RequestTimestampLastGet() const { return snapshot().Get(Name::RequestTimestampLast); }
long long DHCPv6SessionInfo::ReplyTimestampLastGet() const { return snapshot().Get(Name::ReplyTimestampLast); }
long long DHCPv6SessionInfo::RefreshTimestampGet() const { return fSnapshot.Timestamp(); }

}  // namespace API
