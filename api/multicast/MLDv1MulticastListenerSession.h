#pragma once
// An MLDv1 listener session: starts and stops listening to its whole group at
// once. Its schedules are MLDv1StartListening and MLDv1StopListening.

#include <string>
#include <typeinfo>

#include "api/core/Proxy.h"
#include "api/multicast/MLDMulticastListenerSession.h"

namespace API {

/// A listener session of MLD version 1: starts and stops listening to its whole group.
class MLDv1MulticastListenerSession : public MLDMulticastListenerSession,
                                      public proxy::Proxiable<MLDv1MulticastListenerSession> {
public:
    MLDv1MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                  Morvanta::IPv6Address group);
    ~MLDv1MulticastListenerSession() override;

    /// Makes the server's listener start listening now; sent on every call.
    void ListeningStart();
    /// Makes the server's listener stop listening now (one done message while
    /// it listened); sent on every call.
    void ListeningStop();
    /// A new MLDv1StartListening or MLDv1StopListening on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;
};

}  // namespace API
