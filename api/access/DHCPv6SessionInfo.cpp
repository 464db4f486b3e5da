#include "api/access/DHCPv6SessionInfo.h"

#include "api/access/DHCPv6Protocol.h"
#include "types/DHCPv6Commands.h"

namespace API {

namespace Command = Morvanta::Communication::DHCPv6::SessionInfo;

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

long long DHCPv6SessionInfo::TxGet() const { return snapshot().Get("Tx"); }
long long DHCPv6SessionInfo::RxGet() const { return snapshot().Get("Rx"); }
long long DHCPv6SessionInfo::SolicitTimestampLastGet() const { return snapshot().Get("Solicit.Timestamp.Last"); }
long long DHCPv6SessionInfo::AdvertiseTimestampLastGet() const { return snapshot().Get("Advertise.Timestamp.Last"); }
long long DHCPv6SessionInfo::RequestTimestampLastGet() const { return snapshot().Get("Request.Timestamp.Last"); }
long long DHCPv6SessionInfo::ReplyTimestampLastGet() const { return snapshot().Get("Reply.Timestamp.Last"); }
long long DHCPv6SessionInfo::RefreshTimestampGet() const { return fSnapshot.Timestamp(); }

}  // namespace API
