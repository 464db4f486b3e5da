// Frames of a port stream: creation with the flags the server offers, the
// content as hexadecimal text (kept only once the server accepted it), the
// four automatic-field flags, clearing counters, the stream's frame list and
// release order, and a construction that fails after the server made the frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/stream/Frame.h"
#include "rpc/Pack.h"
#include "sim/stream/FrameArea.h"

namespace {

using namespace streamtest;
using loadspring::sim::FrameArea;
using Fault = SimServer::Fault;
using Tree = SimServer::Tree;

// The four reads FrameAdd sends after Frame.Create, in this order; tests expect them in the
// journal or hide them from the server.
const char* const kFlagReads[] = {"Frame.GetL3AutoChecksumEnabled", "Frame.GetL3AutoLengthEnabled",
                                  "Frame.GetL4AutoChecksumEnabled", "Frame.GetL4AutoLengthEnabled"};

class FrameTest : public FrameFixture {
protected:
    // The server lookup result is dereferenced without a check, so callers use this only for
    // frames the server still holds.
    FrameArea::Frame OnServer(const API::Frame& frame) { return *SimAreas().frames.find(frame.getRemoteId()); }
    static std::string BytesText(const std::vector<unsigned char>& bytes) {
        return Morvanta::RPC::Pack(bytes).toString();
    }
};

// The raw reply answers GetL3AutoLengthEnabled once with a list of 100 and 1; after it only
// L3AutoLength reads true, and the three flags answered normally read false.
TEST_F(FrameTest, NewFrameReadsTheFlagsTheServerOffersAndHoldsSixtyZeroBytes) {
    API::Stream* stream = NewStream();
    Sim().inject("Frame.GetL3AutoLengthEnabled",
                 Fault::rawReply(Tree(std::vector<Tree>{Morvanta::RPC::Pack(100), Morvanta::RPC::Pack(1)})), 1);
    API::Frame* frame = stream->FrameAdd();

    // The journal must hold exactly Frame.Create with the stream's id, then the four reads with
    // the new frame's id.
    std::vector<std::string> expected{Request("Frame.Create", {Id(*stream)})};
    for (const char* read : kFlagReads) expected.push_back(Request(read, {Id(*frame)}));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(stream->FrameGet(), std::vector<API::Frame*>{frame});
    EXPECT_EQ(frame->StreamGet(), stream);
    EXPECT_EQ(frame->ParentGet(), stream);
    // Sixty zero bytes show as 120 hexadecimal digits, two per byte.
    EXPECT_EQ(frame->BytesGet(), std::string(120, '0'));
    EXPECT_FALSE(frame->L3AutoChecksumGet());
    EXPECT_TRUE(frame->L3AutoLengthGet());
    EXPECT_TRUE(frame->IsL3AutoLengthEnabled());
    EXPECT_FALSE(frame->L4AutoChecksumGet());
    EXPECT_FALSE(frame->L4AutoLengthGet());

    // The zero bytes stay on the client; reading sends nothing.
    Sim().clearJournal();
    // The description is built after the journal was cleared, so the empty-journal check below
    // shows that it comes from values held on the client.
    const std::string description = frame->DescriptionGet();
    EXPECT_NE(description.find("Contents: " + std::string(120, '0')), std::string::npos) << description;
    EXPECT_NE(description.find("EnableL3AutoLength: 1"), std::string::npos) << description;
    EXPECT_NE(description.find("EnableL4AutoLength: 0"), std::string::npos) << description;
    EXPECT_TRUE(Sim().journal().empty());
    // The server frame still holds no bytes: the sixty zeros are never sent.
    EXPECT_TRUE(OnServer(*frame).bytes.empty());
}

TEST_F(FrameTest, ServerWithoutTheReadCommandsIsNotAskedAndTheFlagsStartOff) {
    // Once the four read commands are hidden, FrameAdd sends only Frame.Create, and every flag
    // starts false.
    for (const char* read : kFlagReads) Sim().hideCommand(read);
    API::Stream* stream = NewStream();
    API::Frame* frame = stream->FrameAdd();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.Create", {Id(*stream)})});
    EXPECT_FALSE(frame->L3AutoLengthGet());
}

TEST_F(FrameTest, FailingFlagReadDestroysTheNewServerFrameBeforeRaising) {
    API::Stream* stream = NewStream();
    // The third flag read fails, so the fourth is never sent; the journal ends with create, three
    // reads, destroy.
    Sim().inject("Frame.GetL4AutoChecksumEnabled", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"),
                 1);
    // FrameAdd raises the server's InvalidConfig and puts nothing in the stream's list.
    EXPECT_THROW(stream->FrameAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(stream->FrameGet().empty());
    // The destroy can arrive after FrameAdd has thrown, so the test waits up to five seconds for
    // one Frame.Destroy.
    ASSERT_TRUE(Sim().waitFor("Frame.Destroy", 1, 5s));
    // The destroy names the frame the server created, and comes last.
    const SimServer::Request destroy = Sim().requests("Frame.Destroy").front();
    // Its arguments must match the id that Frame.Create handed out, and it must be the last
    // request.
    EXPECT_EQ(Calls(Sim()).back(), "Frame.Destroy " + destroy.args.toString());
    EXPECT_EQ(Calls(Sim()).size(), 5u);  // create, three flag reads, destroy
    EXPECT_TRUE(SimAreas().frames.frames().empty());
}

// ---- content ------------------------------------------------------------------------------------------

struct BytesCase {
    // Also becomes the suffix of the instantiated test's name.
    const char* name;
    const char* text;
    std::vector<unsigned char> bytes;
    // For example, bytes 1 and 2 appear as STRING["\x01\x02"].
    const char* wire;  // the argument as the journal shows it
};

class FrameBytesTest : public FrameTest, public ::testing::WithParamInterface<BytesCase> {};

// BytesGet returns the canonical hex of the bytes the server kept, not the text as typed, so "0x01
// 0x02" reads back as ToHexString of {1, 2}.
TEST_P(FrameBytesTest, TextGivesTheBytesSentAndKept) {
    const BytesCase& c = GetParam();
    API::Frame* frame = NewFrame();
    frame->BytesSet(c.text);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.SetBytes", {Id(*frame), c.wire})});
    EXPECT_EQ(OnServer(*frame).bytes, c.bytes);
    EXPECT_EQ(frame->BytesGet(), API::ToHexString(c.bytes));
}

// Blanks and lower-case "0x" prefixes are dropped, even when a blank splits the prefix, e.g. "0
// x10" gives the single byte 0x10; hex digits may be either case, and the empty text sends an
// empty string.
INSTANTIATE_TEST_SUITE_P(Texts, FrameBytesTest,
                         ::testing::Values(BytesCase{"Prefixed", "0x01 0x02", {1, 2}, R"(STRING["\x01\x02"])"},
                                           BytesCase{"Spaced", "01 02", {1, 2}, R"(STRING["\x01\x02"])"},
                                           BytesCase{"Plain", "0102", {1, 2}, R"(STRING["\x01\x02"])"},
                                           BytesCase{"UpperCase", "0A0b", {0x0a, 0x0b}, R"(STRING["\x0a\x0b"])"},
                                           BytesCase{"PrefixAcrossABlank", "0 x10", {0x10}, R"(STRING["\x10"])"},
                                           BytesCase{"Empty", "", {}, R"(STRING[""])"}),
                         [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

TEST_F(FrameTest, BadTextsAndRefusedContentKeepThePreviousBytes) {
    API::Frame* frame = NewFrame();
    frame->BytesSet("aabb");
    Sim().clearJournal();

    try {
        // An upper-case X in the prefix counts as a non-hexadecimal character.
        frame->BytesSet("0X01");
        FAIL() << "accepted";
    } catch (const API::PrivateExceptions::OutOfRange& e) {
        EXPECT_EQ(e.getInfo(), "Byte string contains non-hexadecimal characters: 0X01");
    }
    try {
        // Three digits cannot make whole bytes, so the length error is raised and quotes the text.
        frame->BytesSet("123");
        FAIL() << "accepted";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_EQ(e.getInfo(), "Byte string length is not an even number: 123");
    }
    // Both refusals happen on the client, so nothing reaches the server.
    EXPECT_TRUE(Sim().journal().empty());

    // The port's MDL (1514) is the most the server takes.
    frame->BytesSet(std::string(2 * 1514, 'f'));
    // 1514 bytes, written as 3028 digits, are accepted in full.
    EXPECT_EQ(OnServer(*frame).bytes.size(), 1514u);
    frame->BytesSet("aabb");
    // One byte more, 3030 digits, raises FrameSizeExceedsMDL.
    EXPECT_THROW(frame->BytesSet(std::string(2 * 1515, 'f')), API::PrivateExceptions::FrameSizeExceedsMDL);
    // After the refusal, client and server both still hold the aabb set just before.
    EXPECT_EQ(frame->BytesGet(), "aabb");
    EXPECT_EQ(OnServer(*frame).bytes, (std::vector<unsigned char>{0xaa, 0xbb}));
}

// ---- flags ---------------------------------------------------------------------------------------------

struct FlagCase {
    // Also forms the wire command, e.g. "L3AutoLength" gives "Frame.SetL3AutoLengthEnabled".
    const char* name;  // "Frame.Set<name>Enabled"
    void (API::Frame::*enable)(bool);
    void (API::Frame::*set)(bool);
    bool (API::Frame::*get)() const;
    bool (API::Frame::*is)() const;
    // The matching bool field of the server's frame, read through OnServer.
    bool FrameArea::Frame::*onServer;
};

// One row per flag, binding the two setters and two getters of the API frame to the server field
// they should change.
const FlagCase kFlags[] = {
    {"L3AutoChecksum", &API::Frame::L3AutoChecksumEnable, &API::Frame::SetL3AutoChecksum,
     &API::Frame::L3AutoChecksumGet, &API::Frame::IsL3AutoChecksumEnabled, &FrameArea::Frame::l3AutoChecksum},
    {"L3AutoLength", &API::Frame::L3AutoLengthEnable, &API::Frame::SetL3AutoLength, &API::Frame::L3AutoLengthGet,
     &API::Frame::IsL3AutoLengthEnabled, &FrameArea::Frame::l3AutoLength},
    {"L4AutoChecksum", &API::Frame::L4AutoChecksumEnable, &API::Frame::SetL4AutoChecksum,
     &API::Frame::L4AutoChecksumGet, &API::Frame::IsL4AutoChecksumEnabled, &FrameArea::Frame::l4AutoChecksum},
    {"L4AutoLength", &API::Frame::L4AutoLengthEnable, &API::Frame::SetL4AutoLength, &API::Frame::L4AutoLengthGet,
     &API::Frame::IsL4AutoLengthEnabled, &FrameArea::Frame::l4AutoLength},
};

class FrameFlagTest : public FrameTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FrameFlagTest, BothSettersSendTheFlagAndARefusalKeepsTheOldValue) {
    const FlagCase& c = GetParam();
    API::Frame* frame = NewFrame();
    const std::string command = std::string("Frame.Set") + c.name + "Enabled";

    (frame->*c.enable)(true);
    // After enable(true), both the client getter and the server field read true.
    EXPECT_TRUE((frame->*c.get)());
    EXPECT_TRUE(OnServer(*frame).*c.onServer);
    (frame->*c.set)(false);
    // The other getter sees the value from the other setter, so each pair of setters and getters
    // shares one flag.
    EXPECT_FALSE((frame->*c.is)());
    // A bool goes on the wire as INT32[1] or INT32[0].
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(command, {Id(*frame), "INT32[1]"}),
                                                      Request(command, {Id(*frame), "INT32[0]"})}));

    // Only the next set command fails; the flag stays false, the value it held before the refused
    // call.
    Sim().inject(command, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW((frame->*c.enable)(true), API::PrivateExceptions::InvalidConfig);
    EXPECT_FALSE((frame->*c.get)());
}

INSTANTIATE_TEST_SUITE_P(Flags, FrameFlagTest, ::testing::ValuesIn(kFlags),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ResultClearIsOneCommand) {
    API::Frame* frame = NewFrame();
    // One Frame.ClearCounters is sent, and the server counts exactly one clear.
    frame->ResultClear();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.ClearCounters", {Id(*frame)})});
    EXPECT_EQ(OnServer(*frame).counterClears, 1);
}

// ---- the stream's list -------------------------------------------------------------------------------------

TEST_F(FrameTest, DestroyingTheMiddleFrameKeepsTheOthersInOrderAndIgnoresAForeignOne) {
    API::Frame* a = NewFrame();
    API::Frame* b = NewFrame();
    API::Frame* c = NewFrame();
    // A second stream on the same port, which owns foreign.
    API::Stream* other = fPort->TxStreamAdd();
    API::Frame* foreign = other->FrameAdd();
    // The proxy watches b; its get() turns null once FrameDestroy has released the frame.
    proxy::Proxy<API::Frame> watchB(b);
    const std::string idB = Id(*b);
    Sim().clearJournal();

    fStream->FrameDestroy(*b);
    EXPECT_EQ(watchB.get(), nullptr);
    // A frame of another stream passed to fStream changes neither list and sends nothing.
    fStream->FrameDestroy(*foreign);

    EXPECT_EQ(fStream->FrameGet(), (std::vector<API::Frame*>{a, c}));
    EXPECT_EQ(other->FrameGet(), std::vector<API::Frame*>{foreign});
    // Waited for because the Frame.Destroy for b can be sent after FrameDestroy returns; the
    // journal then holds only that request.
    ASSERT_TRUE(Sim().waitFor("Frame.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.Destroy", {idB})});
}

TEST_F(FrameTest, ReleasingTheStreamDestroysItsFramesFirstToLastThenTheStream) {
    API::Frame* a = NewFrame();
    API::Frame* b = NewFrame();
    // Called before the journal is cleared, so any request it sends is left out of what is
    // compared.
    fStream->StatusGet();
    const std::vector<std::string> expected{Request("Frame.Destroy", {Id(*a)}), Request("Frame.Destroy", {Id(*b)}),
                                            Request("Stream.Destroy", {Id(*fStream)})};
    Sim().clearJournal();

    // Removing the stream from the port sends a destroy for each frame in the order it was added,
    // then one for the stream.
    fPort->TxStreamRemove(*fStream);

    // Stream.Destroy comes last, so waiting for it covers the whole sequence.
    ASSERT_TRUE(Sim().waitFor("Stream.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_TRUE(SimAreas().frames.frames().empty());
}

// ---- faults ------------------------------------------------------------------------------------------------

using namespace areatest;

// The first frame of the port's first transmit stream; callers rely on setup having made both.
API::Frame& FirstFrame(API::LoadspringPort& p) { return *p.TxStreamGet().front()->FrameGet().front(); }

// Setup adds one stream holding one frame; each row names an action on that frame and the command
// it sends, for the shared fault cases.
INSTANTIATE_TEST_SUITE_P(
    Frame, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](API::LoadspringPort& p) { p.TxStreamAdd()->FrameAdd(); },
        {
            {"BytesSet", "Frame.SetBytes", [](API::LoadspringPort& p) { FirstFrame(p).BytesSet("0102"); }},
            {"L3AutoChecksumEnable", "Frame.SetL3AutoChecksumEnabled",
             [](API::LoadspringPort& p) { FirstFrame(p).L3AutoChecksumEnable(true); }},
            {"L3AutoLengthEnable", "Frame.SetL3AutoLengthEnabled",
             [](API::LoadspringPort& p) { FirstFrame(p).L3AutoLengthEnable(true); }},
            {"L4AutoChecksumEnable", "Frame.SetL4AutoChecksumEnabled",
             [](API::LoadspringPort& p) { FirstFrame(p).L4AutoChecksumEnable(true); }},
            {"L4AutoLengthEnable", "Frame.SetL4AutoLengthEnabled",
             [](API::LoadspringPort& p) { FirstFrame(p).L4AutoLengthEnable(true); }},
            {"ResultClear", "Frame.ClearCounters", [](API::LoadspringPort& p) { FirstFrame(p).ResultClear(); }},
        })),
    AreaFaultName);

// A separate set of cases, since its setup makes only the stream and the action itself sends
// Frame.Create.
INSTANTIATE_TEST_SUITE_P(
    FrameCreate, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases([](API::LoadspringPort& p) { p.TxStreamAdd(); },
                                       {{"FrameAdd", "Frame.Create",
                                         [](API::LoadspringPort& p) { p.TxStreamGet().front()->FrameAdd(); }}})),
    AreaFaultName);

}  // namespace
