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

    /// The session's MLD message counters, made on the first call
    /// ("MLD.SessionInfo.CreateSessionInfo" and a first snapshot).
    MLDMulticastListenerSessionInfo* SessionInfoGet();
    /// Releases the counters ("MLD.SessionInfo.Destroy"). Raises
    /// std::runtime_error when none are held or `info` is not this session's.
    void SessionInfoDestroy(MLDMulticastListenerSessionInfo& info);

    const Morvanta::RPC::Client& getClient() const override { return ClientObject::getClient(); }

protected:
    MLDMulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                const Morvanta::Communication::MLD::Version& version, Morvanta::IPv6Address group);

private:
    Morvanta::Communication::MLD::Version fVersion;
    Morvanta::IPv6Address fGroup;
    Detail::ChildSlot<MLDMulticastListenerSessionInfo> fInfo;
};

/// A listener session of MLD version 1: starts and stops listening to its whole group.
class MLDv1MulticastListenerSession : public MLDMulticastListenerSession,
                                      public proxy::Proxiable<MLDv1MulticastListenerSession> {
public:
    MLDv1MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                  Morvanta::IPv6Address group);
    ~MLDv1MulticastListenerSession() override;

    /// Makes the server's listener start listening now ("MLD.StartListening"); sent on every call.
    void ListeningStart();
    /// Makes the server's listener stop listening now ("MLD.StopListening", one done
    /// while it listened); sent on every call.
    void ListeningStop();
    /// A new MLDv1StartListening or MLDv1StopListening on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;
};

/// A listener session of MLD version 2: listens to its group with a source filter.
class MLDv2MulticastListenerSession : public MLDMulticastListenerSession,
                                      public proxy::Proxiable<MLDv2MulticastListenerSession> {
public:
    MLDv2MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                  Morvanta::IPv6Address group);
    ~MLDv2MulticastListenerSession() override;

    /// Registers also "SourceFilterMode" and "SourceList".
    bool Initialize() override;

    /// Listens to the group from the sources `sources` (IPv6 texts, sent in
    /// full form) only (MulticastSourceFilter_Include) or from all others
    /// (MulticastSourceFilter_Exclude): "MLD.IPv6MulticastListen". A bad filter
    /// or source text raises before anything is sent; the filter and sources
    /// are kept once the server accepted them. Include with no sources stops listening.
    void MulticastListen(MulticastSourceFilter filter, const std::vector<std::string>& sources);
    /// The filter of the last accepted listen; MulticastSourceFilter_Include before any.
    MulticastSourceFilter SourceFilterModeGet() const;
    /// The sources of the last accepted listen, as given; empty before any.
    std::vector<std::string> SourceListGet() const;
    /// A new MLDv2IPMulticastListen on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;

private:
    Detail::SourceFilter<Morvanta::IPv6Address, Morvanta::Communication::MLD::FilterMode> fListen{
        MulticastSourceFilter::Include};
};

}  // namespace API
