#include "api/multicast/IGMPProtocol.h"

#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPProtocolInfo.h"
#include "api/port/IPv4Configuration.h"
#include "types/IGMPCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPProtocol::IGMPProtocol(IPv4Configuration& configuration)
    : AbstractObject(configuration, "IGMPProtocol"),
      ClientObject(configuration.getClient(), configuration.Send<Wire::Create>()) {}

IGMPProtocol::~IGMPProtocol() = default;

bool IGMPProtocol::Initialize() { return AbstractObject::Initialize(); }

bool IGMPProtocol::Finalize() {
    fSessions.Clear();
    fInfo.Reset();
    SendNoWait<Wire::Destroy>();
    return AbstractObject::Finalize();
}

template <class Session>
Session* IGMPProtocol::Add(int version, const std::string& group) {
    const Morvanta::IPv4Address address = Morvanta::IPv4Address::FromString(group);
    const Morvanta::RPC::RemoteId id = Send<Wire::CreateSession>(static_cast<Wire::Version>(version), address);
    ChildObject<IGMPMemberSession> handle;
    try {
        handle = ChildObject<IGMPMemberSession>(new Session(*this, id, address));
    } catch (...) {
        getClient().send_no_return<Wire::DestroySession>(id);
        throw;
    }
    return static_cast<Session*>(fSessions.Adopt(std::move(handle)));
}

IGMPv1MemberSession* IGMPProtocol::SessionV1Add(const std::string& group) { return Add<IGMPv1MemberSession>(1, group); }

IGMPv2MemberSession* IGMPProtocol::SessionV2Add(const std::string& group) { return Add<IGMPv2MemberSession>(2, group); }

IGMPv3MemberSession* IGMPProtocol::SessionV3Add(const std::string& group) { return Add<IGMPv3MemberSession>(3, group); }

std::vector<IGMPMemberSession*> IGMPProtocol::SessionGet() const { return fSessions.Items(); }

void IGMPProtocol::Destroy(IGMPMemberSession& session) { fSessions.Remove(&session); }
void IGMPProtocol::SessionDestroy(IGMPv1MemberSession& session) { Destroy(session); }
void IGMPProtocol::SessionDestroy(IGMPv2MemberSession& session) { Destroy(session); }
void IGMPProtocol::SessionDestroy(IGMPv3MemberSession& session) { Destroy(session); }

IGMPProtocolInfo* IGMPProtocol::ProtocolInfoGet() { return fInfo.GetOrCreate(*this); }

void IGMPProtocol::ProtocolInfoDestroy(IGMPProtocolInfo& info) {
    fInfo.Destroy(info, "IGMPProtocol: IGMPProtocolInfo not registered.");
}

}  // namespace API
