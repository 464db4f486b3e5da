// The ports' size distribution triggers, end to end against the simulated
// server: the trigger's own requests, its snapshot (fill, refresh, batches,
// clear, descriptions, malformed replies) and what the simulated server
// counts per frame size of the traffic another port sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshResults.h"
#include "api/rx/TriggerSizeDistribution.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/Stream.h"
#include "rpc/Pack.h"
#include "sim/rx/SizeDistributionArea.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
using Tree = SimServer::Tree;
using loadspring::sim::SizeDistributionArea;
namespace Wire = Morvanta::Communication::SizeDistribution;
using Map = Wire::CounterMap;
using Id = Wire::CounterId;
using Record = Wire::SizeDistributionCounters;
using Snapshot = API::TriggerSizeDistributionResultSnapshot;

// One second on the simulated clock; timestamps are in nanoseconds here, so CountersOf(5, 2 *
// kSecond) reads back a Timestamp of 2000000000 and a TimestampFirst of 1000000000.
constexpr long long kSecond = 1000000000LL;
// One millisecond in the same nanosecond unit, used as the gap between sent frames and as the
// distance between Timestamp and TimestampLast.
constexpr long long kMs = 1000000LL;
// The single-object counter request; the batched form is this name with "/Batch" appended, as the
// batch tests build it.
constexpr const char* kGetCounters = "SizeDistribution.GetCounters";

// The counters of the area but those of `without`: `packets` frames of
// 100 bytes, one below and two above the range; the largest and all bytes
// as given.
Map CountersOf(long long packets, long long timestamp, const std::vector<Id>& without = {}, long long maximumSize = 100,
               long long bytes = -1) {
    // Derived values: ByteCount defaults to packets * 100 whenever bytes is negative, so
    // CountersOf(3, 7) gives 300 bytes; TimestampFirst lies one second and TimestampLast one
    // millisecond before `timestamp`.
    const std::map<Id, long long> values = {
        {Id::PacketCount, packets},           {Id::ByteCount, bytes < 0 ? packets * 100 : bytes},
        {Id::Timestamp, timestamp},           {Id::TimestampFirst, timestamp - kSecond},
        {Id::TimestampLast, timestamp - kMs}, {Id::FramesizeMinimum, 100},
        {Id::FramesizeMaximum, maximumSize},  {Id::PacketCountBelowMinimum, 1},
        {Id::PacketCountAboveMaximum, 2},
    };
    Map map;
    // Ids listed in `without` are left out of the map entirely rather than set to 0, which models
    // a counter the server did not send and the snapshot must report as unavailable.
    for (const auto& value : values) {
        if (std::find(without.begin(), without.end(), value.first) == without.end()) map[value.first] = value.second;
    }
    return map;
}

class SizeDistributionFixture : public StreamFixture {
protected:
    // Current time of the simulated clock, which the tests compare against refresh timestamps and
    // traffic times after advancing it.
    long long Now() { return Sim().clock().now(); }
    // The simulated server's size distribution state, read to check what the server side holds
    // (triggers, filters) and to set a trigger's size range directly.
    SizeDistributionArea& Area() { return SimAreas().sizeDistributions; }

    // A new trigger on the fixture's port (made on the first call); the requests so far are forgotten.
    API::TriggerSizeDistribution* NewTrigger() {
        // The port is created on the first call only, so every trigger of a test shares fPort;
        // tests that destroy the port reset fPort to nullptr so the next call makes a fresh one.
        if (fPort == nullptr) fPort = NewPort();
        API::TriggerSizeDistribution* trigger = fPort->RxTriggerSizeDistributionAdd();
        // Clearing the journal here drops the Create and SetFilter requests of the add, so the
        // test's Calls() see only what follows.
        Sim().clearJournal();
        return trigger;
    }
    static std::string Id(const API::TriggerSizeDistribution& trigger) {
        // The text form of the packed remote id, the same text the journaled Request strings carry
        // as their argument.
        return Morvanta::RPC::Pack(trigger.getRemoteId()).toString();
    }
    // The next `command` is answered with `result`.
    template <class Result>
    void Answer(const std::string& command, const Result& result) {
        // Only the next `command` gets this reply (the count of 1), a result code of 100 with the
        // packed result; later calls reach the simulated server's own handling again.
        Sim().inject(command, Fault::resultCode(100, Morvanta::RPC::Pack(result)), 1);
    }
    // Refreshes several results in one pass: grouped per connection, started, then accepted, which
    // is the path that can send one batch request for a group.
    static void RefreshTogether(const std::vector<API::AbstractRefreshableResult*>& results) {
        API::Detail::AcceptResultsRefresh(
            API::Detail::StartResultsRefresh(API::Detail::GroupResultsByConnection(results)));
    }
};

class TriggerSizeDistributionTest : public SizeDistributionFixture {};

// ---- the trigger's own requests ----------------------------------------------------------------------

TEST_F(TriggerSizeDistributionTest, ANewTriggerSetsTheEmptyFilterOnlyAndHasNoResultYet) {
    // The port is made directly rather than through NewTrigger so the journal still holds the
    // trigger's creation requests.
    API::LoadspringPort* port = NewPort();
    API::TriggerSizeDistribution* trigger = port->RxTriggerSizeDistributionAdd();
    const std::string id = Id(*trigger);
    // Adding a trigger sends exactly two requests in this order: Create with the port's id, then
    // SetFilter with the new trigger's id and an empty string.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("SizeDistribution.Create", {IdText(*port)}),
                                                      Request("SizeDistribution.SetFilter", {id, "STRING[\"\"]"})}));
    EXPECT_EQ(trigger->FilterGet(), "");
    EXPECT_EQ(port->RxTriggerSizeDistributionGet(), (std::vector<API::TriggerSizeDistribution*>{trigger}));
    EXPECT_EQ(trigger->ParentGet(), port);
    EXPECT_EQ(Area().triggers(), (std::vector<Morvanta::RPC::RemoteId>{trigger->getRemoteId()}));

    // Nothing to refresh before the first ResultGet; afterwards the snapshot.
    Sim().clearJournal();
    // No snapshot exists before the first ResultGet, so this refresh has nothing to send.
    trigger->Refresh();
    EXPECT_TRUE(Calls(Sim()).empty());
    Snapshot* snapshot = trigger->ResultGet();
    // A second ResultGet returns the same snapshot object and sends no request of its own.
    EXPECT_EQ(trigger->ResultGet(), snapshot);
    EXPECT_EQ(snapshot->ParentGet(), trigger);
    trigger->Refresh();
    // Two requests in all: the fill made by the first ResultGet and the explicit Refresh.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>(2, Request(kGetCounters, {id}))));
    // rfind(prefix, 0) == 0 is a prefix test: the trigger's description opens with the nested
    // description of its result.
    EXPECT_EQ(trigger->DescriptionGet().rfind("TriggerSizeDistribution: {\n  TriggerSizeDistributionResult: {", 0), 0u)
        << trigger->DescriptionGet();
}

TEST_F(TriggerSizeDistributionTest, AFailingCreateSendsNothingMoreAndAFailingFilterDestroysTheTrigger) {
    API::LoadspringPort* port = NewPort();
    // The fault is mapped to the InvalidConfig exception on the client, and nothing follows the
    // failed Create.
    Sim().inject("SizeDistribution.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(port->RxTriggerSizeDistributionAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("SizeDistribution.Create", {IdText(*port)})}));

    Sim().clearJournal();
    Sim().inject("SizeDistribution.SetFilter", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    // Here Create succeeds and SetFilter fails, so the half-made trigger has to be destroyed on
    // the server.
    EXPECT_THROW(port->RxTriggerSizeDistributionAdd(), API::PrivateExceptions::InvalidConfig);
    // The Destroy may arrive after the throw, so the test waits for the third request instead of
    // reading the journal at once.
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 3; }));
    const std::vector<std::string> calls = Calls(Sim());
    EXPECT_EQ(calls[0], Request("SizeDistribution.Create", {IdText(*port)}));
    EXPECT_EQ(calls[1].rfind("SizeDistribution.SetFilter [", 0), 0u);
    EXPECT_EQ(calls[2].rfind("SizeDistribution.Destroy [", 0), 0u);
    EXPECT_TRUE(port->RxTriggerSizeDistributionGet().empty());
    // The server-side removal is also awaited, for the same reason.
    EXPECT_TRUE(WaitUntil([&] { return Area().triggers().empty(); }));
}

TEST_F(TriggerSizeDistributionTest, FilterSetKeepsWhatTheServerAcceptedAndLeavesTheSnapshotAlone) {
    API::TriggerSizeDistribution* trigger = NewTrigger();
    const std::string id = Id(*trigger);
    // A record holds the refresh timestamp (7), the counter map and the per-size counts (three
    // frames of 100 bytes).
    Answer(kGetCounters, Record(7, CountersOf(3, 7), {{100, 3}}));
    Snapshot* snapshot = trigger->ResultGet();
    Sim().clearJournal();

    // Each FilterSet is sent even when the text matches the current filter.
    trigger->FilterSet("ether broadcast");
    trigger->FilterSet("ether broadcast");  // the same text again: sent again
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>(
                                2, Request("SizeDistribution.SetFilter", {id, "STRING[\"ether broadcast\"]"}))));
    EXPECT_EQ(trigger->FilterGet(), "ether broadcast");
    EXPECT_EQ(Area().filter(trigger->getRemoteId()), "ether broadcast");
    EXPECT_EQ(snapshot->PacketCountGet(), 3);  // not cleared, not refreshed
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 7);

    // Refused by libpcap on the server: BadFilter, the text kept on both sides.
    Sim().clearJournal();
    // A filter the server refuses raises BadFilter and leaves the previously accepted filter in
    // place on both sides.
    EXPECT_THROW(trigger->FilterSet("ether dst nonsense("), API::PrivateExceptions::BadFilter);
    // The explicit length 10 keeps the embedded NUL character in the text sent; it is refused just
    // like the malformed expression.
    EXPECT_THROW(trigger->FilterSet(std::string("ip\0 or arp", 10)), API::PrivateExceptions::BadFilter);
    // Both refused filters were still sent, one request each.
    EXPECT_EQ(Calls(Sim()).size(), 2u);
    EXPECT_EQ(trigger->FilterGet(), "ether broadcast");
    EXPECT_EQ(Area().filter(trigger->getRemoteId()), "ether broadcast");
}

TEST_F(TriggerSizeDistributionTest, ResultClearClearsTheServerFirstThenEmptiesTheSnapshot) {
    API::TriggerSizeDistribution* trigger = NewTrigger();
    const std::string id = Id(*trigger);
    // No snapshot yet: the request only, and none is made.
    trigger->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("SizeDistribution.ClearCounters", {id})}));
    EXPECT_TRUE(trigger->GetChildrenByType<API::AbstractRefreshableResult>().empty());

    Answer(kGetCounters, Record(7, CountersOf(3, 7), {{100, 3}}));
    Snapshot* snapshot = trigger->ResultGet();
    // A clear the server refuses keeps the snapshot as it was.
    Sim().inject("SizeDistribution.ClearCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(trigger->ResultClear(), API::TechnicalError);
    EXPECT_EQ(snapshot->PacketCountGet(), 3);
    EXPECT_EQ(snapshot->PacketCountGet(100), 3);

    Sim().clearJournal();
    // After a successful clear the same snapshot object is kept but emptied: refresh timestamp 0,
    // per-size counts 0, every counter unavailable.
    trigger->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("SizeDistribution.ClearCounters", {id})}));
    EXPECT_EQ(trigger->ResultGet(), snapshot);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_EQ(snapshot->PacketCountGet(100), 0);
    // The getters are reached through the counter base type, so the check covers that interface
    // rather than only the snapshot's own methods.
    const API::ResultCountersSizeDistribution& counters = *snapshot;
    for (const auto& getter : std::vector<std::function<long long()>>{
             [&] { return counters.TimestampGet(); }, [&] { return counters.TimestampFirstGet(); },
             [&] { return counters.TimestampLastGet(); }, [&] { return counters.ByteCountGet(); },
             [&] { return counters.FramesizeMinimumGet(); }, [&] { return counters.FramesizeMaximumGet(); },
             [&] { return counters.PacketCountBelowMinimumGet(); },
             [&] { return counters.PacketCountAboveMaximumGet(); }}) {
        // Each of these counters is absent after a clear, so reading it raises CounterUnavailable
        // rather than returning 0.
        EXPECT_THROW(getter(), API::PrivateExceptions::CounterUnavailable);
    }
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
}

TEST_F(TriggerSizeDistributionTest, RemovedTriggersAndThoseOfADestroyedPortAreGoneOnBothSides) {
    API::TriggerSizeDistribution* a = NewTrigger();
    API::TriggerSizeDistribution* b = NewTrigger();
    // Proxies become null once the watched object is destroyed, which is how these checks see the
    // client objects go away.
    proxy::Proxy<API::TriggerSizeDistribution> watchA(a);
    proxy::Proxy<Snapshot> watchSnapshotA(a->ResultGet());
    proxy::Proxy<Snapshot> watchSnapshotB(b->ResultGet());
    const std::string idA = Id(*a);
    Sim().clearJournal();

    // Removing a trigger destroys it and its snapshot at once on the client, while b and its
    // snapshot stay.
    fPort->RxTriggerSizeDistributionRemove(*a);
    EXPECT_EQ(watchA.get(), nullptr);
    EXPECT_EQ(watchSnapshotA.get(), nullptr);
    EXPECT_EQ(fPort->RxTriggerSizeDistributionGet(), (std::vector<API::TriggerSizeDistribution*>{b}));
    // The Destroy request may follow asynchronously, so the test waits for it before checking the
    // journal and the server area.
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 1; }));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("SizeDistribution.Destroy", {idA})}));
    EXPECT_EQ(Area().triggers(), (std::vector<Morvanta::RPC::RemoteId>{b->getRemoteId()}));

    // The server gone: the release still does not raise.
    Sim().inject("SizeDistribution.Destroy", Fault::closeConnection(), 1);
    // Destroying the port takes trigger b and its snapshot with it, even though the connection is
    // closed on b's Destroy.
    Server()->PortDestroy(*fPort);
    fPort = nullptr;
    EXPECT_EQ(watchSnapshotB.get(), nullptr);
}

TEST_F(TriggerSizeDistributionTest, ThePortDestroyedOnTheServerTakesItsTriggersWithIt) {
    NewTrigger();
    NewTrigger();
    // The two triggers are never removed one by one; the server's port destruction has to empty
    // the area by itself.
    Server()->PortDestroy(*fPort);
    fPort = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return Area().triggers().empty(); }));
}

// ---- the snapshot ------------------------------------------------------------------------------------

TEST_F(TriggerSizeDistributionTest, TheSnapshotReadsTheLastRecordWholeAndCountsPerExactSize) {
    API::TriggerSizeDistribution* trigger = NewTrigger();
    const long long big = (1LL << 32) + 64;  // a frame size beyond 32 bits keeps its high bits
    const Map counters = CountersOf(5, 2 * kSecond, {}, big);
    Answer(kGetCounters, Record(9, counters, {{64, 2}, {100, 3}}));
    Snapshot* snapshot = trigger->ResultGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(kGetCounters, {Id(*trigger)})}));
    // Traced from CountersOf(5, 2 * kSecond): 500 bytes, first at 1s, last at 2s - 1ms, range 100
    // to big, 1 below and 2 above.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 9);
    EXPECT_EQ(snapshot->PacketCountGet(), 5);
    EXPECT_EQ(snapshot->ByteCountGet(), 500);
    EXPECT_EQ(snapshot->TimestampGet(), 2 * kSecond);
    EXPECT_EQ(snapshot->TimestampFirstGet(), kSecond);
    EXPECT_EQ(snapshot->TimestampLastGet(), 2 * kSecond - kMs);
    EXPECT_EQ(snapshot->FramesizeMinimumGet(), 100);
    EXPECT_EQ(snapshot->FramesizeMaximumGet(), big);
    EXPECT_EQ(snapshot->PacketCountBelowMinimumGet(), 1);
    EXPECT_EQ(snapshot->PacketCountAboveMaximumGet(), 2);
    EXPECT_EQ(snapshot->PacketCountGet(64), 2);
    EXPECT_EQ(snapshot->PacketCountGet(100), 3);
    // Sizes not in the record, including negative ones, read as 0 and do not throw.
    EXPECT_EQ(snapshot->PacketCountGet(65), 0);
    EXPECT_EQ(snapshot->PacketCountGet(-1), 0);

    // The next record replaces everything: what it lacks is absent (counters) or 0 (sizes).
    Answer(kGetCounters, Record(10, CountersOf(6, 3 * kSecond, {Id::PacketCountBelowMinimum}), {{128, 6}}));
    snapshot->Refresh();
    EXPECT_EQ(snapshot->PacketCountGet(), 6);
    // PacketCountBelowMinimum was left out of the new record, so it is now unavailable even though
    // the previous record held it.
    EXPECT_THROW(snapshot->PacketCountBelowMinimumGet(), API::PrivateExceptions::CounterUnavailable);
    try {
        snapshot->PacketCountBelowMinimumGet();
    } catch (const API::PrivateExceptions::CounterUnavailable& e) {
        // The exception's info names the missing counter.
        EXPECT_EQ(e.getInfo(), "PacketCountBelowMinimum");
    }
    EXPECT_EQ(snapshot->PacketCountGet(64), 0);
    EXPECT_EQ(snapshot->PacketCountGet(128), 6);
    // The new record carries the default maximum of 100, replacing the earlier 2^32 + 64.
    EXPECT_EQ(snapshot->FramesizeMaximumGet(), 100);
}

TEST_F(TriggerSizeDistributionTest, TheDescriptionShowsTheTenAttributesInNameOrderAndNoSizes) {
    API::TriggerSizeDistribution* trigger = NewTrigger();
    // Missing AboveMaximum and TimestampFirst, with a maximum of 1518 and 1500 bytes given
    // explicitly, so ByteCount no longer follows 5 * 100.
    const Map counters = CountersOf(5, 2 * kSecond, {Id::PacketCountAboveMaximum, Id::TimestampFirst}, 1518, 1500);
    // Two replies are injected because the snapshot is read twice: once by ResultGet and once more
    // by DescriptionGet's refresh.
    Sim().inject(kGetCounters, Fault::resultCode(100, Morvanta::RPC::Pack(Record(5 * kSecond, counters, {{64, 2}}))),
                 2);  // the fill and the description's refresh
    Snapshot* snapshot = trigger->ResultGet();
    // Sizes and durations are formatted by the same attribute text helper the description uses, so
    // the expected text does not hard-code the formatting.
    const auto size = [](long long bytes) { return API::Detail::AttributeText(API::TextForm::DataSize, bytes); };
    const auto time = [](long long ns) { return API::Detail::AttributeText(API::TextForm::Duration, ns); };
    // Attributes are sorted by name, missing counters print "(unavailable)", the refresh timestamp
    // comes from the record (5s), and the per-size count for 64 never appears.
    const std::vector<std::string> lines = {
        "TriggerSizeDistributionResult: {",
        "  ByteCount: " + size(1500),
        "  Framesize.Maximum: " + size(1518),
        "  Framesize.Minimum: " + size(100),
        "  PacketCount: 5",
        "  PacketCount.AboveMaximum: (unavailable)",
        "  PacketCount.BelowMinimum: 1",
        "  Refresh.Timestamp: " + time(5 * kSecond),
        "  Timestamp: " + time(2 * kSecond),
        "  Timestamp.First: (unavailable)",
        "  Timestamp.Last: " + time(2 * kSecond - kMs),
        "}",
    };
    std::string expected;
    for (const std::string& line : lines) expected += line + "\n";
    EXPECT_EQ(snapshot->DescriptionGet(), expected);
}

TEST_F(TriggerSizeDistributionTest, BatchedRefreshSendsOneBatchWhenListedAndSingleRequestsOtherwise) {
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "hidden");
        // With the batch forms hidden from the command list, the same grouped refresh has to fall
        // back to one GetCounters per trigger.
        Sim().hideBatchForms(!listed);
        // Dropping the connection forces a new one, which reads the command list again; the port
        // is dropped with it so NewTrigger makes one on the new connection.
        fConnection = nullptr;  // a new connection reads the command list again
        fPort = nullptr;
        API::TriggerSizeDistribution* a = NewTrigger();
        API::TriggerSizeDistribution* b = NewTrigger();
        Snapshot* first = a->ResultGet();
        Snapshot* second = b->ResultGet();
        // Advancing the clock makes the refreshed timestamps distinguishable from those of the
        // fills.
        Sim().clock().advance(kSecond);
        Sim().clearJournal();
        RefreshTogether({first, second});
        const std::vector<std::string> expected =
            listed ? std::vector<std::string>{std::string(kGetCounters) + "/Batch " +
                                              IdsOf<API::TriggerSizeDistribution>({a, b})}
                   : std::vector<std::string>{Request(kGetCounters, {Id(*a)}), Request(kGetCounters, {Id(*b)})};
        EXPECT_EQ(Calls(Sim()), expected);
        // The simulated server stamps each record with its current time, so after the refresh both
        // snapshots show Now().
        EXPECT_EQ(first->RefreshTimestampGet(), Now());
        EXPECT_EQ(second->RefreshTimestampGet(), Now());
        // No traffic was sent, so the below-minimum counter is present but 0.
        EXPECT_EQ(second->PacketCountBelowMinimumGet(), 0);
    }
}

TEST_F(TriggerSizeDistributionTest, ABatchReplyOfAnotherLengthOrAnErrorLeavesNoStaleValueAsFresh) {
    API::TriggerSizeDistribution* a = NewTrigger();
    API::TriggerSizeDistribution* b = NewTrigger();
    Snapshot* first = a->ResultGet();
    Snapshot* second = b->ResultGet();
    const std::string batch = std::string(kGetCounters) + "/Batch";
    struct Case {
        const char* what;
        std::size_t records;
        bool secondUpdated;
    };
    for (const Case& c : {Case{"fewer", 1, false}, Case{"more", 3, true}}) {
        SCOPED_TRACE(c.what);
        // Clearing both snapshots locally resets their refresh timestamps to 0, so each case can
        // tell whether the second one was written.
        first->Clear();
        second->Clear();
        std::vector<Record> records;
        for (std::size_t i = 0; i < c.records; ++i) {
            // Record i carries 100 + i packets, so the first record gives 100 at size 100 and the
            // second gives 101.
            const long long packets = 100 + static_cast<long long>(i);
            records.push_back(Record(kSecond, CountersOf(packets, kSecond), {{100, packets}}));
        }
        Answer(batch, records);
        // Any reply length other than the number of objects raises a TechnicalError that names the
        // batch command and both counts.
        try {
            RefreshTogether({first, second});
            ADD_FAILURE() << "no error";
        } catch (const API::TechnicalError& e) {
            EXPECT_EQ(std::string(e.what()), "Technical error: " + batch + ": the reply holds " +
                                                 std::to_string(c.records) + " records for 2 objects");
        }
        // The first record is still applied in both cases; with one record the second snapshot
        // keeps a refresh timestamp of 0 instead of its old values, and with three records the
        // second record is applied too.
        EXPECT_EQ(first->PacketCountGet(100), 100);
        if (c.secondUpdated) {
            EXPECT_EQ(second->PacketCountGet(100), 101);
        } else {
            EXPECT_EQ(second->RefreshTimestampGet(), 0) << "stale values presented as fresh";
        }
    }

    // Code 101 for the batch: the server's error, both snapshots as they were.
    Sim().inject(batch, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "gone"), 1);
    EXPECT_THROW(RefreshTogether({first, second}), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(first->PacketCountGet(100), 100);
    EXPECT_EQ(second->PacketCountGet(100), 101);
}

// A reply that cannot be read fails the refresh and changes nothing; a
// short record is taken as far as it goes.
TEST_F(TriggerSizeDistributionTest, MalformedRecordsFailTheRefreshAndChangeNothing) {
    using Morvanta::RPC::Pack;
    // Builds an untyped list tree; pairOf makes the [keys, values] pair a record uses for both its
    // counters and its sizes.
    const auto list = [](std::vector<Tree> items) { return Tree(std::move(items)); };
    const auto pairOf = [&](std::vector<int> keys, std::vector<long long> values) {
        return list({Pack(keys), Pack(values)});
    };
    // Eighteen counter pairs (ids 100 to 270, values 0 to 17), the input of the over-capacity
    // case.
    std::vector<int> eighteenIds;
    std::vector<long long> eighteenValues;
    for (int i = 0; i < 18; ++i) {
        eighteenIds.push_back(100 + 10 * i);
        eighteenValues.push_back(i);
    }
    struct Case {
        const char* what;
        Tree result;
    };
    // Each case replaces a well-formed reply; each must throw and leave the fill's values
    // (timestamp 7, 3 packets, 3 at size 100) in place.
    const std::vector<Case> cases = {
        {"no list", Pack(5LL)},
        {"empty value", Tree()},
        {"counters over capacity", list({Pack(9LL), pairOf(eighteenIds, eighteenValues), pairOf({64}, {1})})},
        {"unpaired counters", list({Pack(9LL), pairOf({100, 110}, {1}), pairOf({64}, {1})})},
        {"unpaired sizes", list({Pack(9LL), pairOf({100}, {1}), pairOf({64, 65}, {1})})},
        {"sizes of the wrong kind", list({Pack(9LL), pairOf({100}, {1}), list({Pack(std::string("64")), Pack(1LL)})})},
    };
    API::TriggerSizeDistribution* trigger = NewTrigger();
    Answer(kGetCounters, Record(7, CountersOf(3, 7), {{100, 3}}));
    Snapshot* snapshot = trigger->ResultGet();
    // The same snapshot is refreshed for every case, so a case that changed anything would also
    // spoil the checks of the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().inject(kGetCounters, Fault::resultCode(100, c.result), 1);
        EXPECT_ANY_THROW(snapshot->Refresh());
        EXPECT_EQ(snapshot->RefreshTimestampGet(), 7);
        EXPECT_EQ(snapshot->PacketCountGet(), 3);
        EXPECT_EQ(snapshot->PacketCountGet(100), 3);
    }

    // Unequal sizes and counts name the map reading's error.
    Sim().inject(kGetCounters, Fault::resultCode(100, cases[4].result), 1);
    try {
        snapshot->Refresh();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("number of keys != number of values"), std::string::npos) << e.what();
    }

    // Only a timestamp: taken, with no counters and no sizes.
    Sim().inject(kGetCounters, Fault::resultCode(100, list({Pack(11LL)})), 1);
    snapshot->Refresh();
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 11);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(snapshot->PacketCountGet(100), 0);

    // A size named twice keeps its last count.
    Sim().inject(kGetCounters, Fault::resultCode(100, list({Pack(12LL), pairOf({100}, {1}), pairOf({64, 64}, {1, 4})})),
                 1);
    snapshot->Refresh();
    EXPECT_EQ(snapshot->PacketCountGet(64), 4);
}

// ---- counting the traffic ----------------------------------------------------------------------------

class SizeDistributionTrafficTest : public SizeDistributionFixture {
protected:
    // On another port: a stream of one frame at growing sizes 40, 70, ...,
    // 1600 (a step of 30: 53 sizes), one frame per millisecond, `rounds` times.
    API::Stream* GrowingStream(bool broadcast, long long rounds) {
        // The sender is a second port, so the trigger's port only receives the traffic being
        // counted.
        API::LoadspringPort* sender = Server()->PortCreate("nontrunk-2");
        sender->MDLSet(sender->MDLMaximumGet());
        API::Stream* stream = sender->TxStreamAdd();
        // One frame per size per round: 53 frames per round, sent one millisecond apart.
        stream->NumberOfFramesSet(53 * rounds);
        stream->InterFrameGapSet(kMs);
        API::Frame* frame = stream->FrameAdd();
        frame->BytesSet(EthernetBytes(broadcast, 60));
        API::FrameSizeModifierGrowing* sizes = frame->ModifierSizeGrowingSet();
        // Sizes go from 60 to 1620 in steps of 30: (1620 - 60) / 30 + 1 = 53 sizes.
        sizes->MinimumSet(60);
        sizes->MaximumSet(1620);
        sizes->StepSet(30);  // 60, 90, ..., 1620: 53 sizes
        return stream;
    }
};

TEST_F(SizeDistributionTrafficTest, FramesAreCountedPerSizeWithinTheRangeAndBelowOrAboveIt) {
    API::TriggerSizeDistribution* all = NewTrigger();
    API::TriggerSizeDistribution* narrow = NewTrigger();
    API::TriggerSizeDistribution* unicast = NewTrigger();
    // The narrow trigger's range is set directly on the simulated server, not through the client.
    Area().setSizeRange(narrow->getRemoteId(), 100, 200);
    // The stream is broadcast, so this filter matches none of its frames.
    unicast->FilterSet("not ether broadcast");
    // Two rounds of broadcast frames: 106 frames in all.
    API::Stream* stream = GrowingStream(true, 2);
    const long long start = Now();
    stream->Start();
    Sim().clock().advance(kSecond);

    // The default range [60, 1514]: 60 to 1500 per size, 1530 to 1620 above.
    Snapshot* counted = all->ResultGet();
    // The total counts every frame, in range or not: 2 * 53 = 106.
    EXPECT_EQ(counted->PacketCountGet(), 106);
    EXPECT_EQ(counted->PacketCountBelowMinimumGet(), 0);
    // Above 1514 lie 1530, 1560, 1590 and 1620: four sizes per round, eight frames.
    EXPECT_EQ(counted->PacketCountAboveMaximumGet(), 2 * 4);
    EXPECT_EQ(counted->PacketCountGet(60), 2);
    EXPECT_EQ(counted->PacketCountGet(1500), 2);
    EXPECT_EQ(counted->PacketCountGet(1530), 0);
    EXPECT_EQ(counted->PacketCountGet(61), 0);
    // In range are 60 to 1500 in steps of 30: (1500 - 60) / 30 + 1 = 49 sizes, two frames each.
    EXPECT_EQ(counted->SizesGet().size(), 49u);
    // Per round the sizes sum to 53 * 60 + 30 * (0 + 1 + ... + 52) = 3180 + 41340 = 44520 bytes,
    // so 89040 for two rounds.
    EXPECT_EQ(counted->ByteCountGet(), 2 * (53 * 60 + 30 * (52 * 53 / 2)));
    EXPECT_EQ(counted->FramesizeMinimumGet(), 60);
    EXPECT_EQ(counted->FramesizeMaximumGet(), 1620);
    EXPECT_EQ(counted->TimestampFirstGet(), start);
    // The 106th frame leaves 105 gaps of one millisecond after the first.
    EXPECT_EQ(counted->TimestampLastGet(), start + 105 * kMs);
    EXPECT_EQ(counted->TimestampGet(), Now());

    // [100, 200]: 120, 150, 180 per size; 60, 90 below; the rest above.
    Snapshot* inRange = narrow->ResultGet();
    EXPECT_EQ(inRange->PacketCountGet(), 106);
    // Only 120, 150 and 180 fall within [100, 200]; 60 and 90 are below (4 frames), and the other
    // 48 sizes are above (96 frames).
    EXPECT_EQ(inRange->SizesGet(), (std::map<int, long long>{{120, 2}, {150, 2}, {180, 2}}));
    EXPECT_EQ(inRange->PacketCountBelowMinimumGet(), 2 * 2);
    EXPECT_EQ(inRange->PacketCountAboveMaximumGet(), 2 * 48);

    // The filter matches no frame: zeros, and no first or last time.
    Snapshot* none = unicast->ResultGet();
    EXPECT_EQ(none->PacketCountGet(), 0);
    EXPECT_EQ(none->PacketCountBelowMinimumGet(), 0);
    EXPECT_TRUE(none->SizesGet().empty());
    // With no matching frame there is no first time, so that counter is unavailable rather than 0.
    EXPECT_THROW(none->TimestampFirstGet(), API::PrivateExceptions::CounterUnavailable);
}

TEST_F(SizeDistributionTrafficTest, AClearOrANewFilterCountsAfreshFromThenOn) {
    API::TriggerSizeDistribution* trigger = NewTrigger();
    API::Stream* stream = GrowingStream(false, 1);
    stream->Start();
    Sim().clock().advance(kSecond);
    Snapshot* counted = trigger->ResultGet();
    EXPECT_EQ(counted->PacketCountGet(), 53);

    // After the server is cleared the snapshot still holds 53 until the refresh reads the emptied
    // counters.
    trigger->ResultClear();
    counted->Refresh();
    EXPECT_EQ(counted->PacketCountGet(), 0);
    EXPECT_TRUE(counted->SizesGet().empty());

    // A second run counts from zero again: 53 frames, one per size, so 90 shows 1, not 2.
    stream->Start();
    Sim().clock().advance(kSecond);
    counted->Refresh();
    EXPECT_EQ(counted->PacketCountGet(), 53);
    EXPECT_EQ(counted->PacketCountGet(90), 1);

    // A new filter: what came before is not judged again by it.
    trigger->FilterSet("len <= 100");
    counted->Refresh();
    EXPECT_EQ(counted->PacketCountGet(), 0);
    stream->Start();
    Sim().clock().advance(kSecond);
    counted->Refresh();
    // Of the next round only 60 and 90 pass "len <= 100"; frames counted before the new filter are
    // not counted under it.
    EXPECT_EQ(counted->SizesGet(), (std::map<int, long long>{{60, 1}, {90, 1}}));
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// Takes the first of the port's triggers; the fault cases that use it rely on AddTrigger having
// made one.
API::TriggerSizeDistribution& FirstTrigger(API::LoadspringPort& p) { return *p.RxTriggerSizeDistributionGet().front(); }

// Fault case setup: adds one trigger and drops the returned pointer, since FirstTrigger finds it
// again.
void AddTrigger(API::LoadspringPort& p) { p.RxTriggerSizeDistributionAdd(); }

// Every trigger needs "SizeDistribution.SetFilter" to be made: a server
// without it refuses the trigger itself (the create cases).
INSTANTIATE_TEST_SUITE_P(SizeDistributionFilter, AreaFaultTest,
                         ::testing::ValuesIn(WithoutMissingCommand(AreaFaultCases(
                             AddTrigger, {{"FilterSet", "SizeDistribution.SetFilter",
                                           [](API::LoadspringPort& p) { FirstTrigger(p).FilterSet("ip"); }}}))),
                         AreaFaultName);

// Faults on ClearCounters and GetCounters, each action working on the trigger AddTrigger made.
INSTANTIATE_TEST_SUITE_P(
    SizeDistribution, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(AddTrigger,
                                       {
                                           {"ResultClear", "SizeDistribution.ClearCounters",
                                            [](API::LoadspringPort& p) { FirstTrigger(p).ResultClear(); }},
                                           {"ResultGet", "SizeDistribution.GetCounters",
                                            [](API::LoadspringPort& p) { FirstTrigger(p).ResultGet(); }},
                                       })),
    AreaFaultName);

// No setup: the action itself adds the trigger, so faults on either of the two requests an add
// sends (Create, then SetFilter) hit it.
INSTANTIATE_TEST_SUITE_P(
    SizeDistributionCreate, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(nullptr, {{"RxTriggerSizeDistributionAdd", "SizeDistribution.Create",
                                                  [](API::LoadspringPort& p) { p.RxTriggerSizeDistributionAdd(); }},
                                                 {"RxTriggerSizeDistributionAddSetFilter", "SizeDistribution.SetFilter",
                                                  [](API::LoadspringPort& p) { p.RxTriggerSizeDistributionAdd(); }}})),
    AreaFaultName);

}  // namespace
