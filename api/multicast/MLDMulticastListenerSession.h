#pragma once
// MLD listener sessions: a listener of one IPv6 multicast group on a port,
// kept by the server's MLD protocol. Made only by MLDProtocol (after the
// server accepted "MLD.CreateSession"; the constructors send nothing) and
// released by it: the session's statistics ("MLD.SessionInfo.Destroy"), then
// "MLD.DestroySession" (awaited), then the schedules of its list.
//
// MLDv1 sessions start and stop listening at once; MLDv2 sessions listen with
// a source filter. Each action can also be made a server-side schedule
// (MLDv1StartListening, MLDv1StopListening, MLDv2IPMulticastListen), owned by
// whoever made it. The client keeps the group, the version and, for MLDv2,
// the filter and sources of the last listen the server accepted; it never
// asks the server.

#include <string>
#include <typeinfo>
#include <vector>

#include "api/core/Proxy.h"
#include "api/multicast/MLDMulticastListenerSessionInfo.h"
#include "api/multicast/MLDVersion.h"
#include "api/multicast/MulticastSourceFilter.h"
#include "api/multicast/MulticastFamily.h"
#include "api/multicast/MulticastSupport.h"
#include "api/server/SchedulableObject.h"
#include "rpc/ClientObject.h"
#include "types/IPv6Address.h"
#include "types/MLDCommands.h"

namespace API {

class MLDProtocol;

class MLDMulticastListenerSession : public SchedulableObject,
                                    public Morvanta::RPC::ClientObject<MLDMulticastListenerSession> {
public:
    ~MLDMulticastListenerSession() override;

    /// Registers "MulticastAddress" and "Version".
    bool Initialize() override;
    /// Releases the statistics, sends "MLD.DestroySession" (awaited; an error
    /// leaves Finalize) and releases the listed schedules.
    bool Finalize() override;

    /// The multicast group in full form: eight groups of four lower-case hex digits.
    std::string MulticastAddressGet() const;
    /// The session's MLD version (MLDVersion_MLDv1 or MLDVersion_MLDv2).
    MLDVersion VersionGet() const;
    /// The protocol object that owns the session.
    MLDProtocol* GetMLDProtocol();

    /// The session's MLD message counters, made (on the server too, with a
    /// first snapshot) on the first call.
    MLDMulticastListenerSessionInfo* SessionInfoGet();
    /// Releases the counters, on the server too. Raises RuntimeError
    /// "std::runtime_error: ..." when none are held or `info` is not this session's.
    void SessionInfoDestroy(MLDMulticastListenerSessionInfo& info);

protected:
    MLDMulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id, MLDVersion version,
                                Morvanta::IPv6Address group);

private:
    Detail::SessionIdentity<Detail::MLDFamily> fIdentity;
    Detail::ChildSlot<MLDMulticastListenerSessionInfo> fInfo;
};

}  // namespace API
