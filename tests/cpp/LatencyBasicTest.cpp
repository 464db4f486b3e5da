// The ports' basic latency receivers, end to end against the simulated
// server: the receiver through the suite of receive objects, its results
// through the suites of result families, and what is their own: the release
// order, the time tag settings, the interval duration, valid packets, 32-bit
// frame sizes, descriptions, malformed replies, the faults of every request,
// and the latency the simulated server measures of the traffic another port
// sends.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "ReceiverConformance.h"
#include "ResultFamilyConformance.h"
#include "ReceiverTestSupport.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshResults.h"
#include "api/rx/LatencyBasic.h"
#include "api/rx/LatencyBasicResultData.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"
#include "api/rx/FrameTagRx.h"
#include "api/stream/FrameTagTx.h"
#include "api/stream/Stream.h"
#include "rpc/Pack.h"
#include "sim/rx/LatencyBasicArea.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
using loadspring::sim::LatencyBasicArea;
namespace Latency = Morvanta::Communication::Latency::Basic;
using Map = Latency::CounterMap;
using Counter = Latency::CounterId;

// Times are counted in nanoseconds: one second, and one millisecond below.
constexpr long long kSecond = 1000000000LL;
constexpr long long kMs = 1000000LL;

// The receiver fixture, bound to the latency receiver type and to the port method that adds one.
class LatencyFixture
    : public receivertest::ReceiverFixture<API::LatencyBasic, &API::LoadspringPort::RxLatencyBasicAdd> {
protected:
    // The simulated server's stored state for latency receivers: filters, tag settings and
    // counters.
    LatencyBasicArea& Receivers() { return SimAreas().latencyBasic; }
    // The next `command` is answered with `result`.
    template <class Result>
    void Answer(const char* command, const Result& result, int times = 1) {
        // The next `times` calls of `command` get a reply with code 100 carrying the packed
        // `result` instead of the area's own answer.
        Sim().inject(command, Fault::resultCode(100, Morvanta::RPC::Pack(result)), times);
    }
};

// Trait bundle the result-family suites read: the family, owner and fixture types, plus the
// command names of the counter and interval requests.
struct LatencyBasicConformance {
    using Family = API::LatencyBasicResultFamily;
    using Owner = API::LatencyBasic;
    using Fixture = LatencyFixture;
    static constexpr const char* kGetCounters = "Latency.Basic.GetCounters";
    static constexpr const char* kGetHistoryCounters = "Latency.Basic.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "Latency.Basic.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "Latency.Basic.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "Latency.Basic.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "Latency.Basic.SetIntervalBufferLength";

    // `packets` frames of 100 bytes, one of them invalid, taken at `timestamp`, with its interval.
    static Map SampleAt(long long timestamp, long long packets) {
        // For example, SampleAt(t, 3) gives 3 packets, 300 bytes, 1 invalid, timestamp t and an
        // interval of one second.
        Map map;
        map[Counter::PacketCount] = packets;
        map[Counter::ByteCount] = packets * 100;
        map[Counter::PacketCountInvalid] = 1;
        map[Counter::Timestamp] = timestamp;
        map[Counter::IntervalDuration] = kSecond;
        return map;
    }
    // These overloads let the shared suites read the packet count from a snapshot or from a
    // history entry with one call name.
    static long long Packets(const API::LatencyBasicResultSnapshot& snapshot) { return snapshot.PacketCountGet(); }
    static long long Packets(const API::LatencyBasicResultData& entry) { return entry.PacketCountGet(); }
};

// Trait bundle for the shared receiver suite: how to add, list and remove a receiver on a port,
// and how to read the server side's filter and receiver ids.
struct LatencyBasicReceiver {
    using Receiver = API::LatencyBasic;
    static constexpr const char* kName = "LatencyBasic";
    static constexpr const char* kCreate = "Latency.Basic.Create";
    static constexpr const char* kDestroy = "Latency.Basic.Destroy";
    static constexpr const char* kSetFilter = "Latency.Basic.SetFilter";
    static constexpr const char* kClearCounters = "Latency.Basic.ClearCounters";
    static Receiver* Add(API::LoadspringPort& port) { return port.RxLatencyBasicAdd(); }
    static std::vector<Receiver*> List(API::LoadspringPort& port) { return port.RxLatencyBasicGet(); }
    static void Remove(API::LoadspringPort& port, Receiver& receiver) { port.RxLatencyBasicRemove(receiver); }
    static std::string ServerFilter(loadspring::sim::Areas& areas, const Morvanta::RPC::RemoteId& id) {
        return areas.latencyBasic.filter(id);
    }
    static std::vector<Morvanta::RPC::RemoteId> ServerIds(loadspring::sim::Areas& areas) {
        return areas.latencyBasic.receivers();
    }
};

}  // namespace

namespace receiverconformance {
// Runs every receiver conformance test against the latency receiver.
INSTANTIATE_TYPED_TEST_SUITE_P(LatencyBasic, ReceiverConformance, ::testing::Types<LatencyBasicReceiver>, ReceiverName);
}  // namespace receiverconformance

namespace resultconformance {
using LatencyBasicFamilies = ::testing::Types<LatencyBasicConformance>;
// The result-family suite and the counter-map suite both run with the same trait bundle.
INSTANTIATE_TYPED_TEST_SUITE_P(LatencyBasic, ResultFamilyConformance, LatencyBasicFamilies, FamilyName);
INSTANTIATE_TYPED_TEST_SUITE_P(LatencyBasic, CounterMapFamilyConformance, LatencyBasicFamilies, FamilyName);
}  // namespace resultconformance

namespace {

class LatencyBasicTest : public LatencyFixture {};

// ---- the receiver's own requests --------------------------------------------------------------------

TEST_F(LatencyBasicTest, ResultClearClearsHistoryThenSnapshotLocallyEvenWhenTheServerRefuses) {
    API::LatencyBasic* receiver = NewOwner();
    const std::string id = Id(*receiver);
    // No snapshot or history exists yet, so only the server's counters are cleared.
    receiver->ResultClear();  // no results yet: only the server's counters
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Basic.ClearCounters", {id})}));

    API::LatencyBasicResultSnapshot* snapshot = receiver->ResultGet();
    API::LatencyBasicResultHistory* history = receiver->ResultHistoryGet();
    // The history's first read filled one cumulative entry; the clear below must empty it.
    ASSERT_EQ(history->CumulativeLengthGet(), 1u);
    Sim().clearJournal();
    // Only the next ClearCounters fails, with a TechnicalError.
    Sim().inject("Latency.Basic.ClearCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    // The server's error is raised, yet the local snapshot and history are emptied as well, as the
    // checks below show.
    EXPECT_THROW(receiver->ResultClear(), API::TechnicalError);
    // Nothing is refreshed or asked on the way (the snapshot takes no interval from the history).
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Basic.ClearCounters", {id})}));
    // The snapshot's timestamp returns to 0, and its interval is unavailable.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_THROW(snapshot->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    // Clearing empties the objects but keeps them: the same snapshot and history are returned
    // afterwards.
    EXPECT_EQ(receiver->ResultGet(), snapshot);
    EXPECT_EQ(receiver->ResultHistoryGet(), history);
}

TEST_F(LatencyBasicTest, RemovingReleasesTheSnapshotThenTheHistoryAndTheTagAndDropsADestroyError) {
    API::LatencyBasic* receiver = NewOwner();
    receiver->ResultHistoryGet();
    receiver->ResultGet();
    // The proxy follows the tag's lifetime and turns null once the tag is released.
    proxy::Proxy<API::FrameTagRx> tag(receiver->FrameTagGet());
    Sim().inject("Latency.Basic.Destroy", Fault::error({"TechnicalError"}, "busy"), 1);
    // TRACE level is needed to see the "Finalizing" lines that record the release order.
    servertest::LogCapture log(Morvanta::Logging::TRACE);
    fPort->RxLatencyBasicRemove(*receiver);  // raises nothing
    std::vector<std::string> released;
    // Each log line is matched against the three result kinds, so `released` lists them in
    // finalizing order.
    for (const std::string& line : log.lines()) {
        for (const char* kind : {"Snapshot", "History", "Data"}) {
            if (line.find("Finalizing API::ChildObject<API::LatencyBasicResult" + std::string(kind) + ">*") !=
                std::string::npos) {
                released.push_back(kind);
            }
        }
    }
    // The history releases its entries: one cumulative, one interval.
    EXPECT_EQ(released, (std::vector<std::string>{"Snapshot", "History", "Data", "Data"}));
    EXPECT_EQ(tag.get(), nullptr);  // the receive tag goes with its receiver
    EXPECT_TRUE(fPort->RxLatencyBasicGet().empty());
    // The Destroy request is awaited by polling, since it may be observed only after the removal
    // returns.
    ASSERT_TRUE(WaitUntil([&] { return Sim().requests("Latency.Basic.Destroy").size() == 1; }));
}

// ---- the time tag ---------------------------------------------------------------------------------

TEST_F(LatencyBasicTest, TagSettingsAreRequestsToTheServerWithTheirPositionIn32Bits) {
    API::LatencyBasic* receiver = NewOwner();
    const std::string id = Id(*receiver);
    API::FrameTagRx* tag = receiver->FrameTagGet();
    EXPECT_EQ(receiver->FrameTagGet(), tag);
    EXPECT_EQ(tag->TypeGet(), API::FrameTagType::TimeStamp);

    // 2^32-1 does not fit INT32, so it travels as -1. The getter turns the -1 back into
    // 4294967295.
    tag->PositionSet(4294967295u);  // all 32 bits: INT32 -1 on the wire, and back
    EXPECT_EQ(Receivers().tag(receiver->getRemoteId()).position, -1);
    EXPECT_EQ(tag->PositionGet(), 4294967295u);
    tag->FormatSetFromString("TimeStamp-Microseconds");
    EXPECT_EQ(tag->FormatStringGet(), "TimeStamp-Microseconds");
    // Setting the format from text first reads the current format to learn the tag type. It then
    // sends the [type, format] pair and reads the result back.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Latency.Basic.SetTagPosition", {id, "INT32[-1]"}),
                                        Request("Latency.Basic.GetTagPosition", {id}),
                                        // the text names a format of the current tag type, read first
                                        Request("Latency.Basic.GetTagFormat", {id}),
                                        Request("Latency.Basic.SetTagFormat", {id, "[INT32[0], INT32[0]]"}),
                                        Request("Latency.Basic.GetTagFormat", {id})}));

    // The defaults: format, metrics, position, in this order.
    Sim().clearJournal();
    // The three defaults are sent in a fixed order: format, metrics, position.
    receiver->FrameTagDefaultSet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Basic.SetDefaultTagFormat", {id}),
                                                      Request("Latency.Basic.SetDefaultTagMetrics", {id}),
                                                      Request("Latency.Basic.SetDefaultTagPosition", {id})}));
    // The simulated server's defaults are position 8 and TimeStamp-10Nanoseconds.
    EXPECT_EQ(Receivers().tag(receiver->getRemoteId()).position, 8);
    EXPECT_EQ(tag->FormatStringGet(), "TimeStamp-10Nanoseconds");

    // The sequence tag's format is the server's to refuse (InvalidConfig); the time tag's stays.
    EXPECT_THROW(receiver->SetTagFormat(packet::TagFormat{packet::TagType::SequenceNumber, 1}),
                 API::PrivateExceptions::InvalidConfig);
    // After the refused set, the stored format is still the default time format (TimeStamp, 2).
    EXPECT_EQ(Receivers().tag(receiver->getRemoteId()).format, (packet::TagFormat{packet::TagType::TimeStamp, 2}));

    // A tag type the wire does not know is refused before anything is sent.
    Sim().clearJournal();
    // Type 2 is outside the tag types the wire knows. It is refused locally with std::logic_error,
    // and the empty journal shows nothing was sent.
    EXPECT_THROW(receiver->SetTagFormat(packet::TagFormat{static_cast<packet::TagType>(2), 0}), std::logic_error);
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(LatencyBasicTest, FrameTagSetCopiesAFramesTimeTagAndRefusesItsSequenceTag) {
    API::LatencyBasic* receiver = NewOwner();
    API::Stream* stream = fPort->TxStreamAdd();
    API::Frame* frame = stream->FrameAdd();
    frame->BytesSet(EthernetBytes(false, 100));
    API::FrameTagTx* sequence = frame->FrameTagSequenceGet();
    API::FrameTagTx* time = frame->FrameTagTimeGet();
    time->PositionSet(20);
    Sim().clearJournal();

    // A receiver only takes a time tag. The frame's sequence tag is refused locally, before any
    // request.
    EXPECT_THROW(receiver->FrameTagSet(*sequence), API::PrivateExceptions::InvalidArgumentException);
    EXPECT_TRUE(Calls(Sim()).empty());

    // Copying the frame's time tag sets position, metrics and format on the server, with exactly
    // one position request.
    receiver->FrameTagSet(*time);
    const loadspring::sim::TagSettings settings = Receivers().tag(receiver->getRemoteId());
    EXPECT_EQ(settings.position, 20);
    EXPECT_EQ(settings.metrics, time->MetricsGet()->GetPacketTagMetrics());
    EXPECT_EQ(settings.format, time->FormatGet()->GetPacketTagFormat());
    EXPECT_EQ(Sim().requests("Latency.Basic.SetTagPosition").size(), 1u);
}

TEST_F(LatencyBasicTest, AFormatReplyOfAnUnknownTagTypeRaisesAndKeepsNothing) {
    API::LatencyBasic* receiver = NewOwner();
    API::FrameTagRx* tag = receiver->FrameTagGet();
    // A (2, 2) reply names a tag type outside the enumeration.
    Answer("Latency.Basic.GetTagFormat", std::make_tuple(2, 2));
    EXPECT_THROW(tag->FormatGet(), API::InvalidEnumException<packet::TagType>);
    // The bad reply was not kept, so this read asks again (2 requests in all) and gets the
    // simulated server's stored format.
    EXPECT_EQ(tag->FormatGet()->GetPacketTagFormat(), (packet::TagFormat{packet::TagType::TimeStamp, 2}));
    EXPECT_EQ(Sim().requests("Latency.Basic.GetTagFormat").size(), 2u);
}

// ---- results ------------------------------------------------------------------------------------------

// Counters as the server may send them: 10 packets, 3 invalid, sizes beyond 32 bits.
Map FullCounters() {
    Map map;
    map[Counter::PacketCount] = 10;
    map[Counter::PacketCountInvalid] = 3;
    map[Counter::ByteCount] = 15180;
    map[Counter::Timestamp] = 2 * kSecond;
    map[Counter::TimestampFirst] = kSecond;
    // The getter keeps only the low 32 bits: (2^32)+64 reads as 64.
    map[Counter::FramesizeMinimum] = (1LL << 32) + 64;     // low 32 bits: 64
    // The low 32 bits have their top bit set and read as signed: INT32_MIN+1518 = -2147482130.
    map[Counter::FramesizeMaximum] = 0x80000000LL + 1518;  // low 32 bits read as signed: negative
    map[Counter::MinimumLatency] = 1500;
    map[Counter::AverageLatency] = 2000;
    map[Counter::MaximumLatency] = 3 * kMs;
    map[Counter::Jitter] = 250;
    return map;
}

TEST_F(LatencyBasicTest, TheSnapshotReadsItsCountersAsSentAndAsksNothingForAMissingInterval) {
    API::LatencyBasic* receiver = NewOwner();
    // The reply's first value, 5, becomes the snapshot's refresh timestamp.
    Answer("Latency.Basic.GetCounters", Latency::Result(5, FullCounters()));
    API::LatencyBasicResultSnapshot* snapshot = receiver->ResultGet();
    // The second ResultGet returns the same object and sends no request, as the single-entry
    // journal shows.
    EXPECT_EQ(receiver->ResultGet(), snapshot);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Basic.GetCounters", {Id(*receiver)})}));

    const API::ResultLatency& latency = *snapshot;
    EXPECT_EQ(latency.PacketCountGet(), 10);
    EXPECT_EQ(latency.PacketCountInvalidGet(), 3);
    // Valid packets are derived as all minus invalid: 10-3 = 7.
    EXPECT_EQ(latency.PacketCountValidGet(), 7);
    EXPECT_EQ(latency.FramesizeMinimumGet(), 64);
    EXPECT_EQ(latency.FramesizeMaximumGet(), INT32_MIN + 1518);
    EXPECT_EQ(latency.LatencyMinimumGet(), 1500);
    EXPECT_EQ(latency.LatencyAverageGet(), 2000);
    EXPECT_EQ(latency.LatencyMaximumGet(), 3 * kMs);
    EXPECT_EQ(latency.JitterGet(), 250);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 5);
    try {
        // FullCounters has no IntervalDuration, and the snapshot does not turn to a history for
        // it, so the read fails.
        snapshot->IntervalDurationGet();
        ADD_FAILURE() << "no CounterUnavailable";
    } catch (const API::PrivateExceptions::CounterUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("The counter IntervalDuration is unavailable"), std::string::npos)
            << e.what();
    }
    // TimestampLast is also missing from the map, so it fails the same way.
    EXPECT_THROW(snapshot->TimestampLastGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(Calls(Sim()).size(), 1u);  // no history was made to fill in the interval
}

TEST_F(LatencyBasicTest, ValidPacketsAreAllLessInvalidWithoutOverflow) {
    struct Case {
        const char* what;
        std::vector<std::pair<Counter, long long>> counters;
        long long valid;      // when no counter is missing
        const char* missing;  // the counter the error names
    };
    // "wraps" shows the subtraction wrapping: LLONG_MIN-1 gives LLONG_MAX. No error is raised and
    // the result is not clamped. Likewise 2-5 stays -3. When both counters are missing,
    // PacketCount is the one named.
    const std::vector<Case> cases = {
        {"ten, three invalid", {{Counter::PacketCount, 10}, {Counter::PacketCountInvalid, 3}}, 7, nullptr},
        {"more invalid than all", {{Counter::PacketCount, 2}, {Counter::PacketCountInvalid, 5}}, -3, nullptr},
        {"wraps", {{Counter::PacketCount, LLONG_MIN}, {Counter::PacketCountInvalid, 1}}, LLONG_MAX, nullptr},
        {"invalid missing", {{Counter::PacketCount, 2}}, 0, "PacketCountInvalid"},
        {"both missing", {}, 0, "PacketCount"},
    };
    API::LatencyBasic* receiver = NewOwner();
    Map first;
    first[Counter::Timestamp] = 1;
    // The history is primed with one interval entry, so each refresh below replaces index 0.
    Answer("Latency.Basic.GetHistoryCounters", Latency::History(1, {first}, {}));
    API::LatencyBasicResultHistory* history = receiver->ResultHistoryGet();
    API::LatencyBasicResultSnapshot* snapshot = receiver->ResultGet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map map;
        map[Counter::Timestamp] = 1;
        for (const auto& counter : c.counters) map[counter.first] = counter.second;
        Answer("Latency.Basic.GetCounters", Latency::Result(1, map));
        snapshot->Refresh();
        Answer("Latency.Basic.GetHistoryCounters", Latency::History(1, {map}, {}));
        history->Refresh();
        // The entry is looked up again after each refresh, because a refresh replaces the
        // history's entries.
        const API::LatencyBasicResultData& entry = *history->IntervalGetByIndex(0);
        if (c.missing == nullptr) {
            EXPECT_EQ(snapshot->PacketCountValidGet(), c.valid);
            EXPECT_EQ(entry.PacketCountValidGet(), c.valid);
            continue;
        }
        // Both a snapshot and a history entry must name the same missing counter in their
        // CounterUnavailable message.
        for (const std::function<void()>& read : {std::function<void()>([&] { snapshot->PacketCountValidGet(); }),
                                                  std::function<void()>([&] { entry.PacketCountValidGet(); })}) {
            try {
                read();
                ADD_FAILURE() << "no CounterUnavailable";
            } catch (const API::PrivateExceptions::CounterUnavailable& e) {
                EXPECT_NE(std::string(e.what()).find("The counter " + std::string(c.missing) + " is unavailable"),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

TEST_F(LatencyBasicTest, AnEntryWithoutIntervalAsksItsHistoryOnEveryReadAndGetsItsErrors) {
    API::LatencyBasic* receiver = NewOwner();
    const std::string id = Id(*receiver);
    Map counted;
    counted[Counter::Timestamp] = 1;
    Map withInterval = counted;
    withInterval[Counter::IntervalDuration] = 250 * kMs;
    // The history takes the interval list, then the cumulative list. The interval entry lacks a
    // duration; the cumulative one carries 250 ms.
    Answer("Latency.Basic.GetHistoryCounters", Latency::History(1, {counted}, {withInterval}));
    API::LatencyBasicResultHistory* history = receiver->ResultHistoryGet();
    API::LatencyBasicResultData* entry = history->IntervalGetByIndex(0);
    // A counter present in the entry's own map is answered locally, without a request.
    EXPECT_EQ(history->CumulativeGetByIndex(0)->IntervalDurationGet(), 250 * kMs);  // its own: nothing asked
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Basic.GetHistoryCounters", {id})}));

    // The history cannot tell: its error, not CounterUnavailable.
    Sim().inject("Latency.Basic.GetIntervalDuration", Fault::error({"TechnicalError"}, "busy"), 1);
    // The interval entry lacks the counter, so it asks its history's GetIntervalDuration. The
    // history's TechnicalError reaches the caller unchanged.
    EXPECT_THROW(entry->IntervalDurationGet(), API::TechnicalError);
    // Nothing was cached by the failed read: this read asks again and gets the server's one
    // second.
    EXPECT_EQ(entry->IntervalDurationGet(), kSecond);
    history->SamplingIntervalDurationSet(2 * kSecond);  // empties the lists; a new entry reads the new value
    Answer("Latency.Basic.GetHistoryCounters", Latency::History(1, {counted}, {}));
    history->Refresh();
    // The entry made after the change reports the new two seconds.
    EXPECT_EQ(history->IntervalGetByIndex(0)->IntervalDurationGet(), 2 * kSecond);
    EXPECT_EQ(Sim().requests("Latency.Basic.GetIntervalDuration").size(), 2u);
}

// Each description attribute of the snapshot and of an entry, in name order,
// with its text form; counters the record lacks show "(unavailable)".
TEST_F(LatencyBasicTest, DescriptionsShowEveryCounterInItsTextForm) {
    using API::TextForm;
    using API::Detail::AttributeText;
    API::LatencyBasic* receiver = NewOwner();
    Map counters = FullCounters();
    Answer("Latency.Basic.GetCounters", Latency::Result(5, counters), 2);  // the fill and the description's refresh
    // Only the history's cumulative entry gets an IntervalDuration; the snapshot's map stays
    // without one and prints "(unavailable)".
    counters[Counter::IntervalDuration] = kSecond;
    Answer("Latency.Basic.GetHistoryCounters", Latency::History(5, {}, {counters}), 2);
    // Lines appear in name order. Sizes use the data-size form and times the duration form.
    // Framesize.Maximum prints the negative value read from its low 32 bits.
    const std::vector<std::string> counterLines = {
        "  ByteCount: " + AttributeText(TextForm::DataSize, 15180),
        "  Framesize.Maximum: " + AttributeText(TextForm::DataSize, INT32_MIN + 1518),
        "  Framesize.Minimum: " + AttributeText(TextForm::DataSize, 64),
        "  Interval.Duration: ",  // per case below
        "  Jitter: " + AttributeText(TextForm::Duration, 250),
        "  Latency.Average: " + AttributeText(TextForm::Duration, 2000),
        "  Latency.Maximum: " + AttributeText(TextForm::Duration, 3 * kMs),
        "  Latency.Minimum: " + AttributeText(TextForm::Duration, 1500),
        "  PacketCount: 10",
        "  PacketCount.Invalid: 3",
        "  PacketCount.Valid: 7",
    };
    const std::vector<std::string> timeLines = {
        "  Timestamp: " + AttributeText(TextForm::Duration, 2 * kSecond),
        "  Timestamp.First: " + AttributeText(TextForm::Duration, kSecond),
        "  Timestamp.Last: (unavailable)",
    };
    struct Case {
        const char* what;
        std::function<std::string()> describe;
        std::string head;
        std::string interval;
        std::vector<std::string> between;  // after the counters, before the times
    };
    const std::vector<Case> cases = {
        {"snapshot",
         [&] { return receiver->ResultGet()->DescriptionGet(); },
         "LatencyBasicResultSnapshot: {",
         "(unavailable)",
         {"  Refresh.Timestamp: " + AttributeText(TextForm::Duration, 5)}},
        {"entry",
         [&] { return receiver->ResultHistoryGet()->CumulativeGetByIndex(0)->DescriptionGet(); },
         "LatencyBasicResult: {",
         AttributeText(TextForm::Duration, kSecond),
         {"  Snapshot.Type: Cumulative"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected = c.head + "\n";
        for (const std::string& line : counterLines) {
            // The Interval.Duration line is completed with each case's own value.
            expected += line + (line == "  Interval.Duration: " ? c.interval : "") + "\n";
        }
        for (const std::string& line : c.between) expected += line + "\n";
        for (const std::string& line : timeLines) expected += line + "\n";
        expected += "}";
        const std::string text = c.describe();
        // Only the leading part up to the closing brace is compared; anything after it is not
        // checked.
        EXPECT_EQ(text.substr(0, expected.size()), expected);
    }
}

TEST_F(LatencyBasicTest, ABatchRefreshAnsweredWithAnErrorChangesNoSnapshot) {
    API::LatencyBasic* a = NewOwner();
    API::LatencyBasic* b = NewOwner();
    API::LatencyBasicResultSnapshot* first = a->ResultGet();
    API::LatencyBasicResultSnapshot* second = b->ResultGet();
    const long long before = first->RefreshTimestampGet();
    // The clock moves on, so a refresh that succeeded would have changed the timestamps.
    Sim().clock().advance(kSecond);
    Sim().clearJournal();
    Sim().inject("Latency.Basic.GetCounters/Batch", Fault::error({"TechnicalError"}, "busy"), 1);
    // Both snapshots share one connection, so they are refreshed by one batch request. Its failure
    // leaves both timestamps as they were.
    EXPECT_THROW(API::Detail::AcceptResultsRefresh(
                     API::Detail::StartResultsRefresh(API::Detail::GroupResultsByConnection({first, second}))),
                 API::TechnicalError);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Latency.Basic.GetCounters/Batch " + IdArgs({a, b})}));
    EXPECT_EQ(first->RefreshTimestampGet(), before);
    EXPECT_EQ(second->RefreshTimestampGet(), before);
}

// Replies that do not have the expected shape: an error, and nothing stored
// (counter maps over capacity or unpaired: the counter-map conformance suite).
TEST_F(LatencyBasicTest, MalformedRepliesAreRefusedAndChangeNothing) {
    using Tree = Morvanta::RPC::RecursiveAttribute;
    using Morvanta::RPC::Pack;
    // Wraps nodes into a list node, for building reply trees of a chosen shape.
    const auto list = [](std::vector<Tree> nodes) { return Tree(std::move(nodes)); };
    // A one-element list holding 9; some cases below use it where a different shape is expected.
    const Tree time = Pack(std::vector<long long>{9});
    API::LatencyBasic* receiver = NewOwner();
    API::LatencyBasicResultSnapshot* snapshot = receiver->ResultGet();
    API::LatencyBasicResultHistory* history = receiver->ResultHistoryGet();
    API::FrameTagRx* tag = receiver->FrameTagGet();
    const long long snapshotTime = snapshot->RefreshTimestampGet();
    const long long historyTime = history->RefreshTimestampGet();
    struct Case {
        const char* what;
        const char* command;
        Tree reply;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"counters: not a list", "Latency.Basic.GetCounters", time, [&] { snapshot->Refresh(); }},
        {"history: a counter map that is not a list", "Latency.Basic.GetHistoryCounters",
         list({time, list({time}), list({})}), [&] { history->Refresh(); }},
        {"tag format: one element", "Latency.Basic.GetTagFormat", list({Pack(std::vector<int>{0})}),
         [&] { tag->FormatGet(); }},
        {"tag position: text", "Latency.Basic.GetTagPosition", Pack(std::string("8")), [&] { tag->PositionGet(); }},
        {"interval: empty", "Latency.Basic.GetIntervalDuration", Pack(std::vector<long long>{}),
         [&] { history->SamplingIntervalDurationGet(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces exactly one reply with its malformed tree.
        Sim().inject(c.command, Fault::resultCode(100, c.reply), 1);
        EXPECT_ANY_THROW(c.act());
    }
    // The failed refreshes stored nothing. The history still holds the single interval entry of
    // its first fill.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), snapshotTime);
    EXPECT_EQ(history->RefreshTimestampGet(), historyTime);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
}

// ---- measuring the traffic --------------------------------------------------------------------------

class LatencyTrafficTest : public LatencyFixture {
protected:
    // On another port: one frame per millisecond, `frames` in all, alternating a
    // time-tagged broadcast frame of 100 bytes and an untagged unicast frame of 200.
    API::Stream* SendingStream(long long frames) { return TaggedStream(frames, true, true, true); }
};

TEST_F(LatencyTrafficTest, TimeTaggedFramesMeasureTheLinkDelayAndUntaggedOnesCountAsInvalid) {
    API::LatencyBasic* all = NewOwner();
    API::LatencyBasic* broadcast = NewOwner();
    // One receiver takes only broadcast frames; the next one filters on a destination the stream
    // never sends.
    broadcast->FilterSet("ether broadcast");
    API::LatencyBasic* none = NewOwner();
    none->FilterSet("ether dst 00:00:00:00:00:01");
    // Every frame arrives 37000 ns after it is sent.
    SimAreas().traffic.setLinkDelay(37 * 1000);  // 37 us
    // Ten frames: five tagged broadcast frames of 100 bytes at 0, 2, 4, 6 and 8 ms, and five
    // untagged frames of 200 bytes in between.
    API::Stream* stream = SendingStream(10);
    const long long start = Now();
    stream->Start();
    Sim().clock().advance(kSecond);

    API::LatencyBasicResultSnapshot* tagged = broadcast->ResultGet();
    EXPECT_EQ(tagged->PacketCountGet(), 5);
    EXPECT_EQ(tagged->PacketCountInvalidGet(), 0);
    // 5 tagged frames × 100 bytes = 500; the last one arrives at start + 8 ms.
    EXPECT_EQ(tagged->ByteCountGet(), 500);
    EXPECT_EQ(tagged->TimestampFirstGet(), start);
    EXPECT_EQ(tagged->TimestampLastGet(), start + 8 * kMs);
    EXPECT_EQ(tagged->IntervalDurationGet(), kSecond);
    // The delay is constant, so minimum, average and maximum all equal 37000, and the jitter is 0.
    EXPECT_EQ((std::vector<long long>{tagged->LatencyMinimumGet(), tagged->LatencyAverageGet(),
                                      tagged->LatencyMaximumGet(), tagged->JitterGet()}),
              (std::vector<long long>{37000, 37000, 37000, 0}));

    API::LatencyBasicResultSnapshot* mixed = all->ResultGet();
    // The unfiltered receiver counts all 10 frames. The 5 untagged ones are invalid, the latency
    // comes only from the tagged ones, and the largest frame is 200 bytes.
    EXPECT_EQ(mixed->PacketCountGet(), 10);
    EXPECT_EQ(mixed->PacketCountInvalidGet(), 5);
    EXPECT_EQ(mixed->PacketCountValidGet(), 5);
    EXPECT_EQ(mixed->LatencyAverageGet(), 37000);
    EXPECT_EQ(mixed->FramesizeMaximumGet(), 200);

    // Nothing matched: counts of 0, no latency measured.
    API::LatencyBasicResultSnapshot* nothing = none->ResultGet();
    EXPECT_EQ(nothing->PacketCountGet(), 0);
    EXPECT_EQ(nothing->PacketCountInvalidGet(), 0);
    // With no frames, the latency counters are absent rather than 0.
    EXPECT_THROW(nothing->LatencyAverageGet(), API::PrivateExceptions::CounterUnavailable);

    // The history's closed interval measured the same; a clear starts again.
    API::LatencyBasicResultHistory* history = broadcast->ResultHistoryGet();
    // Another second passes so the history's interval closes before its refresh.
    Sim().clock().advance(kSecond);
    history->Refresh();
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountGet(), 5);
    EXPECT_EQ(history->CumulativeLatestGet()->LatencyMaximumGet(), 37000);
    // The clear resets the server's counters. After a refresh the snapshot again shows 0 packets
    // and no latency.
    broadcast->ResultClear();
    tagged->Refresh();
    EXPECT_EQ(tagged->PacketCountGet(), 0);
    EXPECT_THROW(tagged->LatencyMinimumGet(), API::PrivateExceptions::CounterUnavailable);
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// The cases below act on the receiver the setup step added, the first one in the port's list.
API::LatencyBasic& FirstReceiver(API::LoadspringPort& p) { return *p.RxLatencyBasicGet().front(); }

// A receiver needs "Latency.Basic.SetFilter" and "Latency.Basic.ClearCounters"
// to be made: a server without them refuses it (the create cases).
INSTANTIATE_TEST_SUITE_P(LatencyBasicSettings, AreaFaultTest,
                         ::testing::ValuesIn(WithoutMissingCommand(
                             AreaFaultCases([](API::LoadspringPort& p) { p.RxLatencyBasicAdd(); },
                                            {
                                                {"FilterSet", "Latency.Basic.SetFilter",
                                                 [](API::LoadspringPort& p) { FirstReceiver(p).FilterSet("ip"); }},
                                                {"ResultClear", "Latency.Basic.ClearCounters",
                                                 [](API::LoadspringPort& p) { FirstReceiver(p).ResultClear(); }},
                                            }))),
                         AreaFaultName);

// Each entry names an action and the command it sends. The setup adds the receiver before the
// action runs.
INSTANTIATE_TEST_SUITE_P(LatencyBasic, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](API::LoadspringPort& p) { p.RxLatencyBasicAdd(); },
                             {
                                 {"ResultGet", "Latency.Basic.GetCounters",
                                  [](API::LoadspringPort& p) { FirstReceiver(p).ResultGet(); }},
                                 {"ResultHistoryGet", "Latency.Basic.GetHistoryCounters",
                                  [](API::LoadspringPort& p) { FirstReceiver(p).ResultHistoryGet(); }},
                                 {"TagPositionGet", "Latency.Basic.GetTagPosition",
                                  [](API::LoadspringPort& p) { FirstReceiver(p).FrameTagGet()->PositionGet(); }},
                                 {"TagPositionSet", "Latency.Basic.SetTagPosition",
                                  [](API::LoadspringPort& p) { FirstReceiver(p).FrameTagGet()->PositionSet(12); }},
                                 {"TagFormatGet", "Latency.Basic.GetTagFormat",
                                  [](API::LoadspringPort& p) { FirstReceiver(p).FrameTagGet()->FormatGet(); }},
                                 {"TagMetricsGet", "Latency.Basic.GetTagMetrics",
                                  [](API::LoadspringPort& p) { FirstReceiver(p).FrameTagGet()->MetricsGet(); }},
                                 {"TagFormatDefaultSet", "Latency.Basic.SetDefaultTagFormat",
                                  [](API::LoadspringPort& p) { FirstReceiver(p).FrameTagGet()->FormatDefaultSet(); }},
                             })),
                         AreaFaultName);

// No setup step here: the add itself is the action, and it is faulted at each of its three
// requests (Create, SetFilter, ClearCounters).
INSTANTIATE_TEST_SUITE_P(LatencyBasicCreate, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(nullptr,
                                                            {{"RxLatencyBasicAdd", "Latency.Basic.Create",
                                                              [](API::LoadspringPort& p) { p.RxLatencyBasicAdd(); }},
                                                             {"RxLatencyBasicAddSetFilter", "Latency.Basic.SetFilter",
                                                              [](API::LoadspringPort& p) { p.RxLatencyBasicAdd(); }},
                                                             {"RxLatencyBasicAddClear", "Latency.Basic.ClearCounters",
                                                              [](API::LoadspringPort& p) { p.RxLatencyBasicAdd(); }}})),
                         AreaFaultName);

}  // namespace
