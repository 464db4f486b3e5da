// The ports' out-of-sequence checkers, end to end against the simulated
// server: the checker's own requests and tag settings, its results through
// the conformance suites of result families and their own rules, and what
// the simulated server finds in the sequence tags of another port's traffic.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "AreaFaultTable.h"
#include "ResultFamilyConformance.h"
#include "ReceiverTestSupport.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/rx/OutOfSequence.h"
#include "api/rx/OutOfSequenceResultData.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"
#include "api/rx/FrameTagRx.h"
#include "api/stream/FrameTagTx.h"
#include "api/stream/Stream.h"
#include "rpc/Pack.h"
#include "sim/rx/OutOfSequenceArea.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
using loadspring::sim::OutOfSequenceArea;
using Map = Morvanta::Communication::OutOfSequence::CounterMap;
using Id = Morvanta::Communication::OutOfSequence::CounterId;
using Counter = Id;  // where a fixture's Id() hides the type
using Result = Morvanta::Communication::OutOfSequence::Result;
using History = Morvanta::Communication::OutOfSequence::History;

// Nanoseconds per second. Timestamps, interval durations and clock advances in these tests are all
// counted in nanoseconds, so 2 * kSecond is a report stamped at two seconds.
constexpr long long kSecond = 1000000000LL;
// Nanoseconds per millisecond, the spacing of the frames SendingStream sends: of ten frames
// started at `start`, the last is stamped start + 9 * kMs.
constexpr long long kMs = 1000000LL;

// Fixture whose owner is a checker made by RxOutOfSequenceBasicAdd on a port. The tests take
// NewPort, NewOwner, fPort, Sim and the request journal from it.
class CheckerFixture
    : public receivertest::ReceiverFixture<API::OutOfSequence, &API::LoadspringPort::RxOutOfSequenceBasicAdd> {
protected:
    // The simulated server's own record of live checkers and their filters, read to see what the
    // server side holds apart from the client objects.
    OutOfSequenceArea& Checkers() { return SimAreas().outOfSequence; }
    // The next `count` replies to `command` hold `result`.
    template <class R>
    void Answer(const char* command, const R& result, int count = 1) {
        // Result code 100 with the packed result as the reply body. The injection covers only the
        // next `count` calls of `command`, so a test that sends two such requests must pass 2 or
        // the second gets the simulator's usual answer.
        Sim().inject(command, Fault::resultCode(100, Morvanta::RPC::Pack(result)), count);
    }
};

// Traits for the typed conformance suites: the result family and owner under test, the fixture
// that builds an owner, and the command names whose replies are injected and counted.
struct CheckerConformance : receivertest::TrafficSamples<Map> {
    using Family = API::OutOfSequenceResultFamily;
    using Owner = API::OutOfSequence;
    using Fixture = CheckerFixture;
    // Set because a checker's first ResultGet also sends GetHistoryCounters and
    // GetIntervalDuration when the report has no interval of its own, as the interval test below
    // shows in its journal.
    static constexpr bool kSnapshotAsksHistory = true;
    static constexpr const char* kGetCounters = "OutOfSequence.GetCounters";
    static constexpr const char* kGetHistoryCounters = "OutOfSequence.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "OutOfSequence.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "OutOfSequence.SetIntervalDuration";
    // The buffer-length commands carry "Interval" in their server names, unlike the constant names
    // here.
    static constexpr const char* kGetBufferLength = "OutOfSequence.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "OutOfSequence.SetIntervalBufferLength";
};

}  // namespace

namespace resultconformance {
using CheckerFamilies = ::testing::Types<CheckerConformance>;
// Runs the shared result-family suite with these traits, each test named through FamilyName.
INSTANTIATE_TYPED_TEST_SUITE_P(OutOfSequence, ResultFamilyConformance, CheckerFamilies, FamilyName);
// The counter-map suite runs on the same traits under the same OutOfSequence prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(OutOfSequence, CounterMapFamilyConformance, CheckerFamilies, FamilyName);
}  // namespace resultconformance

namespace {

// Plain fixture for the tests of the checker's own requests, tag and results.
class OutOfSequenceTest : public CheckerFixture {};

// ---- the checker's own requests ----------------------------------------------------------------------

TEST_F(OutOfSequenceTest, ANewCheckerSetsTheEmptyFilterAndClearsItsCounters) {
    // A fresh port, so the journal holds the checker's requests from its create onward.
    API::LoadspringPort* port = NewPort();
    API::OutOfSequence* checker = port->RxOutOfSequenceBasicAdd();
    const std::string id = Id(*checker);
    // Making a checker sends three requests in this order: Create on the port's id, SetFilter with
    // an empty quoted string, then ClearCounters.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.Create", {IdText(*port)}),
                                                      Request("OutOfSequence.SetFilter", {id, "STRING[\"\"]"}),
                                                      Request("OutOfSequence.ClearCounters", {id})}));
    EXPECT_EQ(checker->FilterGet(), "");
    EXPECT_EQ(port->RxOutOfSequenceBasicGet(), (std::vector<API::OutOfSequence*>{checker}));
    EXPECT_EQ(checker->ParentGet(), port);
    // An empty filter is written "(empty)" in the description, not as an empty quoted string.
    EXPECT_EQ(checker->DescriptionGet(), "OutOfSequence: {\n  Filter: (empty)\n}\n");
    // The server holds exactly this checker, under the same remote id as the client object.
    EXPECT_EQ(Checkers().checkers(), (std::vector<Morvanta::RPC::RemoteId>{checker->getRemoteId()}));
}

TEST_F(OutOfSequenceTest, AFailingCreateSendsNothingMoreAndAFailingInitializeDestroysTheChecker) {
    API::LoadspringPort* port = NewPort();
    // The error path {"DomainError", "ConfigError", "InvalidConfig"} reaches the caller as
    // PrivateExceptions::InvalidConfig; a failed Create is followed by no further request.
    Sim().inject("OutOfSequence.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(port->RxOutOfSequenceBasicAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.Create", {IdText(*port)})}));

    // Emptied so the second attempt's requests are counted from zero.
    Sim().clearJournal();
    Sim().inject("OutOfSequence.ClearCounters", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(port->RxOutOfSequenceBasicAdd(), API::PrivateExceptions::InvalidConfig);
    // The Destroy can reach the journal after the throw, so the test waits for the fourth request
    // instead of reading the journal at once.
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 4; }));
    const std::vector<std::string> calls = Calls(Sim());
    EXPECT_EQ(calls[0], Request("OutOfSequence.Create", {IdText(*port)}));
    // The new checker's id is not known to the test, so only each request's start is checked.
    // rfind at position 0 is a starts-with test.
    EXPECT_EQ(calls[1].rfind("OutOfSequence.SetFilter [", 0), 0u);
    EXPECT_EQ(calls[2].rfind("OutOfSequence.ClearCounters [", 0), 0u);
    EXPECT_EQ(calls[3].rfind("OutOfSequence.Destroy [", 0), 0u);
    // The checker whose initialisation failed is listed neither on the port nor on the server.
    EXPECT_TRUE(port->RxOutOfSequenceBasicGet().empty());
    EXPECT_TRUE(Checkers().checkers().empty());
}

TEST_F(OutOfSequenceTest, FilterSetKeepsWhatTheServerAcceptedAndClearsEachTime) {
    API::OutOfSequence* checker = NewOwner();
    const std::string id = Id(*checker);
    checker->FilterSet("ether broadcast");
    // The client does not skip an unchanged filter: each call sends SetFilter and ClearCounters
    // again.
    checker->FilterSet("ether broadcast");  // the same text again: both requests again
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("OutOfSequence.SetFilter", {id, "STRING[\"ether broadcast\"]"}),
                                        Request("OutOfSequence.ClearCounters", {id}),
                                        Request("OutOfSequence.SetFilter", {id, "STRING[\"ether broadcast\"]"}),
                                        Request("OutOfSequence.ClearCounters", {id})}));
    EXPECT_EQ(Checkers().filter(checker->getRemoteId()), "ether broadcast");

    // Refused by libpcap on the server: BadFilter, the text kept on both sides, no clear.
    API::OutOfSequenceResultSnapshot* snapshot = checker->ResultGet();
    Sim().clearJournal();
    // try/catch instead of EXPECT_THROW so the message can be checked to carry the refused text.
    try {
        checker->FilterSet("ether dst nonsense(");
        ADD_FAILURE() << "no BadFilter";
    } catch (const API::PrivateExceptions::BadFilter& e) {
        EXPECT_NE(std::string(e.what()).find("nonsense("), std::string::npos) << e.what();
    }
    // Only SetFilter goes out. ClearCounters follows only a filter the server accepted.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("OutOfSequence.SetFilter", {id, "STRING[\"ether dst nonsense(\"]"})}));
    EXPECT_EQ(checker->FilterGet(), "ether broadcast");
    EXPECT_EQ(Checkers().filter(checker->getRemoteId()), "ether broadcast");
    // A nonzero refresh time means the results were kept. ResultClear, tested below, sets it back
    // to 0.
    EXPECT_NE(snapshot->RefreshTimestampGet(), 0) << "the results were cleared";
    // The explicit length 22 keeps the embedded NUL: 15 characters of "ether broadcast", the NUL
    // and 6 of " or ip". This is refused as BadFilter too, and the kept filter stays.
    EXPECT_THROW(checker->FilterSet(std::string("ether broadcast\0 or ip", 22)), API::PrivateExceptions::BadFilter);
    EXPECT_EQ(Checkers().filter(checker->getRemoteId()), "ether broadcast");
}

TEST_F(OutOfSequenceTest, ResultClearClearsTheServerFirstThenTheLocalResultsWithoutRefilling) {
    API::OutOfSequence* checker = NewOwner();
    const std::string id = Id(*checker);
    // No results yet: only the server's counters, and none is made.
    checker->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.ClearCounters", {id})}));
    EXPECT_TRUE(checker->GetChildrenByType<API::AbstractRefreshableResult>().empty());

    API::OutOfSequenceResultSnapshot* snapshot = checker->ResultGet();
    API::OutOfSequenceResultHistory* history = checker->ResultHistoryGet();
    // Asserted so that the later check of 0 intervals shows an actual emptying.
    ASSERT_EQ(history->IntervalLengthGet(), 1u);
    const long long refreshed = history->RefreshTimestampGet();

    // Refused: the local results stay as they were.
    Sim().inject("OutOfSequence.ClearCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(checker->ResultClear(), API::TechnicalError);
    // Still readable as 0 because the kept report has a PacketCount; after the accepted clear, the
    // same read raises instead.
    EXPECT_EQ(snapshot->PacketCountGet(), 0);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);

    // Accepted: both emptied, nothing asked again (the snapshot's interval
    // duration stays absent until the next report).
    Sim().clearJournal();
    checker->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.ClearCounters", {id})}));
    // Emptied rather than zeroed: the refresh time is 0, and each counter raises
    // CounterUnavailable until a new report arrives.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(snapshot->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    // The history keeps its refresh time; only its interval and cumulative lists are emptied.
    EXPECT_EQ(history->RefreshTimestampGet(), refreshed);
    // The same objects come back after the clear. None is rebuilt and no refill request is sent.
    EXPECT_EQ(checker->ResultGet(), snapshot);
    EXPECT_EQ(checker->ResultHistoryGet(), history);
}

TEST_F(OutOfSequenceTest, RemovedCheckersAndThoseOfADestroyedPortAreGoneOnBothSides) {
    API::OutOfSequence* a = NewOwner();
    API::OutOfSequence* b = NewOwner();
    // Checker a gets a snapshot, a history and a tag so its removal has children to take with it;
    // b gets only a snapshot.
    a->ResultGet();
    a->ResultHistoryGet();
    a->FrameTagGet();
    API::OutOfSequenceResultSnapshot* snapshot = b->ResultGet();
    // The watchers read null once the watched object is gone, which is how the test sees a
    // destruction.
    proxy::Proxy<API::OutOfSequence> watchA(a);
    proxy::Proxy<API::OutOfSequenceResultSnapshot> watchSnapshot(snapshot);
    const std::string idA = Id(*a);
    Sim().clearJournal();

    fPort->RxOutOfSequenceBasicRemove(*a);  // its results and tag go with it; only the destroy is sent
    EXPECT_EQ(watchA.get(), nullptr);
    EXPECT_EQ(fPort->RxOutOfSequenceBasicGet(), (std::vector<API::OutOfSequence*>{b}));
    // The Destroy request is awaited, since it can reach the journal after the remove returns.
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 1; }));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.Destroy", {idA})}));

    // Destroying the port takes b and its snapshot locally. The server's list empties once the
    // destroys are handled, hence the wait.
    Server()->PortDestroy(*fPort);
    fPort = nullptr;
    EXPECT_EQ(watchSnapshot.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Checkers().checkers().empty(); }));
}

TEST_F(OutOfSequenceTest, ACheckerIsReleasedWithoutErrorWhenTheConnectionIsGone) {
    API::OutOfSequence* checker = NewOwner();
    checker->ResultGet();
    checker->ResultHistoryGet();
    checker->FrameTagGet();
    proxy::Proxy<API::OutOfSequence> watch(checker);
    // The connection closes on the next ClearCounters, so ResultClear raises an error of some
    // kind.
    Sim().inject("OutOfSequence.ClearCounters", Fault::closeConnection(), 1);
    EXPECT_ANY_THROW(checker->ResultClear());
    // Removing after the connection is gone must not throw. The checker still leaves the port's
    // list locally.
    EXPECT_NO_THROW(fPort->RxOutOfSequenceBasicRemove(*checker));
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_TRUE(fPort->RxOutOfSequenceBasicGet().empty());
}

// ---- the sequence tag --------------------------------------------------------------------------------

TEST_F(OutOfSequenceTest, TheTagLivesOnTheServerAndIsReadThroughTheReceiveTag) {
    API::OutOfSequence* checker = NewOwner();
    const std::string id = Id(*checker);
    // Getting the tag sends nothing, and repeated gets return the same object; each attribute is
    // asked only when read.
    API::FrameTagRx* tag = checker->FrameTagGet();
    EXPECT_EQ(checker->FrameTagGet(), tag);
    EXPECT_EQ(tag->TypeGet(), API::FrameTagType::SequenceNumber);
    EXPECT_TRUE(Sim().journal().empty());

    // The server's defaults, each asked when first read.
    EXPECT_EQ(tag->FormatStringGet(), "SequenceNumber-0_CRC");
    // The server's default metrics length and position are both 8.
    EXPECT_EQ(tag->MetricsGet()->LengthGet(), 8u);
    EXPECT_EQ(tag->PositionGet(), 8u);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.GetTagFormat", {id}),
                                                      Request("OutOfSequence.GetTagMetrics", {id}),
                                                      Request("OutOfSequence.GetTagPosition", {id})}));

    // A position travels with its 32 bits both ways; every read asks again.
    Sim().clearJournal();
    // 4294967295 has all 32 bits set, so it travels as INT32[-1] and reads back unsigned as
    // 4294967295.
    tag->PositionSet(4294967295u);
    // Two reads give two GetTagPosition requests: the position is not kept on the client.
    EXPECT_EQ(tag->PositionGet(), 4294967295u);
    EXPECT_EQ(tag->PositionGet(), 4294967295u);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.SetTagPosition", {id, "INT32[-1]"}),
                                                      Request("OutOfSequence.GetTagPosition", {id}),
                                                      Request("OutOfSequence.GetTagPosition", {id})}));

    // Back to the defaults: format, metrics, position in this order.
    Sim().clearJournal();
    // Restoring the defaults sends three requests, format then metrics then position, and the next
    // position read gets 8 again.
    checker->FrameTagDefaultSet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.SetDefaultTagFormat", {id}),
                                                      Request("OutOfSequence.SetDefaultTagMetrics", {id}),
                                                      Request("OutOfSequence.SetDefaultTagPosition", {id})}));
    EXPECT_EQ(tag->PositionGet(), 8u);
}

TEST_F(OutOfSequenceTest, AFormatReplyOfAnUnknownTagTypeRaisesAndIsNotKept) {
    API::OutOfSequence* checker = NewOwner();
    API::FrameTagRx* tag = checker->FrameTagGet();
    // A format reply whose type code the client does not know as a packet::TagType.
    Answer("OutOfSequence.GetTagFormat", std::make_tuple(2, 0));
    try {
        tag->FormatGet();
        ADD_FAILURE() << "accepted";
    } catch (const API::InvalidEnumException<packet::TagType>& e) {
        // The exception's info names the enum and the raw value received.
        EXPECT_EQ(e.GetAdditionalInfo(), "packet::TagType: 2");
    }
    // Not kept: the next FormatGet asks again and gets the server's sequence-number format, with
    // exactly one GetTagFormat in the cleared journal.
    Sim().clearJournal();
    EXPECT_EQ(tag->FormatGet()->TypeGet(), API::FrameTagType::SequenceNumber);
    EXPECT_EQ(Sim().requests("OutOfSequence.GetTagFormat").size(), 1u);
}

TEST_F(OutOfSequenceTest, FrameTagSetCopiesAFramesSequenceTagAndRefusesATimeTagBeforeAnyRequest) {
    API::OutOfSequence* checker = NewOwner();
    const std::string id = Id(*checker);
    API::Frame* frame = NewStream()->FrameAdd();
    API::FrameTagTx* time = frame->FrameTagTimeGet();
    API::FrameTagTx* sequence = frame->FrameTagSequenceGet();
    // Position 12 differs from the checker's default of 8, so the copy is visible on the checker's
    // tag.
    sequence->PositionSet(12);
    // Emptied so that setting up the frame's tags does not count.
    Sim().clearJournal();

    try {
        // The time tag is refused locally with InvalidArgumentException before any request is
        // sent; the empty journal shows it.
        checker->FrameTagSet(*time);
        ADD_FAILURE() << "accepted";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_EQ(e.getInfo(), "FrameTag is of incorrect Type");
    }
    EXPECT_TRUE(Sim().journal().empty());

    // The copy reads the checker's format, compares it, then sends metrics and position. The
    // frame-side requests are filtered out below.
    checker->FrameTagSet(*sequence);  // the formats agree: no format is sent
    const std::vector<std::string> calls = Calls(Sim());
    std::vector<std::string> checkerCalls;
    // Only commands starting "OutOfSequence." are kept, dropping any other request in the journal.
    for (const std::string& call : calls) {
        if (call.rfind("OutOfSequence.", 0) == 0) checkerCalls.push_back(call);
    }
    EXPECT_EQ(checkerCalls,
              (std::vector<std::string>{Request("OutOfSequence.GetTagFormat", {id}),
                                        Request("OutOfSequence.SetTagMetrics", {id, "[INT32[8], INT32[1]]"}),
                                        Request("OutOfSequence.SetTagPosition", {id, "INT32[12]"})}));
    EXPECT_EQ(checker->FrameTagGet()->PositionGet(), 12u);

    // A format of the time tag is refused by the server and changes nothing.
    Sim().clearJournal();
    // The time-stamp format is sent, packed as [INT32[0], INT32[2]] as the journal shows, and the
    // server refuses it with InvalidConfig.
    EXPECT_THROW(checker->SetTagFormat(packet::TagFormat{packet::TagType::TimeStamp, 2}),
                 API::PrivateExceptions::InvalidConfig);
    // A type value the client does not know raises std::logic_error before any request, so the
    // journal holds a single SetTagFormat.
    EXPECT_THROW(checker->SetTagFormat(packet::TagFormat{static_cast<packet::TagType>(2), 0}), std::logic_error);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("OutOfSequence.SetTagFormat", {id, "[INT32[0], INT32[2]]"})}));
    // After both refusals the checker's format is still the server's default.
    EXPECT_EQ(checker->FrameTagGet()->FormatStringGet(), "SequenceNumber-0_CRC");
}

// ---- results -----------------------------------------------------------------------------------------

// A full report: 1000 frames of which 3 invalid, 2 out of sequence, 5
// missing in runs of at most 4.
Map FullCounters() {
    // Used by the descriptions table. PacketCount.Valid comes out as 1000 - 3 = 997 from
    // PacketCount and InvalidSequenceCount.
    Map counters;
    counters[Id::PacketCount] = 1000;
    counters[Id::ByteCount] = 64000;
    counters[Id::Timestamp] = 2 * kSecond;
    counters[Id::TimestampFirst] = kSecond;
    counters[Id::TimestampLast] = 2 * kSecond;
    counters[Id::FramesizeMinimum] = 64;
    counters[Id::FramesizeMaximum] = (1LL << 32) + 60;  // a server's frame size beyond 32 bits
    counters[Id::OutOfSequenceCount] = 2;
    counters[Id::InvalidSequenceCount] = 3;
    // A one-second interval of its own, so no interval is asked from the history.
    counters[Id::IntervalDuration] = kSecond;
    counters[Id::MissingPacketCount] = 5;
    counters[Id::BiggestSequenceGap] = 4;
    return counters;
}

TEST_F(OutOfSequenceTest, CountersAndTheDerivedValidCount) {
    struct Case {
        const char* what;
        std::vector<std::pair<Counter, long long>> counters;
        std::function<long long(const API::OutOfSequenceResultSnapshot&)> read;
        long long expected;  // when `absent` is empty
        const char* absent;  // the counter the error names
    };
    // The valid count is PacketCount minus InvalidSequenceCount, with no clamp at zero: 1000 - 3 =
    // 997, and 2 - 5 = -3.
    const auto valid = [](const API::OutOfSequenceResultSnapshot& s) { return s.PacketCountValidGet(); };
    const long long kMin = std::numeric_limits<long long>::min();
    // A read whose counters are absent raises CounterUnavailable naming a counter. With both
    // PacketCount and InvalidSequenceCount absent, it names PacketCount.
    const std::vector<Case> cases = {
        {"valid", {{Id::PacketCount, 1000}, {Id::InvalidSequenceCount, 3}}, valid, 997, ""},
        {"more invalid than received", {{Id::PacketCount, 2}, {Id::InvalidSequenceCount, 5}}, valid, -3, ""},
        {"wrapping",
         {{Id::PacketCount, kMin}, {Id::InvalidSequenceCount, 1}},
         valid,
         std::numeric_limits<long long>::max(),
         ""},
        {"invalid absent", {{Id::PacketCount, 1}}, valid, 0, "InvalidSequenceCount"},
        {"both absent", {}, valid, 0, "PacketCount"},
        {"missing absent", {}, [](const auto& s) { return s.PacketCountMissingGet(); }, 0, "MissingPacketCount"},
        {"gap absent", {}, [](const auto& s) { return s.BiggestSequenceNumberGapGet(); }, 0, "BiggestSequenceGap"},
        {"out of sequence",
         {{Id::OutOfSequenceCount, 7}},
         [](const auto& s) { return s.PacketCountOutOfSequenceGet(); },
         7,
         ""},
        {"missing", {{Id::MissingPacketCount, 9}}, [](const auto& s) { return s.PacketCountMissingGet(); }, 9, ""},
        {"gap", {{Id::BiggestSequenceGap, 4}}, [](const auto& s) { return s.BiggestSequenceNumberGapGet(); }, 4, ""},
        {"full frame size",
         {{Id::FramesizeMaximum, (1LL << 32) + 60}},
         [](const auto& s) { return s.FramesizeMaximumGet(); },
         (1LL << 32) + 60,
         ""},
    };
    API::OutOfSequence* checker = NewOwner();
    API::OutOfSequenceResultSnapshot* snapshot = checker->ResultGet();
    // One snapshot is refreshed for every case. Each reply replaces the whole map: the "both
    // absent" case reads as unavailable although earlier cases had a PacketCount.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map counters;
        // Each report carries its own IntervalDuration. A report without one is completed from the
        // history, as the next test shows.
        counters[Id::IntervalDuration] = kSecond;
        for (const auto& counter : c.counters) counters[counter.first] = counter.second;
        // The first argument is the report's refresh timestamp, 7 here.
        Answer("OutOfSequence.GetCounters", Result(7, counters));
        snapshot->Refresh();
        // An empty `absent` marks a case with a value to compare; any other case must raise.
        if (std::string(c.absent).empty()) {
            EXPECT_EQ(c.read(*snapshot), c.expected);
        } else {
            try {
                c.read(*snapshot);
                ADD_FAILURE() << "no error";
            } catch (const API::PrivateExceptions::CounterUnavailable& e) {
                EXPECT_EQ(e.getInfo(), c.absent);
            }
        }
    }
}

TEST_F(OutOfSequenceTest, TheSnapshotCompletesAReportsIntervalFromTheHistoryAndEntriesAskOnEveryRead) {
    API::OutOfSequence* checker = NewOwner();
    const std::string id = Id(*checker);
    Map counters;
    counters[Id::PacketCount] = 4;
    // A report without IntervalDuration, so the snapshot completes it: GetCounters, then
    // GetHistoryCounters, then GetIntervalDuration, in the journal's order.
    counters[Id::Timestamp] = Now();
    Answer("OutOfSequence.GetCounters", Result(Now(), counters));
    // History takes the refresh time, the interval list and the cumulative list in that order.
    Answer("OutOfSequence.GetHistoryCounters", History(Now(), {counters}, {counters}));
    API::OutOfSequenceResultSnapshot* snapshot = checker->ResultGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.GetCounters", {id}),
                                                      Request("OutOfSequence.GetHistoryCounters", {id}),
                                                      Request("OutOfSequence.GetIntervalDuration", {id})}));
    EXPECT_EQ(snapshot->IntervalDurationGet(), kSecond);

    // An entry lacking it asks its history on every read, never keeping an
    // answer: a newer report of its sample with an interval answers that,
    // the next one without answers the history's again.
    API::OutOfSequenceResultHistory* history = checker->ResultHistoryGet();
    // This entry's report lacks an interval, so its IntervalDurationGet answers with the history's
    // sampling duration, 1 s.
    API::OutOfSequenceResultData* entry = history->IntervalGetByIndex(0);
    EXPECT_EQ(entry->IntervalDurationGet(), kSecond);
    Map withInterval = counters;
    // Five seconds, distinct from the history's one second, so the answer's source shows.
    withInterval[Id::IntervalDuration] = 5 * kSecond;
    Answer("OutOfSequence.GetHistoryCounters", History(Now(), {withInterval}, {}));
    history->Refresh();
    // The same entry object now reflects the newer report, and that report's own interval wins.
    EXPECT_EQ(entry->IntervalDurationGet(), 5 * kSecond);
    Answer("OutOfSequence.GetHistoryCounters", History(Now(), {counters}, {}));
    history->Refresh();
    // Still one interval, and the entry falls back to the history's duration because the newer
    // report lacks one.
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(entry->IntervalDurationGet(), kSecond);

    // A history made first builds its entries without asking; the first read asks the server.
    API::OutOfSequence* other = NewOwner();
    Answer("OutOfSequence.GetHistoryCounters", History(Now(), {counters}, {}));
    // Only GetHistoryCounters goes out: the entries do not ask for the interval while they are
    // built.
    API::OutOfSequenceResultData* first = other->ResultHistoryGet()->IntervalGetByIndex(0);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("OutOfSequence.GetHistoryCounters", {Id(*other)})}));
    EXPECT_EQ(first->IntervalDurationGet(), kSecond);
    EXPECT_EQ(first->IntervalDurationGet(), kSecond);
    // The first read sends GetIntervalDuration. The second uses the value the history keeps, so
    // exactly one such request is made.
    EXPECT_EQ(Calls(Sim()).back(), Request("OutOfSequence.GetIntervalDuration", {Id(*other)}));
    EXPECT_EQ(Sim().requests("OutOfSequence.GetIntervalDuration").size(), 1u);  // the history keeps it
}

TEST_F(OutOfSequenceTest, AnEntryWithoutAHistoryNamesTheHistoryClass) {
    API::OutOfSequence* checker = NewOwner();
    // Built directly with an empty map and no history parent, so there is nothing to ask for an
    // interval.
    API::OutOfSequenceResultData entry(checker, Map(), API::ResultDataType::Interval);
    try {
        entry.IntervalDurationGet();
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::NullPointerException& e) {
        // The NullPointerException's info names the class the entry needed.
        EXPECT_EQ(e.getInfo(), "OutOfSequenceResultHistory");
    }
}

// The descriptions of a snapshot and an entry of the same report, and of
// reports that lack counters: names in order, text forms, "(unavailable)".
TEST_F(OutOfSequenceTest, DescriptionsTable) {
    // The library's own text forms, so the expected lines follow its size and duration formatting.
    const auto size = [](long long bytes) { return API::Detail::AttributeText(API::TextForm::DataSize, bytes); };
    const auto duration = [](long long ns) { return API::Detail::AttributeText(API::TextForm::Duration, ns); };
    const std::string huge = size((1LL << 32) + 60);
    struct Case {
        const char* what;
        Map counters;
        bool entry;
        std::vector<std::string> lines;
    };
    Map partial;
    partial[Id::PacketCount] = 10;
    partial[Id::Timestamp] = 3 * kSecond;
    partial[Id::IntervalDuration] = kSecond;
    // Lines are in alphabetical order of attribute name. The snapshot adds Refresh.Timestamp, and
    // the entry adds Snapshot.Type. In the partial report every absent counter reads
    // "(unavailable)", including Valid, whose InvalidSequenceCount is absent.
    const std::vector<Case> cases = {
        {"snapshot",
         FullCounters(),
         false,
         {"OutOfSequenceResultSnapshot: {", "  BiggestSequenceNumberGap: 4", "  ByteCount: " + size(64000),
          "  Framesize.Maximum: " + size(60), "  Framesize.Minimum: " + size(64), "  Interval.Duration: 1.00s",
          "  PacketCount: 1000", "  PacketCount.Invalid: 3", "  PacketCount.Missing: 5",
          "  PacketCount.OutOfSequence: 2", "  PacketCount.Valid: 997", "  Refresh.Timestamp: " + duration(9),
          "  Timestamp: 2.00s", "  Timestamp.First: 1.00s", "  Timestamp.Last: 2.00s", "}"}},
        {"entry",
         FullCounters(),
         true,
         {"OutOfSequenceResultData: {", "  BiggestSequenceNumberGap: 4", "  ByteCount: " + size(64000),
          "  Framesize.Maximum: " + huge, "  Framesize.Minimum: " + size(64), "  Interval.Duration: 1.00s",
          "  PacketCount: 1000", "  PacketCount.Invalid: 3", "  PacketCount.Missing: 5",
          "  PacketCount.OutOfSequence: 2", "  PacketCount.Valid: 997", "  Snapshot.Type: Cumulative",
          "  Timestamp: 2.00s", "  Timestamp.First: 1.00s", "  Timestamp.Last: 2.00s", "}"}},
        {"snapshot lacking counters",
         partial,
         false,
         {"OutOfSequenceResultSnapshot: {", "  BiggestSequenceNumberGap: (unavailable)", "  ByteCount: (unavailable)",
          "  Framesize.Maximum: (unavailable)", "  Framesize.Minimum: (unavailable)", "  Interval.Duration: 1.00s",
          "  PacketCount: 10", "  PacketCount.Invalid: (unavailable)", "  PacketCount.Missing: (unavailable)",
          "  PacketCount.OutOfSequence: (unavailable)", "  PacketCount.Valid: (unavailable)",
          "  Refresh.Timestamp: " + duration(9), "  Timestamp: 3.00s", "  Timestamp.First: (unavailable)",
          "  Timestamp.Last: (unavailable)", "}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh checker per case, so no earlier reply or result object is kept.
        API::OutOfSequence* checker = NewOwner();
        std::string text;
        if (c.entry) {
            // The report is the first cumulative entry, so its Snapshot.Type reads Cumulative. The
            // refresh time is 9.
            Answer("OutOfSequence.GetHistoryCounters", History(9, {}, {c.counters}));
            text = checker->ResultHistoryGet()->CumulativeGetByIndex(0)->DescriptionGet();
        } else {
            Answer("OutOfSequence.GetCounters", Result(9, c.counters), 2);  // the fill and the description's refresh
            text = checker->ResultGet()->DescriptionGet();
        }
        std::string expected;
        // Every line ends with a newline, the closing brace included.
        for (const std::string& line : c.lines) expected += line + "\n";
        EXPECT_EQ(text, expected);
    }
}

TEST_F(OutOfSequenceTest, TheHistoryShowsItsSamplingAsSamplingDuration) {
    API::OutOfSequence* checker = NewOwner();
    // Two replies: one for the history's fill and one for the description's refresh.
    Answer("OutOfSequence.GetHistoryCounters", History(5, {}, {}), 2);
    const std::string text = checker->ResultHistoryGet()->DescriptionGet();
    // The sampling values are not in the injected replies, so the buffer length 10 and the 1.00 s
    // duration are the simulated server's own answers.
    EXPECT_EQ(text, "OutOfSequenceBasicResultHistory: {\n  Refresh.Timestamp: " +
                        API::Detail::AttributeText(API::TextForm::Duration, 5) +
                        "\n  Sampling.BufferLength: 10\n  Sampling.Duration: 1.00s\n}\n");
}

// Records shorter than their shape keep the defaults of what they lack.
TEST_F(OutOfSequenceTest, ShortRecordsKeepTheirDefaultsAndTheSnapshotStillCompletesItsInterval) {
    using Tree = Morvanta::RPC::RecursiveAttribute;
    // Builds a reply node from child nodes, so the tests can send records shorter than their
    // shape.
    const auto list = [](std::vector<Tree> nodes) { return Tree(std::move(nodes)); };
    API::OutOfSequence* checker = NewOwner();
    API::OutOfSequenceResultSnapshot* snapshot = checker->ResultGet();
    API::OutOfSequenceResultHistory* history = checker->ResultHistoryGet();
    ASSERT_EQ(history->IntervalLengthGet(), 1u);

    // An empty list is taken as a report with no fields. Nothing raises, but the refresh time
    // becomes 0 and every counter is absent.
    Sim().inject("OutOfSequence.GetCounters", Fault::resultCode(100, list({})), 1);
    snapshot->Refresh();
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    // The interval is still completed from the history when the report has none.
    EXPECT_EQ(snapshot->IntervalDurationGet(), kSecond);  // from the history

    // Only the timestamp: a new refresh time, the lists as they were.
    Sim().inject("OutOfSequence.GetHistoryCounters",
                 Fault::resultCode(100, list({Morvanta::RPC::Pack(std::vector<long long>{77})})), 1);
    history->Refresh();
    EXPECT_EQ(history->RefreshTimestampGet(), 77);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(history->CumulativeLengthGet(), 1u);
}

// Replies of the wrong shape raise and change nothing kept.
TEST_F(OutOfSequenceTest, MalformedRepliesTable) {
    using Tree = Morvanta::RPC::RecursiveAttribute;
    // Packs a list of plain ints, used where a nested list or a single value is expected.
    const auto ints = [](std::vector<int> v) { return Morvanta::RPC::Pack(v); };
    const auto list = [](std::vector<Tree> nodes) { return Tree(std::move(nodes)); };
    API::OutOfSequence* checker = NewOwner();
    API::OutOfSequenceResultSnapshot* snapshot = checker->ResultGet();
    API::OutOfSequenceResultHistory* history = checker->ResultHistoryGet();
    API::FrameTagRx* tag = checker->FrameTagGet();
    // Read before the malformed replies, to show that none of them changed it.
    const long long kept = snapshot->RefreshTimestampGet();
    struct Case {
        const char* what;
        const char* command;
        Tree reply;
        std::function<void()> act;
    };
    // Each case pairs a reply of the wrong shape for one command with the action that sends that
    // command.
    const std::vector<Case> cases = {
        {"counters not a list", "OutOfSequence.GetCounters", ints({1}), [&] { snapshot->Refresh(); }},
        {"history maps not a list", "OutOfSequence.GetHistoryCounters",
         list({Morvanta::RPC::Pack(std::vector<long long>{1}), ints({1})}), [&] { history->Refresh(); }},
        {"metrics of one element", "OutOfSequence.GetTagMetrics", list({ints({8})}), [&] { tag->MetricsGet(); }},
        {"format not a list", "OutOfSequence.GetTagFormat", ints({1}), [&] { tag->FormatGet(); }},
        {"position a list", "OutOfSequence.GetTagPosition", list({}), [&] { tag->PositionGet(); }},
        {"interval duration empty", "OutOfSequence.GetIntervalDuration", ints({}),
         [&] { history->SamplingIntervalDurationGet(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One-shot, so the bad reply is used only by this case's action.
        Sim().inject(c.command, Fault::resultCode(100, c.reply), 1);
        EXPECT_ANY_THROW(c.act());
    }
    // After all the failures, the snapshot's refresh time and the history's interval list are as
    // they were.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), kept);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    // One interval-duration request so far, the malformed one. Its answer was not kept, so the
    // next read asks again.
    EXPECT_EQ(Sim().requests("OutOfSequence.GetIntervalDuration").size(), 1u);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), kSecond);  // asked again, now answered
}

// ---- counting the traffic ----------------------------------------------------------------------------

class OutOfSequenceTrafficTest : public CheckerFixture {
protected:
    // On another port: a stream of one sequence-tagged broadcast frame of 100
    // bytes and, when `untagged`, a unicast frame of 200 bytes without a
    // tag, one frame per millisecond, `frames` in all.
    API::Stream* SendingStream(long long frames, bool untagged) { return TaggedStream(frames, false, true, untagged); }
    // Runs on the simulator's loop and drops the stream's k-th frame. As the tests use it, Drop 3
    // and Drop 4 lose frames 3 and 4.
    void Drop(const API::Stream& stream, std::int64_t k) {
        Sim().onLoop([&] { SimAreas().traffic.dropFrame(stream.getRemoteId(), k); });
    }
    // Swap 7 makes frame 8 overtake frame 7, as the first traffic test uses it.
    void Swap(const API::Stream& stream, std::int64_t k) {
        Sim().onLoop([&] { SimAreas().traffic.swapFrames(stream.getRemoteId(), k); });
    }
    // (packets, valid, invalid, out of sequence, missing, biggest gap)
    static std::vector<long long> Counts(const API::OutOfSequenceResultSnapshot& s) {
        return {s.PacketCountGet(),        s.PacketCountValidGet(),
                s.PacketCountInvalidGet(), s.PacketCountOutOfSequenceGet(),
                s.PacketCountMissingGet(), s.BiggestSequenceNumberGapGet()};
    }
};

TEST_F(OutOfSequenceTrafficTest, ASequenceTaggedStreamShowsErrorsOnlyAfterADropAndASwap) {
    API::OutOfSequence* checker = NewOwner();
    API::Stream* stream = SendingStream(10, false);
    const long long start = Now();
    stream->Start();
    // One simulated second is ample for ten frames 1 ms apart.
    Sim().clock().advance(kSecond);
    API::OutOfSequenceResultSnapshot* counted = checker->ResultGet();
    // Ten frames of 100 bytes give 1000 bytes. The first is stamped at start, and the last at
    // start + 9 ms.
    EXPECT_EQ(Counts(*counted), (std::vector<long long>{10, 10, 0, 0, 0, 0}));
    EXPECT_EQ(counted->ByteCountGet(), 1000);
    EXPECT_EQ(counted->TimestampFirstGet(), start);
    EXPECT_EQ(counted->TimestampLastGet(), start + 9 * kMs);
    EXPECT_EQ(counted->IntervalDurationGet(), kSecond);

    // Frames 3 and 4 lost, frame 7 overtaken by frame 8.
    checker->ResultClear();
    Drop(*stream, 3);
    Drop(*stream, 4);
    Swap(*stream, 7);
    stream->Start();
    Sim().clock().advance(kSecond);
    counted->Refresh();
    // Ten sent, two dropped, so 8 arrive, all tagged and valid. The swap gives 1 out of sequence.
    // The loss of frames 3 and 4 gives 2 missing in one run, hence a gap of 2.
    EXPECT_EQ(Counts(*counted), (std::vector<long long>{8, 8, 0, 1, 2, 2}));
}

TEST_F(OutOfSequenceTrafficTest, UntaggedFramesAreInvalidAndTheFilterChoosesWhatIsChecked) {
    API::OutOfSequence* all = NewOwner();
    API::OutOfSequence* tagged = NewOwner();
    // The broadcast filter keeps only the tagged frames, so `tagged` never sees an untagged one.
    tagged->FilterSet("ether broadcast");
    API::Stream* stream = SendingStream(10, true);  // 5 tagged broadcast frames, 5 untagged unicast ones
    Drop(*stream, 2);                               // the second tagged frame
    stream->Start();
    Sim().clock().advance(kSecond);
    // `all` sees 9 frames: 4 tagged and valid, 5 untagged and counted invalid (9 - 5 = 4 valid),
    // with 1 missing. The filtered checker sees only the 4 tagged frames. The 200-byte unicast
    // frame sets the maximum size.
    EXPECT_EQ(Counts(*all->ResultGet()), (std::vector<long long>{9, 4, 5, 0, 1, 1}));
    EXPECT_EQ(Counts(*tagged->ResultGet()), (std::vector<long long>{4, 4, 0, 0, 1, 1}));
    EXPECT_EQ(all->ResultGet()->FramesizeMaximumGet(), 200);
}

TEST_F(OutOfSequenceTrafficTest, TheHistoryCountsEachIntervalsLossesOnTheClock) {
    API::OutOfSequence* checker = NewOwner();
    API::OutOfSequenceResultHistory* history = checker->ResultHistoryGet();
    // A frame count of -1 sends until stopped, at 1000 tagged frames a second.
    API::Stream* stream = SendingStream(-1, false);    // until stopped: 1000 tagged frames a second
    // Advances to the next whole second: at 2.3 s on the clock, it moves on 0.7 s.
    Sim().clock().advance(kSecond - Now() % kSecond);  // at the start of an interval
    stream->Start();
    // Frame 1500 is sent 1.5 s after the start, inside the second interval.
    Drop(*stream, 1500);  // in the second interval
    // 2.5 s covers two full intervals and half of a third.
    Sim().clock().advance(2 * kSecond + kSecond / 2);
    history->Refresh();

    std::vector<std::vector<long long>> intervals;
    for (API::OutOfSequenceResultData* entry : history->IntervalGet()) {
        intervals.push_back({entry->PacketCountGet(), entry->PacketCountMissingGet()});
    }
    // The history can hold earlier intervals, so only the last three are compared.
    ASSERT_GE(intervals.size(), 3u);
    const std::size_t n = intervals.size();
    EXPECT_EQ((std::vector<std::vector<long long>>{intervals[n - 3], intervals[n - 2], intervals[n - 1]}),
              (std::vector<std::vector<long long>>{{1000, 0}, {999, 1}, {500, 0}}));
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountGet(), 2499);
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountMissingGet(), 1);
    EXPECT_EQ(history->IntervalLatestGet()->PacketCountValidGet(), 999);
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// The fault cases make one checker before their action, so the list's front is that checker.
API::OutOfSequence& FirstChecker(API::LoadspringPort& p) { return *p.RxOutOfSequenceBasicGet().front(); }

// A checker needs "OutOfSequence.SetFilter" and "OutOfSequence.ClearCounters"
// to be made: a server without them refuses the checker itself (the create cases).
INSTANTIATE_TEST_SUITE_P(OutOfSequenceSettings, AreaFaultTest,
                         ::testing::ValuesIn(WithoutMissingCommand(
                             AreaFaultCases([](API::LoadspringPort& p) { p.RxOutOfSequenceBasicAdd(); },
                                            {
                                                {"FilterSet", "OutOfSequence.SetFilter",
                                                 [](API::LoadspringPort& p) { FirstChecker(p).FilterSet("ip"); }},
                                                {"ResultClear", "OutOfSequence.ClearCounters",
                                                 [](API::LoadspringPort& p) { FirstChecker(p).ResultClear(); }},
                                            }))),
                         AreaFaultName);

// Faults on a checker that already exists. Each case pairs the action with the command it sends;
// TagDefaultSet faults SetDefaultTagFormat, the first of its three requests.
INSTANTIATE_TEST_SUITE_P(OutOfSequence, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](API::LoadspringPort& p) { p.RxOutOfSequenceBasicAdd(); },
                             {
                                 {"ResultGet", "OutOfSequence.GetCounters",
                                  [](API::LoadspringPort& p) { FirstChecker(p).ResultGet(); }},
                                 {"ResultHistoryGet", "OutOfSequence.GetHistoryCounters",
                                  [](API::LoadspringPort& p) { FirstChecker(p).ResultHistoryGet(); }},
                                 {"TagFormatGet", "OutOfSequence.GetTagFormat",
                                  [](API::LoadspringPort& p) { FirstChecker(p).FrameTagGet()->FormatGet(); }},
                                 {"TagMetricsGet", "OutOfSequence.GetTagMetrics",
                                  [](API::LoadspringPort& p) { FirstChecker(p).FrameTagGet()->MetricsGet(); }},
                                 {"TagPositionGet", "OutOfSequence.GetTagPosition",
                                  [](API::LoadspringPort& p) { FirstChecker(p).FrameTagGet()->PositionGet(); }},
                                 {"TagPositionSet", "OutOfSequence.SetTagPosition",
                                  [](API::LoadspringPort& p) { FirstChecker(p).FrameTagGet()->PositionSet(4); }},
                                 {"TagDefaultSet", "OutOfSequence.SetDefaultTagFormat",
                                  [](API::LoadspringPort& p) { FirstChecker(p).FrameTagDefaultSet(); }},
                             })),
                         AreaFaultName);

// No setup: the action itself makes the checker, and each of the three creation requests is
// faulted in turn under the same action.
INSTANTIATE_TEST_SUITE_P(
    OutOfSequenceCreate, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(nullptr, {{"RxOutOfSequenceBasicAdd", "OutOfSequence.Create",
                                                  [](API::LoadspringPort& p) { p.RxOutOfSequenceBasicAdd(); }},
                                                 {"RxOutOfSequenceBasicAddSetFilter", "OutOfSequence.SetFilter",
                                                  [](API::LoadspringPort& p) { p.RxOutOfSequenceBasicAdd(); }},
                                                 {"RxOutOfSequenceBasicAddClear", "OutOfSequence.ClearCounters",
                                                  [](API::LoadspringPort& p) { p.RxOutOfSequenceBasicAdd(); }}})),
    AreaFaultName);

}  // namespace
