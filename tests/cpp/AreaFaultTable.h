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

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Exceptions.h"
#include "rpc/Pack.h"

namespace areatest {

using namespace porttest;

enum class FaultKind { ErrorReply, MalformedReply, DroppedConnection, MissingCommand };

// One operation of an area on a port that the area's setup prepared.
struct Operation {
    const char* name;     // for the test name
    const char* command;  // the request it sends, e.g. "VLAN.SetIdByIndex"
    std::function<void(API::LoadspringPort&)> act;
    bool optional = false;  // asked only when the server lists it
};

struct AreaFaultCase {
    std::function<void(API::LoadspringPort&)> setup;  // builds what the operations need
    Operation operation;
    FaultKind kind;
};

// Every operation under every fault kind.
inline std::vector<AreaFaultCase> AreaFaultCases(std::function<void(API::LoadspringPort&)> setup,
                                                 const std::vector<Operation>& operations) {
    std::vector<AreaFaultCase> cases;
    for (const Operation& operation : operations) {
        for (FaultKind kind : {FaultKind::ErrorReply, FaultKind::MalformedReply, FaultKind::DroppedConnection,
                               FaultKind::MissingCommand}) {
            cases.push_back(AreaFaultCase{setup, operation, kind});
        }
    }
    return cases;
}

inline std::string AreaFaultName(const ::testing::TestParamInfo<AreaFaultCase>& info) {
    static const char* const kKinds[] = {"ErrorReply", "MalformedReply", "DroppedConnection", "MissingCommand"};
    return std::string(info.param.operation.name) + "_" + kKinds[static_cast<int>(info.param.kind)];
}

class AreaFaultTest : public PortFixture, public ::testing::WithParamInterface<AreaFaultCase> {
protected:
    // Runs the case; the operation must fail.
    void Run() {
        const AreaFaultCase& c = GetParam();
        const std::string command = c.operation.command;
        if (c.kind == FaultKind::MissingCommand) Sim().hideCommand(command);
        API::LoadspringPort* port = NewPort();
        if (c.setup) c.setup(*port);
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
            EXPECT_NO_THROW(c.operation.act(*port));
            EXPECT_TRUE(Sim().requests(command).empty());
            return;
        }
        try {
            c.operation.act(*port);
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
};

}  // namespace areatest
