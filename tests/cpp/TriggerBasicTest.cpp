// The ports' basic receive triggers, end to end against the simulated
// server: the trigger's own requests, its results through the conformance
// suites of result families, and what the simulated server counts of the
// traffic another port sends.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "ResultFamilyConformance.h"
#include "ReceiverTestSupport.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultData.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/Stream.h"
#include "rpc/Pack.h"
#include "sim/rx/TriggerArea.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
using loadspring::sim::TriggerArea;
using Map = Morvanta::Communication::Trigger::CounterMap;
using Id = Morvanta::Communication::Trigger::CounterId;

// One second and one millisecond in nanoseconds, the unit the trigger's durations and timestamps
// use here.
constexpr long long kSecond = 1000000000LL;
constexpr long long kMs = 1000000LL;

// The fixture's owner is a basic trigger added through RxTriggerBasicAdd. Triggers gives the sim's
// records of triggers and their filters.
class TriggerFixture
    : public receivertest::ReceiverFixture<API::TriggerBasic, &API::LoadspringPort::RxTriggerBasicAdd> {
protected:
    TriggerArea& Triggers() { return SimAreas().triggers; }
};

// Traits for the shared conformance suites: the result family, owner type, fixture and the journal
// command names. kSnapshotAsksHistory is true for this family; the ResultClear test below shows a
// lone snapshot's clear fetching the history counters.
struct TriggerConformance : receivertest::TrafficSamples<Map> {
    using Family = API::TriggerBasicResultFamily;
    using Owner = API::TriggerBasic;
    using Fixture = TriggerFixture;
    static constexpr bool kSnapshotAsksHistory = true;
    static constexpr const char* kGetCounters = "Trigger.GetCounters";
    static constexpr const char* kGetHistoryCounters = "Trigger.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "Trigger.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "Trigger.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "Trigger.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "Trigger.SetIntervalBufferLength";
};

}  // namespace

namespace resultconformance {
using TriggerFamilies = ::testing::Types<TriggerConformance>;
// Both the general result suite and the counter-map suite run for this one family.
INSTANTIATE_TYPED_TEST_SUITE_P(Trigger, ResultFamilyConformance, TriggerFamilies, FamilyName);
INSTANTIATE_TYPED_TEST_SUITE_P(Trigger, CounterMapFamilyConformance, TriggerFamilies, FamilyName);
}  // namespace resultconformance

namespace {

class TriggerBasicTest : public TriggerFixture {};

// ---- the trigger's own requests ----------------------------------------------------------------------

TEST_F(TriggerBasicTest, ANewTriggerSetsTheEmptyFilterAndClearsItsCounters) {
    API::LoadspringPort* port = NewPort();
    // A new trigger sends three requests in this order: create on the port, set the empty filter,
    // clear the counters.
    API::TriggerBasic* trigger = port->RxTriggerBasicAdd();
    const std::string id = Id(*trigger);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.CreateBasic", {IdText(*port)}),
                                                      Request("Trigger.SetFilter", {id, "STRING[\"\"]"}),
                                                      Request("Trigger.ClearCounters", {id})}));
    EXPECT_EQ(trigger->FilterGet(), "");
    EXPECT_EQ(port->RxTriggerBasicGet(), (std::vector<API::TriggerBasic*>{trigger}));
    EXPECT_EQ(trigger->ParentGet(), port);
    EXPECT_NE(trigger->DescriptionGet().find("Filter"), std::string::npos);
}

TEST_F(TriggerBasicTest, AFailingCreateSendsNothingMoreAndAFailingInitializeDestroysTheTrigger) {
    API::LoadspringPort* port = NewPort();
    // When the create fails, only the create request is journaled and nothing follows it.
    Sim().inject("Trigger.CreateBasic", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(port->RxTriggerBasicAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.CreateBasic", {IdText(*port)})}));

    Sim().clearJournal();
    // When the last step of creation fails, the add throws and a destroy follows for the half-made
    // trigger. The destroy may come after the throw, so the test waits for four calls, and in the
    // end neither side keeps the trigger.
    Sim().inject("Trigger.ClearCounters", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(port->RxTriggerBasicAdd(), API::PrivateExceptions::InvalidConfig);
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 4; }));
    const std::vector<std::string> calls = Calls(Sim());
    EXPECT_EQ(calls[0], Request("Trigger.CreateBasic", {IdText(*port)}));
    // The trigger's id is unknown here, so only the prefix of the fourth request is compared
    // (rfind at position 0).
    EXPECT_EQ(calls[3].rfind("Trigger.Destroy [", 0), 0u);
    EXPECT_TRUE(port->RxTriggerBasicGet().empty());
    EXPECT_TRUE(Triggers().triggers().empty());
}

// Each FilterSet sends SetFilter then ClearCounters, and the sim keeps the accepted text.
TEST_F(TriggerBasicTest, FilterSetKeepsWhatTheServerAcceptedAndClearsEachTime) {
    API::TriggerBasic* trigger = NewOwner();
    const std::string id = Id(*trigger);
    trigger->FilterSet("ether broadcast");
    trigger->FilterSet("ether broadcast");  // the same text again: both requests again
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.SetFilter", {id, "STRING[\"ether broadcast\"]"}),
                                                      Request("Trigger.ClearCounters", {id}),
                                                      Request("Trigger.SetFilter", {id, "STRING[\"ether broadcast\"]"}),
                                                      Request("Trigger.ClearCounters", {id})}));
    EXPECT_EQ(Triggers().filter(trigger->getRemoteId()), "ether broadcast");

    // Refused by libpcap on the server: BadFilter, the text kept on both sides, no clear.
    Sim().clearJournal();
    // A refused filter sends only SetFilter, with no clear, and raises BadFilter naming the bad
    // text. The local filter and the sim's stay at the last accepted one.
    try {
        trigger->FilterSet("ether dst nonsense(");
        ADD_FAILURE() << "no BadFilter";
    } catch (const API::PrivateExceptions::BadFilter& e) {
        EXPECT_NE(std::string(e.what()).find("nonsense("), std::string::npos) << e.what();
    }
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Trigger.SetFilter", {id, "STRING[\"ether dst nonsense(\"]"})}));
    EXPECT_EQ(trigger->FilterGet(), "ether broadcast");
    EXPECT_EQ(Triggers().filter(trigger->getRemoteId()), "ether broadcast");
    // A NUL byte would cut the text libpcap sees: refused as well.
    EXPECT_THROW(trigger->FilterSet(std::string("ether broadcast\0 or ip", 22)), API::PrivateExceptions::BadFilter);
    EXPECT_EQ(Triggers().filter(trigger->getRemoteId()), "ether broadcast");
}

TEST_F(TriggerBasicTest, ResultClearClearsTheLocalResultsBeforeTheServerCounters) {
    API::TriggerBasic* trigger = NewOwner();
    const std::string id = Id(*trigger);
    // No results yet: only the server's counters.
    trigger->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.ClearCounters", {id})}));

    // A snapshot but no history: the cleared snapshot takes its interval from
    // the history, made (and filled) before the counters are cleared.
    API::TriggerBasicResultSnapshot* snapshot = trigger->ResultGet();
    Sim().clearJournal();
    trigger->ResultClear();
    // Order matters: the history counters and the interval duration are fetched first, and only
    // then are the server counters cleared.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.GetHistoryCounters", {id}),
                                                      Request("Trigger.GetIntervalDuration", {id}),
                                                      Request("Trigger.ClearCounters", {id})}));
    // After the clear the snapshot has refresh timestamp 0 and no counters, yet it keeps a
    // one-second interval duration taken from the history.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(snapshot->IntervalDurationGet(), kSecond);
    // The history keeps what it fetched before the clear.
    API::TriggerBasicResultHistory* history = trigger->ResultHistoryGet();
    // The history made during the clear holds one interval entry and one cumulative entry.
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(history->CumulativeLengthGet(), 1u);

    // Both exist: cleared at once, no refresh, then the one request.
    Sim().clearJournal();
    trigger->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.ClearCounters", {id})}));
    // The clear keeps the same result objects, so the getters return the pointers held before.
    EXPECT_EQ(trigger->ResultGet(), snapshot);
    EXPECT_EQ(trigger->ResultHistoryGet(), history);
}

TEST_F(TriggerBasicTest, ASnapshotClearWhoseHistoryCannotBeMadeSendsNoClear) {
    API::TriggerBasic* trigger = NewOwner();
    trigger->ResultGet();
    Sim().clearJournal();
    // If the history cannot be fetched, the clear stops there with TechnicalError. ClearCounters
    // is never sent, so the server counters keep their values.
    Sim().inject("Trigger.GetHistoryCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(trigger->ResultClear(), API::TechnicalError);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.GetHistoryCounters", {Id(*trigger)})}));
}

TEST_F(TriggerBasicTest, AHistoryEntryTakesTheIntervalWhenBuiltAndKeepsANewerReportAsSent) {
    using History = Morvanta::Communication::Trigger::History;
    API::TriggerBasic* trigger = NewOwner();
    const std::string id = Id(*trigger);
    const long long t = Now();
    Map first;
    first[Id::PacketCount] = 1;
    first[Id::Timestamp] = t;
    // For one call, the sim answers GetHistoryCounters with result code 100 and this packed
    // history. Its one interval and one cumulative entry count 1 packet at time t.
    Sim().inject("Trigger.GetHistoryCounters",
                 Fault::resultCode(100, Morvanta::RPC::Pack(History(t, {first}, {first}))), 1);
    API::TriggerBasicResultHistory* history = trigger->ResultHistoryGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.GetHistoryCounters", {id}),
                                                      Request("Trigger.GetIntervalDuration", {id})}));
    API::TriggerBasicResultData* entry = history->IntervalGetByIndex(0);
    // The sent counters have no IntervalDuration, so the entry takes the one-second duration
    // fetched when the history was built.
    EXPECT_EQ(entry->IntervalDurationGet(), kSecond);
    EXPECT_EQ(history->CumulativeGetByIndex(0)->IntervalDurationGet(), kSecond);

    // The same sample again, counted further: taken in place, as sent.
    Map newer = first;
    newer[Id::PacketCount] = 2;
    Sim().inject("Trigger.GetHistoryCounters",
                 Fault::resultCode(100, Morvanta::RPC::Pack(History(t + 1, {newer}, {newer}))), 1);
    // A newer report of the sample with the same timestamp replaces the entry in place. It is
    // still one entry, the same pointer now counts 2, and since the sent counters lack
    // IntervalDuration, the entry has none any more.
    history->Refresh();
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(entry->PacketCountGet(), 2);
    EXPECT_THROW(entry->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
}

TEST_F(TriggerBasicTest, TheSnapshotShowsItsCountersInTheirTextFormsWithFullFrameSizes) {
    API::TriggerBasic* trigger = NewOwner();
    const long long big = (1LL << 32) + 64;  // a frame size beyond 32 bits keeps its high bits
    Map counters;
    counters[Id::PacketCount] = 3;
    counters[Id::ByteCount] = 1500;
    counters[Id::Timestamp] = 2 * kSecond;
    counters[Id::FramesizeMinimum] = 64;
    counters[Id::FramesizeMaximum] = big;
    counters[Id::IntervalDuration] = kSecond;
    // Injected for two calls: ResultGet's fill and the refresh that DescriptionGet makes.
    Sim().inject("Trigger.GetCounters",
                 Fault::resultCode(100, Morvanta::RPC::Pack(Morvanta::Communication::Trigger::Result(5, counters))),
                 2);  // the fill and the description's refresh
    API::TriggerBasicResultSnapshot* snapshot = trigger->ResultGet();
    // The 64-bit maximum frame size comes back whole, and the refresh timestamp is the injected
    // result's 5.
    EXPECT_EQ(snapshot->FramesizeMaximumGet(), big);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 5);

    const std::string text = snapshot->DescriptionGet();
    const std::vector<std::string> lines = {
        "TriggerBasicResult: {",
        "  ByteCount: " + API::Detail::AttributeText(API::TextForm::DataSize, 1500),
        "  Framesize.Maximum: " + API::Detail::AttributeText(API::TextForm::DataSize, big),
        "  Framesize.Minimum: " + API::Detail::AttributeText(API::TextForm::DataSize, 64),
        "  Interval.Duration: 1.00s",
        "  PacketCount: 3",
        "  Refresh.Timestamp: " + API::Detail::AttributeText(API::TextForm::Duration, 5),
        "  Timestamp: 2.00s",
        "  Timestamp.First: (unavailable)",
        "  Timestamp.Last: (unavailable)",
    };
    // The lines must appear in this order, each search starting where the last line was found. A
    // missing line leaves at unchanged, so the later lines are still checked.
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = text.find(line + "\n", at);
        EXPECT_NE(found, std::string::npos) << line << " in\n" << text;
        if (found != std::string::npos) at = found;
    }
}

TEST_F(TriggerBasicTest, RemovedTriggersAndThoseOfADestroyedPortAreGoneOnBothSides) {
    API::TriggerBasic* a = NewOwner();
    API::TriggerBasic* b = NewOwner();
    API::TriggerBasicResultSnapshot* snapshot = b->ResultGet();
    proxy::Proxy<API::TriggerBasic> watchA(a);
    proxy::Proxy<API::TriggerBasicResultSnapshot> watchSnapshot(snapshot);
    const std::string idA = Id(*a);
    Sim().clearJournal();

    // Removal nulls the proxy at once and leaves only b on the port. The Destroy request may come
    // later, hence the wait.
    fPort->RxTriggerBasicRemove(*a);
    EXPECT_EQ(watchA.get(), nullptr);
    EXPECT_EQ(fPort->RxTriggerBasicGet(), (std::vector<API::TriggerBasic*>{b}));
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 1; }));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Trigger.Destroy", {idA})}));

    // Destroying the port also releases b's snapshot locally; the sim drops its triggers later,
    // hence the wait.
    Server()->PortDestroy(*fPort);
    fPort = nullptr;
    EXPECT_EQ(watchSnapshot.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Triggers().triggers().empty(); }));
}

// ---- counting the traffic ----------------------------------------------------------------------------

class TriggerTrafficTest : public TriggerFixture {
protected:
    // On another port: a stream of a broadcast frame of 100 bytes and a
    // unicast frame of 200, one frame per millisecond, `frames` in all.
    API::Stream* SendingStream(long long frames) {
        // Sent from a second port, so the fixture's triggers see the traffic as received frames.
        API::LoadspringPort* sender = Server()->PortCreate("nontrunk-2");
        API::Stream* stream = sender->TxStreamAdd();
        stream->NumberOfFramesSet(frames);
        stream->InterFrameGapSet(kMs);
        stream->FrameAdd()->BytesSet(EthernetBytes(true, 100));
        stream->FrameAdd()->BytesSet(EthernetBytes(false, 200));
        return stream;
    }
};

TEST_F(TriggerTrafficTest, AFilterCountsOnlyTheFramesItMatchesFromItsLastClearOn) {
    API::TriggerBasic* all = NewOwner();
    API::TriggerBasic* broadcast = NewOwner();
    broadcast->FilterSet("ether broadcast");
    API::Stream* stream = SendingStream(10);
    const long long start = Now();
    stream->Start();
    Sim().clock().advance(kSecond);

    API::TriggerBasicResultSnapshot* counted = broadcast->ResultGet();
    // The ten frames alternate broadcast and unicast, one millisecond apart from start. Broadcasts
    // at 0, 2, 4, 6 and 8 ms give 5 packets and 500 bytes, the last at start + 8 ms. The
    // unfiltered trigger sees all 10 frames: 5 × 100 + 5 × 200 = 1500 bytes, the last at start + 9
    // ms.
    EXPECT_EQ(counted->PacketCountGet(), 5);
    EXPECT_EQ(counted->ByteCountGet(), 500);
    EXPECT_EQ(counted->FramesizeMinimumGet(), 100);
    EXPECT_EQ(counted->FramesizeMaximumGet(), 100);
    EXPECT_EQ(counted->TimestampFirstGet(), start);
    EXPECT_EQ(counted->TimestampLastGet(), start + 8 * kMs);
    EXPECT_EQ(counted->TimestampGet(), Now());
    EXPECT_EQ(counted->IntervalDurationGet(), kSecond);
    API::TriggerBasicResultSnapshot* everything = all->ResultGet();
    EXPECT_EQ(everything->PacketCountGet(), 10);
    EXPECT_EQ(everything->ByteCountGet(), 1500);
    EXPECT_EQ(everything->FramesizeMinimumGet(), 100);
    EXPECT_EQ(everything->FramesizeMaximumGet(), 200);
    EXPECT_EQ(everything->TimestampLastGet(), start + 9 * kMs);

    // A clear restarts the count; frames sent before it are not counted again.
    broadcast->ResultClear();
    counted->Refresh();
    EXPECT_EQ(counted->PacketCountGet(), 0);
    EXPECT_THROW(counted->TimestampFirstGet(), API::PrivateExceptions::CounterUnavailable);
    stream->Start();
    Sim().clock().advance(kSecond);
    counted->Refresh();
    everything->Refresh();
    EXPECT_EQ(counted->PacketCountGet(), 5);
    EXPECT_EQ(everything->PacketCountGet(), 20);

    // A new filter counts afresh too.
    all->FilterSet("ether dst 00:11:22:33:44:55");
    stream->Start();
    Sim().clock().advance(kSecond);
    everything->Refresh();
    EXPECT_EQ(everything->PacketCountGet(), 5);
    EXPECT_EQ(everything->ByteCountGet(), 1000);
}

TEST_F(TriggerTrafficTest, OneFrameAtGrowingSizesIsMatchedPerSize) {
    API::TriggerBasic* large = NewOwner();
    large->FilterSet("greater 100");  // frames of at least 100 bytes
    API::LoadspringPort* sender = Server()->PortCreate("nontrunk-2");
    API::Stream* stream = sender->TxStreamAdd();
    stream->NumberOfFramesSet(30);
    stream->InterFrameGapSet(kMs);
    API::Frame* frame = stream->FrameAdd();
    frame->BytesSet(EthernetBytes(false, 60));
    API::FrameSizeModifierGrowing* sizes = frame->ModifierSizeGrowingSet();
    sizes->MinimumSet(60);
    sizes->MaximumSet(150);
    sizes->StepSet(10);  // 60, 70, ..., 150, then again: three rounds of ten sizes
    stream->Start();
    Sim().clock().advance(kSecond);

    API::TriggerBasicResultSnapshot* counted = large->ResultGet();
    // Each round of ten sizes has six of at least 100 (100 to 150), so three rounds give 18
    // packets and 3 × 750 = 2250 bytes.
    EXPECT_EQ(counted->PacketCountGet(), 3 * 6);  // 100 to 150
    EXPECT_EQ(counted->ByteCountGet(), 3 * (100 + 110 + 120 + 130 + 140 + 150));
    EXPECT_EQ(counted->FramesizeMinimumGet(), 100);
    EXPECT_EQ(counted->FramesizeMaximumGet(), 150);
}

TEST_F(TriggerTrafficTest, TheHistoryClosesItsIntervalsOnTheClock) {
    API::TriggerBasic* trigger = NewOwner();
    trigger->FilterSet("ether broadcast");
    API::TriggerBasicResultHistory* history = trigger->ResultHistoryGet();
    API::Stream* stream = SendingStream(-1);           // until stopped: 500 broadcast frames a second
    Sim().clock().advance(kSecond - Now() % kSecond);  // at the start of an interval
    stream->Start();
    const long long start = Now();
    // 2.5 seconds after an interval start, at 500 broadcasts a second: two closed intervals of 500
    // each, and a running one with 250.
    Sim().clock().advance(2 * kSecond + kSecond / 2);
    history->Refresh();

    std::vector<long long> times;
    std::vector<long long> packets;
    for (API::TriggerBasicResultData* entry : history->IntervalGet()) {
        times.push_back(entry->TimestampGet());
        packets.push_back(entry->PacketCountGet());
    }
    // The samples before the run counted nothing; then two whole intervals and the running half.
    ASSERT_GE(times.size(), 3u);
    // Only the last three entries are checked; the intervals sampled before the run are also in
    // the list.
    const std::size_t n = times.size();
    EXPECT_EQ((std::vector<long long>{times[n - 3], times[n - 2], times[n - 1]}),
              (std::vector<long long>{start, start + kSecond, start + 2 * kSecond}));
    EXPECT_EQ((std::vector<long long>{packets[n - 3], packets[n - 2], packets[n - 1]}),
              (std::vector<long long>{500, 500, 250}));
    // IntervalLatestGet gives 500, a whole interval, not the running entry's 250. The cumulative
    // latest includes that entry: 500 + 500 + 250 = 1250.
    EXPECT_EQ(history->IntervalLatestGet()->PacketCountGet(), 500);
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountGet(), 1250);
    EXPECT_EQ(history->IntervalLatestGet()->IntervalDurationGet(), kSecond);
    EXPECT_EQ(history->IntervalLatestGet()->DataTypeGet(), API::ResultDataType::Interval);
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// front() needs a non-empty list; the setup lambda's RxTriggerBasicAdd provides the trigger.
API::TriggerBasic& FirstTrigger(API::LoadspringPort& p) { return *p.RxTriggerBasicGet().front(); }

// Every trigger needs "Trigger.SetFilter" and "Trigger.ClearCounters" to be
// made: a server without them refuses the trigger itself (the create cases).

INSTANTIATE_TEST_SUITE_P(
    TriggerSettings, AreaFaultTest,
    ::testing::ValuesIn(WithoutMissingCommand(AreaFaultCases(
        [](API::LoadspringPort& p) { p.RxTriggerBasicAdd(); },
        {
            {"FilterSet", "Trigger.SetFilter", [](API::LoadspringPort& p) { FirstTrigger(p).FilterSet("ip"); }},
            {"ResultClear", "Trigger.ClearCounters", [](API::LoadspringPort& p) { FirstTrigger(p).ResultClear(); }},
        }))),
    AreaFaultName);

// Reading results sends GetCounters for the snapshot and GetHistoryCounters for the history; a
// fault in each is tried on an existing trigger.
INSTANTIATE_TEST_SUITE_P(
    Trigger, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases([](API::LoadspringPort& p) { p.RxTriggerBasicAdd(); },
                                       {
                                           {"ResultGet", "Trigger.GetCounters",
                                            [](API::LoadspringPort& p) { FirstTrigger(p).ResultGet(); }},
                                           {"ResultHistoryGet", "Trigger.GetHistoryCounters",
                                            [](API::LoadspringPort& p) { FirstTrigger(p).ResultHistoryGet(); }},
                                       })),
    AreaFaultName);

// There is no setup (nullptr). Each case faults one of the three commands a new trigger sends, so
// every step of creation is tried.
INSTANTIATE_TEST_SUITE_P(
    TriggerCreate, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        nullptr,
        {{"RxTriggerBasicAdd", "Trigger.CreateBasic", [](API::LoadspringPort& p) { p.RxTriggerBasicAdd(); }},
         {"RxTriggerBasicAddSetFilter", "Trigger.SetFilter", [](API::LoadspringPort& p) { p.RxTriggerBasicAdd(); }},
         {"RxTriggerBasicAddClear", "Trigger.ClearCounters", [](API::LoadspringPort& p) { p.RxTriggerBasicAdd(); }}})),
    AreaFaultName);

}  // namespace
