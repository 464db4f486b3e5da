// The test interfaces' packet dumps, end to end against the simulated server:
// the dump's requests, the download thread's parts and the local file, and
// how a failing download reaches the caller.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "AreaFaultTable.h"
#include "PcapReadSupport.h"
#include "PortTestSupport.h"
#include "StreamTestSupport.h"
#include "api/capture/PacketDump.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "rpc/Pack.h"
#include "sim/capture/PacketDumpArea.h"

namespace {

using namespace porttest;
using Fault = SimServer::Fault;
using loadspring::sim::PacketDumpArea;

constexpr long long kPart = 1048576;

class PacketDumpTest : public PortFixture {
protected:
    ~PacketDumpTest() override {
        for (const std::string& file : fFiles) std::remove(file.c_str());
    }
    PacketDumpArea& Dumps() { return SimAreas().packetDumps; }
    API::LoadspringInterface* Interface() { return Server()->InterfaceGetByName("trunk-1-1"); }
    // A new dump on trunk-1-1; the requests so far are forgotten.
    API::PacketDump* NewDump() {
        API::PacketDump* dump = Server()->PacketDumpCreate("trunk-1-1");
        Sim().clearJournal();
        return dump;
    }
    std::string TempFile(const std::string& name) {
        const std::string path = ::testing::TempDir() + "packetdump-" + name + ".pcap";
        fFiles.push_back(path);
        return path;
    }
    static std::string Id(const API::PacketDump& dump) { return Morvanta::RPC::Pack(dump.getRemoteId()).toString(); }
    static std::string Part(const API::PacketDump& dump, long long offset) {
        return Request("PacketDump.DownloadPart",
                       {Id(dump), "INT64[" + std::to_string(offset) + "]", "INT32[" + std::to_string(kPart) + "]"});
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> CallsOf(const std::string& command) {
        std::vector<std::string> found;
        for (const std::string& call : Calls(Sim())) {
            if (call.rfind(command + " ", 0) == 0) found.push_back(call);
        }
        return found;
    }
    // "[...]" of a journal line.
    static std::string Args(const std::string& call) { return call.substr(call.find(' ') + 1); }
    static std::uint32_t Le32(const std::string& bytes, std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(std::uint8_t(bytes.at(at + i))) << (8 * i);
        return value;
    }

    std::vector<std::string> fFiles;
};

TEST_F(PacketDumpTest, CreationReadsTheServersValuesOnceAndTheSettersKeepWhatWasAccepted) {
    Dumps().setDefaults("tcp", 96);
    API::LoadspringInterface* interface = Interface();
    Sim().clearJournal();
    API::PacketDump* dump = Server()->PacketDumpCreate(*interface);
    const std::string id = Id(*dump);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{
                  Request("PacketDump.Create", {Morvanta::RPC::Pack(interface->getRemoteId()).toString()}),
                  Request("PacketDump.GetFilter", {id}), Request("PacketDump.GetSnapshotLength", {id})}));
    Sim().clearJournal();
    EXPECT_EQ(dump->FilterGet(), "tcp");
    EXPECT_EQ(dump->SnapshotLengthGet(), 96);
    EXPECT_EQ(dump->FileNameGet(), "");
    EXPECT_EQ(dump->FileSizeGet(), 0);
    EXPECT_EQ(dump->GetLoadspringInterface(), interface);
    EXPECT_EQ(dump->ServerGet(), Server());
    EXPECT_EQ(dump->ParentGet(), interface);
    const std::string description = dump->DescriptionGet();
    for (const char* text : {"Inactive", "96", "tcp", "0 B"}) {
        EXPECT_NE(description.find(text), std::string::npos) << text << " in " << description;
    }
    dump->Stop();  // nothing runs: nothing sent
    EXPECT_TRUE(Calls(Sim()).empty());

    dump->FilterSet("udp");
    dump->SnapshotLengthSet(128);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("PacketDump.SetFilter", {id, "STRING[\"udp\"]"}),
                                                      Request("PacketDump.SetSnapshotLength", {id, "INT32[128]"})}));
    EXPECT_THROW(dump->FilterSet("nonsense("), API::PrivateExceptions::BadFilter);
    EXPECT_THROW(dump->SnapshotLengthSet(0), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(dump->FilterGet(), "udp");
    EXPECT_EQ(dump->SnapshotLengthGet(), 128);

    Sim().clearJournal();
    Server()->PacketDumpDestroy(*dump);
    ASSERT_TRUE(Sim().waitFor("PacketDump.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("PacketDump.Destroy", {id})}));
    EXPECT_TRUE(Dumps().dumps().empty());
}

TEST_F(PacketDumpTest, AServerWithoutDumpsIsRefusedWithoutARequest) {
    Sim().hideCommand("PacketDump.Create");
    API::LoadspringInterface* interface = Interface();
    Sim().clearJournal();
    try {
        interface->PacketDumpCreate();
        ADD_FAILURE() << "no UnsupportedFeature";
    } catch (const API::UnsupportedFeature& e) {
        EXPECT_NE(std::string(e.what()).find("PacketDump"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Calls(Sim()).empty());
}

// A read that fails after the server made the dump destroys it again.
TEST_F(PacketDumpTest, AFailingReadAtCreationDestroysTheServerObject) {
    for (const char* command : {"PacketDump.GetFilter", "PacketDump.GetSnapshotLength"}) {
        SCOPED_TRACE(command);
        API::LoadspringInterface* interface = Interface();
        Sim().clearJournal();
        Sim().inject(command, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
        EXPECT_THROW(interface->PacketDumpCreate(), API::PrivateExceptions::InvalidConfig);
        ASSERT_TRUE(Sim().waitFor("PacketDump.Destroy", 1, 5s));
        const std::vector<std::string> destroys = CallsOf("PacketDump.Destroy");
        ASSERT_EQ(destroys.size(), 1u);
        EXPECT_EQ(Args(destroys[0]), Args(CallsOf("PacketDump.GetFilter").at(0)));
        EXPECT_TRUE(Dumps().dumps().empty());
        EXPECT_TRUE(Interface()->GetChildrenByType<API::PacketDump>().empty());
    }
}

TEST_F(PacketDumpTest, AFileThatCannotBeOpenedIsRefusedBeforeAnyRequest) {
    API::PacketDump* dump = NewDump();
    const std::string path = "/nonexistent-dir/dump.pcap";
    try {
        dump->Start(path);
        ADD_FAILURE() << "no InvalidArgumentException";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("Could not open " + path), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(dump->FileNameGet(), "");
    EXPECT_NE(dump->DescriptionGet().find("Inactive"), std::string::npos);
}

// Parts of at most 1 MiB at the running offset; the file is their concatenation.
TEST_F(PacketDumpTest, TheFileHoldsExactlyThePartsAtTheirOffsetsAndARestartCountsAfresh) {
    API::PacketDump* dump = NewDump();
    const std::string id = Id(*dump);
    const std::string file = TempFile("parts");
    std::string raw(2 * kPart + 1000, '\0');
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7 + i / 251);
    Sim().inject("PacketDump.DownloadPart", Fault::withhold(), 1);  // the stream is full before the first part
    dump->Start(file);
    ASSERT_TRUE(Sim().waitFor("PacketDump.DownloadPart", 1, 5s));
    Dumps().appendRaw(dump->getRemoteId(), raw);
    const std::string stream = Dumps().stream(dump->getRemoteId());
    ASSERT_EQ(stream.size(), 24 + raw.size());
    Sim().release("PacketDump.DownloadPart");

    // A second Start while running changes nothing.
    dump->Start(TempFile("second"));
    EXPECT_EQ(dump->FileNameGet(), file);
    EXPECT_EQ(dump->DescriptionGet().find("Inactive"), std::string::npos);  // "Active" while running
    ASSERT_TRUE(WaitUntil([&] { return dump->FileSizeGet() == static_cast<int64_t>(stream.size()); }));
    ASSERT_TRUE(Sim().waitFor("PacketDump.DownloadPart", 5, 5s));  // the empty part after the last
    dump->Stop();

    EXPECT_EQ(ReadFile(file), stream);
    EXPECT_EQ(dump->FileSizeGet(), static_cast<int64_t>(stream.size()));
    const long long end = static_cast<long long>(stream.size());
    EXPECT_EQ(CallsOf("PacketDump.Start"), (std::vector<std::string>{Request("PacketDump.Start", {id})}));
    // The first part held only the header: the stream was filled after it was asked for.
    EXPECT_EQ(CallsOf("PacketDump.DownloadPart"),
              (std::vector<std::string>{Part(*dump, 0), Part(*dump, 24), Part(*dump, 24 + kPart),
                                        Part(*dump, 24 + 2 * kPart), Part(*dump, end)}));
    EXPECT_EQ(Calls(Sim()).back(), Request("PacketDump.Stop", {id}));
    EXPECT_NE(dump->DescriptionGet().find("Inactive"), std::string::npos);

    // A restart truncates the file and counts from 0; the header carries the
    // snapshot length, and a record is cut to it.
    Sim().clearJournal();
    dump->SnapshotLengthSet(64);
    dump->Start(file);
    Dumps().record(dump->getRemoteId(), std::vector<std::uint8_t>(100, 0xab));
    const std::string second = Dumps().stream(dump->getRemoteId());
    ASSERT_TRUE(WaitUntil([&] { return dump->FileSizeGet() == static_cast<int64_t>(second.size()); }));
    dump->Stop();
    EXPECT_EQ(ReadFile(file), second);
    ASSERT_EQ(second.size(), 24u + 16u + 64u);
    EXPECT_EQ(Le32(second, 0), 0xa1b2c3d4u);
    EXPECT_EQ(Le32(second, 16), 64u);        // snapshot length
    EXPECT_EQ(Le32(second, 24 + 8), 64u);    // kept
    EXPECT_EQ(Le32(second, 24 + 12), 100u);  // on the wire
    EXPECT_EQ(CallsOf("PacketDump.DownloadPart").front(), Part(*dump, 0));
}

// A failing part or a lost connection ends the thread; the next Stop raises it once.
TEST_F(PacketDumpTest, AFailedDownloadIsLoggedAndRaisedOnceByTheNextStop) {
    struct Case {
        const char* name;
        Fault fault;
    };
    const std::vector<Case> cases = {
        {"server error", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no such dump")},
        {"lost connection", Fault::closeConnection()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        API::PacketDump* dump = NewDump();
        LogCapture log(Morvanta::Logging::ERROR);
        Sim().inject("PacketDump.DownloadPart", c.fault, 1);
        dump->Start(TempFile("fail"));
        ASSERT_TRUE(WaitUntil([&] { return !log.lines("ERROR").empty(); }));
        EXPECT_NE(log.lines("ERROR").front().find("PacketDump"), std::string::npos) << log.lines("ERROR").front();
        EXPECT_EQ(CallsOf("PacketDump.DownloadPart").size(), 1u);
        EXPECT_ANY_THROW(dump->Stop());
        EXPECT_NO_THROW(dump->Stop());
        EXPECT_EQ(dump->FileSizeGet(), 0);
        EXPECT_NE(dump->DescriptionGet().find("Inactive"), std::string::npos);
    }
}

TEST_F(PacketDumpTest, AFailedWriteEndsTheDownloadAndFinalizeOnlyLogsIt) {
    API::PacketDump* dump = NewDump();
    LogCapture log(Morvanta::Logging::ERROR);
    dump->Start("/dev/full");
    ASSERT_TRUE(WaitUntil([&] { return !log.lines("ERROR").empty(); }));
    EXPECT_NE(log.lines("ERROR").front().find("Could not write /dev/full"), std::string::npos)
        << log.lines("ERROR").front();
    Sim().clearJournal();
    EXPECT_NO_THROW(Server()->PacketDumpDestroy(*dump));
    ASSERT_TRUE(Sim().waitFor("PacketDump.Destroy", 1, 5s));
    EXPECT_EQ(CallsOf("PacketDump.Stop").size(), 1u);
}

// Finalize during a part: "PacketDump.Stop", the part is awaited and written,
// then "PacketDump.Destroy"; neither reply is waited for.
TEST_F(PacketDumpTest, FinalizeMidDownloadStopsWaitsForThePartAndDestroys) {
    API::PacketDump* dump = NewDump();
    const std::string id = Id(*dump);
    const std::string file = TempFile("finalize");
    Sim().inject("PacketDump.DownloadPart", Fault::withhold(), 1);
    dump->Start(file);
    ASSERT_TRUE(Sim().waitFor("PacketDump.DownloadPart", 1, 5s));
    const std::string header = Dumps().stream(dump->getRemoteId());  // what the held part carries
    const std::string part0 = Part(*dump, 0);
    Sim().inject("PacketDump.Stop", Fault::withhold(), 1);
    Sim().inject("PacketDump.Destroy", Fault::withhold(), 1);

    std::future<void> destroyed = std::async(std::launch::async, [&] { Server()->PacketDumpDestroy(*dump); });
    ASSERT_TRUE(Sim().waitFor("PacketDump.Stop", 1, 5s));
    EXPECT_EQ(destroyed.wait_for(100ms), std::future_status::timeout);  // the part is still out
    Sim().release("PacketDump.DownloadPart");
    ASSERT_EQ(destroyed.wait_for(5s), std::future_status::ready);
    destroyed.get();
    ASSERT_TRUE(Sim().waitFor("PacketDump.Destroy", 1, 5s));

    const std::vector<std::string> calls = Calls(Sim());
    EXPECT_EQ(calls, (std::vector<std::string>{Request("PacketDump.Start", {id}), part0,
                                               Request("PacketDump.Stop", {id}), Request("PacketDump.Destroy", {id})}));
    EXPECT_EQ(header.size(), 24u);
    EXPECT_EQ(ReadFile(file), header);
    Sim().releaseAll();
}

// A part that never comes: the stop gives it up after its bound, and raises
// that once; the late reply is dropped.
TEST_F(PacketDumpTest, AStopGivesUpAPartThatDoesNotComeWithinItsBound) {
    API::Detail::SetPacketDumpStopPartTimeoutForTesting(300ms);
    API::PacketDump* dump = NewDump();
    LogCapture log(Morvanta::Logging::ERROR);
    Sim().inject("PacketDump.DownloadPart", Fault::withhold(), 1);
    dump->Start(TempFile("silent"));
    ASSERT_TRUE(Sim().waitFor("PacketDump.DownloadPart", 1, 5s));

    std::future<void> stopped = std::async(std::launch::async, [dump] { dump->Stop(); });
    ASSERT_EQ(stopped.wait_for(5s), std::future_status::ready);
    try {
        stopped.get();
        ADD_FAILURE() << "the part given up is not raised";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "no reply to PacketDump.DownloadPart within 300 ms of the stop");
    }
    ASSERT_EQ(log.lines("ERROR").size(), 1u);
    EXPECT_NO_THROW(dump->Stop());
    EXPECT_EQ(Sim().release("PacketDump.DownloadPart"), 1u);
    EXPECT_EQ(dump->FileSizeGet(), 0);
    API::Detail::SetPacketDumpStopPartTimeoutForTesting(0ms);
}

// ---- what the simulated server dumps ------------------------------------------------------------------

class PacketDumpTrafficTest : public PacketDumpTest {
protected:
    static constexpr long long kMs = 1000000;

    // On nontrunk-2: a stream of a broadcast frame of 100 bytes and a unicast
    // frame of 200, one frame per millisecond, `frames` in all.
    API::Stream* SendingStream(long long frames) {
        API::Stream* stream = Server()->PortCreate("nontrunk-2")->TxStreamAdd();
        stream->NumberOfFramesSet(frames);
        stream->InterFrameGapSet(kMs);
        stream->FrameAdd()->BytesSet(streamtest::EthernetBytes(true, 100));
        stream->FrameAdd()->BytesSet(streamtest::EthernetBytes(false, 200));
        return stream;
    }
    // Waits until the dump's file holds the whole server stream, stops the
    // dump and reads the file back with libpcap.
    std::vector<pcaptest::Read> Downloaded(API::PacketDump& dump, int& snaplen) {
        const std::string stream = Dumps().stream(dump.getRemoteId());
        EXPECT_TRUE(WaitUntil([&] { return dump.FileSizeGet() == static_cast<int64_t>(stream.size()); }));
        dump.Stop();
        EXPECT_EQ(ReadFile(dump.FileNameGet()), stream);
        return pcaptest::ReadWithLibpcap(dump.FileNameGet(), false, snaplen);
    }
};

// Sent and received frames, through the filter, cut to the snapshot length,
// stamped with their send time; nothing before Start or after Stop (the idle
// dump was stopped as it started).
TEST_F(PacketDumpTrafficTest, DumpsRecordWhatTheirInterfaceSendsAndReceives) {
    NewPort("trunk-1-1");  // receives what nontrunk-2 sends
    API::PacketDump* received = Server()->PacketDumpCreate("trunk-1-1");
    API::PacketDump* sent = Server()->PacketDumpCreate("nontrunk-2");
    API::PacketDump* broadcast = Server()->PacketDumpCreate("nontrunk-2");
    API::PacketDump* idle = Server()->PacketDumpCreate("nontrunk-2");
    received->SnapshotLengthSet(150);
    broadcast->FilterSet("ether broadcast");
    API::Stream* stream = SendingStream(10);
    stream->Start();
    Sim().clock().advance(2 * kMs + kMs / 2);  // three frames before the dumps start
    const long long start = Sim().clock().now();
    received->Start(TempFile("received"));
    sent->Start(TempFile("sent"));
    broadcast->Start(TempFile("broadcast"));
    idle->Start(TempFile("idle"));
    idle->Stop();
    // The stop is sent without waiting for its reply: the clock moves on only
    // once the server has handled it (the stream is read on the server's loop).
    ASSERT_TRUE(Sim().waitFor("PacketDump.Stop", 1, 5s));
    ASSERT_EQ(Dumps().stream(idle->getRemoteId()).size(), 24u);
    Sim().clock().advance(100 * kMs);  // frames 3 to 9

    struct Case {
        const char* name;
        API::PacketDump* dump;
        int snaplen;
        std::vector<int> frames;  // by number in the stream: even ones are broadcast
    };
    const std::vector<Case> cases = {
        {"received, cut at 150", received, 150, {3, 4, 5, 6, 7, 8, 9}},
        {"sent", sent, PacketDumpArea::kDefaultSnapshotLength, {3, 4, 5, 6, 7, 8, 9}},
        {"broadcast", broadcast, PacketDumpArea::kDefaultSnapshotLength, {4, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int snaplen = 0;
        const std::vector<pcaptest::Read> records = Downloaded(*c.dump, snaplen);
        EXPECT_EQ(snaplen, c.snaplen);
        ASSERT_EQ(records.size(), c.frames.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const int n = c.frames[i];
            const std::uint32_t length = n % 2 == 0 ? 100 : 200;
            EXPECT_EQ(records[i].length, length);
            EXPECT_EQ(records[i].captured, std::min<std::uint32_t>(length, c.snaplen));
            // Frame 3 left half a millisecond after the start; microseconds in the file.
            EXPECT_EQ(records[i].seconds * 1000000 + records[i].fraction, (start + kMs / 2 + (n - 3) * kMs) / 1000);
            EXPECT_EQ(records[i].bytes[0], n % 2 == 0 ? 0xff : 0x00);  // the destination
        }
    }
    EXPECT_EQ(Dumps().stream(idle->getRemoteId()).size(), 24u);  // the header alone
}

// A dump takes frames from the segment only up to its stream's bound, so a
// read after a billion frames costs what the bound allows.
TEST_F(PacketDumpTrafficTest, ALongRunFillsTheStreamUpToItsBound) {
    const std::size_t records = 1500;
    Dumps().setStreamBytes(records * (16 + 100));  // whole records of the broadcast frame
    API::PacketDump* dump = Server()->PacketDumpCreate("nontrunk-2");
    dump->FilterSet("ether broadcast");
    dump->Start(TempFile("bound"));
    API::Stream* stream = SendingStream(-1);
    stream->InterFrameGapSet(1000);  // a million frames a second, every other one matching
    stream->Start();
    Sim().clock().advance(1000LL * 1000000000LL);
    Dumps().record(dump->getRemoteId(), std::vector<std::uint8_t>(60, 0xff));  // no room either
    EXPECT_EQ(Dumps().stream(dump->getRemoteId()).size(), 24 + records * (16 + 100));
}

// ---- the idle pace, in real time --------------------------------------------------------------------

using SlowPacketDumpTest = PacketDumpTest;

// While the server has nothing newer, the thread asks once a second with an
// unchanged offset; new bytes come with the next ask, and the part after them
// follows at once.
TEST_F(SlowPacketDumpTest, AnIdleDownloadAsksOnceASecond) {
    API::PacketDump* dump = NewDump();
    dump->Start(TempFile("idle"));
    ASSERT_TRUE(Sim().waitFor("PacketDump.DownloadPart", 2, 5s));  // the header, then the first empty part
    std::this_thread::sleep_for(2500ms);
    const std::vector<std::string> idle = CallsOf("PacketDump.DownloadPart");
    // One ask about 1 s and one about 2 s after the first empty part; without
    // the pause there would be thousands.
    EXPECT_GE(idle.size(), 3u);
    EXPECT_LE(idle.size(), 4u);
    for (std::size_t i = 1; i < idle.size(); ++i) EXPECT_EQ(idle[i], Part(*dump, 24));

    Dumps().appendRaw(dump->getRemoteId(), std::string(1000, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return dump->FileSizeGet() == 1024; }, 3s));
    const auto fetched = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return CallsOf("PacketDump.DownloadPart").back() == Part(*dump, 1024); }, 3s));
    EXPECT_LT(std::chrono::steady_clock::now() - fetched, 800ms);  // no pause after a part with bytes
    dump->Stop();
}

}  // namespace

// ---- faults -----------------------------------------------------------------------------------------

namespace {

using namespace areatest;

API::PacketDump* AddDump(API::LoadspringPort& p) { return p.GetLoadspringInterface()->PacketDumpCreate(); }
API::PacketDump& FirstDump(API::LoadspringPort& p) {
    return *p.GetLoadspringInterface()->GetChildrenByType<API::PacketDump>().front();
}

INSTANTIATE_TEST_SUITE_P(
    PacketDump, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](API::LoadspringPort& p) { AddDump(p); },
        {
            {"FilterSet", "PacketDump.SetFilter", [](API::LoadspringPort& p) { FirstDump(p).FilterSet("ip"); }},
            {"SnapshotLengthSet", "PacketDump.SetSnapshotLength",
             [](API::LoadspringPort& p) { FirstDump(p).SnapshotLengthSet(64); }},
            {"Start", "PacketDump.Start", [](API::LoadspringPort& p) { FirstDump(p).Start("/dev/null"); }},
        })),
    AreaFaultName);

INSTANTIATE_TEST_SUITE_P(
    PacketDumpCreate, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        nullptr,
        {
            {"Create", "PacketDump.Create", [](API::LoadspringPort& p) { AddDump(p); }},
            {"CreateGetFilter", "PacketDump.GetFilter", [](API::LoadspringPort& p) { AddDump(p); }},
            {"CreateGetSnapshotLength", "PacketDump.GetSnapshotLength", [](API::LoadspringPort& p) { AddDump(p); }},
        })),
    AreaFaultName);

}  // namespace
