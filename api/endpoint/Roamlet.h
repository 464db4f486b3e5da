#pragma once
// The proxy of one endpoint device behind a meeting server: an endpoint
// application that registered under a device identifier. Every command is a
// "MobileDevice" command on the connection's client, with the device's
// remote id first; nothing of the device is cached (each getter asks the
// server), so repeated reads cost a round trip each.
//
// The device application is not permanently connected: it contacts the
// meeting server once per heartbeat interval. The scenario steps therefore
// come in pairs: a non-blocking half that only sends (PrepareAsync, ...) and
// a blocking half that waits up to a deadline derived from the heartbeat
// intervals (Prepare, ...). The device keeps at most one pending reply per
// step; the four steps may all be pending at once.
//
// Created only by its Gatherwell (DeviceGet, DeviceListGet) and released by
// it (DeviceDestroy, its own end): the release drops the pending replies,
// releases the children and sends "MobileDevice.Destroy" without waiting.
// A construction that fails once the server holds the device's remote id
// sends that destroy command too before the error leaves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/endpoint/DeviceStatus.h"
#include "api/endpoint/LogLevel.h"
#include "rpc/ClientObject.h"

namespace API {

class Capability;
class DeviceInfo;
class Gatherwell;

// The endpoint traffic objects a device owns, one row per family:
// X(child class, Add, Get, Remove), in release order (the last row is
// released first).
// clang-format off
#define LS_ROAMLET_CHILD_LISTS(X)                                                                 \
    X(HTTPClientMobile, ProtocolHttpClientAdd, ProtocolHttpClientGet, ProtocolHttpClientRemove)   \
    X(TriggerBasicMobile, RxTriggerBasicAdd, RxTriggerBasicGet, RxTriggerBasicRemove)             \
    X(LatencyBasicMobile, RxLatencyBasicAdd, RxLatencyBasicGet, RxLatencyBasicRemove)             \
    X(LatencyDistributionMobile, RxLatencyDistributionAdd, RxLatencyDistributionGet, RxLatencyDistributionRemove) \
    X(StreamMobile, TxStreamAdd, TxStreamGet, TxStreamRemove)
// clang-format on

#define LS_ROAMLET_FORWARD_CHILD(Class, Add, Get, Remove) class Class;
LS_ROAMLET_CHILD_LISTS(LS_ROAMLET_FORWARD_CHILD)
#undef LS_ROAMLET_FORWARD_CHILD

class Roamlet : public AbstractObject, public Morvanta::RPC::ClientObject<Roamlet>, public proxy::Proxiable<Roamlet> {
public:
    /// By identifier: the device's proxy is created on the meeting server with
    /// the identifier and this client's identity.
    Roamlet(Gatherwell& gatherwell, const std::string& identifier);
    /// By remote id (as the meeting server lists its devices): the identifier
    /// is asked of the server.
    Roamlet(Gatherwell& gatherwell, const Morvanta::RPC::RemoteId& id);
    ~Roamlet() override;

    /// Registers the description attributes (each asks the server when read).
    bool Initialize() override;
    /// Drops pending scenario replies, releases the device information and
    /// the capabilities, then releases the proxy on the meeting server without
    /// waiting for the answer.
    bool Finalize() override;
    /// Reads the capabilities again.
    void RefreshImpl() override;

    /// The device identifier (local).
    std::string DeviceIdentifierGet() const;
    /// The meeting-server connection the device belongs to.
    Gatherwell* GatherwellGet();
    const Gatherwell* GatherwellGet() const;
    /// What the device reports about itself; owned by the device.
    DeviceInfo* DeviceInfoGet() const;

    // ---- lock -------------------------------------------------------------------------------------
    /// Locks (true) or unlocks (false) the device for this client.
    void Lock(bool lock) const;
    /// Locks or unlocks the device if its lock state is `expected_state` now;
    /// true when it succeeded.
    bool LockTry(bool lock, bool expected_state) const;
    /// Whether the device is locked (by anyone).
    bool LockGet() const;
    /// Whether this client holds the lock.
    bool LockIsOwner() const;
    /// The lock holder as the meeting server names it.
    std::string LockOwnerGet() const;

    // ---- heartbeat and scenario settings (nanoseconds, counts; sent unchanged) --------------------
    /// Time between two contacts of the device outside a scenario, in nanoseconds.
    long long HeartbeatIntervalGet() const;
    /// Sets the time between two contacts outside a scenario, in nanoseconds.
    void HeartbeatIntervalSet(long long interval);
    /// Failed contacts after which the device considers the meeting server lost.
    long long HeartbeatMaxFailcountGet() const;
    /// Sets the number of failed contacts after which the device gives up.
    void HeartbeatMaxFailcountSet(long long max_attempts);
    /// The number of contacts the device made.
    long long HeartbeatCountGet() const;
    /// The time of the device's last contact, nanoseconds since the epoch.
    long long HeartbeatTimestampLastGet() const;
    /// The scenario's total duration, in nanoseconds.
    long long ScenarioDurationGet() const;
    /// Sets the scenario's total duration, in nanoseconds.
    void ScenarioDurationSet(long long duration) const;
    /// Time between two contacts while a scenario runs, in nanoseconds; 0
    /// (without a request) on a server that does not offer it.
    long long ScenarioHeartbeatIntervalGet() const;
    /// Sets the time between two contacts while a scenario runs, in
    /// nanoseconds; a server that does not offer it raises UnsupportedFeature
    /// and nothing is sent.
    void ScenarioHeartbeatIntervalSet(long long interval);

    // ---- log, state, version ------------------------------------------------------------------------
    /// The log messages of the device application.
    std::string LogGet() const;
    /// Clears the device application's log.
    void LogClear() const;
    /// The device application's log level (LogLevel_ constants).
    LogLevel LogLevelGet() const;
    /// Sets the log level (LogLevel_ constants); another number raises
    /// RuntimeError "API::InvalidEnumException<API::LogLevel>: ..." and
    /// nothing is sent.
    void LogLevelSet(LogLevel level) const;
    /// The device's state (DeviceStatus_ constants).
    DeviceStatus StatusGet() const;
    /// The version of the device application.
    std::string AppVersionGet() const;

    // ---- capabilities (answered locally; read at creation and on Refresh) -------------------------
    /// Every capability: the defaults, updated and extended by what the server reported.
    std::vector<Capability*> CapabilityListGet() const;
    /// The capability of that name (letter case included); another name raises
    /// ConfigError "Unsupported config: Capability <name> is not available!".
    Capability* CapabilityGetByName(const std::string& name) const;
    /// Whether the named capability is supported (a true boolean, an integer
    /// above 0, a non-empty text); false for a name the device lacks.
    bool CapabilityIsSupported(const std::string& name) const;

    // ---- scenario ----------------------------------------------------------------------------------
    /// Asks the meeting server to prepare the scenario unless a prepare is
    /// pending already; never waits.
    void PrepareAsync();
    /// Prepares the scenario and waits for the confirmation (a pending prepare
    /// is only waited for). The deadline is 10 s, or twice the heartbeat
    /// interval or twice the scenario heartbeat interval when those are
    /// longer; past it ResponseTimeout is raised and the request stays
    /// pending for the next call.
    void Prepare();
    /// Asks the meeting server to start the scenario unless a start is pending
    /// already; never waits.
    void StartAsync();
    /// Starts the scenario (waiting as Prepare does) and returns the start
    /// time, nanoseconds since the epoch on the meeting server's clock.
    long long Start();
    /// Asks the meeting server to stop the scenario unless a stop is pending
    /// already; never waits. A server that does not offer stopping raises
    /// UnsupportedFeature
    /// "Feature not supported by Loadspring server: This Gatherwell does not support stopping the Roamlet.".
    void StopAsync();
    /// Stops the scenario, waiting as Prepare does.
    void Stop();
    /// Asks the meeting server to fetch the device's results unless such a
    /// request is pending already; never waits.
    void ResultAsyncGet();
    /// Has the meeting server fetch the results from the device, waiting as
    /// Prepare does. The result objects are not refreshed by it.
    void ResultGet();
    /// Clears the results on the meeting server and the device; waits without deadline.
    void ResultClear();

    // ---- traffic objects (one row of LS_ROAMLET_CHILD_LISTS each) ----------------------------------
    // Add: made on the device's meeting server, initialized and listed; a
    // failure propagates and lists nothing. Get: in the order added. Remove:
    // released (destroyed on the server without waiting); one not listed is ignored.
#define LS_ROAMLET_DECLARE_CHILD_LIST(Class, Add, Get, Remove) \
    Class* Add();                                              \
    std::vector<Class*> Get() const;                           \
    void Remove(Class& child);
    LS_ROAMLET_CHILD_LISTS(LS_ROAMLET_DECLARE_CHILD_LIST)
#undef LS_ROAMLET_DECLARE_CHILD_LIST

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
    Gatherwell& fGatherwell;
};

}  // namespace API
