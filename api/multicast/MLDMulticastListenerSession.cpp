/*
 * Implements the base MLD listener session shared by its versions. The constructor only stores the
 * parent, the client, the remote id, the version and the group. Initialize adds the identity's
 * attributes, and Finalize releases the statistics before the server session.
 */
#include "api/multicast/MLDMulticastListenerSession.h"

#include "api/core/Exceptions.h"
#include "api/multicast/MLDProtocol.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDMulticastListenerSession::MLDMulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                                         MLDVersion version, Morvanta::IPv6Address group)
    : SchedulableObject(protocol, "MLDMulticastListenerSession"),
      ClientObject(protocol.getClient(), id),
      fIdentity(version, group) {}

MLDMulticastListenerSession::~MLDMulticastListenerSession() = default;

bool MLDMulticastListenerSession::Initialize() {
    if (!SchedulableObject::Initialize()) return false;
    fIdentity.RegisterAttributes([this](const char* name, auto getter) { RegisterAttribute(name, getter); });
    return true;
}

bool MLDMulticastListenerSession::Finalize() {
    fInfo.Reset();
    Send<Wire::DestroySession>();
    // The statistics are released first, then the session. The base Finalize, which handles the
    // schedules, runs only if the awaited DestroySession returns.
    return SchedulableObject::Finalize();
}

std::string MLDMulticastListenerSession::MulticastAddressGet() const { return fIdentity.GroupText(); }

MLDVersion MLDMulticastListenerSession::VersionGet() const { return fIdentity.Version(); }

// The parent is set from the protocol in the constructor, so the cast succeeds for sessions made
// by MLDProtocol. Any other parent raises NullPointerException instead of returning null.
MLDProtocol* MLDMulticastListenerSession::GetMLDProtocol() {
    if (auto* protocol = dynamic_cast<MLDProtocol*>(ParentGet())) return protocol;
    throw PrivateExceptions::NullPointerException("MLDProtocol");
}

// The counters are created on the first call and the same object is returned after that.
MLDMulticastListenerSessionInfo* MLDMulticastListenerSession::SessionInfoGet() { return fInfo.GetOrCreate(*this); }

void MLDMulticastListenerSession::SessionInfoDestroy(MLDMulticastListenerSessionInfo& info) {
    fInfo.Destroy(info, "MLDMulticastListenerSession: MLDMulticastListenerSessionInfo not registered.");
}

}  // namespace API
