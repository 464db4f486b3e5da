#pragma once
// The fault table that every area's tests instantiate: each operation of the
// area, run on a fresh sim (every area, a connection and a port), under each
// way a server can fail it:
//
//   ErrorReply         code 101 ["DomainError", "ConfigError", "InvalidConfig"]
//                      "refused": API::PrivateExceptions::InvalidConfig with that info
//   MalformedReply     [100] without a result: an error
//   DroppedConnection  the connection closes when the request arrives: an error, promptly
//   MissingCommand     the command is left out of the command list: an error,
//                      and nothing is sent (an optional command: no error, the
//                      client's default, and nothing sent)
//
// In each case the operation's request (its wire name spelled literally) was
// sent once, or not at all for a missing command.
//
//   INSTANTIATE_TEST_SUITE_P(VLAN, AreaFaultTest,
//                            ::testing::ValuesIn(AreaFaultCases(AddTag, {
//                                {"IDSet", "VLAN.SetIdByIndex", [](API::LoadspringPort& p) { ... }},
//                            })), AreaFaultName);
//
// Operations and setups take the case's port, or the whole fixture (which
// keeps objects a setup made with Keep and hands them out with Subject).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Exceptions.h"
#include "rpc/Pack.h"

namespace areatest {

using namespace porttest;

enum class FaultKind { ErrorReply, MalformedReply, DroppedConnection, MissingCommand };

class AreaFaultTest;
using Step = std::function<void(AreaFaultTest&)>;
API::LoadspringPort& PortOf(AreaFaultTest& test);

// A step on the case's port, or on the whole fixture.
template <class F>
Step ToStep(F f) {
    if constexpr (std::is_invocable<F&, API::LoadspringPort&>::value) {
        return [f](AreaFaultTest& test) mutable { f(PortOf(test)); };
    } else {
        return Step(std::move(f));
    }
}

// One operation of an area on what the area's setup prepared.
struct Operation {
    template <class F>
    Operation(const char* name, const char* command, F act, bool optional = false)
        : name(name), command(command), act(ToStep(std::move(act))), optional(optional) {}

    const char* name;     // for the test name
    const char* command;  // the request it sends, e.g. "VLAN.SetIdByIndex"
    Step act;
    bool optional;  // asked only when the server lists it
};

// How an area's cases start: `prepare` before the connection (e.g. commands
// of the tests' own), `setup` on the connected port.
struct AreaSetup {
    AreaSetup() = default;
    template <class F>
    AreaSetup(F setup, Step prepare = Step()) : setup(ToStep(std::move(setup))), prepare(std::move(prepare)) {}

    Step setup;
    Step prepare;
};

struct AreaFaultCase {
    AreaSetup setup;
    Operation operation;
    FaultKind kind;
};

// Every operation under every fault kind.
inline std::vector<AreaFaultCase> AreaFaultCases(AreaSetup setup, const std::vector<Operation>& operations) {
    std::vector<AreaFaultCase> cases;
    for (const Operation& operation : operations) {
        for (FaultKind kind : {FaultKind::ErrorReply, FaultKind::MalformedReply, FaultKind::DroppedConnection,
                               FaultKind::MissingCommand}) {
            cases.push_back(AreaFaultCase{setup, operation, kind});
        }
    }
    return cases;
}

// The cases but those of a missing command: for operations whose command the
// setup itself needs (a server without it refuses the object being set up).
inline std::vector<AreaFaultCase> WithoutMissingCommand(std::vector<AreaFaultCase> cases) {
    std::vector<AreaFaultCase> kept;
    for (AreaFaultCase& c : cases) {
        if (c.kind != FaultKind::MissingCommand) kept.push_back(std::move(c));
    }
    return kept;
}

inline std::string AreaFaultName(const ::testing::TestParamInfo<AreaFaultCase>& info) {
    static const char* const kKinds[] = {"ErrorReply", "MalformedReply", "DroppedConnection", "MissingCommand"};
    return std::string(info.param.operation.name) + "_" + kKinds[static_cast<int>(info.param.kind)];
}

class AreaFaultTest : public PortFixture, public ::testing::WithParamInterface<AreaFaultCase> {
public:
    using PortFixture::SimAreas;
    using ServerFixture::Sim;
    API::LoadspringPort& Port() { return *fPort; }
    // Objects a setup made for its operations: kept until the case ends,
    // released before the connection goes.
    template <class T>
    void Keep(std::shared_ptr<T> owner, void* subject) {
        fKept = std::move(owner);
        fSubject = subject;
    }
    template <class T>
    T& Subject() {
        return *static_cast<T*>(fSubject);
    }

protected:
    // Runs the case; the operation must fail.
    void Run() {
        const AreaFaultCase& c = GetParam();
        const std::string command = c.operation.command;
        if (c.setup.prepare) c.setup.prepare(*this);
        if (c.kind == FaultKind::MissingCommand) Sim().hideCommand(command);
        fPort = NewPort();
        if (c.setup.setup) c.setup.setup(*this);
        Sim().clearJournal();
        switch (c.kind) {
            case FaultKind::ErrorReply:
                Sim().inject(command,
                             SimServer::Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
                break;
            case FaultKind::MalformedReply:
                Sim().inject(command, SimServer::Fault::rawReply(Tree(std::vector<Tree>{Morvanta::RPC::Pack(100)})), 1);
                break;
            case FaultKind::DroppedConnection: Sim().inject(command, SimServer::Fault::closeConnection(), 1); break;
            case FaultKind::MissingCommand: break;
        }
        if (c.kind == FaultKind::MissingCommand && c.operation.optional) {
            EXPECT_NO_THROW(c.operation.act(*this));
            EXPECT_TRUE(Sim().requests(command).empty());
            return;
        }
        try {
            c.operation.act(*this);
            ADD_FAILURE() << "no error";
        } catch (const API::PrivateExceptions::InvalidConfig& e) {
            EXPECT_EQ(c.kind, FaultKind::ErrorReply) << e.what();
            EXPECT_EQ(e.getInfo(), "refused");
        } catch (const std::exception& e) {
            EXPECT_NE(c.kind, FaultKind::ErrorReply) << e.what();
        }
        EXPECT_EQ(Sim().requests(command).size(), c.kind == FaultKind::MissingCommand ? 0u : 1u);
    }

private:
    using Tree = SimServer::Tree;

    API::LoadspringPort* fPort = nullptr;
    std::shared_ptr<void> fKept;  // goes before the connection, which the base fixture holds
    void* fSubject = nullptr;
};

inline API::LoadspringPort& PortOf(AreaFaultTest& test) { return test.Port(); }

}  // namespace areatest
