#include "api/server/Loadspring.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/Exceptions.h"
#include "api/core/LeakChecker.h"
#include "api/core/RefreshResults.h"
#include "api/server/CommunicationCompatibility.h"
#include "api/server/LoadspringImpl.h"
#include "api/server/LoadspringServer.h"
#include "api/server/SchedulableObject.h"
#include "api/server/Schedule.h"
#include "api/server/ScheduleGroup.h"
#include "rpc/Client.h"
#include "rpc/Exception.h"
#include "rpc/Logging.h"
#include "rpc/MessageClient.h"

namespace API {

namespace {

const char* const kVersion = LS_VERSION;

// How long the probe of the older server version may wait for its connection:
// the connect timeout, at most three seconds.
std::chrono::milliseconds ProbeDeadline(std::int64_t timeout) {
    std::int64_t seconds = timeout / 1000000000LL;
    if (seconds < 1) seconds = 10;
    return std::min(std::chrono::milliseconds(seconds * 1000), CommunicationCompatibility::kDefaultDeadline);
}

// A failed connect: incompatible when an older server answers on its port.
// A connect that ran out of time is never probed: the host did not answer,
// and the probe would only add its own wait.
[[noreturn]] void RaiseConnectFailure(const std::string& host, const std::string& clientMessage, std::int64_t timeout,
                                      bool timedOut) {
    if (!timedOut && CommunicationCompatibility::CheckServer1x(host, ProbeDeadline(timeout))) {
        throw LoadspringServerIncompatible(host);
    }
    throw LoadspringServerUnreachable(clientMessage);
}

// A server that lacks a command the connection needs while it is set up is
// not a test server this client can use: another kind of server (a meeting
// server, say) or one too old.
[[noreturn]] void RaiseMissingCommand(const std::string& host, int port, const Morvanta::RPC::UnknownCommand& e) {
    UnsupportedFeature error(e.getMessage() + ", needed to connect, is not offered by " + host + ":" +
                             std::to_string(port) + " (not a test server, or one too old for this client)");
    error.setServer(host);
    throw error;
}

// The schedules per test-server connection of their owner, each group in list
// order; schedules whose owner is gone are left out.
std::map<LoadspringServer*, std::vector<Schedule*>> SchedulesByServer(const std::vector<Schedule*>& schedules) {
    std::map<LoadspringServer*, std::vector<Schedule*>> groups;
    for (Schedule* schedule : schedules) {
        if (schedule == nullptr) throw PrivateExceptions::NullPointerException("Schedule");
    }
    for (Schedule* schedule : schedules) {
        if (!schedule->HasSchedulableObject()) continue;
        groups[schedule->GetSchedulableObject().ServerGet()].push_back(schedule);
    }
    return groups;
}

}  // namespace

namespace Detail {

std::shared_ptr<ChildObject<Loadspring>>& GetLSPtr() {
    static std::shared_ptr<ChildObject<Loadspring>> owner = [] {
        // Built first, so that they are still there when the root is released at exit.
        Morvanta::Logging::Logger::Instance();
        LeakChecker::Instance();
        return std::make_shared<ChildObject<Loadspring>>(NewLoadspringRoot());
    }();
    return owner;
}

ChildObject<Loadspring> NewLoadspringRoot() {
    ChildObject<Loadspring> root(new Loadspring());
    root->Initialize();
    return root;
}

}  // namespace Detail

Loadspring::Loadspring() : AbstractObject(nullptr, "Loadspring"), fImpl(new Impl()) {}

Loadspring::~Loadspring() = default;

Loadspring* Loadspring::InstanceGet() {
    static const std::weak_ptr<ChildObject<Loadspring>> observer = Detail::GetLSPtr();
    const std::shared_ptr<ChildObject<Loadspring>> root = observer.lock();
    if (!root || !root->IsSet()) throw std::runtime_error("LS Instance already destroyed.");
    return root->get();
}

void Loadspring::DestroyInstance() { Detail::GetLSPtr().reset(); }

bool Loadspring::Initialize() { return AbstractObject::Initialize(); }

bool Loadspring::Finalize() {
    if (fImpl) {
        fImpl->servers.Clear();
        fImpl->meeting.reset();  // the meeting-server connections, first to last
        fImpl.reset();
    }
    return AbstractObject::Finalize();
}

std::string Loadspring::APIVersionGet() const { return kVersion; }

LoadspringServer* Loadspring::ServerAdd(const std::string& host, int port, std::int64_t timeout) {
    try {
        return fImpl->servers.Create(*this, host, port, timeout);
    } catch (const Morvanta::RPC::Client::ConnectionError& e) {
        RaiseConnectFailure(host, e.getMessage(), timeout,
                            dynamic_cast<const Morvanta::RPC::Client::ConnectionTimeout*>(&e) != nullptr);
    } catch (const Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError& e) {
        // The connection was lost while the interfaces were read.
        RaiseConnectFailure(host, e.host() + ":" + std::to_string(e.port()), timeout, false);
    } catch (const Morvanta::RPC::UnknownCommand& e) {
        RaiseMissingCommand(host, port, e);
    }
}

void Loadspring::ServerRemove(LoadspringServer& server) { fImpl->servers.Remove(&server); }

void Loadspring::ServerRemoveAll() { fImpl->servers.Clear(); }

std::vector<LoadspringServer*> Loadspring::ServerGet() { return fImpl->servers.Items(); }

int Loadspring::ServerCount() const { return static_cast<int>(fImpl->servers.Size()); }

void Loadspring::ResultsRefresh(const std::vector<AbstractRefreshableResult*>& results) {
    std::vector<Detail::ConnectionResults> groups = Detail::GroupResultsByConnection(results);
    // The test servers' groups start first, then any other connection's.
    const std::vector<LoadspringServer*> servers = fImpl->servers.Items();
    std::stable_partition(groups.begin(), groups.end(), [&servers](const Detail::ConnectionResults& group) {
        return std::any_of(servers.begin(), servers.end(), [&group](const LoadspringServer* server) {
            return &server->getClient() == group.connection;
        });
    });
    Detail::AcceptResultsRefresh(Detail::StartResultsRefresh(groups));
}

void Loadspring::PortsStartAll() {
    for (LoadspringServer* server : fImpl->servers.Items()) server->PortsStartAll();
}

void Loadspring::PortsStopAll() {
    for (LoadspringServer* server : fImpl->servers.Items()) server->PortsStopAll();
}

ScheduleGroup* Loadspring::ScheduleGroupCreate() { return fImpl->scheduleGroups.Create(*this); }

std::vector<ScheduleGroup*> Loadspring::ScheduleGroupGet() { return fImpl->scheduleGroups.Items(); }

void Loadspring::SchedulesStart(const std::vector<Schedule*>& schedules) {
    for (const auto& group : SchedulesByServer(schedules)) group.first->SchedulesStart(group.second);
}

void Loadspring::SchedulesStop(const std::vector<Schedule*>& schedules) {
    for (const auto& group : SchedulesByServer(schedules)) group.first->SchedulesStop(group.second);
}

}  // namespace API
