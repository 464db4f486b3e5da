/*
 * Client-side handle of the server's MLD protocol object for one IPv6 configuration. The
 * constructor sends Create through the configuration. Listener sessions are added by version
 * through the shared family helper and kept in fSessions, and the statistics object is made on
 * demand in fInfo. Finalize sends Destroy before it releases the sessions and the statistics, so a
 * refused Destroy leaves both held until the object is deleted.
 */
#include "api/multicast/MLDProtocol.h"

#include "api/multicast/MLDMulticastListenerSession.h"
#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "api/multicast/MLDv2MulticastListenerSession.h"
#include "api/multicast/MLDProtocolInfo.h"
#include "api/port/AttachedChildren.h"
#include "api/port/IPv6Configuration.h"
#include "api/multicast/MulticastFamily.h"
#include "types/MLDCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDProtocol::MLDProtocol(IPv6Configuration& configuration)
    : AbstractObject(configuration, "MLDProtocol"),
      ClientObject(configuration.getClient(), configuration.Send<Wire::Create>()) {}

MLDProtocol::~MLDProtocol() = default;

bool MLDProtocol::Initialize() { return AbstractObject::Initialize(); }

bool MLDProtocol::Finalize() {
    // Sent first and awaited: if it throws, Finalize exits before the sessions and statistics are
    // released.
    Send<Wire::Destroy>();
    fSessions.Clear();
    fInfo.Reset();
    return AbstractObject::Finalize();
}

template <class Session>
Session* MLDProtocol::Add(MLDVersion version, const std::string& group) {
    // The group is parsed before CreateSession is sent with the version's wire value. The new
    // session is then adopted into fSessions, so SessionGet lists it after every session added
    // earlier.
    return Detail::AddSession<Detail::MLDFamily, Session>(*this, fSessions, version, group);
}

MLDv1MulticastListenerSession* MLDProtocol::SessionV1Add(const std::string& group) {
    return Add<MLDv1MulticastListenerSession>(MLDVersion::MLDv1, group);
}

MLDv2MulticastListenerSession* MLDProtocol::SessionV2Add(const std::string& group) {
    return Add<MLDv2MulticastListenerSession>(MLDVersion::MLDv2, group);
}

std::vector<MLDMulticastListenerSession*> MLDProtocol::SessionGet() const { return fSessions.Items(); }

// Both public overloads funnel here; whether the session belongs to this protocol is decided by
// fSessions.Remove.
void MLDProtocol::Destroy(MLDMulticastListenerSession& session) { fSessions.Remove(&session); }
void MLDProtocol::SessionDestroy(MLDv1MulticastListenerSession& session) { Destroy(session); }
void MLDProtocol::SessionDestroy(MLDv2MulticastListenerSession& session) { Destroy(session); }

// The statistics object is made on the first call and returned again on later calls.
MLDProtocolInfo* MLDProtocol::ProtocolInfoGet() { return fInfo.GetOrCreate(*this); }

void MLDProtocol::ProtocolInfoDestroy(MLDProtocolInfo& info) {
    // This message is raised when fInfo holds no statistics or holds an object other than info.
    fInfo.Destroy(info, "MLDProtocol: MLDProtocolInfo not registered.");
}

// The configuration's ProtocolMldGet.
LS_CONFIGURATION_PROTOCOL(IPv6Configuration, MLDProtocol, Mld, new MLDProtocol(*this))

}  // namespace API
