/*
 * Implements the client's IGMP protocol object. The constructor creates it on the server under the
 * configuration. All three session adds go through one template with a fixed version, and every
 * destroy ends in a removal from the owned ChildList. Finalize tears down in a fixed order: first
 * the sessions, then the statistics slot, then the server object.
 */
#include "api/multicast/IGMPProtocol.h"

#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "api/multicast/IGMPv3MemberSession.h"
#include "api/multicast/IGMPProtocolInfo.h"
#include "api/port/AttachedChildren.h"
#include "api/port/IPv4Configuration.h"
#include "api/multicast/MulticastFamily.h"
#include "types/IGMPCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPProtocol::IGMPProtocol(IPv4Configuration& configuration)
    : AbstractObject(configuration, "IGMPProtocol"),
      ClientObject(configuration.getClient(), configuration.Send<Wire::Create>()) {}

IGMPProtocol::~IGMPProtocol() = default;

bool IGMPProtocol::Initialize() { return AbstractObject::Initialize(); }

// Sessions and statistics are released before the protocol object is destroyed. SendNoWait lets
// Finalize reach the base whatever the server answers.
bool IGMPProtocol::Finalize() {
    fSessions.Clear();
    fInfo.Reset();
    SendNoWait<Wire::Destroy>();
    return AbstractObject::Finalize();
}

// One template serves all three versions through Detail::AddSession. The pairing of session class
// and version is fixed only by the three callers below, so each public add must pass the version
// of its own class.
template <class Session>
Session* IGMPProtocol::Add(IGMPVersion version, const std::string& group) {
    return Detail::AddSession<Detail::IGMPFamily, Session>(*this, fSessions, version, group);
}

IGMPv1MemberSession* IGMPProtocol::SessionV1Add(const std::string& group) {
    return Add<IGMPv1MemberSession>(IGMPVersion::IGMPv1, group);
}

IGMPv2MemberSession* IGMPProtocol::SessionV2Add(const std::string& group) {
    return Add<IGMPv2MemberSession>(IGMPVersion::IGMPv2, group);
}

IGMPv3MemberSession* IGMPProtocol::SessionV3Add(const std::string& group) {
    return Add<IGMPv3MemberSession>(IGMPVersion::IGMPv3, group);
}

std::vector<IGMPMemberSession*> IGMPProtocol::SessionGet() const { return fSessions.Items(); }

// The three typed overloads all funnel into this one removal by base pointer.
void IGMPProtocol::Destroy(IGMPMemberSession& session) { fSessions.Remove(&session); }
void IGMPProtocol::SessionDestroy(IGMPv1MemberSession& session) { Destroy(session); }
void IGMPProtocol::SessionDestroy(IGMPv2MemberSession& session) { Destroy(session); }
void IGMPProtocol::SessionDestroy(IGMPv3MemberSession& session) { Destroy(session); }

// The object is created on first use and reused after that. The same slot checks, in
// ProtocolInfoDestroy, that the object given is the one it holds, and raises the given message
// when it is not.
IGMPProtocolInfo* IGMPProtocol::ProtocolInfoGet() { return fInfo.GetOrCreate(*this); }

void IGMPProtocol::ProtocolInfoDestroy(IGMPProtocolInfo& info) {
    fInfo.Destroy(info, "IGMPProtocol: IGMPProtocolInfo not registered.");
}

// The configuration's ProtocolIgmpGet.
LS_CONFIGURATION_PROTOCOL(IPv4Configuration, IGMPProtocol, Igmp, new IGMPProtocol(*this))

}  // namespace API
