#pragma once
// The root of the object tree: one per process, created by the first
// InstanceGet and destroyed by DestroyInstance or at process exit (after
// which InstanceGet throws "LS Instance already destroyed." for good). It
// owns the test-server connections (ServerAdd), the meeting-server
// connections (GatherwellAdd) and the schedule groups, and offers what spans
// several connections, such as the batched refresh of results and the start
// of endpoint devices.
//
// Roots of their own, beside the process-wide one, come from
// API::Detail::NewLoadspringRoot(): tests use them so that they never touch
// the process-wide root, whose destruction is final.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildObject.h"
#include "api/core/Proxy.h"

namespace API {

class AbstractRefreshableResult;
class Gatherwell;
class Loadspring;
class LoadspringPort;
class LoadspringServer;
class Roamlet;
class Schedule;
class ScheduleGroup;

namespace Detail {

/// The owner of the process-wide root: created (with the root, initialized)
/// on the first call and released at process exit; DestroyInstance empties it.
/// Later calls return the same owner, emptied or not.
std::shared_ptr<ChildObject<Loadspring>>& GetLSPtr();

/// A new, initialized root that is not the process-wide one. Releasing the
/// handle finalizes and deletes it with everything below it.
ChildObject<Loadspring> NewLoadspringRoot();

}  // namespace Detail

class Loadspring : public AbstractObject, public proxy::Proxiable<Loadspring> {
public:
    static constexpr int kDefaultServerPort = 9002;
    static constexpr int kDefaultGatherwellPort = 9101;
    static constexpr std::int64_t kDefaultTimeout = 10000000000LL;  // nanoseconds

    /// The process-wide root, created on first use; once it was destroyed,
    /// raises RuntimeError "std::runtime_error: LS Instance already destroyed.".
    static Loadspring* InstanceGet();
    /// Finalizes and deletes the process-wide root (creating it first when it
    /// never existed); later calls do nothing.
    static void DestroyInstance();

    ~Loadspring() override;

    bool Initialize() override;
    /// Releases the test-server connections (first to last), then the
    /// meeting-server connections, then the schedule groups.
    bool Finalize() override;

    /// The version of this client library, "2.24.0".
    std::string APIVersionGet() const;

    /// Connects to a test server and appends the connection. The timeout (in
    /// nanoseconds, whole seconds used, below one second meaning 10 seconds)
    /// covers the whole connect, the server's command list included.
    /// A failure to connect raises LoadspringServerUnreachable (getInfo(): the
    /// client's "host:port") unless something accepts TCP connections on port
    /// 9001 of the host, which marks a server of the older major version:
    /// LoadspringServerIncompatible (getInfo(): the host). A connect that runs
    /// out of time raises LoadspringServerUnreachable without that probe.
    /// A port outside 0..65535, or a timeout whose whole seconds do not fit an
    /// int, raises ConfigError "Value outside of allowed range: ...". Any other error (a
    /// server error while the interfaces are read) reaches the caller
    /// unchanged. Nothing is appended on failure.
    /// Defaults: port 9002, timeout 10000000000 ns (10 s, Loadspring_DefaultTimeout).
    LoadspringServer* ServerAdd(const std::string& host, int port = kDefaultServerPort,
                                std::int64_t timeout = kDefaultTimeout);
    /// Releases that connection and everything below it; one that is not
    /// listed is ignored.
    void ServerRemove(LoadspringServer& server);
    /// Releases every test-server connection, first to last.
    void ServerRemoveAll();
    /// The test-server connections, in order of addition.
    std::vector<LoadspringServer*> ServerGet();
    /// The number of test-server connections.
    int ServerCount() const;

    /// Connects to a meeting server and appends the connection. The timeout (in
    /// nanoseconds, whole seconds used, below one second meaning 10 seconds)
    /// covers the whole connect, the server's command list included. Every
    /// failure to connect, a time-out included, raises GatherwellUnreachable
    /// (getInfo(): the client's "host:port"); there is no probe of older
    /// servers. A port outside 0..65535, or a timeout whose whole seconds do
    /// not fit an int, raises ConfigError
    /// "Value outside of allowed range: ...". Nothing is appended on failure.
    /// Defaults: port 9101, timeout 10000000000 ns (10 s).
    Gatherwell* GatherwellAdd(const std::string& host, int port = kDefaultGatherwellPort,
                              std::int64_t timeout = kDefaultTimeout);
    /// Releases that meeting-server connection with its devices and users; one
    /// that is not listed is ignored.
    void GatherwellRemove(Gatherwell& gatherwell);
    /// Releases every meeting-server connection, first to last.
    void GatherwellRemoveAll();
    /// The meeting-server connections, in order of addition.
    std::vector<Gatherwell*> GatherwellGet();

    /// Prepare() of each device in list order (each waiting up to its own
    /// deadline); the first error ends the run. A None entry raises
    /// ConfigError "NullPointerException: Roamlet" before anything is sent.
    void RoamletsPrepare(const std::vector<Roamlet*>& devices);
    /// PrepareAsync() of each device in list order; nothing is waited for.
    void RoamletsPrepareAsync(const std::vector<Roamlet*>& devices);
    /// Starts the devices, which must all belong to one meeting server, with
    /// one request, and returns their start time on the local clock in
    /// nanoseconds since the epoch (the server's start time moved by the
    /// difference between the two clocks). Devices of several meeting servers
    /// raise TechnicalError
    /// "Not implemented: Unable to start Roamlets across multiple Gatherwells"
    /// and a None entry ConfigError
    /// "NullPointerException: Roamlet", before anything is sent. An empty list
    /// sends nothing and returns the local time now.
    long long RoamletsStart(const std::vector<Roamlet*>& devices);
    /// RoamletsStart, then sleeps until the start time (returns at once when it
    /// is not in the future). Signals do not cut the sleep short.
    void RoamletsStartAndWait(const std::vector<Roamlet*>& devices);

    /// Refreshes the results grouped by their connection (the one whose
    /// client each was given when it was made; results without one are
    /// skipped): every group's requests, one batch per result class where the
    /// server offers it, are sent before any reply is awaited, test-server
    /// connections first. The first error ends the refresh and is raised.
    void ResultsRefresh(const std::vector<AbstractRefreshableResult*>& results);

    /// The ports grouped by their test-server connection (in list order within
    /// a group); each connection's PortsStart (PortsStop) in turn, the first
    /// error ending the run. An empty list sends nothing; a None entry raises
    /// ConfigError "NullPointerException: ..." before anything is sent.
    void PortsStart(const std::vector<LoadspringPort*>& ports);
    /// Stops the listed ports, grouped per connection as PortsStart does.
    void PortsStop(const std::vector<LoadspringPort*>& ports);
    /// Starts every port of every test-server connection: each connection's
    /// PortsStartAll, in order of addition.
    void PortsStartAll();
    /// Stops every port of every test-server connection, in order of addition.
    void PortsStopAll();

    /// A new, initialized schedule group, appended to the root's groups. Groups
    /// are released with the root, after the connections.
    ScheduleGroup* ScheduleGroupCreate();
    /// The schedule groups, in order of creation.
    std::vector<ScheduleGroup*> ScheduleGroupGet();
    /// Start() (Stop()) of each schedule, grouped per test-server connection of
    /// its owner (connections in a fixed order, schedules in list order); the
    /// first error ends the run. A schedule whose owner is gone is skipped; a
    /// None entry raises ConfigError "NullPointerException: ..." before
    /// anything is sent.
    void SchedulesStart(const std::vector<Schedule*>& schedules);
    /// Stop() of each schedule, grouped as for SchedulesStart.
    void SchedulesStop(const std::vector<Schedule*>& schedules);

private:
    friend std::shared_ptr<ChildObject<Loadspring>>& Detail::GetLSPtr();
    friend ChildObject<Loadspring> Detail::NewLoadspringRoot();

    Loadspring();

    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
