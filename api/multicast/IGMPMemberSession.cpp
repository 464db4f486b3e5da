/*
 * Base of the IGMP member sessions: it keeps the session's version and group and shows them as
 * description attributes. It also holds the session information, made on first request. Finalize
 * releases that information first, then sends the session's destroy command, then finalizes the
 * base.
 */
#include "api/multicast/IGMPMemberSession.h"

#include "api/core/Exceptions.h"
#include "api/multicast/IGMPMemberSessionInfo.h"
#include "api/multicast/IGMPProtocol.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPMemberSession::IGMPMemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, IGMPVersion version,
                                     Morvanta::IPv4Address group)
    : SchedulableObject(protocol, "IGMPMemberSession"),
      ClientObject(protocol.getClient(), id),
      fIdentity(version, group) {}

IGMPMemberSession::~IGMPMemberSession() = default;

bool IGMPMemberSession::Initialize() {
    // Attributes are registered only once the base has initialized; a failed base returns false
    // with none registered.
    if (!SchedulableObject::Initialize()) return false;
    fIdentity.RegisterAttributes([this](const char* name, auto getter) { RegisterAttribute(name, getter); });
    return true;
}

bool IGMPMemberSession::Finalize() {
    fInfo.Reset();
    Send<Wire::DestroySession>();
    return SchedulableObject::Finalize();
}

std::string IGMPMemberSession::MulticastAddressGet() const { return fIdentity.GroupText(); }

IGMPVersion IGMPMemberSession::VersionGet() const { return fIdentity.Version(); }

IGMPProtocol* IGMPMemberSession::GetIGMPProtocol() {
    // The parent is normally the protocol given to the constructor; a parent of any other type
    // raises instead of returning null.
    if (auto* protocol = dynamic_cast<IGMPProtocol*>(ParentGet())) return protocol;
    throw PrivateExceptions::NullPointerException("IGMPProtocol");
}

IGMPMemberSessionInfo* IGMPMemberSession::SessionInfoGet() { return fInfo.GetOrCreate(*this); }

void IGMPMemberSession::SessionInfoDestroy(IGMPMemberSessionInfo& info) {
    // An information this session does not hold raises with this message.
    fInfo.Destroy(info, "IGMPMemberSession: IGMPMemberSessionInfo not registered.");
}

}  // namespace API
