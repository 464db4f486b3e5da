// The interface monitors of test interfaces, end to end against the simulated
// server: the monitor's own requests and local settings, its result snapshot,
// history and entries, and what the simulated server counts of the traffic an
// interface receives and sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ResultFamilyConformance.h"
#include "StreamTestSupport.h"
#include "api/capture/InterfaceMonitor.h"
#include "api/capture/InterfaceMonitorResultData.h"
#include "api/capture/InterfaceMonitorResultHistory.h"
#include "api/capture/InterfaceMonitorResultSnapshot.h"
#include "api/core/Exceptions.h"
#include "api/core/RefreshResults.h"
#include "rpc/Pack.h"
#include "sim/capture/InterfaceMonitorArea.h"
#include "types/InterfaceMonitorCommands.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
namespace Wire = Morvanta::Communication::InterfaceMonitor;
using CounterId = Wire::CounterId;

// kMs is 1,000,000 ticks of the units that timestamps, durations and the sim clock share here; 500
// * kMs, 50 * kMs and 100 * kMs below are sampling intervals and clock advances built from it, and
// SamplingIntervalDurationSet(kMs) later reads back as 1000000.
constexpr long long kMs = 1000000LL;
// A fixed, nonzero base timestamp for canned answers; the product is about 1.7e18, which still
// fits in a signed 64-bit long long (limit about 9.2e18).
constexpr long long kT = 1700000000LL * 1000000000LL;

// Builds a counter map from id/value pairs through operator[], so a repeated id keeps its last
// value; ids left out are simply absent, and the results read absent counters as zero.
Wire::CounterMap Map(std::vector<std::pair<CounterId, long long>> counters) {
    Wire::CounterMap map;
    for (const auto& [id, value] : counters) map[id] = value;
    return map;
}
// A minimal sample holding only Timestamp and RxPacketCount, e.g. At(kT, 5); it serves as a
// snapshot's counters or as one history entry.
Wire::CounterMap At(long long timestamp, long long rxPackets) {
    return Map({{CounterId::Timestamp, timestamp}, {CounterId::RxPacketCount, rxPackets}});
}

// Helpers shared by the tests and the conformance fixture, all working through the simulated
// server the StreamFixture provides.
class MonitorFixture : public StreamFixture {
protected:
    // Looks the interface up by name through the server; tests that pass no name all use the same
    // default interface.
    API::LoadspringInterface* Interface(const std::string& name = "trunk-1-1") {
        return Server()->InterfaceGetByName(name);
    }
    // A new monitor on the interface; the requests so far are forgotten.
    API::InterfaceMonitor* NewMonitor(const std::string& name = "trunk-1-1") {
        API::InterfaceMonitor* monitor = Interface(name)->InterfaceMonitorCreate();
        // Clearing here drops the Create request, so a test's expected Calls list starts with what
        // the monitor itself sends afterwards.
        Sim().clearJournal();
        return monitor;
    }
    // The sim's server-side monitor state, which tests inspect through monitors() and filters() to
    // check what the server really holds.
    loadspring::sim::InterfaceMonitorArea& Monitors() { return SimAreas().interfaceMonitors; }
    long long Now() { return Sim().clock().now(); }
    // The packed remote id as text, the same form Request takes for its arguments, so expected
    // requests can be built from it.
    static std::string Id(const API::InterfaceMonitor& monitor) {
        return Morvanta::RPC::Pack(monitor.getRemoteId()).toString();
    }
    template <class Record>
    void Answer(const std::string& command, const Record& record) {
        // Makes the sim answer the next `command`, only once going by the count, with result code
        // 100 and the packed record instead of its own reply.
        Sim().inject(command, Fault::resultCode(100, Morvanta::RPC::Pack(record)), 1);
    }
    // The requests received once they are `count` (unawaited ones arrive later).
    std::vector<std::string> CallsWhen(std::size_t count) {
        // Start, ClearCounters and Stop are not awaited, so their requests may reach the sim after
        // the call returns; polling until `count` have arrived keeps the comparison from racing
        // them.
        WaitUntil([&] { return Calls(Sim()).size() >= count; });
        return Calls(Sim());
    }
};

class InterfaceMonitorTest : public MonitorFixture {};

// ---- creation and the monitor's own requests ------------------------------------------------------

TEST_F(InterfaceMonitorTest, ANewMonitorAsksForItsIdOnlyAndHoldsTheInitialSettings) {
    API::LoadspringInterface* interface = Interface();
    // Cleared after the interface lookup, so the journal holds only what creating the monitor
    // sends.
    Sim().clearJournal();
    API::InterfaceMonitor* monitor = interface->InterfaceMonitorCreate();
    // Creation sends exactly one request: Create with the interface's packed remote id.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{
                  Request("InterfaceMonitor.Create", {Morvanta::RPC::Pack(interface->getRemoteId()).toString()})}));
    EXPECT_EQ(monitor->ParentGet(), interface);
    EXPECT_EQ(monitor->GetLoadspringInterface(), interface);
    EXPECT_EQ(monitor->RxFilterGet(), "");
    EXPECT_EQ(monitor->TxFilterGet(), "");
    EXPECT_TRUE(monitor->RxEnabledGet());
    EXPECT_TRUE(monitor->TxEnabledGet());
    // The parent and the four settings are answered locally: the journal still holds only the
    // Create.
    EXPECT_EQ(Calls(Sim()).size(), 1u);
    // The server side now knows exactly this one monitor.
    EXPECT_EQ(Monitors().monitors(), (std::vector<Morvanta::RPC::RemoteId>{monitor->getRemoteId()}));

    // By name through the server; the same interface holds both.
    API::InterfaceMonitor* byName = Server()->InterfaceMonitorCreate("trunk-1-1");
    // Creating through the server by name reaches the same interface object as the direct lookup.
    EXPECT_EQ(byName->GetLoadspringInterface(), interface);
    // An interface name the server does not have is refused with UnknownLoadspringInterface.
    EXPECT_THROW(Server()->InterfaceMonitorCreate("trunk-9-9"), API::PrivateExceptions::UnknownLoadspringInterface);
}

TEST_F(InterfaceMonitorTest, ARefusedCreateLeavesNothingOnTheInterface) {
    API::LoadspringInterface* interface = Interface();
    // The injected error carries a category path, and the client raises it as InvalidConfig; it
    // applies to this one Create.
    Sim().inject("InterfaceMonitor.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(interface->InterfaceMonitorCreate(), API::PrivateExceptions::InvalidConfig);
    // After the refusal neither the client's children list nor the server's area keeps a monitor.
    EXPECT_TRUE(interface->GetChildrenByType<API::InterfaceMonitor>().empty());
    EXPECT_TRUE(Monitors().monitors().empty());
}

TEST_F(InterfaceMonitorTest, AServerWithoutMonitorsIsToldWithoutARequest) {
    Sim().hideCommand("InterfaceMonitor.Create");  // before the connection reads the command list
    API::LoadspringInterface* interface = Interface();
    Sim().clearJournal();
    try {
        interface->InterfaceMonitorCreate();
        ADD_FAILURE() << "no UnsupportedFeature";
    } catch (const API::UnsupportedFeature& e) {
        // The message names the feature, but not the wire command behind it.
        EXPECT_NE(std::string(e.what()).find("InterfaceMonitor"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("InterfaceMonitor.Create"), std::string::npos) << e.what();
    }
    // The refusal is decided from the command list the connection already read, so nothing reaches
    // the server.
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(InterfaceMonitorTest, SettersWaitStoreWhatTheServerAcceptedAndRaiseARefusal) {
    API::InterfaceMonitor* monitor = NewMonitor();
    const std::string id = Id(*monitor);
    // FilterSet sends one SetFilter for both directions; the following RxFilterSet then overrides
    // only rx, leaving rx "udp" and tx "ip".
    monitor->FilterSet("ip");
    monitor->RxFilterSet("udp");
    monitor->TxEnabledSet(false);
    monitor->RxEnabledSet(true);
    // Booleans travel as INT32 0 or 1, and the requests keep the order of the calls because each
    // setter waits for its reply.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("InterfaceMonitor.SetFilter", {id, "STRING[\"ip\"]"}),
                                                      Request("InterfaceMonitor.SetRxFilter", {id, "STRING[\"udp\"]"}),
                                                      Request("InterfaceMonitor.SetTxEnabled", {id, "INT32[0]"}),
                                                      Request("InterfaceMonitor.SetRxEnabled", {id, "INT32[1]"})}));
    EXPECT_EQ(monitor->RxFilterGet(), "udp");
    EXPECT_EQ(monitor->TxFilterGet(), "ip");
    EXPECT_FALSE(monitor->TxEnabledGet());
    // The server's pair is (rx, tx), matching the local copies.
    EXPECT_EQ(Monitors().filters(monitor->getRemoteId()), std::make_pair(std::string("udp"), std::string("ip")));

    // Refused: the error reaches the caller and the local copies keep what the server holds.
    EXPECT_THROW(monitor->TxFilterSet("nonsense("), API::PrivateExceptions::BadFilter);
    EXPECT_THROW(monitor->FilterSet("nonsense("), API::PrivateExceptions::BadFilter);
    EXPECT_EQ(monitor->RxFilterGet(), "udp");
    EXPECT_EQ(monitor->TxFilterGet(), "ip");
    Sim().inject("InterfaceMonitor.SetRxEnabled", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"),
                 1);
    EXPECT_THROW(monitor->RxEnabledSet(false), API::PrivateExceptions::InvalidConfig);
    // After the refused RxEnabledSet(false) the local copy stays true, as the server still holds
    // it.
    EXPECT_TRUE(monitor->RxEnabledGet());
}

TEST_F(InterfaceMonitorTest, SamplingSettingsAreAskedOnceAndSharedWithTheHistory) {
    API::InterfaceMonitor* monitor = NewMonitor();
    const std::string id = Id(*monitor);
    // The first get asks the server; the second is served from the kept copy, so only one
    // GetIntervalDuration appears.
    EXPECT_EQ(monitor->SamplingIntervalDurationGet(), 1000000000LL);
    EXPECT_EQ(monitor->SamplingIntervalDurationGet(), 1000000000LL);
    EXPECT_EQ(monitor->SamplingBufferLengthGet(), 10);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("InterfaceMonitor.GetIntervalDuration", {id}),
                                                      Request("InterfaceMonitor.GetIntervalBufferLength", {id})}));

    // The history reads the monitor's copy, and a set on either side is seen by both.
    API::InterfaceMonitorResultHistory* history = monitor->ResultHistoryGet();
    // Cleared so that only requests from the history's reads and both sides' sets are listed next.
    Sim().clearJournal();
    EXPECT_EQ(history->SamplingIntervalDurationGet(), 1000000000LL);
    // A set through the history lands in the copy the monitor reads, and
    // SamplingBufferLengthSet(20) on the monitor shows through the history the same way.
    history->SamplingIntervalDurationSet(500 * kMs);
    EXPECT_EQ(monitor->SamplingIntervalDurationGet(), 500 * kMs);
    monitor->SamplingBufferLengthSet(20);
    EXPECT_EQ(history->SamplingBufferLengthGet(), 20);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("InterfaceMonitor.SetIntervalDuration", {id, "INT64[500000000]"}),
                                        Request("InterfaceMonitor.SetIntervalBufferLength", {id, "INT64[20]"})}));

    // A refused set raises and leaves the shared copy as it was.
    Sim().inject("InterfaceMonitor.SetIntervalDuration", Fault::error({"DomainError", "ConfigError"}, "too short"), 1);
    EXPECT_THROW(monitor->SamplingIntervalDurationSet(5), API::Exception);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), 500 * kMs);

    // A failed get keeps nothing: the next one asks again.
    API::InterfaceMonitor* other = NewMonitor();
    // A failed get stores nothing, so the next get asks again and gets the sim's default 10: two
    // requests in all.
    Sim().inject("InterfaceMonitor.GetIntervalBufferLength", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(other->SamplingBufferLengthGet(), API::Exception);
    EXPECT_EQ(other->SamplingBufferLengthGet(), 10);
    EXPECT_EQ(Sim().requests("InterfaceMonitor.GetIntervalBufferLength").size(), 2u);

    // Values the server accepts are kept whatever they are, -1 and 0 included:
    // nothing is asked after them, on either side.
    API::InterfaceMonitor* third = NewMonitor();
    // Result code 100 makes the server accept the set whatever the value, so -1 and 0 are stored
    // as given.
    Sim().inject("InterfaceMonitor.SetIntervalDuration", Fault::resultCode(100), 1);
    Sim().inject("InterfaceMonitor.SetIntervalBufferLength", Fault::resultCode(100), 1);
    third->SamplingIntervalDurationSet(-1);
    third->SamplingBufferLengthSet(0);
    EXPECT_EQ(third->SamplingIntervalDurationGet(), -1);
    EXPECT_EQ(third->SamplingBufferLengthGet(), 0);
    EXPECT_EQ(third->ResultHistoryGet()->SamplingIntervalDurationGet(), -1);
    EXPECT_EQ(third->ResultHistoryGet()->SamplingBufferLengthGet(), 0);
    const std::string thirdId = Id(*third);
    // No Get follows the sets; the one GetHistoryCounters comes from the first ResultHistoryGet,
    // and the second call reuses that history without a request.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("InterfaceMonitor.SetIntervalDuration", {thirdId, "INT64[-1]"}),
                                        Request("InterfaceMonitor.SetIntervalBufferLength", {thirdId, "INT64[0]"}),
                                        Request("InterfaceMonitor.GetHistoryCounters", {thirdId})}));
}

TEST_F(InterfaceMonitorTest, TheDescriptionAsksForTheSamplingSettingsOnce) {
    API::InterfaceMonitor* monitor = NewMonitor();
    // Rx disabled and Tx left enabled, so the description shows 0 and 1 side by side.
    monitor->RxEnabledSet(false);
    Sim().clearJournal();
    // The description includes the sampling settings, fetched on first use, and writes an empty
    // filter as "(empty)".
    const std::string text = monitor->DescriptionGet();
    for (const char* line : {"  Rx.Enabled: 0\n", "  Tx.Enabled: 1\n", "  Rx.Filter: (empty)\n",
                             "  Sampling.Interval: 1000000000\n", "  Sampling.BufferLength: 10\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
    monitor->DescriptionGet();
    // The second description reuses the kept sampling values: each get went out only once.
    EXPECT_EQ(Sim().requests("InterfaceMonitor.GetIntervalDuration").size(), 1u);
    EXPECT_EQ(Sim().requests("InterfaceMonitor.GetIntervalBufferLength").size(), 1u);
}

TEST_F(InterfaceMonitorTest, StartAndResultClearEmptyTheResultsFirstAndWaitForNothing) {
    API::InterfaceMonitor* monitor = NewMonitor();
    const std::string id = Id(*monitor);
    // The canned answer is consumed by ResultGet, which loads the snapshot when it is first
    // created; the result's first argument, kT, becomes its refresh timestamp.
    Answer("InterfaceMonitor.GetCounters", Wire::InterfaceMonitorResult(kT, At(kT, 5)));
    API::InterfaceMonitorResultSnapshot* snapshot = monitor->ResultGet();
    Answer("InterfaceMonitor.GetHistoryCounters", Wire::History(kT, {At(kT, 1)}, {At(kT, 5)}));
    API::InterfaceMonitorResultHistory* history = monitor->ResultHistoryGet();
    // A second ResultGet returns the same snapshot object, not a new one.
    EXPECT_EQ(monitor->ResultGet(), snapshot);
    ASSERT_EQ(snapshot->RxPacketCountGet(), 5);
    Sim().clearJournal();

    // Withheld replies: the calls return at once, the results already empty.
    for (const char* command : {"InterfaceMonitor.Start", "InterfaceMonitor.ClearCounters", "InterfaceMonitor.Stop"}) {
        // Withheld replies would block any call that waits for them, so returning at all shows
        // these three are not awaited.
        Sim().inject(command, Fault::withhold(), 1);
    }
    monitor->Start();
    // Start empties the results locally before its request goes out: counters and the snapshot's
    // refresh timestamp drop to 0.
    EXPECT_EQ(snapshot->RxPacketCountGet(), 0);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    // The history loses its entries but keeps its refresh timestamp kT.
    EXPECT_EQ(history->RefreshTimestampGet(), kT);
    // Refresh is awaited and GetCounters is not withheld, so it gets the sim's own reply and a
    // fresh, nonzero timestamp.
    snapshot->Refresh();
    EXPECT_NE(snapshot->RefreshTimestampGet(), 0);
    monitor->ResultClear();
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    monitor->Stop();
    // Four requests in call order; CallsWhen waits because the withheld ones may still be on their
    // way.
    EXPECT_EQ(CallsWhen(4),
              (std::vector<std::string>{
                  Request("InterfaceMonitor.Start", {id}), Request("InterfaceMonitor.GetCounters", {id}),
                  Request("InterfaceMonitor.ClearCounters", {id}), Request("InterfaceMonitor.Stop", {id})}));
    // Lets the withheld replies through so they do not linger into the next steps.
    Sim().releaseAll();

    // Errors of unawaited commands go nowhere.
    Sim().inject("InterfaceMonitor.Start", Fault::error({"TechnicalError"}, "down"), 1);
    // An error reply to an unawaited Start is never reported to the caller.
    EXPECT_NO_THROW(monitor->Start());
}

TEST_F(InterfaceMonitorTest, DestroyingSendsNothingAndReleasesTheResults) {
    API::InterfaceMonitor* monitor = NewMonitor();
    // The proxy watches the snapshot, so destroying the monitor can be seen as the proxy turning
    // null.
    proxy::Proxy<API::InterfaceMonitorResultSnapshot> snapshot(monitor->ResultGet());
    API::InterfaceMonitor* other = NewMonitor("trunk-1-2");
    Sim().clearJournal();
    // Destroying sends no request and releases the monitor's results.
    Interface()->InterfaceMonitorDestroy(*monitor);
    EXPECT_EQ(snapshot.get(), nullptr);
    Interface()->InterfaceMonitorDestroy(*other);  // not on this interface: ignored
    // Through the server, destroying works for a monitor on any interface, again without a
    // request.
    Server()->InterfaceMonitorDestroy(*other);
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(InterfaceMonitorTest, OnALostConnectionTheUnawaitedCommandsStaySilentAndSettersRaise) {
    API::InterfaceMonitor* monitor = NewMonitor();
    monitor->ResultGet();
    // The next GetCounters drops the connection, so the awaited Refresh raises.
    Sim().inject("InterfaceMonitor.GetCounters", Fault::closeConnection(), 1);
    EXPECT_ANY_THROW(monitor->ResultGet()->Refresh());
    // Unawaited commands stay silent even without a connection.
    EXPECT_NO_THROW(monitor->Start());
    EXPECT_NO_THROW(monitor->Stop());
    EXPECT_NO_THROW(monitor->ResultClear());
    // Setters wait for a reply, so on the lost connection they raise instead.
    EXPECT_ANY_THROW(monitor->FilterSet("ip"));
    EXPECT_ANY_THROW(monitor->SamplingBufferLengthSet(3));
    // The failed FilterSet left the local rx filter empty.
    EXPECT_EQ(monitor->RxFilterGet(), "");
    // Destroying needs no request, so it still succeeds.
    EXPECT_NO_THROW(Interface()->InterfaceMonitorDestroy(*monitor));
}

// ---- the results -----------------------------------------------------------------------------------

TEST_F(InterfaceMonitorTest, MissingCountersReadAsZeroAndFrameSizesAsTheirLow32Bits) {
    API::InterfaceMonitor* monitor = NewMonitor();
    // big is 2^32 + 1 = 4294967297; its low 32 bits are 1, which is what RxFramesizeMinimum reads.
    const long long big = (1LL << 32) + 1;
    Answer("InterfaceMonitor.GetCounters",
           Wire::InterfaceMonitorResult(kT, Map({{CounterId::RxFramesizeMinimum, big},
                                                 {CounterId::TxFramesizeMaximum, 0xFFFFFFFFLL},
                                                 {CounterId::TxByteCount, 1500}})));
    API::InterfaceMonitorResultSnapshot* snapshot = monitor->ResultGet();
    EXPECT_EQ(snapshot->RxFramesizeMinimumGet(), 1);
    // 0xFFFFFFFF is all 32 low bits set, read as a signed 32-bit value: -1.
    EXPECT_EQ(snapshot->TxFramesizeMaximumGet(), -1);
    // Counters absent from the map read as zero, Timestamp and IntervalDuration included.
    EXPECT_EQ(snapshot->RxFramesizeMaximumGet(), 0);
    EXPECT_EQ(snapshot->TimestampGet(), 0);
    EXPECT_EQ(snapshot->IntervalDurationGet(), 0);
    EXPECT_EQ(snapshot->TxByteCountGet(), 1500);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), kT);
    // A description refreshes first.
    Answer("InterfaceMonitor.GetCounters",
           Wire::InterfaceMonitorResult(
               kT, Map({{CounterId::RxFramesizeMinimum, big}, {CounterId::TxFramesizeMaximum, -1}})));
    // The description refreshes first, so it consumes the second canned answer and prints those
    // values.
    const std::string text = snapshot->DescriptionGet();
    for (const char* line : {"  RxFramesizeMinimum: 1\n", "  TxFramesizeMaximum: -1\n", "  RxFramesizeMaximum: 0\n",
                             "  RxPacketCount: 0\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }

    // Entries alike.
    Answer("InterfaceMonitor.GetHistoryCounters",
           Wire::History(kT, {}, {Map({{CounterId::Timestamp, kT}, {CounterId::TxFramesizeMinimum, big}})}));
    // History(refresh, intervals, cumulatives): no interval entries and one cumulative entry here,
    // read through CumulativeLatestGet.
    API::InterfaceMonitorResultData* entry = monitor->ResultHistoryGet()->CumulativeLatestGet();
    EXPECT_EQ(entry->TxFramesizeMinimumGet(), 1);
    EXPECT_EQ(entry->RxByteCountGet(), 0);
    EXPECT_EQ(entry->IntervalDurationGet(), 0);
    const std::string entryText = entry->DescriptionGet();
    EXPECT_NE(entryText.find("  TxFramesizeMinimum: 1\n"), std::string::npos) << entryText;
    // In descriptions byte counts carry a " B" suffix; frame sizes do not.
    EXPECT_NE(entryText.find("  RxByteCount: 0 B\n"), std::string::npos) << entryText;
}

TEST_F(InterfaceMonitorTest, TheHistoryMergesTheRunningSampleAndKeepsItsEntriesOnASamplingChange) {
    API::InterfaceMonitor* monitor = NewMonitor();
    // t2 is 1,000,000,000 ticks after t1.
    const long long t1 = kT, t2 = kT + 1000000000LL;
    Answer("InterfaceMonitor.GetHistoryCounters", Wire::History(t1, {At(t1, 1)}, {At(t1, 1)}));
    API::InterfaceMonitorResultHistory* history = monitor->ResultHistoryGet();
    // Kept to show that a refresh updates existing entries in place rather than replacing them.
    API::InterfaceMonitorResultData* running = history->CumulativeGetByIndex(0);

    // The new answer repeats the t1 entry with new counts and adds one at t2.
    Answer("InterfaceMonitor.GetHistoryCounters", Wire::History(t2, {At(t1, 4), At(t2, 2)}, {At(t1, 4), At(t2, 6)}));
    history->Refresh();
    EXPECT_EQ(history->CumulativeLengthGet(), 2u);
    // The entry matched by timestamp t1 is updated in place, so the pointer taken before the
    // refresh now reads 4.
    EXPECT_EQ(running->RxPacketCountGet(), 4);  // the same entry, updated
    EXPECT_EQ(history->CumulativeGetByTime(t2)->RxPacketCountGet(), 6);
    // The latest interval entry is the one at the last index, here 1.
    EXPECT_EQ(history->IntervalLatestGet(), history->IntervalGetByIndex(1));
    EXPECT_EQ(history->IntervalLatestGet()->DataTypeGet(), API::ResultDataType::Interval);
    // Index 2 is past the end of the two entries, and t2 + 1 matches no entry exactly: both raise
    // OutOfRange.
    EXPECT_THROW(history->CumulativeGetByIndex(2), API::PrivateExceptions::OutOfRange);
    EXPECT_THROW(history->IntervalGetByTime(t2 + 1), API::PrivateExceptions::OutOfRange);

    history->SamplingIntervalDurationSet(kMs);
    // A sampling change keeps the existing entries.
    EXPECT_EQ(history->IntervalLengthGet(), 2u);
    history->Clear();
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    EXPECT_THROW(history->CumulativeLatestGet(), API::PrivateExceptions::OutOfRange);
    // Clear empties the entries but leaves the refresh timestamp at t2.
    EXPECT_EQ(history->RefreshTimestampGet(), t2);
    const std::string text = history->DescriptionGet();
    EXPECT_NE(text.find("  Sampling.Interval: 1000000\n"), std::string::npos) << text;
}

TEST_F(InterfaceMonitorTest, ResultsOfSeveralMonitorsRefreshInOneBatchRequest) {
    API::InterfaceMonitor* a = NewMonitor();
    API::InterfaceMonitor* b = NewMonitor("trunk-1-2");
    API::InterfaceMonitorResultSnapshot* first = a->ResultGet();
    API::InterfaceMonitorResultSnapshot* second = b->ResultGet();
    API::InterfaceMonitorResultHistory* histA = a->ResultHistoryGet();
    API::InterfaceMonitorResultHistory* histB = b->ResultHistoryGet();
    Sim().clearJournal();
    // Four results on two monitors of different interfaces, refreshed in one call.
    Root().ResultsRefresh({first, histA, second, histB});
    const std::string ids =
        Morvanta::RPC::Pack(std::vector<Morvanta::RPC::RemoteId>{a->getRemoteId(), b->getRemoteId()}).toString();
    std::vector<std::string> calls = Calls(Sim());
    // Sorted because the two batch requests may arrive in either order.
    std::sort(calls.begin(), calls.end());
    // One batch request per command, each carrying both monitors' ids packed as one vector.
    EXPECT_EQ(calls, (std::vector<std::string>{Request("InterfaceMonitor.GetCounters/Batch", {ids}),
                                               Request("InterfaceMonitor.GetHistoryCounters/Batch", {ids})}));
    // The sim answered itself, so the refresh timestamp is the sim clock's current time.
    EXPECT_EQ(second->RefreshTimestampGet(), Now());
}

// ---- what the simulated server counts ------------------------------------------------------------

TEST_F(InterfaceMonitorTest, MonitorsCountWhatTheirInterfaceReceivesAndSendsThroughFiltersAndSwitches) {
    NewPort("trunk-1-1");  // receives
    API::InterfaceMonitor* receiver = NewMonitor("trunk-1-1");
    // Two monitors on the receiving interface, one restricted to broadcast frames by its rx
    // filter.
    API::InterfaceMonitor* broadcast = NewMonitor("trunk-1-1");
    // Three monitors on the sending interface; idle is never started.
    API::InterfaceMonitor* sender = NewMonitor("nontrunk-2");
    API::InterfaceMonitor* idle = NewMonitor("nontrunk-2");
    API::InterfaceMonitor* off = NewMonitor("nontrunk-2");
    broadcast->RxFilterSet("ether broadcast");
    // off is started but counts no transmitted traffic with tx disabled.
    off->TxEnabledSet(false);
    for (API::InterfaceMonitor* m : {receiver, broadcast, sender, off}) m->Start();

    API::LoadspringPort* port = Server()->PortCreate("nontrunk-2");
    API::Stream* stream = port->TxStreamAdd();
    // Ten frames, 1 ms apart, over two frames of 100 and 200 bytes; 5 of each gives 5 * 100 + 5 *
    // 200 = 1500 bytes, with 100 and 200 as the size extremes.
    stream->NumberOfFramesSet(10);
    stream->InterFrameGapSet(kMs);
    stream->FrameAdd()->BytesSet(EthernetBytes(true, 100));
    stream->FrameAdd()->BytesSet(EthernetBytes(false, 200));
    const long long start = Now();
    stream->Start();
    // 100 ms covers all ten frames: the first leaves at start, the last at start + 9 * kMs.
    Sim().clock().advance(100 * kMs);

    API::InterfaceMonitorResultSnapshot* rx = receiver->ResultGet();
    EXPECT_EQ(rx->RxPacketCountGet(), 10);
    EXPECT_EQ(rx->RxByteCountGet(), 1500);
    EXPECT_EQ(rx->RxFramesizeMinimumGet(), 100);
    EXPECT_EQ(rx->RxFramesizeMaximumGet(), 200);
    EXPECT_EQ(rx->RxTimestampFirstGet(), start);
    EXPECT_EQ(rx->RxTimestampLastGet(), start + 9 * kMs);
    EXPECT_EQ(rx->TxPacketCountGet(), 0);
    // Only one of the two frames passes the broadcast filter: 5 of the 10.
    EXPECT_EQ(broadcast->ResultGet()->RxPacketCountGet(), 5);
    API::InterfaceMonitorResultSnapshot* tx = sender->ResultGet();
    EXPECT_EQ(tx->TxPacketCountGet(), 10);
    EXPECT_EQ(tx->TxByteCountGet(), 1500);
    EXPECT_EQ(tx->RxPacketCountGet(), 0);
    EXPECT_EQ(idle->ResultGet()->TxPacketCountGet(), 0);  // never started
    EXPECT_EQ(off->ResultGet()->TxPacketCountGet(), 0);

    // The history's intervals close on the sim clock; the running one comes again.
    sender->SamplingIntervalDurationSet(50 * kMs);
    sender->ResultClear();
    stream->Start();
    Sim().clock().advance(120 * kMs);
    API::InterfaceMonitorResultHistory* history = sender->ResultHistoryGet();
    std::vector<long long> packets;
    for (API::InterfaceMonitorResultData* entry : history->IntervalGet()) packets.push_back(entry->TxPacketCountGet());
    EXPECT_EQ(packets, (std::vector<long long>{10, 0, 0}));
    // The cumulative entry holds the whole run: 10.
    EXPECT_EQ(history->CumulativeLatestGet()->TxPacketCountGet(), 10);
}

// Commands naming a monitor the server does not know: its InvalidConfig.
TEST_F(InterfaceMonitorTest, AnUnknownMonitorIsRefusedByTheServer) {
    // Sends raw wire commands through the interface's client, bypassing the monitor objects.
    const Morvanta::RPC::Client& client = Interface()->getClient();
    const Morvanta::RPC::RemoteId unknown(987654LL);
    EXPECT_THROW(client.send<Wire::GetCounters>(unknown), API::PrivateExceptions::InvalidConfig);
    EXPECT_THROW(client.send<Wire::SetRxFilter>(unknown, std::string("ip")), API::PrivateExceptions::InvalidConfig);
    // Create with an id that names no interface is refused the same way.
    EXPECT_THROW(client.send<Wire::Create>(unknown), API::PrivateExceptions::InvalidConfig);
}

// ---- the result family conformance suite ------------------------------------------------------------

class MonitorConformanceFixture : public MonitorFixture {
protected:
    // Hooks the conformance suite calls through its Fixture type: a fresh owner, the sim, and the
    // expected argument text for given monitors.
    API::InterfaceMonitor* NewOwner() { return NewMonitor(); }
    SimServer& FamilySim() { return Sim(); }
    static std::string IdArgs(const std::vector<const API::InterfaceMonitor*>& monitors) {
        // One monitor's id is sent bare, several are packed as one vector, matching the single and
        // batch forms of the requests.
        if (monitors.size() == 1) return "[" + Id(*monitors[0]) + "]";
        std::vector<Morvanta::RPC::RemoteId> ids;
        for (const API::InterfaceMonitor* m : monitors) ids.push_back(m->getRemoteId());
        return "[" + Morvanta::RPC::Pack(ids).toString() + "]";
    }
};

// Tells the shared result-family suite which types and wire commands this family uses.
struct MonitorConformance {
    using Family = API::InterfaceMonitorResultFamily;
    using Owner = API::InterfaceMonitor;
    using Fixture = MonitorConformanceFixture;
    static constexpr const char* kGetCounters = "InterfaceMonitor.GetCounters";
    static constexpr const char* kGetHistoryCounters = "InterfaceMonitor.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "InterfaceMonitor.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "InterfaceMonitor.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "InterfaceMonitor.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "InterfaceMonitor.SetIntervalBufferLength";

    // The suite builds samples and reads a single counter; rx packets serve for both snapshot and
    // history entries.
    static Wire::CounterMap SampleAt(long long timestamp, long long packets) { return At(timestamp, packets); }
    static long long Packets(API::InterfaceMonitorResultSnapshot& s) { return s.RxPacketCountGet(); }
    static long long Packets(API::InterfaceMonitorResultData& d) { return d.RxPacketCountGet(); }
};

}  // namespace

namespace resultconformance {
// Runs the typed result-family suite once with MonitorConformance, under the name FamilyName gives
// it.
INSTANTIATE_TYPED_TEST_SUITE_P(InterfaceMonitor, ResultFamilyConformance, ::testing::Types<MonitorConformance>,
                               FamilyName);
}  // namespace resultconformance
