// The ports' raw packet captures, end to end against the simulated server:
// the capture's own requests, its result snapshot's paged and batched
// downloads, the captured frames, pcap saves, and what the simulated server
// records of the traffic a port receives.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/capture/CaptureRawPacket.h"
#include "api/capture/CaptureResultSnapshot.h"
#include "api/capture/CapturedFrame.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "rpc/Pack.h"
#include "sim/capture/CaptureArea.h"
#include "types/CaptureCommands.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
using loadspring::sim::CaptureArea;
namespace Wire = Morvanta::Communication::Capture;
using StatusId = Wire::StatusInfoId;

// Nanoseconds per millisecond. The simulated clock counts nanoseconds, as the pcap check shows by
// splitting Now() at 1000000000 into seconds and a fraction.
constexpr long long kMs = 1000000LL;

class CaptureFixture : public StreamFixture {
protected:
    // The simulator's capture area, which the tests use to fill a recording directly and to read
    // back filters and the ids of live captures.
    CaptureArea& Captures() { return SimAreas().captures; }
    long long Now() { return Sim().clock().now(); }

    // A new capture on the fixture's port (made on the first call); the requests so far are forgotten.
    API::CaptureRawPacket* NewCapture() {
        // The port is created once and reused, so every capture a test makes sits on the same
        // port. CapturesGoFirstWhenThePortIsReleased resets it after destroying it.
        if (fPort == nullptr) fPort = NewPort();
        API::CaptureRawPacket* capture = fPort->RxCaptureBasicAdd();
        // Clearing the journal after the Add and its filter request means each Calls() comparison
        // holds only the requests the test itself caused.
        Sim().clearJournal();
        return capture;
    }
    // A capture whose server recording holds `frames` frames, and its snapshot.
    API::CaptureResultSnapshot* SnapshotWith(API::CaptureRawPacket* capture, std::size_t frames) {
        // Fills the server recording first, so the ResultGet that follows downloads that many
        // frames. Its requests are then dropped from the journal.
        Captures().fill(capture->getRemoteId(), frames);
        API::CaptureResultSnapshot* snapshot = capture->ResultGet();
        Sim().clearJournal();
        return snapshot;
    }
    static std::string Id(const API::CaptureRawPacket& capture) {
        // The packed RPC text of the id, the form the journal shows it in, so expected requests
        // can be built as strings.
        return Morvanta::RPC::Pack(capture.getRemoteId()).toString();
    }
    // Matches the journal's rendering of a 64-bit argument; for example, Int64(1000) is
    // "INT64[1000]".
    static std::string Int64(long long value) { return "INT64[" + std::to_string(value) + "]"; }
    static std::string Page(const API::CaptureRawPacket& capture, long long offset, long long count) {
        // A frame page request: capture id, index of the first frame wanted and the number of
        // frames asked for.
        return Request("Capture.GetFrames", {Id(capture), Int64(offset), Int64(count)});
    }
    static std::string Status(const API::CaptureRawPacket& capture) {
        return Request("Capture.GetStatus", {Id(capture)});
    }
    // A "Capture.GetStatus" reply holding these counters.
    static Fault StatusReply(std::vector<std::pair<StatusId, long long>> counters) {
        Wire::StatusInfoMap map;
        for (const auto& [id, value] : counters) map[id] = value;
        // Replies with result code 100 carrying the packed map. Any counter left out of `counters`
        // is absent from the reply.
        return Fault::resultCode(100, Morvanta::Communication::Pack(map));
    }
};

class CaptureTest : public CaptureFixture {};

// ---- the capture's own requests -----------------------------------------------------------------------

TEST_F(CaptureTest, ANewCaptureSetsTheEmptyFilterAndAFailingFirstFilterDestroysIt) {
    API::LoadspringPort* port = NewPort();
    // Add is followed at once by SetFilter with an empty string, which is why a fresh capture
    // reports the filter "".
    API::CaptureRawPacket* capture = port->RxCaptureBasicAdd();
    const std::string id = Id(*capture);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Capture.Add", {IdText(*port)}),
                                                      Request("Capture.SetFilter", {id, "STRING[\"\"]"})}));
    EXPECT_EQ(capture->FilterGet(), "");
    EXPECT_EQ(port->RxCaptureBasicGet(), (std::vector<API::CaptureRawPacket*>{capture}));
    EXPECT_EQ(capture->ParentGet(), port);
    EXPECT_NE(capture->DescriptionGet().find("Filter"), std::string::npos);

    Sim().clearJournal();
    // Makes the SetFilter that follows the next Add fail with InvalidConfig, which the Add call
    // then throws.
    Sim().inject("Capture.SetFilter", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(port->RxCaptureBasicAdd(), API::PrivateExceptions::InvalidConfig);
    // The destroy of the failed capture is sent without waiting, so the test polls until Add, the
    // failed SetFilter and Destroy are all journaled.
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 3; }));
    const std::vector<std::string> calls = Calls(Sim());
    EXPECT_EQ(calls[0], Request("Capture.Add", {IdText(*port)}));
    EXPECT_EQ(calls[2].rfind("Capture.Destroy [", 0), 0u) << calls[2];
    // Only the first capture remains in the port's list and on the server, so the failed one left
    // both sides.
    EXPECT_EQ(port->RxCaptureBasicGet(), (std::vector<API::CaptureRawPacket*>{capture}));
    EXPECT_EQ(Captures().captures(), (std::vector<Morvanta::RPC::RemoteId>{capture->getRemoteId()}));
}

TEST_F(CaptureTest, FilterSetKeepsWhatTheServerAccepted) {
    API::CaptureRawPacket* capture = NewCapture();
    const std::string id = Id(*capture);
    capture->FilterSet("ip dst 1.1.1.2");
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Capture.SetFilter", {id, "STRING[\"ip dst 1.1.1.2\"]"})}));
    EXPECT_EQ(capture->FilterGet(), "ip dst 1.1.1.2");
    EXPECT_EQ(Captures().filter(capture->getRemoteId()), "ip dst 1.1.1.2");

    // Refused by libpcap on the server: BadFilter with its text; the filter stays on both sides.
    try {
        // libpcap rejects this text on the server, and the BadFilter message must quote it. The
        // previously accepted filter stays in force.
        capture->FilterSet("ether dst nonsense(");
        ADD_FAILURE() << "no BadFilter";
    } catch (const API::PrivateExceptions::BadFilter& e) {
        EXPECT_NE(std::string(e.what()).find("nonsense("), std::string::npos) << e.what();
    }
    EXPECT_EQ(capture->FilterGet(), "ip dst 1.1.1.2");
    EXPECT_EQ(Captures().filter(capture->getRemoteId()), "ip dst 1.1.1.2");
}

TEST_F(CaptureTest, TheRemoteFileNameCarriesTheIdOfEitherKindAndAsksNothing) {
    API::CaptureRawPacket* numbered = NewCapture();
    // From here on the simulator hands out text ids beginning with "o". The file name embeds the
    // id's text form for both kinds and is built without any request.
    Sim().setTextIds(true);
    API::CaptureRawPacket* named = NewCapture();
    EXPECT_EQ(numbered->FileNameRemoteGet(), "Capture_" + numbered->getRemoteId().toString() + ".out");
    EXPECT_EQ(named->FileNameRemoteGet(), "Capture_" + named->getRemoteId().toString() + ".out");
    EXPECT_EQ(named->getRemoteId().toString().rfind("o", 0), 0u);
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(CaptureTest, StartEmptiesAnExistingSnapshotAndStopLeavesIt) {
    API::CaptureRawPacket* capture = NewCapture();
    const std::string id = Id(*capture);
    capture->Start();
    capture->Stop();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Capture.Start", {id}), Request("Capture.Stop", {id})}));

    API::CaptureResultSnapshot* snapshot = SnapshotWith(capture, 3);
    // The proxy lets the test observe whether the frame object is destroyed, since get() then
    // returns null.
    proxy::Proxy<API::CapturedFrame> frame(snapshot->FramesGetByIndex(0));
    // Stop leaves the snapshot alone: its three frames and its packet count remain.
    capture->Stop();
    EXPECT_EQ(snapshot->FramesGet().size(), 3u);
    EXPECT_EQ(snapshot->PacketCountGet(), 3);
    Sim().clearJournal();

    capture->Start();
    // Start on a capture that already has a snapshot sends Clear after Start. It destroys the held
    // frames and makes the counters unavailable, but the same snapshot object stays the capture's
    // result.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Capture.Start", {id}), Request("Capture.Clear", {id})}));
    EXPECT_EQ(frame.get(), nullptr);
    EXPECT_TRUE(snapshot->FramesGet().empty());
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(capture->ResultGet(), snapshot);
}

// ---- the result snapshot --------------------------------------------------------------------------------

TEST_F(CaptureTest, FramesComeInPagesOfAThousandFromTheNumberHeld) {
    API::CaptureRawPacket* capture = NewCapture();
    Captures().fill(capture->getRemoteId(), 2500);
    API::CaptureResultSnapshot* snapshot = capture->ResultGet();
    // A download reads the status once to learn the count, then pages of at most 1000 from offset
    // 0 (2500 gives 1000, 1000, 500), then reads the status again for the counters.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Status(*capture), Page(*capture, 0, 1000), Page(*capture, 1000, 1000),
                                        Page(*capture, 2000, 500), Status(*capture)}));
    ASSERT_EQ(snapshot->FramesGet().size(), 2500u);
    // Each filled frame is 60 bytes, so substr(112) is its last four bytes in hex, which hold the
    // frame's index; 2499 is 0x9c3.
    EXPECT_EQ(snapshot->FramesGetByIndex(2499)->BytesGet().substr(112), "000009c3");  // frame 2499
    EXPECT_EQ(snapshot->RefreshTimestampGet(), Now());

    // The fill adds 100 frames to the 2500 held. ResultGet then returns the existing snapshot
    // without any request, and only Refresh downloads, starting at offset 2500.
    Captures().fill(capture->getRemoteId(), 100);
    Sim().clearJournal();
    EXPECT_EQ(capture->ResultGet(), snapshot);
    EXPECT_TRUE(Calls(Sim()).empty());
    snapshot->Refresh();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Status(*capture), Page(*capture, 2500, 100), Status(*capture)}));
    EXPECT_EQ(snapshot->FramesGet().size(), 2600u);
    EXPECT_EQ(snapshot->PacketCountGet(), 2600);
    // Every filled frame counts 60 bytes, so 2600 frames give 156000.
    EXPECT_EQ(snapshot->ByteCountGet(), 2600 * 60);
}

TEST_F(CaptureTest, TheCountersComeFromTheSecondStatusRead) {
    API::CaptureRawPacket* capture = NewCapture();
    // Only the first status read returns the injected count of 2, so only two frames are paged.
    // The second read is real and reports all four frames, with 4 × 60 = 240 bytes.
    Sim().inject("Capture.GetStatus", StatusReply({{StatusId::PacketCount, 2}, {StatusId::ByteCount, 999}}), 1);
    Captures().fill(capture->getRemoteId(), 4);
    API::CaptureResultSnapshot* snapshot = capture->ResultGet();
    // The first read asked for two frames; the second one reports all four.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Status(*capture), Page(*capture, 0, 2), Status(*capture)}));
    EXPECT_EQ(snapshot->FramesGet().size(), 2u);
    EXPECT_EQ(snapshot->PacketCountGet(), 4);
    EXPECT_EQ(snapshot->ByteCountGet(), 240);
    EXPECT_EQ(snapshot->ErrorCountGet(), 0);
    EXPECT_EQ(snapshot->StateNameGet(), "inactive");
}

TEST_F(CaptureTest, APacketCountBelowTheFramesHeldDownloadsNothing) {
    API::CaptureRawPacket* capture = NewCapture();
    API::CaptureResultSnapshot* snapshot = SnapshotWith(capture, 5);
    // Both status reads of the refresh report 2 while 5 frames are held. No page is requested, the
    // held frames are kept, and the packet counter reads 2.
    Sim().inject("Capture.GetStatus", StatusReply({{StatusId::PacketCount, 2}}));
    snapshot->Refresh();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Status(*capture), Status(*capture)}));
    EXPECT_EQ(snapshot->FramesGet().size(), 5u);
    EXPECT_EQ(snapshot->PacketCountGet(), 2);
}

TEST_F(CaptureTest, APageWithoutFramesEndsTheDownloadWithTheFramesSoFar) {
    API::CaptureRawPacket* capture = NewCapture();
    Captures().fill(capture->getRemoteId(), 1500);
    // The second page comes back empty although the status says more are there.
    Sim().inject("Capture.GetFrames", Fault::delayed(std::chrono::milliseconds(0)), 1);
    Sim().inject("Capture.GetFrames", Fault::resultCode(100, Morvanta::RPC::Pack(Wire::CaptureResult(Now() + 7, {}))),
                 1);
    API::CaptureResultSnapshot* snapshot = capture->ResultGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Status(*capture), Page(*capture, 0, 1000),
                                                      Page(*capture, 1000, 500), Status(*capture)}));
    EXPECT_EQ(snapshot->FramesGet().size(), 1000u);
    EXPECT_EQ(snapshot->PacketCountGet(), 1500);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), Now() + 7);
}

TEST_F(CaptureTest, CountersAbsentFromTheStatusAreUnavailable) {
    API::CaptureRawPacket* capture = NewCapture();
    // A status with no counters means zero frames, so no page is asked and the refresh timestamp
    // stays 0. Every getter then throws CounterUnavailable naming its counter.
    Sim().inject("Capture.GetStatus", StatusReply({}));
    API::CaptureResultSnapshot* snapshot = capture->ResultGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Status(*capture), Status(*capture)}));
    EXPECT_TRUE(snapshot->FramesGet().empty());
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    const struct {
        const char* name;
        std::function<void()> get;
    } getters[] = {
        {"PacketCount", [&] { snapshot->PacketCountGet(); }}, {"ByteCount", [&] { snapshot->ByteCountGet(); }},
        {"ErrorCount", [&] { snapshot->ErrorCountGet(); }},   {"Duration", [&] { snapshot->CaptureDurationGet(); }},
        {"State", [&] { snapshot->StateNameGet(); }},
    };
    for (const auto& getter : getters) {
        SCOPED_TRACE(getter.name);
        try {
            getter.get();
            ADD_FAILURE() << "no CounterUnavailable";
        } catch (const API::PrivateExceptions::CounterUnavailable& e) {
            EXPECT_EQ(std::string(e.what()), std::string("The counter ") + getter.name + " is unavailable");
        }
    }
    const std::string description = snapshot->DescriptionGet();
    EXPECT_NE(description.find("PacketCount: (unavailable)"), std::string::npos) << description;
}

TEST_F(CaptureTest, TheStateCodeReadsAsText) {
    API::CaptureRawPacket* capture = NewCapture();
    API::CaptureResultSnapshot* snapshot = capture->ResultGet();
    // Codes 0 to 3 have names, and any other code, including 4 and -1, reads as "invalid".
    const std::pair<long long, const char*> states[] = {{0, "unknown"}, {1, "unavailable"}, {2, "inactive"},
                                                        {3, "active"},  {4, "invalid"},     {-1, "invalid"}};
    for (const auto& [code, text] : states) {
        // Two injections cover the two status reads that each Refresh makes.
        Sim().inject("Capture.GetStatus", StatusReply({{StatusId::State, code}}), 2);
        snapshot->Refresh();
        EXPECT_EQ(snapshot->StateNameGet(), text) << code;
    }
}

TEST_F(CaptureTest, FramesByIndexStopAtTheNumberHeld) {
    API::CaptureResultSnapshot* snapshot = SnapshotWith(NewCapture(), 3);
    EXPECT_EQ(snapshot->FramesGetByIndex(2), snapshot->FramesGet().back());
    // The index must be below the number of frames held, so 3 of 3 is OutOfRange. Each frame's
    // parent is the snapshot.
    EXPECT_THROW(snapshot->FramesGetByIndex(3), API::PrivateExceptions::OutOfRange);
    EXPECT_EQ(snapshot->FramesGetByIndex(1)->ParentGet(), snapshot);
}

TEST_F(CaptureTest, ClearReleasesTheFramesThenClearsTheServerAndTheCounters) {
    API::CaptureRawPacket* capture = NewCapture();
    API::CaptureResultSnapshot* snapshot = SnapshotWith(capture, 3);
    // The save and timestamp are taken before Clear to show that Clear keeps the last pcap file
    // name and the refresh timestamp.
    const std::string file = ::testing::TempDir() + "capture-clear.pcap";
    snapshot->PcapSave(file);
    const long long refreshed = snapshot->RefreshTimestampGet();
    proxy::Proxy<API::CapturedFrame> frame(snapshot->FramesGetByIndex(0));

    // Clear destroys the held frames, sends one Capture.Clear, and makes the counters unavailable.
    snapshot->Clear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Capture.Clear", {Id(*capture)})}));
    EXPECT_EQ(frame.get(), nullptr);
    EXPECT_TRUE(snapshot->FramesGet().empty());
    EXPECT_THROW(snapshot->FramesGetByIndex(0), API::PrivateExceptions::OutOfRange);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(snapshot->PcapLastFileNameGet(), file);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), refreshed);

    // The next download starts from the first frame again.
    Captures().fill(capture->getRemoteId(), 2);
    Sim().clearJournal();
    snapshot->Refresh();
    // With nothing held after the clear, paging restarts at offset 0.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Status(*capture), Page(*capture, 0, 2), Status(*capture)}));

    // A refused clear: the frames are gone all the same, the counters stay.
    Sim().inject("Capture.Clear", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(snapshot->Clear(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(snapshot->FramesGet().empty());
    EXPECT_EQ(snapshot->PacketCountGet(), 2);
    std::remove(file.c_str());
}

TEST_F(CaptureTest, TheBatchedRefreshAsksForOnePageOfEachSnapshotInOneRequest) {
    API::CaptureRawPacket* a = NewCapture();
    API::CaptureRawPacket* b = NewCapture();
    API::CaptureResultSnapshot* first = SnapshotWith(a, 2);
    // The first snapshot holds 2 frames and the second holds none. The fills then add 1 frame for
    // a (3 in all) and 1200 for b.
    API::CaptureResultSnapshot* second = SnapshotWith(b, 0);
    Captures().fill(a->getRemoteId(), 1);
    Captures().fill(b->getRemoteId(), 1200);
    Sim().clearJournal();

    // The batch form sends one request with every id, each snapshot's held count as its offset (2
    // and 0), and a page of 1000 each. No status is read, so b gets only 1000 of its 1200 frames
    // and both packet counts stay as before.
    Root().ResultsRefresh({first, second});
    const std::string ids =
        Morvanta::RPC::Pack(std::vector<Morvanta::RPC::RemoteId>{a->getRemoteId(), b->getRemoteId()}).toString();
    EXPECT_EQ(
        Calls(Sim()),
        (std::vector<std::string>{Request("Capture.GetFrames/Batch", {ids, "INT64[2, 0]", "INT64[1000, 1000]"})}));
    EXPECT_EQ(first->FramesGet().size(), 3u);
    EXPECT_EQ(second->FramesGet().size(), 1000u);
    EXPECT_EQ(second->RefreshTimestampGet(), Now());
    // The counters stay as the last single refresh left them.
    EXPECT_EQ(first->PacketCountGet(), 2);
    EXPECT_EQ(second->PacketCountGet(), 0);
}

TEST_F(CaptureTest, WithoutTheBatchFormEachSnapshotHasItsOwnFullRefresh) {
    Sim().hideBatchForms(true);  // before the connection reads the command list
    API::CaptureRawPacket* a = NewCapture();
    API::CaptureRawPacket* b = NewCapture();
    API::CaptureResultSnapshot* first = SnapshotWith(a, 2);
    API::CaptureResultSnapshot* second = SnapshotWith(b, 1000);
    Captures().fill(b->getRemoteId(), 200);
    Sim().clearJournal();
    // Without the batch command each snapshot refreshes fully. a has nothing new, so it gets two
    // status reads and no page, while b pages its 200 new frames from offset 1000.
    Root().ResultsRefresh({first, second});
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Status(*a), Status(*a), Status(*b), Page(*b, 1000, 200), Status(*b)}));
    EXPECT_EQ(second->FramesGet().size(), 1200u);
    EXPECT_EQ(second->PacketCountGet(), 1200);
}

TEST_F(CaptureTest, TheSnapshotIsNoDescriptionChildOfItsCapture) {
    API::CaptureRawPacket* capture = NewCapture();
    API::CaptureResultSnapshot* snapshot = SnapshotWith(capture, 1);
    // Refreshing the capture or its port sends no request. The capture's description leaves the
    // snapshot out, while the snapshot's own description lists its frames and counters.
    capture->Refresh();
    fPort->Refresh();
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(capture->DescriptionGet().find("CaptureResult"), std::string::npos);
    EXPECT_EQ(snapshot->ParentGet(), capture);
    const std::string description = snapshot->DescriptionGet();
    EXPECT_NE(description.find("CaptureResult"), std::string::npos) << description;
    EXPECT_NE(description.find("CapturedFrame"), std::string::npos) << description;
    // A zero duration prints as "0.00ns", and the single filled frame counts 60 bytes.
    EXPECT_NE(description.find("Active for: 0.00ns"), std::string::npos) << description;
    EXPECT_NE(description.find("ByteCount: 60 B"), std::string::npos) << description;
    EXPECT_NE(description.find("State: inactive"), std::string::npos) << description;
}

TEST_F(CaptureTest, RemovalClearsTheServerThenDestroysAndIsSilentOnADeadConnection) {
    API::CaptureRawPacket* capture = NewCapture();
    API::CaptureResultSnapshot* snapshot = SnapshotWith(capture, 2);
    // Removal destroys the snapshot at once, while Clear and Destroy reach the server later, so
    // the test waits for both.
    proxy::Proxy<API::CaptureResultSnapshot> watch(snapshot);
    const std::string id = Id(*capture);
    fPort->RxCaptureBasicRemove(*capture);
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_TRUE(fPort->RxCaptureBasicGet().empty());
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 2; }));
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Capture.Clear", {id}), Request("Capture.Destroy", {id})}));
    EXPECT_TRUE(Captures().captures().empty());

    // With the connection gone, removal raises nothing.
    API::CaptureRawPacket* orphan = NewCapture();
    orphan->ResultGet();
    // The closed connection makes the refresh throw. Removing the capture afterwards raises
    // nothing and still empties the port's list.
    Sim().inject("Capture.GetStatus", Fault::closeConnection(), 1);
    EXPECT_ANY_THROW(orphan->ResultGet()->Refresh());
    EXPECT_NO_THROW(fPort->RxCaptureBasicRemove(*orphan));
    EXPECT_TRUE(fPort->RxCaptureBasicGet().empty());
}

TEST_F(CaptureTest, CapturesGoFirstWhenThePortIsReleased) {
    API::CaptureRawPacket* capture = NewCapture();
    capture->ResultGet();
    fPort->RxTriggerBasicAdd();
    fPort->TxStreamAdd();
    Sim().clearJournal();
    // Destroying the port clears and destroys its capture before destroying its trigger and its
    // stream, in that order.
    Server()->PortDestroy(*fPort);
    fPort = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() >= 5; }));
    const std::vector<std::string> calls = Calls(Sim());
    EXPECT_EQ(calls[0].rfind("Capture.Clear [", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("Capture.Destroy [", 0), 0u) << calls[1];
    EXPECT_EQ(calls[2].rfind("Trigger.Destroy [", 0), 0u) << calls[2];
    EXPECT_EQ(calls[3].rfind("Stream.Destroy [", 0), 0u) << calls[3];
}

// ---- pcap saves of the snapshot ----------------------------------------------------------------------

std::string ReadFile(const std::string& name) {
    // Reads the whole file as binary into a string; a file that cannot be opened gives an empty
    // string.
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(CaptureTest, SavesWriteTheFramesHeldAndAFailedSaveKeepsTheLastName) {
    API::CaptureRawPacket* capture = NewCapture();
    API::CaptureResultSnapshot* snapshot = SnapshotWith(capture, 2);
    EXPECT_EQ(snapshot->PcapLastFileNameGet(), "");
    const std::string micro = ::testing::TempDir() + "capture-save.pcap";
    const std::string nano = ::testing::TempDir() + "capture-save-ns.pcap";
    snapshot->PcapSave(micro);
    EXPECT_EQ(snapshot->PcapLastFileNameGet(), micro);
    snapshot->PcapNanoSave(nano);
    EXPECT_EQ(snapshot->PcapLastFileNameGet(), nano);
    // Saves write the frames already held and send no request, and each successful save updates
    // the last file name.
    EXPECT_TRUE(Calls(Sim()).empty());

    const std::string file = ReadFile(nano);
    // A 24-byte global header plus, for each of the two frames, a 16-byte record header and 60
    // bytes of data.
    ASSERT_EQ(file.size(), 24u + 2 * (16 + 60));
    std::uint32_t magic = 0, seconds = 0, fraction = 0;
    std::memcpy(&magic, file.data(), 4);
    std::memcpy(&seconds, file.data() + 24, 4);
    std::memcpy(&fraction, file.data() + 28, 4);
    // 0xA1B23C4D is the nanosecond-resolution pcap magic, read here in host byte order.
    EXPECT_EQ(magic, 0xA1B23C4Du);
    // The first record's timestamp fields hold Now() split at 1000000000 into seconds and
    // nanoseconds.
    EXPECT_EQ(seconds, static_cast<std::uint32_t>(Now() / 1000000000LL));
    EXPECT_EQ(fraction, static_cast<std::uint32_t>(Now() % 1000000000LL));
    // The second frame's data starts after the global header, both record headers and the first
    // frame's 60 bytes.
    EXPECT_EQ(file.substr(24 + 2 * 16 + 60, 60), std::string(snapshot->FramesGetByIndex(1)->BufferGet().begin(),
                                                             snapshot->FramesGetByIndex(1)->BufferGet().end()));

    const std::string missing = ::testing::TempDir() + "no-such-dir/capture.pcap";
    try {
        snapshot->PcapSave(missing);
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        // A path that cannot be opened throws InvalidArgumentException naming the file, and
        // /dev/full fails as well. Neither failure changes the last file name.
        EXPECT_EQ(std::string(e.what()), "Invalid argument: Could not open " + missing);
    }
    EXPECT_THROW(snapshot->PcapNanoSave("/dev/full"), API::PrivateExceptions::InvalidArgumentException);
    EXPECT_EQ(snapshot->PcapLastFileNameGet(), nano);
    std::remove(micro.c_str());
    std::remove(nano.c_str());
}

// ---- the captured frame ------------------------------------------------------------------------------

class FrameParent : public API::AbstractObject {
public:
    // A parentless object that serves as the frames' parent, so frames can be built without a
    // server.
    FrameParent() : API::AbstractObject(nullptr, "FrameParent") {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
};

TEST(CapturedFrame, ShowsItsBytesInHexAndItsLengthAsASize) {
    FrameParent parent;
    std::string tens;
    for (int i = 0; i < 1500; ++i) tens += "0a";
    struct Case {
        std::vector<unsigned char> bytes;
        long long timestamp;
        std::string hex;
        std::string length;
    };
    // An empty frame shows "(empty)" in its description. 1500 bytes show as "1.46 KiB", since 1500
    // / 1024 is about 1.465.
    const Case cases[] = {
        {{}, 5, "", "0 B"},
        {{0x00, 0x1B, 0xA0, 0xFF}, -1500000000LL, "001ba0ff", "4 B"},
        {std::vector<unsigned char>(1500, 0x0A), 0, tens, "1.46 KiB"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = c.bytes;
        API::CapturedFrame frame(parent, c.timestamp, bytes);
        frame.Initialize();
        if (!bytes.empty()) bytes[0] ^= 0xFF;  // the frame keeps its own copy
        EXPECT_EQ(frame.BufferGet(), c.bytes);
        EXPECT_EQ(frame.LengthGet(), c.bytes.size());
        EXPECT_EQ(frame.TimestampGet(), c.timestamp);
        EXPECT_EQ(frame.BytesGet(), c.hex);
        EXPECT_EQ(frame.ParentGet(), &parent);
        const std::string description = frame.DescriptionGet();
        EXPECT_NE(description.find("Length: " + c.length + "\n"), std::string::npos) << description;
        EXPECT_NE(description.find("Timestamp: " + std::to_string(c.timestamp) + "\n"), std::string::npos)
            << description;
        EXPECT_NE(description.find("Bytes: " + (c.hex.empty() ? std::string("(empty)") : c.hex) + "\n"),
                  std::string::npos);
        frame.Finalize();
    }
}

// ---- what the simulated server records ---------------------------------------------------------------

class CaptureTrafficTest : public CaptureFixture {
protected:
    // On another port: a stream of a broadcast frame of 100 bytes and a
    // unicast frame of 200, one frame per millisecond, `frames` in all.
    API::Stream* SendingStream(long long frames) {
        // A second port carries the stream, alternating a 100-byte broadcast frame and a 200-byte
        // unicast frame, with one frame every millisecond.
        API::LoadspringPort* sender = Server()->PortCreate("nontrunk-2");
        API::Stream* stream = sender->TxStreamAdd();
        stream->NumberOfFramesSet(frames);
        stream->InterFrameGapSet(kMs);
        stream->FrameAdd()->BytesSet(EthernetBytes(true, 100));
        stream->FrameAdd()->BytesSet(EthernetBytes(false, 200));
        return stream;
    }
};

TEST_F(CaptureTrafficTest, StartedCapturesKeepTheFramesTheirFilterMatches) {
    API::CaptureRawPacket* everything = NewCapture();
    API::CaptureRawPacket* broadcast = NewCapture();
    API::CaptureRawPacket* none = NewCapture();
    API::CaptureRawPacket* idle = NewCapture();
    broadcast->FilterSet("ether broadcast");
    none->FilterSet("ip6");
    for (API::CaptureRawPacket* c : {everything, broadcast, none}) c->Start();
    API::Stream* stream = SendingStream(10);
    const long long start = Now();
    stream->Start();
    // The frames at 0, 1, 2, 3 and 4 ms have gone out, and the broadcast ones among them are at 0,
    // 2 and 4 ms. The broadcast capture stops before any more.
    Sim().clock().advance(4 * kMs + kMs / 2);  // five frames sent so far
    broadcast->Stop();
    Sim().clock().advance(kMs * 100);

    API::CaptureResultSnapshot* all = everything->ResultGet();
    ASSERT_EQ(all->FramesGet().size(), 10u);
    EXPECT_EQ(all->FramesGetByIndex(1)->TimestampGet(), start + kMs);
    EXPECT_EQ(all->FramesGetByIndex(1)->LengthGet(), 200u);
    // Ten frames alternating 100 and 200 bytes: 5 × 100 + 5 × 200 = 1500.
    EXPECT_EQ(all->ByteCountGet(), 1500);
    EXPECT_EQ(all->StateNameGet(), "active");
    // The unfiltered capture is still running, so its duration reaches the current clock.
    EXPECT_EQ(all->CaptureDurationGet(), Now() - start);

    API::CaptureResultSnapshot* matched = broadcast->ResultGet();
    std::vector<long long> times;
    for (API::CapturedFrame* frame : matched->FramesGet()) times.push_back(frame->TimestampGet());
    EXPECT_EQ(times, (std::vector<long long>{start, start + 2 * kMs, start + 4 * kMs}));
    EXPECT_EQ(matched->FramesGetByIndex(0)->BytesGet(), EthernetBytes(true, 100));
    EXPECT_EQ(matched->StateNameGet(), "inactive");
    // The broadcast capture ran from the stream start until its Stop at 4.5 ms. The ip6 capture
    // matched nothing, and the capture never started recorded nothing.
    EXPECT_EQ(matched->CaptureDurationGet(), 4 * kMs + kMs / 2);

    EXPECT_EQ(none->ResultGet()->PacketCountGet(), 0);
    EXPECT_EQ(idle->ResultGet()->PacketCountGet(), 0);

    // An injected frame with a bad CRC is kept and counted as an error.
    const std::vector<std::uint8_t> bad(64, 0xFF);
    // Puts a 64-byte frame straight onto the fixture's port, with the last argument marking it as
    // having a bad CRC.
    Captures().inject(fPort->getRemoteId(), bad, true);
    all->Refresh();
    EXPECT_EQ(all->FramesGet().size(), 11u);
    EXPECT_EQ(all->ErrorCountGet(), 1);
    EXPECT_EQ(all->FramesGetByIndex(10)->TimestampGet(), Now());

    // A new start forgets the recording.
    everything->Start();
    all->Refresh();
    EXPECT_EQ(all->PacketCountGet(), 0);
    EXPECT_EQ(all->ErrorCountGet(), 0);
}

TEST_F(CaptureTrafficTest, ALongRunFillsTheBufferAndNoMore) {
    // The buffer holds at most 1500 frames. With a 1000 ns gap and every other frame a broadcast,
    // consecutive matches are 2000 ns apart, so 1500 held frames span 1499 × 2000.
    Captures().setBufferFrames(1500);
    API::CaptureRawPacket* capture = NewCapture();
    capture->FilterSet("ether broadcast");
    capture->Start();
    API::Stream* stream = SendingStream(-1);
    stream->InterFrameGapSet(1000);  // a million frames a second, every other one matching
    stream->Start();
    Sim().clock().advance(1000LL * 1000000000LL);  // a billion frames sent
    API::CaptureResultSnapshot* snapshot = capture->ResultGet();
    EXPECT_EQ(snapshot->PacketCountGet(), 1500);
    ASSERT_EQ(snapshot->FramesGet().size(), 1500u);
    EXPECT_EQ(snapshot->FramesGet().back()->BytesGet(), EthernetBytes(true, 100));
    EXPECT_EQ(snapshot->FramesGet().back()->TimestampGet() - snapshot->FramesGet().front()->TimestampGet(),
              1499 * 2000);
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// The port's first capture. In every fault case below, the setup lambda adds one capture before
// the action runs.
API::CaptureRawPacket& FirstCapture(API::LoadspringPort& p) { return *p.RxCaptureBasicGet().front(); }

// The SetFilter cases are passed through WithoutMissingCommand, unlike the Start, Stop and
// ResultGet cases.
INSTANTIATE_TEST_SUITE_P(CaptureFilter, AreaFaultTest,
                         ::testing::ValuesIn(WithoutMissingCommand(
                             AreaFaultCases([](API::LoadspringPort& p) { p.RxCaptureBasicAdd(); },
                                            {{"FilterSet", "Capture.SetFilter",
                                              [](API::LoadspringPort& p) { FirstCapture(p).FilterSet("ip"); }}}))),
                         AreaFaultName);

INSTANTIATE_TEST_SUITE_P(Capture, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](API::LoadspringPort& p) { p.RxCaptureBasicAdd(); },
                             {
                                 {"Start", "Capture.Start", [](API::LoadspringPort& p) { FirstCapture(p).Start(); }},
                                 {"Stop", "Capture.Stop", [](API::LoadspringPort& p) { FirstCapture(p).Stop(); }},
                                 {"ResultGet", "Capture.GetStatus",
                                  [](API::LoadspringPort& p) { FirstCapture(p).ResultGet(); }},
                             })),
                         AreaFaultName);

// No setup. Both cases call RxCaptureBasicAdd, the first faulting Capture.Add and the second
// faulting the SetFilter that Add sends.
INSTANTIATE_TEST_SUITE_P(CaptureCreate, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(nullptr,
                                                            {{"RxCaptureBasicAdd", "Capture.Add",
                                                              [](API::LoadspringPort& p) { p.RxCaptureBasicAdd(); }},
                                                             {"RxCaptureBasicAddSetFilter", "Capture.SetFilter",
                                                              [](API::LoadspringPort& p) { p.RxCaptureBasicAdd(); }}})),
                         AreaFaultName);

}  // namespace
