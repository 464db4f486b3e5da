// The UDP streams of an endpoint device and their payload frames: creation,
// local copies and read-through getters, the client's port check, results
// and their replacement on Refresh, the one-frame limit, payload texts, the
// time tag and the release order.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EndpointTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/endpoint/FrameMobile.h"
#include "api/endpoint/StreamMobile.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/FrameTagTx.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"
#include "rpc/Pack.h"
#include "types/ServerErrors.h"

namespace {

using namespace endpointtest;
using Fault = SimServer::Fault;
using loadspring::sim::StreamArea;

// Gives the text form of a stream's or frame's remote id exactly as the sim's journal prints it.
// Expected requests can then be built with Request() and compared as strings.
template <class T>
std::string Id(const T& object) {
    return Morvanta::RPC::Pack(object.getRemoteId()).toString();
}

// Adds helpers that create a stream or frame and then clear the journal, so each test's call
// checks see only its own requests. Streams() gives direct access to what the sim holds for each
// stream.
class EndpointStreamTest : public EndpointFixture {
protected:
    // A stream on the first device; its creation is forgotten.
    API::StreamMobile* NewStream() {
        API::StreamMobile* stream = Device()->TxStreamAdd();
        Sim().clearJournal();
        return stream;
    }
    // Call this once per stream: a second FrameAdd on the same stream throws OnlyOneFrameAllowed,
    // as the frames tests show.
    API::FrameMobile* NewFrame(API::StreamMobile& stream) {
        API::FrameMobile* frame = stream.FrameAdd();
        Sim().clearJournal();
        return frame;
    }
    // The sim's record of streams. Tests read it with find to check what reached the server, and
    // rewrite it with change to set what a getter will be answered.
    StreamArea& Streams() { return fServer.areas.streams; }
};

// ---- creation and local copies ----------------------------------------------------------------

TEST_F(EndpointStreamTest, ACreatedStreamSendsOnlyItsCreateAndAnswersItsDefaultsLocally) {
    API::Roamlet* device = Device();
    API::StreamMobile* stream = device->TxStreamAdd();
    // The create carries only the device id; none of the defaults are sent as setters.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.Create", {IdText(*device)})});
    EXPECT_EQ(device->TxStreamGet(), std::vector<API::StreamMobile*>{stream});
    // These four defaults (100 frames, gap 10000000, wait 0, type of service 0) come from the
    // client's local copy. The size check below confirms the journal still holds just the create.
    EXPECT_EQ(stream->NumberOfFramesGet(), 100);
    EXPECT_EQ(stream->InterFrameGapGet(), 10000000);
    EXPECT_EQ(stream->InitialTimeToWaitGet(), 0);
    EXPECT_EQ(stream->TypeOfServiceGet(), 0);
    EXPECT_EQ(Calls(Sim()).size(), 1u);
    // The server kept its own defaults: nothing was set.
    const StreamArea::Stream held = *Streams().find(stream->getRemoteId());
    // 49152 is the sim's own default local port; the client never sent one.
    EXPECT_EQ(held.localPort, 49152);
    EXPECT_EQ(held.typeOfService, 0);
}

TEST_F(EndpointStreamTest, AFailingCreateAddsNothingAndDestroysNothing) {
    API::Roamlet* device = Device();
    // The DomainError/ConfigError/InvalidConfig chain reaches the caller as
    // PrivateExceptions::InvalidConfig.
    Sim().inject("Stream.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(device->TxStreamAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(device->TxStreamGet().empty());
    // A failed create leaves no half-made stream: no Stream.Destroy is sent and the sim holds no
    // stream.
    EXPECT_EQ(Count("Stream.Destroy"), 0u);
    EXPECT_TRUE(Streams().streams().empty());
}

TEST_F(EndpointStreamTest, SettersSendTheirShapeAndKeepTheValueOnceAccepted) {
    API::StreamMobile* stream = NewStream();
    const std::string id = Id(*stream);
    // Each case names the setter, the single request it must send and a check that the getter
    // returns the set value.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string request;
        std::function<bool()> kept;
    };
    // Frame count, gap and wait travel as INT64 (5000000000 exceeds 32 bits); type of service and
    // ports travel as INT32; the address travels as a quoted STRING.
    const Case cases[] = {
        {"frames", [&] { stream->NumberOfFramesSet(5000000000LL); },
         Request("Stream.SetNumberOfFrames", {id, "INT64[5000000000]"}),
         [&] { return stream->NumberOfFramesGet() == 5000000000LL; }},
        {"gap", [&] { stream->InterFrameGapSet(2000000); }, Request("Stream.SetInterFrameGap", {id, "INT64[2000000]"}),
         [&] { return stream->InterFrameGapGet() == 2000000; }},
        {"wait", [&] { stream->InitialTimeToWaitSet(3000000000LL); },
         Request("Stream.SetInitialTimeToWait", {id, "INT64[3000000000]"}),
         [&] { return stream->InitialTimeToWaitGet() == 3000000000LL; }},
        {"type of service", [&] { stream->TypeOfServiceSet(184); },
         Request("Stream.SetTypeOfService", {id, "INT32[184]"}), [&] { return stream->TypeOfServiceGet() == 184; }},
        {"source port", [&] { stream->SourcePortSet(8000); }, Request("Stream.SetLocalPort", {id, "INT32[8000]"}),
         [&] { return stream->SourcePortGet() == 8000; }},
        {"destination port", [&] { stream->DestinationPortSet(9000); },
         Request("Stream.SetRemotePort", {id, "INT32[9000]"}), [&] { return stream->DestinationPortGet() == 9000; }},
        {"destination address", [&] { stream->DestinationAddressSet("2001:db8::7"); },
         Request("Stream.SetRemoteAddress", {id, R"(STRING["2001:db8::7"])"}),
         [&] { return stream->DestinationAddressGet() == "2001:db8::7"; }},
    };
    // The journal is cleared per case, so the expected one-element list is exactly the setter's
    // request. If kept() had queried the server, the list would be longer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().clearJournal();
        c.set();
        EXPECT_TRUE(c.kept());
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{c.request});  // the getter asked nothing
    }
    // After all cases, the sim holds the last address and remote port sent.
    const StreamArea::Stream held = *Streams().find(stream->getRemoteId());
    EXPECT_EQ(held.remoteAddress, "2001:db8::7");
    EXPECT_EQ(held.remotePort, 9000);
}

TEST_F(EndpointStreamTest, ARefusedSetterLeavesTheLocalCopy) {
    API::StreamMobile* stream = NewStream();
    // -5 frames is sent and refused by the server; the local copy keeps the default 100.
    EXPECT_THROW(stream->NumberOfFramesSet(-5), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(stream->NumberOfFramesGet(), 100);
    EXPECT_THROW(stream->DestinationAddressSet("not an address"), API::PrivateExceptions::InvalidConfig);
    // The refused address did go out as a request.
    EXPECT_EQ(Calls(Sim()).back(), Request("Stream.SetRemoteAddress", {Id(*stream), R"(STRING["not an address"])"}));
    Sim().clearJournal();
    // After that refusal the client holds no address, so the getter asks the server and returns
    // the sim's 127.0.0.1.
    EXPECT_EQ(stream->DestinationAddressGet(), "127.0.0.1");  // still asks the server
    EXPECT_EQ(Count("Stream.GetRemoteAddress"), 1u);
}

TEST_F(EndpointStreamTest, PortsBelowOneAreRefusedBeforeSendingLargerOnesGoAsTheyAre) {
    API::StreamMobile* stream = NewStream();
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* message;
    };
    // Ports below 1 are rejected inside the client, with a Morvanta::Communication::InvalidConfig
    // whose message is the port as text.
    const Case refused[] = {
        {"source 0", [&] { stream->SourcePortSet(0); }, "0"},
        {"destination -5", [&] { stream->DestinationPortSet(-5); }, "-5"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // try/catch rather than EXPECT_THROW so the message can be compared; ADD_FAILURE marks a
        // setter that did not throw.
        try {
            c.set();
            ADD_FAILURE() << "no error";
        } catch (const Morvanta::Communication::InvalidConfig& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
    // Neither refused port reached the sim.
    EXPECT_TRUE(Sim().journal().empty());
    // The sim refuses 70000 on its own; the client sent it unchanged.
    EXPECT_THROW(stream->DestinationPortSet(70000), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.SetRemotePort", {Id(*stream), "INT32[70000]"})});
}

TEST_F(EndpointStreamTest, PortAndAddressGettersAskUntilTheyHoldAValue) {
    API::StreamMobile* stream = NewStream();
    // For each getter: its command, the getter rendered as text, and two edits to the sim record,
    // one leaving it empty (0 or "") and one giving it a value.
    struct Case {
        const char* command;
        std::function<std::string()> get;
        std::function<void(StreamArea::Stream&)> answerNothing;
        std::function<void(StreamArea::Stream&)> answerSomething;
        std::string nothing;
        std::string something;
    };
    const Case cases[] = {
        {"Stream.GetLocalPort", [&] { return std::to_string(stream->SourcePortGet()); },
         [](StreamArea::Stream& s) { s.localPort = 0; }, [](StreamArea::Stream& s) { s.localPort = 1234; }, "0",
         "1234"},
        {"Stream.GetRemotePort", [&] { return std::to_string(stream->DestinationPortGet()); },
         [](StreamArea::Stream& s) { s.remotePort = 0; }, [](StreamArea::Stream& s) { s.remotePort = 4321; }, "0",
         "4321"},
        {"Stream.GetRemoteAddress", [&] { return stream->DestinationAddressGet(); },
         [](StreamArea::Stream& s) { s.remoteAddress.clear(); },
         [](StreamArea::Stream& s) { s.remoteAddress = "10.0.0.9"; }, "", "10.0.0.9"},
    };
    // Trace for the local port: the sim holds 0, so the getter asks and returns "0" without
    // keeping it. The sim then holds 1234, so the getter asks again and keeps 1234. The third call
    // is answered locally, hence exactly 2 requests.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Sim().clearJournal();
        // change returns false when the stream is unknown to the sim; ASSERT stops the case there
        // instead of testing a stale record.
        ASSERT_TRUE(Streams().change(stream->getRemoteId(), c.answerNothing));
        EXPECT_EQ(c.get(), c.nothing);
        ASSERT_TRUE(Streams().change(stream->getRemoteId(), c.answerSomething));
        EXPECT_EQ(c.get(), c.something);  // an empty answer is asked again
        EXPECT_EQ(c.get(), c.something);  // kept from then on
        EXPECT_EQ(Count(c.command), 2u);
        // The first request carries only the stream id.
        EXPECT_EQ(Calls(Sim()).front(), Request(c.command, {Id(*stream)}));
    }
}

TEST_F(EndpointStreamTest, ANegativeAnswerIsKeptAsItCame) {
    API::StreamMobile* stream = NewStream();
    // Only 0 counts as "no value": a port of -1 is kept after one request and the second call asks
    // nothing.
    ASSERT_TRUE(Streams().change(stream->getRemoteId(), [](StreamArea::Stream& s) { s.remotePort = -1; }));
    EXPECT_EQ(stream->DestinationPortGet(), -1);
    EXPECT_EQ(stream->DestinationPortGet(), -1);
    EXPECT_EQ(Count("Stream.GetRemotePort"), 1u);
}

TEST_F(EndpointStreamTest, DescribingANewStreamAsksForItsPortsAndAddress) {
    API::StreamMobile* stream = NewStream();
    // A fresh stream holds no ports or address, so the description asks for each once. 49152 is
    // the local port the sim answered.
    const std::string text = stream->DescriptionGet();
    EXPECT_NE(text.find("NumberOfFrames"), std::string::npos);
    EXPECT_NE(text.find("49152"), std::string::npos);
    EXPECT_EQ(Count("Stream.GetLocalPort"), 1u);
    EXPECT_EQ(Count("Stream.GetRemotePort"), 1u);
    EXPECT_EQ(Count("Stream.GetRemoteAddress"), 1u);
}

// ---- results ---------------------------------------------------------------------------------

TEST_F(EndpointStreamTest, RefreshReplacesTheSnapshotWithoutAskingForHistory) {
    API::StreamMobile* stream = NewStream();
    // The snapshot is built on first use with one Stream.GetCounters; the second ResultGet returns
    // the same object without asking.
    API::StreamResultSnapshot* first = stream->ResultGet();
    EXPECT_EQ(stream->ResultGet(), first);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.GetCounters", {Id(*stream)})});
    Sim().clearJournal();
    // Refresh builds a new snapshot object, and the journal shows only counter requests, never a
    // history request.
    stream->Refresh();
    API::StreamResultSnapshot* second = stream->ResultGet();
    EXPECT_NE(second, first);
    // Once built, once as the stream's child.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, Request("Stream.GetCounters", {Id(*stream)})));
    // A fresh stream has sent nothing, so the new snapshot counts 0 packets.
    EXPECT_EQ(second->PacketCountGet(), 0);
}

TEST_F(EndpointStreamTest, AFailingRefreshKeepsTheSnapshot) {
    API::StreamMobile* stream = NewStream();
    API::StreamResultSnapshot* kept = stream->ResultGet();
    Sim().inject("Stream.GetCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    // The failed Refresh throws before replacing anything, so ResultGet still returns the earlier
    // snapshot.
    EXPECT_THROW(stream->Refresh(), API::TechnicalError);
    EXPECT_EQ(stream->ResultGet(), kept);
}

TEST_F(EndpointStreamTest, ResultClearSendsFirstAndCreatesNothing) {
    API::StreamMobile* stream = NewStream();
    API::FrameMobile* frame = NewFrame(*stream);
    stream->ResultClear();
    frame->ResultClear();
    // Clears go out in call order even when no result object exists yet; clearing creates none.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Stream.ClearCounters", {Id(*stream)}),
                                                      Request("Frame.ClearCounters", {Id(*frame)})}));
    // Builds both result objects so the later clears have local results to empty.
    stream->ResultHistoryGet();
    frame->ResultGet();
    Sim().inject("Stream.ClearCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(stream->ResultClear(), API::TechnicalError);
    Sim().clearJournal();
    stream->ResultClear();
    frame->ResultClear();
    // Clearing existing results resets them locally; it does not fetch history or a new snapshot.
    EXPECT_EQ(Count("Stream.GetHistoryCounters") + Count("Frame.GetCumulativeSnapshot"), 0u);
}

// A clear the server refused leaves the local results as they were; one it
// accepted empties them, afterwards.
template <class T>
void CheckARefusedClearKeepsTheResults(SimServer& sim, T& object, const std::string& clear) {
    auto* snapshot = object.ResultGet();
    auto* history = object.ResultHistoryGet();
    // Advancing the sim clock gives the refreshes below a nonzero timestamp and nonempty history.
    sim.clock().advance(2500000000LL);
    snapshot->Refresh();
    history->Refresh();
    const long long refreshed = snapshot->RefreshTimestampGet();
    const std::size_t cumulative = history->CumulativeLengthGet();
    const std::size_t intervals = history->IntervalLengthGet();
    // These guards make the later checks meaningful: if the values were already zero, a clear that
    // reset nothing would still pass.
    ASSERT_GT(refreshed, 0);
    ASSERT_GT(cumulative, 0u);
    ASSERT_GT(intervals, 0u);

    // The refused clear throws and leaves timestamp and both history lengths untouched.
    sim.inject(clear, SimServer::Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
    EXPECT_THROW(object.ResultClear(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), refreshed);
    EXPECT_EQ(history->CumulativeLengthGet(), cumulative);
    EXPECT_EQ(history->IntervalLengthGet(), intervals);

    // An accepted clear zeroes the same objects in place; ResultGet and ResultHistoryGet still
    // return the earlier pointers.
    object.ResultClear();
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(object.ResultGet(), snapshot);
    EXPECT_EQ(object.ResultHistoryGet(), history);
}

TEST_F(EndpointStreamTest, ARefusedStreamClearKeepsTheLocalResults) {
    CheckARefusedClearKeepsTheResults(Sim(), *NewStream(), "Stream.ClearCounters");
}

TEST_F(EndpointStreamTest, ARefusedFrameClearKeepsTheLocalResults) {
    API::StreamMobile* stream = NewStream();
    // Frames go through the same check with their own clear command.
    CheckARefusedClearKeepsTheResults(Sim(), *NewFrame(*stream), "Frame.ClearCounters");
}

// ---- frames ----------------------------------------------------------------------------------

TEST_F(EndpointStreamTest, AFrameIsCreatedOnItsStreamAndASecondOneIsRefused) {
    API::StreamMobile* stream = NewStream();
    API::FrameMobile* frame = stream->FrameAdd();
    // The create carries only the stream id.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.Create", {Id(*stream)})});
    EXPECT_EQ(frame->StreamGet(), stream);
    // A new frame's payload reads back as 120 '0' characters.
    EXPECT_EQ(frame->PayloadGet(), std::string(120, '0'));
    try {
        stream->FrameAdd();
        ADD_FAILURE() << "a second frame was created";
    } catch (const API::PrivateExceptions::OnlyOneFrameAllowed& e) {
        // The error text states the one-frame rule; FrameGet still lists only the first frame.
        EXPECT_NE(std::string(e.what()).find("Only one frame per stream is supported on a mobile device"),
                  std::string::npos);
    }
    EXPECT_EQ(stream->FrameGet(), std::vector<API::FrameMobile*>{frame});
}

TEST_F(EndpointStreamTest, PayloadTextsGiveTheirBytesOrTheConversionsError) {
    API::StreamMobile* stream = NewStream();
    API::FrameMobile* frame = NewFrame(*stream);
    struct Case {
        const char* text;
        std::string sent;  // empty: nothing is sent
        const char* payload;
    };
    // "0x" prefixes, spaces and tabs are dropped, so all three spellings send the bytes 01 02 03
    // and read back as "010203". An empty text sends an empty string.
    const Case cases[] = {
        {"0x01 0x02 0x03", R"(STRING["\x01\x02\x03"])", "010203"},
        {"010203", R"(STRING["\x01\x02\x03"])", "010203"},
        {"01 02\t03", R"(STRING["\x01\x02\x03"])", "010203"},
        {"", R"(STRING[""])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sim().clearJournal();
        frame->PayloadSet(c.text);
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.SetPayload", {Id(*frame), c.sent})});
        EXPECT_EQ(frame->PayloadGet(), c.payload);
    }
    // A known payload, so the failures below can be shown to leave it unchanged.
    frame->PayloadSet("aabb");
    Sim().clearJournal();
    EXPECT_THROW(frame->PayloadSet("0X01"), std::out_of_range);  // only the lower-case prefix goes
    // An odd number of digits ("abc") throws invalid_argument; a non-hex pair ("zz") throws
    // out_of_range.
    EXPECT_THROW(frame->PayloadSet("abc"), std::invalid_argument);
    EXPECT_THROW(frame->PayloadSet("zz"), std::out_of_range);
    // None of the bad texts were sent, and the payload stays "aabb".
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(frame->PayloadGet(), "aabb");
}

TEST_F(EndpointStreamTest, ARefusedPayloadIsNotKept) {
    API::StreamMobile* stream = NewStream();
    API::FrameMobile* frame = NewFrame(*stream);
    // 3030 'a' digits make 1515 bytes. The request is sent once, the server refuses it with
    // DomainError, and the default payload is kept.
    EXPECT_THROW(frame->PayloadSet(std::string(1515 * 2, 'a')), API::DomainError);
    EXPECT_EQ(Count("Frame.SetPayload"), 1u);
    EXPECT_EQ(frame->PayloadGet(), std::string(120, '0'));
}

TEST_F(EndpointStreamTest, TheTimeTagAndTheResultsAreBuiltOnce) {
    API::StreamMobile* stream = NewStream();
    API::FrameMobile* frame = NewFrame(*stream);
    API::FrameTagTx* tag = frame->FrameTagTimeGet();
    API::FrameResultSnapshot* snapshot = frame->ResultGet();
    EXPECT_EQ(frame->FrameTagTimeGet(), tag);
    EXPECT_EQ(frame->ResultGet(), snapshot);
    // The first FrameTagTimeGet sends Frame.EnableTag with a last argument of 0. Both getters
    // return their first objects and ask nothing more.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Frame.EnableTag", {Id(*frame), "INT32[0]", "INT32[0]"}),
                                                      Request("Frame.GetCumulativeSnapshot", {Id(*frame)})}));
    Sim().clearJournal();
    tag->Enable(true);
    // Enable(true) sends the same command with the last argument 1.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.EnableTag", {Id(*frame), "INT32[0]", "INT32[1]"})});
    // The sim's first tag of the frame is now enabled.
    EXPECT_TRUE(fServer.areas.frames.find(frame->getRemoteId())->tags[0].enabled);
}

// ---- release ---------------------------------------------------------------------------------

TEST_F(EndpointStreamTest, FrameDestroyIgnoresAFrameOfAnotherStream) {
    API::Roamlet* device = Device();
    API::StreamMobile* one = device->TxStreamAdd();
    API::StreamMobile* other = device->TxStreamAdd();
    API::FrameMobile* frame = other->FrameAdd();
    Sim().clearJournal();
    // The frame belongs to other, so one sends nothing and other keeps its frame.
    one->FrameDestroy(*frame);
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(other->FrameGet().size(), 1u);
    other->FrameDestroy(*frame);
    // The test waits up to 5 seconds for Frame.Destroy instead of reading the journal right after
    // the call.
    ASSERT_TRUE(Sim().waitFor("Frame.Destroy", 1, 5s));
    EXPECT_TRUE(other->FrameGet().empty());
}

TEST_F(EndpointStreamTest, ReleasesSendTheFramesDestroyBeforeTheirStreams) {
    struct Case {
        const char* what;
        std::function<void(API::Roamlet&, API::StreamMobile&)> release;
        // The expected command list is the whole journal of the release, not only its end.
        std::vector<std::string> last;  // the commands that end the release
    };
    const Case cases[] = {
        {"TxStreamRemove",
         [](API::Roamlet& d, API::StreamMobile& s) { d.TxStreamRemove(s); },
         {"Frame.Destroy", "Stream.Destroy"}},
        {"the device's release",
         [this](API::Roamlet& d, API::StreamMobile&) { Meeting()->DeviceDestroy(d); },
         {"Frame.Destroy", "Stream.Destroy", "MobileDevice.Destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        API::Roamlet* device = Device();
        API::StreamMobile* stream = device->TxStreamAdd();
        // Frame results, time tag, stream snapshot and history are built so the release has child
        // objects to drop. The exact Commands() match shows they add no requests of their own.
        API::FrameMobile* frame = stream->FrameAdd();
        frame->ResultGet();
        frame->FrameTagTimeGet();
        stream->ResultGet();
        stream->ResultHistoryGet();
        // The ids are read before the release, since the requests are compared after the objects
        // are gone.
        const std::string streamId = Id(*stream);
        const std::string frameId = Id(*frame);
        Sim().clearJournal();
        c.release(*device, *stream);
        // Waiting for the last command means the whole list has arrived before it is compared.
        ASSERT_TRUE(Sim().waitFor(c.last.back(), 1, 5s));
        EXPECT_EQ(Commands(), c.last);
        // The frame's destroy comes first and the stream's second, each carrying its own id.
        EXPECT_EQ(Calls(Sim()).at(0), Request("Frame.Destroy", {frameId}));
        EXPECT_EQ(Calls(Sim()).at(1), Request("Stream.Destroy", {streamId}));
    }
    // After both releases the sim holds no streams.
    EXPECT_TRUE(Streams().streams().empty());
}

}  // namespace
