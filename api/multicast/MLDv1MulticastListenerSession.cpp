/*
 * An MLDv1 session acts on its whole group. ListeningStart and ListeningStop each send one command
 * on the session's remote id at once, and createSchedule builds a schedule that does the same
 * later on the server.
 */
#include "api/multicast/MLDv1MulticastListenerSession.h"

#include "api/multicast/MLDv1StartListening.h"
#include "api/multicast/MLDv1StopListening.h"
#include "types/MLDCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDv1MulticastListenerSession::MLDv1MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                                             Morvanta::IPv6Address group)
    : MLDMulticastListenerSession(protocol, id, MLDVersion::MLDv1, group) {}
MLDv1MulticastListenerSession::~MLDv1MulticastListenerSession() = default;

// No client-side state records whether listening is on, so every call is sent, including repeated
// ones.
void MLDv1MulticastListenerSession::ListeningStart() { Send<Wire::StartListening>(); }
void MLDv1MulticastListenerSession::ListeningStop() { Send<Wire::StopListening>(); }
Schedule* MLDv1MulticastListenerSession::createSchedule(const std::type_info& type) {
    // Only the two listed schedule classes can be made here, chosen by the requested type; the
    // caller owns the result.
    return Detail::MakeSchedule<MLDv1StartListening, MLDv1StopListening>(*this, type, "MLDv1MulticastListenerSession");
}

}  // namespace API
