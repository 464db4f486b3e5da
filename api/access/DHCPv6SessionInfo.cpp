#include "api/access/DHCPv6SessionInfo.h"

#include <stdexcept>

#include "api/access/DHCPv6Protocol.h"
#include "types/DHCPCounterNames.h"
#include "types/DHCPv6Commands.h"

namespace API {

namespace Command = Morvanta::Communication::DHCPv6::SessionInfo;
namespace Name = Morvanta::Communication::DHCPCounterName;

DHCPv6SessionInfo::DHCPv6SessionInfo(DHCPv6Protocol& protocol)
    : AbstractObject(protocol, "DHCPv6SessionInfo"),
      ClientObject(protocol.getClient(), protocol.Send<Command::CreateSessionInfo>()) {
    auto snapshot = std::make_unique<Detail::NamedCounterSnapshot>();
    snapshot->Replace(Send<Command::GetCurrentStats>());
    fSnapshot = std::move(snapshot);
}

DHCPv6SessionInfo::~DHCPv6SessionInfo() = default;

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

bool DHCPv6SessionInfo::Finalize() {
    fSnapshot.reset();
    return AbstractObject::Finalize();
}

void DHCPv6SessionInfo::RefreshImpl() {
    Morvanta::Communication::DHCPCounterSnapshot reply = Send<Command::GetCurrentStats>();
    if (fSnapshot) fSnapshot->Replace(std::move(reply));
}

const Detail::NamedCounterSnapshot& DHCPv6SessionInfo::snapshot() const {
    if (!fSnapshot) throw std::logic_error("DHCPv6SessionInfo used after it was finalized");
    return *fSnapshot;
}

long long DHCPv6SessionInfo::TxGet() const { return snapshot().Get(Name::Tx); }
long long DHCPv6SessionInfo::RxGet() const { return snapshot().Get(Name::Rx); }
long long DHCPv6SessionInfo::SolicitTimestampLastGet() const { return snapshot().Get(Name::SolicitTimestampLast); }
long long DHCPv6SessionInfo::AdvertiseTimestampLastGet() const { return snapshot().Get(Name::AdvertiseTimestampLast); }
long long DHCPv6SessionInfo::RequestTimestampLastGet() const { return snapshot().Get(Name::RequestTimestampLast); }
long long DHCPv6SessionInfo::ReplyTimestampLastGet() const { return snapshot().Get(Name::ReplyTimestampLast); }
long long DHCPv6SessionInfo::RefreshTimestampGet() const { return fSnapshot ? fSnapshot->Timestamp() : 0; }

}  // namespace API
