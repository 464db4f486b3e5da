// Transmit streams of a port: creation and release through the port's
// TxStream list, the three transmit settings (kept only once the server
// accepted them), start, stop and clearing counters, the description, and
// streams as schedule group members.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/LeakChecker.h"
#include "api/core/Proxy.h"
#include "api/server/Loadspring.h"
#include "api/server/ScheduleGroup.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamResultSnapshot.h"
#include "api/stream/StreamRuntimeStatus.h"
#include "sim/stream/FrameArea.h"
#include "sim/stream/StreamArea.h"

namespace {

using namespace streamtest;
using loadspring::sim::StreamArea;
using Fault = SimServer::Fault;

// Fixture that can also read a stream's record straight from the simulated server, so a test can
// compare what the client reports with what the server holds.
class StreamTest : public StreamFixture {
protected:
    // The record is looked up by the stream's remote id and returned as a copy, so later server
    // changes don't show in it. The stream must still exist on the server, because the find result
    // is dereferenced without a check.
    StreamArea::Stream OnServer(const API::Stream& stream) { return *SimAreas().streams.find(stream.getRemoteId()); }
};

// A fresh stream costs exactly one Stream.Create request. Its defaults come back from the getters
// and the description without further requests, and the server stores the same frame count.
TEST_F(StreamTest, NewStreamHasTheDefaultsAndSendsOnlyItsCreate) {
    // The port is made directly instead of through NewStream, which would clear the journal and
    // hide the Create request this test checks.
    fPort = NewPort();
    API::Stream* stream = fPort->TxStreamAdd();

    // Only Create is journaled, so the defaults are never pushed by separate Set requests.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.Create", {IdText(*fPort)})});
    EXPECT_EQ(fPort->TxStreamGet(), std::vector<API::Stream*>{stream});
    EXPECT_EQ(stream->ParentGet(), fPort);
    EXPECT_EQ(stream->PortGet(), fPort);
    EXPECT_EQ(stream->NumberOfFramesGet(), 100);
    EXPECT_EQ(stream->InterFrameGapGet(), 10000000);
    EXPECT_EQ(stream->InitialTimeToWaitGet(), 0);
    EXPECT_EQ(stream->ScheduleGroupGet(), nullptr);
    EXPECT_EQ(stream->ModifierFrameGet(), nullptr);

    // The gap of 10000000 is shown as 10.00ms, so it counts nanoseconds. The description labels it
    // InterPacketGap, not InterFrameGap, and the searches below must use that label.
    const std::string description = stream->DescriptionGet();
    EXPECT_NE(description.find("NumberOfFrames: 100"), std::string::npos) << description;
    EXPECT_NE(description.find("InterPacketGap: 10.00ms"), std::string::npos) << description;
    EXPECT_NE(description.find("InitialTimeToWait: 0.00ns"), std::string::npos) << description;
    // Reading the settings and the description asks nothing.
    EXPECT_EQ(Calls(Sim()).size(), 1u);

    // The server links the stream to the port by the port's remote id.
    const StreamArea::Stream server = OnServer(*stream);
    EXPECT_EQ(server.port, fPort->getRemoteId());
    EXPECT_EQ(server.numberOfFrames, 100);
}

// ---- settings ---------------------------------------------------------------------------------------

struct Setting {
    const char* name;  // "Stream.Set<name>"
    // Getter and setter are member function pointers wrapped in std::function, so one table row
    // drives one setting through a single generic test.
    std::function<std::int64_t(const API::Stream&)> get;
    std::function<void(API::Stream&, std::int64_t)> set;
    // Reads the server's copy of this setting through the data member pointer in field.
    std::int64_t onServer(const StreamArea::Stream& s) const { return s.*field; }
    std::int64_t StreamArea::Stream::*field;
    std::int64_t accepted;  // an edge value the server takes
    std::int64_t refused;   // the first value beyond the server's range
};

// Per row, accepted sits at the edge and refused just past it. NumberOfFrames takes -1 and refuses
// -2, InterFrameGap takes 1 and refuses 0, and InitialTimeToWait takes 0 and refuses -1.
const Setting kSettings[] = {
    {"NumberOfFrames", &API::Stream::NumberOfFramesGet, &API::Stream::NumberOfFramesSet,
     &StreamArea::Stream::numberOfFrames, -1, -2},
    {"InterFrameGap", &API::Stream::InterFrameGapGet, &API::Stream::InterFrameGapSet,
     &StreamArea::Stream::interFrameGap, 1, 0},
    {"InitialTimeToWait", &API::Stream::InitialTimeToWaitGet, &API::Stream::InitialTimeToWaitSet,
     &StreamArea::Stream::initialTimeToWait, 0, -1},
};

// Runs the setting test once for each row of kSettings.
class StreamSettingTest : public StreamTest, public ::testing::WithParamInterface<Setting> {};

// The test checks three things. Every set goes out as an INT64 request. An accepted value is
// stored on both sides. A refused value throws InvalidConfig, still sends its request, and leaves
// the previously accepted value in place on client and server.
TEST_P(StreamSettingTest, AcceptedValueIsSentAsInt64AndKeptRefusedOneIsNot) {
    const Setting& s = GetParam();
    API::Stream* stream = NewStream();
    const std::string command = std::string("Stream.Set") + s.name;

    // A value beyond 32 bits travels whole.
    s.set(*stream, 5000000000LL);
    // The edge value is set right after, so it is the value the checks below expect.
    s.set(*stream, s.accepted);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request(command, {Id(*stream), "INT64[5000000000]"}),
                                        Request(command, {Id(*stream), "INT64[" + std::to_string(s.accepted) + "]"})}));
    EXPECT_EQ(s.get(*stream), s.accepted);
    EXPECT_EQ(s.onServer(OnServer(*stream)), s.accepted);

    // With the journal cleared, the next check sees only the refused request.
    Sim().clearJournal();
    try {
        s.set(*stream, s.refused);
        // This line runs only if the refused value raised no error.
        FAIL() << "accepted";
    } catch (const API::PrivateExceptions::InvalidConfig& e) {
        // The error carries the refused value as decimal text, for example "-2" for
        // NumberOfFrames.
        EXPECT_EQ(e.getInfo(), std::to_string(s.refused));
    }
    EXPECT_EQ(Calls(Sim()),
              std::vector<std::string>{Request(command, {Id(*stream), "INT64[" + std::to_string(s.refused) + "]"})});
    // The client value is kept only after the server accepts it, so a refusal leaves the earlier
    // value in place.
    EXPECT_EQ(s.get(*stream), s.accepted);
    EXPECT_EQ(s.onServer(OnServer(*stream)), s.accepted);
}

// Each instance is named after the setting, giving names such as
// Stream/StreamSettingTest.AcceptedValueIsSentAsInt64AndKeptRefusedOneIsNot/NumberOfFrames.
INSTANTIATE_TEST_SUITE_P(Stream, StreamSettingTest, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

// A count of -1 (accepted in the settings table) is printed as -1. The gap 1500000 ns is printed
// as 1.50ms.
TEST_F(StreamTest, UnlimitedCountShowsAsMinusOneInTheDescription) {
    API::Stream* stream = NewStream();
    stream->NumberOfFramesSet(-1);
    stream->InterFrameGapSet(1500000);
    const std::string description = stream->DescriptionGet();
    EXPECT_NE(description.find("NumberOfFrames: -1"), std::string::npos) << description;
    EXPECT_NE(description.find("InterPacketGap: 1.50ms"), std::string::npos) << description;
}

// The server record reflects each command: running flips on Start and off on Stop, and
// counterClears counts one ResultClear.
TEST_F(StreamTest, StartStopAndResultClearAreOneCommandEach) {
    API::Stream* stream = NewStream();
    stream->Start();
    EXPECT_TRUE(OnServer(*stream).running);
    stream->Stop();
    EXPECT_FALSE(OnServer(*stream).running);
    stream->ResultClear();
    EXPECT_EQ(OnServer(*stream).counterClears, 1);
    const std::string id = Id(*stream);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Stream.Start", {id}), Request("Stream.Stop", {id}),
                                                      Request("Stream.ClearCounters", {id})}));
}

// ---- the port's list --------------------------------------------------------------------------------

TEST_F(StreamTest, RemovingTheMiddleStreamKeepsTheOthersInOrderAndIgnoresAForeignOne) {
    API::Stream* a = NewStream();
    API::Stream* b = NewStream();
    API::Stream* c = NewStream();
    // A second port on the same server, to own a stream the fixture's port does not own.
    API::LoadspringPort* other = Server()->PortCreate("nontrunk-2");
    API::Stream* foreign = other->TxStreamAdd();
    // The proxy is expected to read null once b is released, which shows that the removal freed
    // the client object.
    proxy::Proxy<API::Stream> watchB(b);
    // b's id is taken before removal, because b is gone afterwards.
    const std::string idB = Id(*b);
    Sim().clearJournal();

    fPort->TxStreamRemove(*b);
    EXPECT_EQ(watchB.get(), nullptr);
    // Removing a stream the port does not own changes neither port's list and sends no request.
    fPort->TxStreamRemove(*foreign);

    EXPECT_EQ(fPort->TxStreamGet(), (std::vector<API::Stream*>{a, c}));
    EXPECT_EQ(other->TxStreamGet(), std::vector<API::Stream*>{foreign});
    // The test waits for the Destroy, so it need not be sent before TxStreamRemove returns.
    ASSERT_TRUE(Sim().waitFor("Stream.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.Destroy", {idB})});
    // The server still holds a, c and the foreign stream.
    EXPECT_EQ(SimAreas().streams.streams().size(), 3u);
}

TEST_F(StreamTest, DestroyingThePortDestroysItsStreamsInCreationOrderBeforeThePort) {
    API::Stream* a = NewStream();
    API::Stream* b = NewStream();
    // The ids are built before the port is destroyed, while a and b still exist.
    const std::vector<std::string> expected{Request("Stream.Destroy", {Id(*a)}), Request("Stream.Destroy", {Id(*b)}),
                                            Request("Port.Destroy", {IdText(*fPort)})};

    Server()->PortDestroy(*fPort);

    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_TRUE(SimAreas().streams.streams().empty());
}

// Three rounds of 300 streams, each with one frame and three result objects. After all streams are
// removed, the client's live object count and the server's stream and frame areas must be back
// where they started.
TEST_F(StreamTest, StreamsWithFramesCreatedAndRemovedInRoundsLeaveNothingOnEitherSide) {
    constexpr int kStreams = 300;
    fPort = NewPort();
    // The baseline is taken after the port exists, so only objects made by the rounds are counted.
    const std::size_t live = API::LeakChecker::Instance().LiveCount();
    for (int round = 1; round <= 3; ++round) {
        std::vector<API::AbstractRefreshableResult*> results;
        for (int i = 0; i < kStreams; ++i) {
            API::Stream* stream = fPort->TxStreamAdd();
            API::Frame* frame = stream->FrameAdd();
            // This adds the stream result, the frame result and the stream status, which makes 900
            // result objects per round.
            results.insert(results.end(), {stream->ResultGet(), frame->ResultGet(), stream->StatusGet()});
        }
        // The results are refreshed before removal, so they are live on the client when their
        // streams go.
        Root().ResultsRefresh(results);
        Sim().clearJournal();

        for (API::Stream* stream : fPort->TxStreamGet()) fPort->TxStreamRemove(*stream);
        fPort->MDLGet();  // answered after every destroy sent before it

        EXPECT_EQ(API::LeakChecker::Instance().LiveCount(), live) << "round " << round;
        // Since the journal was cleared after the refresh, this counts only the Destroy requests
        // of this round: one per stream.
        EXPECT_EQ(Sim().requests("Stream.Destroy").size(), static_cast<std::size_t>(kStreams)) << "round " << round;
        EXPECT_TRUE(SimAreas().streams.streams().empty()) << "round " << round;
        EXPECT_TRUE(SimAreas().frames.frames().empty()) << "round " << round;
    }
}

// One injected error on the next Stream.Create arrives as API::PrivateExceptions::InvalidConfig.
// Nothing is left on the port's list or among its metadata children, and no Destroy follows.
TEST_F(StreamTest, FailedCreateLeavesNoStreamAndSendsNoDestroy) {
    fPort = NewPort();
    Sim().inject("Stream.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(fPort->TxStreamAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(fPort->TxStreamGet().empty());
    EXPECT_TRUE(fPort->GetMetaDataChildren().empty());
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.Create", {IdText(*fPort)})});
}

// ---- schedule groups --------------------------------------------------------------------------------

TEST_F(StreamTest, GroupRunsItsStreamsOnTheirPortsServerAndDropsAReleasedOne) {
    // Members are streams on the fixture's port. Adding a again does not grow the group, so the
    // length stays 2.
    API::Stream* a = NewStream();
    API::Stream* b = NewStream();
    API::ScheduleGroup* group = Root().ScheduleGroupCreate();
    group->MembersAdd(*a);
    group->MembersAdd(*b);
    group->MembersAdd(*a);
    EXPECT_EQ(group->MembersLengthGet(), 2);

    // The group is prepared before it is started.
    group->Prepare();
    group->Start();
    // A single ScheduleGroup.Start request starts both member streams on the server.
    EXPECT_EQ(Sim().requests("ScheduleGroup.Start").size(), 1u);
    EXPECT_EQ(SimAreas().schedules.RunStateOf(a->getRemoteId()), loadspring::sim::ScheduleArea::RunState::Started);
    EXPECT_EQ(SimAreas().schedules.RunStateOf(b->getRemoteId()), loadspring::sim::ScheduleArea::RunState::Started);
    group->Stop();

    // A released stream drops out of the group; the other one still runs.
    fPort->TxStreamRemove(*a);
    // Releasing a through its port removes it from the group's members.
    EXPECT_EQ(group->MembersGet(), std::vector<API::AbstractObject*>{b});
    // The test waits for the Destroy before clearing the journal, so a late Destroy cannot show up
    // in the Prepare check.
    ASSERT_TRUE(Sim().waitFor("Stream.Destroy", 1, 5s));
    Sim().clearJournal();
    group->Prepare();
    // Prepare now names only b.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("ScheduleGroup.Prepare", {Id(*b)})});

    group->MembersRemove(*b);
    EXPECT_EQ(group->MembersLengthGet(), 0);
    // Removing b from the group also clears b's own group link.
    EXPECT_EQ(b->ScheduleGroupGet(), nullptr);
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// The stream added by the fault cases' setup. front() needs the port's list to be non-empty.
API::Stream& FirstStream(API::LoadspringPort& p) { return *p.TxStreamGet().front(); }

// Each case pairs a name, the server command it sends, and the call that sends it. The setup
// lambda adds the stream that FirstStream then picks.
INSTANTIATE_TEST_SUITE_P(Stream, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](API::LoadspringPort& p) { p.TxStreamAdd(); },
                             {
                                 {"Start", "Stream.Start", [](API::LoadspringPort& p) { FirstStream(p).Start(); }},
                                 {"Stop", "Stream.Stop", [](API::LoadspringPort& p) { FirstStream(p).Stop(); }},
                                 {"NumberOfFramesSet", "Stream.SetNumberOfFrames",
                                  [](API::LoadspringPort& p) { FirstStream(p).NumberOfFramesSet(5); }},
                                 {"InterFrameGapSet", "Stream.SetInterFrameGap",
                                  [](API::LoadspringPort& p) { FirstStream(p).InterFrameGapSet(5); }},
                                 {"InitialTimeToWaitSet", "Stream.SetInitialTimeToWait",
                                  [](API::LoadspringPort& p) { FirstStream(p).InitialTimeToWaitSet(5); }},
                                 {"ResultClear", "Stream.ClearCounters",
                                  [](API::LoadspringPort& p) { FirstStream(p).ResultClear(); }},
                             })),
                         AreaFaultName);

// Create is checked separately with no setup, because its action makes the stream itself.
INSTANTIATE_TEST_SUITE_P(StreamCreate, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(nullptr,
                                                            {{"TxStreamAdd", "Stream.Create",
                                                              [](API::LoadspringPort& p) { p.TxStreamAdd(); }}})),
                         AreaFaultName);

}  // namespace
