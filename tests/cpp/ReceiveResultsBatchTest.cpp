// The batched results refresh of every receive result class together, over
// two server connections: one "/Batch" request per class and connection,
// naming that connection's owners, and every result refreshed.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/LatencyBasic.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/rx/LatencyDistribution.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/rx/OutOfSequence.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/rx/TriggerSizeDistribution.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"

namespace {

using namespace servertest;

// Two sim servers, each with a connection and a port of receivers on one root, so a single refresh
// spans both connections.
class ReceiveResultsBatchTest : public ::testing::Test {
protected:
    // Two receive objects of every kind on a port of `server`; their results are kept.
    void AddReceivers(SimTestServer& server) {
        API::LoadspringServer* connection = fRoot->ServerAdd("127.0.0.1", server.sim.port(), 5 * kSecond);
        API::LoadspringPort* port = connection->PortCreate("trunk-1-1");
        for (int i = 0; i < 2; ++i) {
            // Kinds kept through KeepBoth give a snapshot and a history; the size distribution
            // only a snapshot.
            KeepBoth(port->RxTriggerBasicAdd());
            fResults.push_back(port->RxTriggerSizeDistributionAdd()->ResultGet());
            KeepBoth(port->RxOutOfSequenceBasicAdd());
            KeepBoth(port->RxLatencyBasicAdd());
            // Two loops give two owners of every kind per connection, hence 18 results per
            // connection and nine result classes.
            KeepBoth(port->RxLatencyDistributionAdd());
        }
        // Cleared so the journals hold only the refresh's requests.
        server.sim.clearJournal();
    }
    template <class Receiver>
    void KeepBoth(Receiver* receiver) {
        fResults.push_back(receiver->ResultGet());
        fResults.push_back(receiver->ResultHistoryGet());
    }
    // The requests `server` received, by command, counted.
    static std::map<std::string, int> Commands(const SimTestServer& server) {
        std::map<std::string, int> counted;
        for (const SimServer::Request& r : server.sim.journal()) ++counted[r.command];
        return counted;
    }

    SimTestServer fFirst;
    SimTestServer fSecond;
    // Holds the results of both connections, in the order they were added.
    std::vector<API::AbstractRefreshableResult*> fResults;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
};

TEST_F(ReceiveResultsBatchTest, OneBatchRequestPerClassAndConnection) {
    AddReceivers(fFirst);
    AddReceivers(fSecond);
    fFirst.sim.clock().advance(kSecond);
    fSecond.sim.clock().advance(kSecond);
    // One call for the results of both connections, which must split them by connection and class.
    fRoot->ResultsRefresh(fResults);

    // Four kinds times counters and history, plus the size distribution's counters: nine batch
    // commands, each sent exactly once per connection.
    const std::map<std::string, int> expected = {{"Trigger.GetCounters/Batch", 1},
                                                 {"Trigger.GetHistoryCounters/Batch", 1},
                                                 {"SizeDistribution.GetCounters/Batch", 1},
                                                 {"OutOfSequence.GetCounters/Batch", 1},
                                                 {"OutOfSequence.GetHistoryCounters/Batch", 1},
                                                 {"Latency.Basic.GetCounters/Batch", 1},
                                                 {"Latency.Basic.GetHistoryCounters/Batch", 1},
                                                 {"Latency.Tracker.GetCounters/Batch", 1},
                                                 {"Latency.Tracker.GetHistoryCounters/Batch", 1}};
    EXPECT_EQ(Commands(fFirst), expected);
    EXPECT_EQ(Commands(fSecond), expected);
    // Each names the two owners of its class on that connection.
    for (const SimTestServer* server : {&fFirst, &fSecond}) {
        for (const SimServer::Request& r : server->sim.journal()) {
            const std::string args = r.args.toString();
            // The arguments must be one INT64 array holding exactly one ", " (find and rfind
            // agree), so two ids, as in "[INT64[3, 5]]".
            EXPECT_TRUE(args.rfind("[INT64[", 0) == 0 && args.find(", ") != std::string::npos &&
                        args.find(", ") == args.rfind(", "))
                << r.command << " " << args;
        }
    }
}

}  // namespace
