#pragma once
// What the schedule and schedule-group tests share: two simulated test
// servers serving every area, a root of the tests' own
// connected to both, and a small schedulable test session whose schedules
// the sims create with "TestSession.CreateSchedule".

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "ServerTestSupport.h"
#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"
#include "api/server/SchedulableObject.h"
#include "api/server/Schedule.h"
#include "api/server/ScheduleHelper.h"
#include "rpc/Client.h"
#include "rpc/ClientObject.h"
#include "rpc/Pack.h"
#include "rpc/TypeName.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace Morvanta {
namespace Communication {
namespace TestSession {
// A new schedule of the given type text for the session.
struct CreateSchedule {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = RPC::RemoteId;
};
}  // namespace TestSession
}  // namespace Communication
}  // namespace Morvanta

namespace scheduletest {

using loadspring::sim::ScheduleArea;
using loadspring::sim::ServerArea;
using loadspring::sim::SimServer;
using Morvanta::RPC::RemoteId;

using servertest::Calls;
using servertest::kSecond;
// Polls until `done` holds (the sim journals a request before its handler runs).
using servertest::WaitUntil;

// A started sim with every area and the test session's create command.
struct ScheduleSim {
    explicit ScheduleSim(bool textIds = false) : sim(), areas((sim.setTextIds(textIds), sim)) {
        ScheduleArea area = schedules;
        sim.handle<Morvanta::Communication::TestSession::CreateSchedule>(
            [area](SimServer::Call&, const RemoteId& owner, const std::string& type) mutable {
                return area.Create(owner, type);
            });
        sim.start();
    }
    SimServer sim;
    loadspring::sim::Areas areas;
    ServerArea& server = areas.server;
    ScheduleArea& schedules = areas.schedules;
};

// The one-element argument list of a remote id: "[INT64[7]]" or "[STRING["o7"]]".
inline std::string IdArgs(const RemoteId& id) { return "[" + Morvanta::RPC::Pack(id).toString() + "]"; }
// The argument of a group command: one array holding the ids, "[INT64[7, 9]]".
inline std::string IdListArgs(const std::vector<RemoteId>& ids) {
    return "[" + Morvanta::RPC::Pack(ids).toString() + "]";
}

class TestSession;

// The test session's schedule, created on the sim with type text "TestJoin".
class TestJoin : public API::ScheduleHelper<TestJoin> {
public:
    explicit TestJoin(TestSession& session);
};

// A schedule whose Initialize fails after the sim created it.
class TestBroken : public API::ScheduleHelper<TestBroken> {
public:
    explicit TestBroken(TestSession& session);
    bool Initialize() override { throw API::ConfigError("broken schedule"); }
};

// A schedulable object of the tests: its remote id is made up, its schedules are real sim objects.
class TestSession : public API::SchedulableObject, public Morvanta::RPC::ClientObject<TestSession> {
public:
    TestSession(API::AbstractObject& parent, const Morvanta::RPC::Client& client, const RemoteId& id)
        : API::SchedulableObject(parent, "TestSession"), ClientObject(client, id) {}

    const RemoteId& Id() const { return getRemoteId(); }

    API::Schedule* createSchedule(const std::type_info& type) override {
        if (type == typeid(TestJoin)) return new TestJoin(*this);
        if (type == typeid(TestBroken)) return new TestBroken(*this);
        throw API::TechnicalError("TestSession::createSchedule did not implement: " +
                                  Morvanta::RPC::Demangle(type.name()));
    }
    // A new schedule, owned by the session.
    TestJoin* AddJoin() { return static_cast<TestJoin*>(addSchedule(createSchedule(typeid(TestJoin)))); }
};

inline RemoteId CreateOnSim(TestSession& session, const std::string& type) {
    return session.Send<Morvanta::Communication::TestSession::CreateSchedule>(type);
}

inline TestJoin::TestJoin(TestSession& session)
    : ScheduleHelper(session, CreateOnSim(session, "TestJoin"), "TestJoin") {}
inline TestBroken::TestBroken(TestSession& session)
    : ScheduleHelper(session, CreateOnSim(session, "TestBroken"), "TestBroken") {}

// Two sims, a root of the test's own connected to both, and sessions on them.
// The sessions go first, then the root, then the sims.
class TwoServers : public ::testing::Test {
protected:
    explicit TwoServers(bool textIdsOnB = false) : b(textIdsOnB) {}

    void SetUp() override {
        serverA = root->ServerAdd("127.0.0.1", a.sim.port(), 5 * kSecond);
        serverB = root->ServerAdd("127.0.0.1", b.sim.port(), 5 * kSecond);
        ClearJournals();
    }

    // A session below the connection; owned by the fixture.
    TestSession* Session(API::LoadspringServer& server) {
        ScheduleSim& s = &server == serverA ? a : b;
        return sessions.Create(server, server.getClient(), s.sim.newId());
    }
    ScheduleSim& SimOf(API::LoadspringServer& server) { return &server == serverA ? a : b; }
    void ClearJournals() {
        a.sim.clearJournal();
        b.sim.clearJournal();
    }
    // The connections in the order in which schedule groups and the root visit them.
    std::vector<API::LoadspringServer*> ServersInRunOrder() const {
        std::vector<API::LoadspringServer*> servers{serverA, serverB};
        std::sort(servers.begin(), servers.end(), std::less<API::LoadspringServer*>());
        return servers;
    }

    ScheduleSim a;
    ScheduleSim b;
    API::ChildObject<API::Loadspring> root = API::Detail::NewLoadspringRoot();
    API::LoadspringServer* serverA = nullptr;
    API::LoadspringServer* serverB = nullptr;
    API::ChildList<TestSession> sessions;
};

}  // namespace scheduletest
