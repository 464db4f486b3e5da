// Transmit tags of frames: creation (one "Frame.EnableTag" off), the enabled
// state kept once accepted, position, format and metrics asked of the server
// (format and metrics objects kept until dropped), a format reply of an
// unknown tag type refused, the frame's release order, the sim's tag
// placement and refusals, and the fault table.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameFieldModifierIncremental.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"
#include "api/stream/FrameTagTx.h"
#include "rpc/Pack.h"
#include "sim/stream/FrameArea.h"
#include "types/FrameCommands.h"

namespace {

using namespace streamtest;
using API::FrameTagTx;
using loadspring::sim::FrameArea;
using Fault = SimServer::Fault;
using packet::TagType;

// Packed tag-type arguments: the time-stamp type travels as 0 and the sequence-number type as 1,
// matching the index OnServer uses.
const char* const kTime = "INT32[0]";
const char* const kSequence = "INT32[1]";

// Transmit tags on frames from the frame fixture, with the sim's per-type tag state read directly.
class FrameTagTest : public FrameFixture {
protected:
    // Indexes the sim's per-frame tag array by the tag type's integer value.
    FrameArea::Tag OnServer(const API::Frame& frame, TagType type) {
        return SimAreas().frames.find(frame.getRemoteId())->tags[static_cast<int>(type)];
    }
    // A refusal the client reports as InvalidConfig, as the throws below expect.
    static Fault Refusal() { return Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"); }
};

TEST_F(FrameTagTest, NewTagSendsOneDisableAndAnswersItsStateLocally) {
    API::Frame* frame = NewFrame();
    // The first get makes the tag and sends one EnableTag with 0, leaving it off.
    FrameTagTx* time = frame->FrameTagTimeGet();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.EnableTag", {Id(*frame), kTime, "INT32[0]"})});
    // Later gets and IsEnabled are answered from the object; the journal stays at one request.
    EXPECT_EQ(frame->FrameTagTimeGet(), time);
    EXPECT_FALSE(time->IsEnabled());
    EXPECT_EQ(time->TypeGet(), API::FrameTagType::TimeStamp);
    EXPECT_EQ(time->ParentGet(), frame);
    EXPECT_EQ(Sim().journal().size(), 1u);

    FrameTagTx* sequence = frame->FrameTagSequenceGet();
    EXPECT_NE(sequence, time);
    EXPECT_EQ(sequence->TypeGet(), API::FrameTagType::SequenceNumber);
    EXPECT_EQ(Calls(Sim()).back(), Request("Frame.EnableTag", {Id(*frame), kSequence, "INT32[0]"}));

    // Enabling sends the same command with 1; the sim now shows the time tag on and the sequence
    // tag still off.
    time->Enable(true);
    EXPECT_EQ(Calls(Sim()).back(), Request("Frame.EnableTag", {Id(*frame), kTime, "INT32[1]"}));
    EXPECT_TRUE(time->IsEnabled());
    EXPECT_TRUE(OnServer(*frame, TagType::TimeStamp).enabled);
    EXPECT_FALSE(OnServer(*frame, TagType::SequenceNumber).enabled);

    // A refused change keeps the last accepted state.
    Sim().inject("Frame.EnableTag", Refusal(), 1);
    EXPECT_THROW(sequence->Enable(true), API::PrivateExceptions::InvalidConfig);
    EXPECT_FALSE(sequence->IsEnabled());
    Sim().inject("Frame.EnableTag", Refusal(), 1);
    EXPECT_THROW(time->Enable(false), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(time->IsEnabled());
}

TEST_F(FrameTagTest, RefusedFirstEnableLeavesNoTagAndTheNextRequestTriesAgain) {
    API::Frame* frame = NewFrame();
    Sim().inject("Frame.EnableTag", Refusal(), 1);
    // When the creating EnableTag is refused, the get throws and keeps no tag, so the next get
    // sends the command again: two in all.
    EXPECT_THROW(frame->FrameTagTimeGet(), API::PrivateExceptions::InvalidConfig);
    FrameTagTx* time = frame->FrameTagTimeGet();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(Sim().requests("Frame.EnableTag").size(), 2u);
    EXPECT_EQ(frame->FrameTagTimeGet(), time);
}

TEST_F(FrameTagTest, FormatAndMetricsAreReadOnceAndAgainAfterTheirDestroy) {
    API::Frame* frame = NewFrame();
    FrameTagTx* sequence = frame->FrameTagSequenceGet();
    Sim().clearJournal();

    // FormatStringGet on a tag without a format reads it, once.
    EXPECT_EQ(sequence->FormatStringGet(), "SequenceNumber-0_CRC");
    // FormatGet returns the format FormatStringGet already read; no second request goes out.
    API::FrameTagFormat* format = sequence->FormatGet();
    EXPECT_EQ(format->ParentGet(), sequence);
    EXPECT_EQ(format->SequenceNumberFormatGet(), API::SequenceNumberFormat::SequenceNumber_0_CRC);
    API::FrameTagMetrics* metrics = sequence->MetricsGet();
    // Metrics are kept too: two gets, one request.
    EXPECT_EQ(sequence->MetricsGet(), metrics);
    EXPECT_EQ(metrics->LengthGet(), 8u);
    EXPECT_EQ(metrics->AlignmentGet(), 1u);
    EXPECT_EQ(metrics->FrameTagGet(), sequence);
    // Exactly one format request and one metrics request for all the reads above.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Frame.GetTagFormat", {Id(*frame), kSequence}),
                                                      Request("Frame.GetTagMetrics", {Id(*frame), kSequence})}));

    proxy::Proxy<API::FrameTagMetrics> watchMetrics(metrics);
    // Destroying the kept objects releases them; the next gets each send one request again.
    sequence->MetricsDestroy();
    EXPECT_EQ(watchMetrics.get(), nullptr);
    sequence->FormatDestroy();
    Sim().clearJournal();
    EXPECT_EQ(sequence->FormatGet()->FormatStringGet(), "SequenceNumber-0_CRC");
    sequence->MetricsGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Frame.GetTagFormat", {Id(*frame), kSequence}),
                                                      Request("Frame.GetTagMetrics", {Id(*frame), kSequence})}));

    // The time tag's own format.
    EXPECT_EQ(frame->FrameTagTimeGet()->FormatStringGet(), "TimeStamp-10Nanoseconds");
}

TEST_F(FrameTagTest, FormatReplyOfAnUnknownTagTypeIsRefusedAndNothingIsKept) {
    API::Frame* frame = NewFrame();
    FrameTagTx* time = frame->FrameTagTimeGet();
    for (int type : {2, -1}) {
        SCOPED_TRACE(type);
        // Each reply carries a tag type that is neither time stamp (0) nor sequence number (1);
        // the client refuses it with the enum's name and the value.
        Sim().inject("Frame.GetTagFormat", Fault::resultCode(100, Morvanta::RPC::Pack(std::make_tuple(type, 0))), 1);
        try {
            time->FormatGet();
            ADD_FAILURE() << "accepted";
        } catch (const API::InvalidEnumException<TagType>& e) {
            EXPECT_EQ(e.GetAdditionalInfo(), "packet::TagType: " + std::to_string(type));
        }
    }
    // Nothing was kept: the next call asks again and takes a good reply.
    Sim().clearJournal();
    EXPECT_EQ(time->FormatGet()->TypeGet(), API::FrameTagType::TimeStamp);
    EXPECT_EQ(Sim().requests("Frame.GetTagFormat").size(), 1u);
}

TEST_F(FrameTagTest, PositionIsAskedOnEveryCallAndSentAsSigned) {
    API::Frame* frame = NewFrame();
    FrameTagTx* time = frame->FrameTagTimeGet();
    Sim().clearJournal();

    // Position is never kept: each get sends a request, giving the pattern get, set, get,
    // automatic, get below.
    EXPECT_EQ(time->PositionGet(), 8u);
    time->PositionSet(20);
    EXPECT_EQ(time->PositionGet(), 20u);
    time->PositionAutomaticSet();
    EXPECT_EQ(time->PositionGet(), 8u);
    const std::string get = Request("Frame.GetTagPosition", {Id(*frame), kTime});
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{get, Request("Frame.SetTagPosition", {Id(*frame), kTime, "INT32[20]"}), get,
                                        Request("Frame.SetAutomaticTagPosition", {Id(*frame), kTime}), get}));

    // The top of the unsigned range travels as -1, which the server refuses.
    Sim().clearJournal();
    try {
        // 4294967295 is the top of the unsigned range; as a signed 32-bit value it is -1, which
        // the sim refuses and names in the error.
        time->PositionSet(4294967295u);
        ADD_FAILURE() << "accepted";
    } catch (const API::PrivateExceptions::InvalidConfig& e) {
        EXPECT_EQ(e.getInfo(), "-1");
    }
    EXPECT_EQ(Calls(Sim()),
              std::vector<std::string>{Request("Frame.SetTagPosition", {Id(*frame), kTime, "INT32[-1]"})});
    // The sim still holds no explicit position, as PositionAutomaticSet left it.
    EXPECT_FALSE(OnServer(*frame, TagType::TimeStamp).position.has_value());
}

TEST_F(FrameTagTest, DescriptionAsksThePositionEachTime) {
    API::Frame* frame = NewFrame();
    FrameTagTx* time = frame->FrameTagTimeGet();
    // Keeps the format first, so the descriptions ask only for the position.
    time->FormatGet();
    Sim().clearJournal();
    const std::string description = time->DescriptionGet();
    // Enabled comes from the object's own state; only the position needs a request, once per
    // description.
    EXPECT_EQ(description,
              "FrameTagTx: {\n  Enabled: 0\n  Position: 8\n  Type: TimeStamp\n"
              "  FrameTagFormat: {\n    Format: TimeStamp-10Nanoseconds\n    Type: TimeStamp\n  }\n}\n");
    time->DescriptionGet();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, Request("Frame.GetTagPosition", {Id(*frame), kTime})));
}

TEST_F(FrameTagTest, TypeWithoutAWireValueIsRefusedBeforeAnythingIsSent) {
    API::Frame* frame = NewFrame();
    // Built directly with type 2, which has no wire value; both Initialize and PositionGet refuse
    // it before a request is sent.
    FrameTagTx tag(*frame, *frame, static_cast<API::FrameTagType>(2));
    EXPECT_THROW(tag.Initialize(), API::InvalidEnumException<API::FrameTagType>);
    EXPECT_THROW(tag.PositionGet(), API::InvalidEnumException<API::FrameTagType>);
    EXPECT_TRUE(Sim().journal().empty());
    // Finalized by hand, since this tag lives on the stack rather than in a ChildObject.
    tag.Finalize();
}

TEST_F(FrameTagTest, FrameReleasesItsChildrenAfterItsDestroyTheTagsLast) {
    API::Frame* frame = NewFrame();
    // A field modifier, a size modifier and both tags, with the time tag keeping its format and
    // the sequence tag its metrics, so every one shows up in the release log.
    frame->ModifierFieldIncrementalAdd();
    frame->ModifierSizeRandomSet();
    frame->FrameTagTimeGet()->FormatGet();
    frame->FrameTagSequenceGet()->MetricsGet();
    const std::string id = Id(*frame);
    Sim().clearJournal();

    // Captures TRACE lines, where each released handle logs a Finalizing line.
    LogCapture log(Morvanta::Logging::TRACE);
    fStream->FrameDestroy(*frame);
    // The field modifier's destroy is the last command expected, so waiting for it means the
    // release has been carried out.
    ASSERT_TRUE(Sim().waitFor("FrameModifier.DestroyFieldModifier", 1, 5s));
    // The tags send nothing: the frame's destroy, then its field modifier's.
    ASSERT_EQ(Calls(Sim()).size(), 2u);
    EXPECT_EQ(Calls(Sim()).front(), Request("Frame.Destroy", {id}));
    std::vector<std::string> released;
    for (const std::string& line : log.lines("TRACE")) {
        if (line.find("Finalizing ") != std::string::npos) released.push_back(line);
    }
    const std::string handle = "TRACE Finalizing API::ChildObject<API::";
    // The frame's handle first, then the field and size modifiers, then the sequence tag (made
    // second) and the time tag, each followed by the object it kept.
    EXPECT_EQ(released, (std::vector<std::string>{
                            handle + "Frame>*", handle + "FrameFieldModifier>*", handle + "FrameSizeModifier>*",
                            handle + "FrameTagTx>*", handle + "FrameTagMetrics>*",  // the sequence tag
                            handle + "FrameTagTx>*", handle + "FrameTagFormat>*",   // the time tag
                        }));
}

// ---- the sim's placement ------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    // Whether each tag is enabled before the positions are read.
    bool timeEnabled;
    bool sequenceEnabled;
    int timePosition;  // 0: automatic
    // Same rule as timePosition: 0 leaves the sequence tag automatic.
    int sequencePosition;
    unsigned int time;  // where each tag stands
    // The position the sim should report for the sequence tag.
    unsigned int sequence;
};

class FrameTagPlacementTest : public FrameTagTest, public ::testing::WithParamInterface<PlacementCase> {};

// By these cases a position counts back from the frame's end to the tag's start. Time placed at 12
// covers 12 down to 4, so an automatic sequence tag at 8 would overlap and goes in front at 12 + 8
// = 20. Time placed at 30 leaves room for sequence at 8 behind it.
TEST_P(FrameTagPlacementTest, AutomaticTagsGoToTheEndAndAroundAPlacedOne) {
    const PlacementCase& c = GetParam();
    API::Frame* frame = NewFrame();
    FrameTagTx* time = frame->FrameTagTimeGet();
    FrameTagTx* sequence = frame->FrameTagSequenceGet();
    time->Enable(c.timeEnabled);
    sequence->Enable(c.sequenceEnabled);
    // Only a nonzero position is sent; 0 leaves the tag automatic.
    if (c.timePosition != 0) time->PositionSet(c.timePosition);
    if (c.sequencePosition != 0) sequence->PositionSet(c.sequencePosition);
    EXPECT_EQ(time->PositionGet(), c.time);
    EXPECT_EQ(sequence->PositionGet(), c.sequence);
}

// The frame is 60 bytes, each tag 8. A disabled tag reports where it would stand if enabled.
INSTANTIATE_TEST_SUITE_P(Rules, FrameTagPlacementTest,
                         ::testing::Values(PlacementCase{"TimeAlone", true, false, 0, 0, 8, 16},
                                           PlacementCase{"SequenceAlone", false, true, 0, 0, 8, 8},
                                           PlacementCase{"NeitherEnabled", false, false, 0, 0, 8, 8},
                                           PlacementCase{"BothAutomaticSequenceInFront", true, true, 0, 0, 8, 16},
                                           PlacementCase{"BehindAPlacedTimeTag", true, true, 30, 0, 30, 8},
                                           PlacementCase{"JustRoomBehindAPlacedSequenceTag", true, true, 0, 16, 8, 16},
                                           PlacementCase{"NoRoomBehindSoInFront", true, true, 12, 0, 12, 20},
                                           PlacementCase{"PlacedAtTheEndSoInFront", true, true, 0, 8, 16, 8},
                                           PlacementCase{"PlacedAtTheFrameStart", true, true, 60, 0, 60, 8},
                                           PlacementCase{"DisabledPlacedTagIsNoObstacle", true, false, 0, 8, 8, 8},
                                           PlacementCase{"BothPlaced", true, true, 20, 40, 20, 40}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             // Each case's name becomes its test name.
                             return std::string(info.param.name);
                         });

TEST_F(FrameTagTest, SimRefusesPositionsOutsideTagLengthToFrameLength) {
    API::Frame* frame = NewFrame();
    FrameTagTx* time = frame->FrameTagTimeGet();
    // 40 is a valid position on every frame length below, so it serves as the value a refused set
    // must leave.
    time->PositionSet(40);
    // Bytes beyond 60 lengthen the frame; fewer leave it at 60.
    struct Case {
        const char* bytes;
        unsigned int position;
        bool accepted;
    };
    const std::string hundred(200, 'a');
    // Valid positions run from the tag's length, 8, to the frame's length. That length is 60 for
    // the empty and the two-byte payload, and 100 for the 200 characters, read as two per byte, as
    // the trace's size()/2 shows.
    const Case cases[] = {{"", 7, false},
                          {"", 8, true},
                          {"", 60, true},
                          {"", 61, false},
                          {"0102", 61, false},
                          {hundred.c_str(), 100, true},
                          {hundred.c_str(), 101, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " on " + std::to_string(std::string(c.bytes).size() / 2));
        // Sets the frame's bytes, and so its length, for this case.
        frame->BytesSet(c.bytes);
        // Back to 40 first so each refused case starts from the same known position.
        time->PositionSet(40);
        if (c.accepted) {
            time->PositionSet(c.position);
            EXPECT_EQ(time->PositionGet(), c.position);
            continue;
        }
        try {
            time->PositionSet(c.position);
            ADD_FAILURE() << "accepted";
        } catch (const API::PrivateExceptions::InvalidConfig& e) {
            // The error names the refused position.
            EXPECT_EQ(e.getInfo(), std::to_string(c.position));
        }
        EXPECT_EQ(time->PositionGet(), 40u);
    }
}

TEST_F(FrameTagTest, SimRefusesATagTypeOtherThanTimeOrSequence) {
    namespace Command = Morvanta::Communication::Frame;
    API::Frame* frame = NewFrame();
    const Morvanta::RPC::Client& client = frame->getClient();
    try {
        // Sends the command straight through the client, past the tag object's own type check, so
        // the sim's refusal is what is tested; the error names the type, 2.
        client.send<Command::EnableTag>(frame->getRemoteId(), static_cast<TagType>(2), true);
        ADD_FAILURE() << "accepted";
    } catch (const API::PrivateExceptions::InvalidConfig& e) {
        EXPECT_EQ(e.getInfo(), "2");
    }
    // A negative type is refused the same way for a position read.
    EXPECT_THROW(client.send<Command::GetTagPosition>(frame->getRemoteId(), static_cast<TagType>(-1)),
                 API::PrivateExceptions::InvalidConfig);
}

// ---- faults ------------------------------------------------------------------------------------------------

using namespace areatest;

API::Frame& FirstFrame(API::LoadspringPort& p) { return *p.TxStreamGet().front()->FrameGet().front(); }
FrameTagTx& TimeTag(API::LoadspringPort& p) { return *FirstFrame(p).FrameTagTimeGet(); }

// The setup adds one stream with one frame; each case names an action on its time tag and the
// command that action sends, so that command can be faulted.
INSTANTIATE_TEST_SUITE_P(
    FrameTag, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](API::LoadspringPort& p) { p.TxStreamAdd()->FrameAdd(); },
        {
            // The tag is made by the first request for it, which sends "Frame.EnableTag".
            {"Create", "Frame.EnableTag", [](API::LoadspringPort& p) { TimeTag(p); }},
            {"PositionGet", "Frame.GetTagPosition", [](API::LoadspringPort& p) { TimeTag(p).PositionGet(); }},
            {"PositionSet", "Frame.SetTagPosition", [](API::LoadspringPort& p) { TimeTag(p).PositionSet(8); }},
            {"PositionAutomaticSet", "Frame.SetAutomaticTagPosition",
             [](API::LoadspringPort& p) { TimeTag(p).PositionAutomaticSet(); }},
            {"FormatGet", "Frame.GetTagFormat", [](API::LoadspringPort& p) { TimeTag(p).FormatGet(); }},
            {"MetricsGet", "Frame.GetTagMetrics", [](API::LoadspringPort& p) { TimeTag(p).MetricsGet(); }},
        })),
    AreaFaultName);

}  // namespace
