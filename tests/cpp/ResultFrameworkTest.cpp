// The result-object framework, end to end against the simulated server: a
// result family declared as a table (snapshot, history, data entries) over
// test-only commands, filled once, refreshed one by one and in batches per
// class and connection, with the history fetch semantics of a server that
// drains its sample buffer. What every family must do is the typed suite of
// ResultFamilyConformance.h, instantiated here for this test family; this
// file keeps what the test family shows beyond it (several connections,
// withheld and failing batches, the read-time interval fallback).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ResultFamilyConformance.h"
#include "api/core/AbstractObject.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/ClientHolder.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshResults.h"
#include "api/core/ResultDataBase.h"
#include "api/core/ResultHistoryBase.h"
#include "api/core/ResultHolder.h"
#include "api/core/ResultSnapshotBase.h"
#include "api/core/TrafficCounters.h"
#include "rpc/Client.h"
#include "rpc/Exception.h"
#include "rpc/Pack.h"
#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/core/SimServer.h"
#include "types/CounterIds.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"

// ---- the test family, protocol side: counter ids, records, commands ----------------------

namespace Morvanta {
namespace Communication {
namespace TestArea {

enum class CounterId : std::int32_t { LS_COUNTER_IDS_FRAME(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 16u>;
using Result = CounterSnapshot<CounterMap>;
using History = CounterHistory<CounterMap>;

struct GetCounters {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = Result;
};
struct GetHistoryCounters {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = History;
};
struct GetIntervalDuration {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = long long;
};
struct SetIntervalDuration {
    using argument_type = std::tuple<RPC::RemoteId, long long>;
    using result_type = void;
};
struct GetIntervalBufferLength {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = long long;
};
struct SetIntervalBufferLength {
    using argument_type = std::tuple<RPC::RemoteId, long long>;
    using result_type = void;
};

using ResultCommands = ResultCommandTable<GetCounters, GetHistoryCounters, GetIntervalDuration, SetIntervalDuration,
                                          GetIntervalBufferLength, SetIntervalBufferLength>;

}  // namespace TestArea

// Each frame entry becomes a row pairing the enumerator with its own name as text; the value
// column is ignored here because the enum above already carries it.
#define RESFW_COUNTER_ID_ROW(Name, value) {Id::Name, #Name},
// Specialising the name lookup for this family's ids lets the generic counter code print and parse
// them; the rows are expanded from the same frame macro as the enum, so no id can be added to one
// and missed in the other.
template <>
const CounterIdTable<TestArea::CounterId>& CounterIdNames<TestArea::CounterId>() {
    using Id = TestArea::CounterId;
    static constexpr CounterIdRow<Id> rows[] = {LS_COUNTER_IDS_FRAME(RESFW_COUNTER_ID_ROW)};
    // Ids that have no row are named through NumberedUnknownId with this prefix instead of
    // failing.
    static constexpr CounterIdTable<Id> table(rows, NumberedUnknownId("TestArea.CounterId("));
    return table;
}
#undef RESFW_COUNTER_ID_ROW

}  // namespace Communication
}  // namespace Morvanta

// ---- the test family, API side: the table and its three classes ----------------------------

namespace resfw_test {

namespace TestArea = Morvanta::Communication::TestArea;
using Id = TestArea::CounterId;
using Morvanta::RPC::RemoteId;

class Widget;
class WidgetResultSnapshot;
class WidgetResultHistory;
class WidgetResultData;

// The family is a compile-time table that the generic snapshot, history and data bases read: it
// inherits the six command descriptors and names the three concrete classes, the counters that
// carry time and interval length, and the text names used in descriptions.
struct WidgetResultFamily : TestArea::ResultCommands {
    using Snapshot = WidgetResultSnapshot;
    using History = WidgetResultHistory;
    using Data = WidgetResultData;
    using Counters = API::TrafficCounters<Id>;
    // These two ids are the ones the bases treat specially: the timestamp orders and matches
    // history entries, and the interval duration is the counter that can be filled from elsewhere
    // when a record lacks it.
    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "WidgetResultSnapshot";
    static constexpr const char* kHistoryName = "WidgetResultHistory";
    static constexpr const char* kDataName = "WidgetResultData";
    // Name-to-id pairs for the description text; the expected descriptions in the tests list them
    // sorted by name, with Refresh.Timestamp added, not in this order.
    static constexpr API::CounterAttribute<Id> kCounterAttributes[] = {
        {"PacketCount", Id::PacketCount},
        {"ByteCount", Id::ByteCount},
        {"Timestamp", Id::Timestamp},
        {"Timestamp.First", Id::TimestampFirst},
        {"Timestamp.Last", Id::TimestampLast},
        {"Framesize.Minimum", Id::FramesizeMinimum},
        {"Framesize.Maximum", Id::FramesizeMaximum},
        {"Interval.Duration", Id::IntervalDuration},
    };
    static constexpr API::TextForm kTimeForm = API::TextForm::Decimal;
    // With ReplaceLast, a fetched map whose timestamp equals that of the last stored entry updates
    // that entry in place, as the history test shows with the running sample fetched twice.
    static constexpr API::HistoryMerge kMerge = API::HistoryMerge::ReplaceLast;
    static constexpr bool kSamplingCached = true;
    // OnRead means a data entry whose record lacks Interval.Duration asks its history for it when
    // the counter is read, which the data entry test relies on.
    static constexpr API::IntervalFill kEntryInterval = API::IntervalFill::OnRead;
};

// ResultHistoryGet is made public here so tests can check that an entry points back at the history
// it came from.
class WidgetResultData : public API::ResultDataBase<WidgetResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    using ResultDataBase::ResultHistoryGet;
};

class WidgetResultHistory : public API::ResultHistoryBase<WidgetResultFamily> {
public:
    WidgetResultHistory(API::AbstractObject& owner, const Morvanta::RPC::Client& client, const RemoteId& ownerId)
        : ResultHistoryBase(owner, client, ownerId) {}
};

class WidgetResultSnapshot : public API::ResultSnapshotBase<WidgetResultFamily> {
public:
    // The interval source lets the snapshot reach its owner's history when a fetched record has no
    // Interval.Duration.
    WidgetResultSnapshot(API::AbstractObject& owner, const Morvanta::RPC::Client& client, const RemoteId& ownerId,
                         API::IntervalSource ownerInterval)
        : ResultSnapshotBase(owner, client, ownerId, std::move(ownerInterval)) {}
};

// ---- owners and connections ----------------------------------------------------------------

// The owner of the results: a server object with a remote id, reached
// through the client it was given.
class Widget : public API::AbstractObject, public proxy::Proxiable<Widget> {
public:
    // The widget keeps a reference to the client, so the client must outlive it; in these tests
    // the connection owns both and frees its children first.
    Widget(API::AbstractObject* parent, const Morvanta::RPC::Client& client, RemoteId id)
        : API::AbstractObject(parent, "Widget"), fClient(client), fId(std::move(id)) {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }

    const Morvanta::RPC::Client& getClient() const { return fClient; }
    const RemoteId& getRemoteId() const { return fId; }
    // Built on first call and returned as is afterwards; HistoryIntervalOf hands the snapshot a
    // way to the owner's history. A first fill that throws leaves nothing in the holder, so the
    // next call builds again.
    WidgetResultSnapshot* ResultGet() { return fResult.Get(*this, fClient, fId, API::HistoryIntervalOf(*this)); }
    WidgetResultHistory* ResultHistoryGet() { return fHistory.Get(*this, fClient, fId); }
    // Tells whether the history exists without building it, unlike ResultHistoryGet, so tests can
    // see whether a snapshot refresh built the history as a side effect.
    bool HasHistory() const { return fHistory.IsSet(); }

private:
    const Morvanta::RPC::Client& fClient;
    RemoteId fId;
    API::ResultHolder<WidgetResultSnapshot> fResult;
    API::ResultHolder<WidgetResultHistory> fHistory;
};

// A connection: holds a client to the simulated server.
class TestConnection : public API::AbstractObject, public API::ClientHolder {
public:
    // Each connection opens its own client to the simulated server on the loopback port; the
    // server reads its command list when the client connects, which is why tests that hide
    // commands do so before connecting.
    explicit TestConnection(std::uint16_t port)
        : API::AbstractObject(nullptr, "TestConnection"),
          fClient(std::make_unique<Morvanta::RPC::Client>("127.0.0.1", port, 5)) {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
    const Morvanta::RPC::Client& getClient() const override { return *fClient; }

    // Children are created through the child list with this connection as parent, so they are
    // released with it.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return fChildren.Create<T>(this, std::forward<Args>(args)...);
    }
    void Remove(API::AbstractObject* child) { fChildren.Remove(child); }

private:
    // Declared before fChildren so that, with members destroyed in reverse order, the widgets that
    // hold references to this client go first.
    std::unique_ptr<Morvanta::RPC::Client> fClient;
    API::ChildList<API::AbstractObject> fChildren;  // released before the client
};

// A refreshable result with no family and no registered batch function.
class PlainResult : public API::AbstractRefreshableResult {
public:
    // The connection may be null; the grouping test shows such a result is left out of every
    // group.
    PlainResult(API::AbstractObject* parent, const Morvanta::RPC::Client* connection)
        : API::AbstractRefreshableResult(parent, "PlainResult", connection) {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
};

}  // namespace resfw_test

// ---- the server side: widgets with counters and a sample buffer -------------------------------

namespace resfw_test {

using loadspring::sim::SimServer;
using Fault = SimServer::Fault;
using namespace std::chrono_literals;

constexpr long long kInterval = 1000000000LL;  // default sampling interval, ns
constexpr long long kBufferLength = 8;

// Per widget: totals, the running sample and the sample buffer behind the
// family's commands (HandleSampledResults). Handlers run on the server loop;
// the test's controls go through it too.
class WidgetModel {
public:
    // Registers the handlers for all of the family's commands with the server; find resolves an id
    // to its state through require, and the last callback only performs that lookup and drops the
    // result.
    explicit WidgetModel(SimServer& sim) : fSim(sim) {
        const auto find = [this](const RemoteId& id) -> WidgetState& { return fWidgets.require(id); };
        loadspring::sim::HandleSampledResults<TestArea::ResultCommands>(sim, find, Counted(),
                                                                        [find](const RemoteId& id) { find(id); });
    }

    RemoteId Add() {
        const RemoteId id = fSim.newId();
        // The running sample starts at the current simulated time, which is the timestamp of the
        // first interval entry (t0 in the history test).
        fSim.onLoop([&] { fWidgets.insert(id, WidgetState()).running.timestamp = fSim.clock().now(); });
        return id;
    }

    // Frames counted by the running sample and the totals.
    void Send(const RemoteId& id, long long packets, long long bytes) {
        // Frames raise both the totals and the running sample's interval counts, and the running
        // sample mirrors the totals so its cumulative map is current; e.g. sending 1 then 2
        // packets gives running.packets 3.
        fSim.onLoop([&] {
            const long long now = fSim.clock().now();
            WidgetState& s = fWidgets.require(id);
            s.totalPackets += packets;
            s.totalBytes += bytes;
            // Timestamp.First is set by the first frame only; Timestamp.Last moves with every
            // frame.
            if (s.first == 0) s.first = now;
            s.last = now;
            s.running.packets += packets;
            s.running.bytes += bytes;
            s.running.totalPackets = s.totalPackets;
            s.running.totalBytes = s.totalBytes;
        });
    }

    // One interval passes: the running sample closes and the next one starts.
    void CloseSample(const RemoteId& id) {
        fSim.onLoop([&] {
            WidgetState& s = fWidgets.require(id);
            // The clock moves forward one interval before the close, but the closed maps carry the
            // running sample's start time, so entries are stamped t0, t0 + kInterval, t0 + 2 *
            // kInterval.
            fSim.clock().advance(s.samples.intervalDuration());
            s.samples.close(IntervalMap(s, s.running), CumulativeMap(s, s.running));
            // The next sample starts at the advanced time with zero interval counts and the totals
            // carried over, so its cumulative map continues from the closed one.
            Sample next;
            next.timestamp = fSim.clock().now();
            next.totalPackets = s.totalPackets;
            next.totalBytes = s.totalBytes;
            s.running = next;
        });
    }

    // Turning this off makes every map the widget reports omit Interval.Duration, which forces the
    // fallback paths the tests exercise.
    void ReportIntervalDuration(const RemoteId& id, bool report) {
        fSim.onLoop([&] { fWidgets.require(id).reportIntervalDuration = report; });
    }
    // Turning this off makes the reported maps omit ByteCount, so reading it raises
    // CounterUnavailable.
    void ReportBytes(const RemoteId& id, bool report) {
        fSim.onLoop([&] { fWidgets.require(id).reportBytes = report; });
    }

private:
    struct Sample {
        long long timestamp = 0;
        long long packets = 0;
        long long bytes = 0;
        long long totalPackets = 0;
        long long totalBytes = 0;
    };
    // The sampled base holds the sample buffer, built here with the default interval and buffer
    // length; the fields below are this model's own running totals.
    struct WidgetState : loadspring::sim::SampledState<TestArea::CounterMap> {
        WidgetState() : SampledState(kInterval, kBufferLength) {}
        long long totalPackets = 0;
        long long totalBytes = 0;
        long long first = 0;
        long long last = 0;
        bool reportIntervalDuration = true;
        bool reportBytes = true;
        Sample running;
    };

    // What a widget reports: what it counted (the tests set no counters or running sample).
    struct Counted {
        TestArea::CounterMap counters(const WidgetState& s, long long now, long long intervalDuration) const {
            TestArea::CounterMap counters;
            counters[Id::PacketCount] = s.totalPackets;
            if (s.reportBytes) counters[Id::ByteCount] = s.totalBytes;
            // Timestamp is the fetch time passed in, not the time of the last frame, which is why
            // the snapshot test compares it with Now().
            counters[Id::Timestamp] = now;
            counters[Id::TimestampFirst] = s.first;
            counters[Id::TimestampLast] = s.last;
            // Fixed frame sizes, so the tests can check these attributes without sending frames of
            // any size.
            counters[Id::FramesizeMinimum] = 64;
            counters[Id::FramesizeMaximum] = 1518;
            if (s.reportIntervalDuration) counters[Id::IntervalDuration] = intervalDuration;
            return counters;
        }
        std::pair<TestArea::CounterMap, TestArea::CounterMap> running(const WidgetState& s, long long,
                                                                      long long) const {
            return {IntervalMap(s, s.running), CumulativeMap(s, s.running)};
        }
    };

    // The interval map carries the counts of one sample alone; with samples of 3, 4 and 5 packets
    // the interval entries read 3, 4 and 5.
    static TestArea::CounterMap IntervalMap(const WidgetState& s, const Sample& sample) {
        TestArea::CounterMap counters;
        counters[Id::Timestamp] = sample.timestamp;
        counters[Id::PacketCount] = sample.packets;
        if (s.reportBytes) counters[Id::ByteCount] = sample.bytes;
        // The duration is read from the sample buffer, so it is the buffer's current setting
        // rather than kInterval.
        if (s.reportIntervalDuration) counters[Id::IntervalDuration] = s.samples.intervalDuration();
        return counters;
    }
    // Same keys as the interval map but with running totals; the samples of 3, 4 and 5 packets
    // give cumulative entries 3, 7 and 12.
    static TestArea::CounterMap CumulativeMap(const WidgetState& s, const Sample& sample) {
        TestArea::CounterMap counters;
        counters[Id::Timestamp] = sample.timestamp;
        counters[Id::PacketCount] = sample.totalPackets;
        if (s.reportBytes) counters[Id::ByteCount] = sample.totalBytes;
        if (s.reportIntervalDuration) counters[Id::IntervalDuration] = s.samples.intervalDuration();
        return counters;
    }

    SimServer& fSim;
    // Widget states are kept by remote id; require fetches the state for an id.
    loadspring::sim::ObjectStore<WidgetState> fWidgets{"widget"};
};

// ---- fixture ----------------------------------------------------------------------------------

class ResultFrameworkTest : public ::testing::Test {
protected:
    // The server is started before any test connects, since Connect needs its port.
    void SetUp() override { sim.start(); }
    void TearDown() override {
        // Connections, and the widgets and results below them, are released while the server still
        // runs, before it stops.
        connections.Clear();
        sim.stop();
    }

    // Connects now: the server's command list is read at this moment.
    TestConnection* Connect() { return connections.Create<TestConnection>(sim.port()); }
    Widget* AddWidget(TestConnection* connection) {
        // The server-side state is created first so the widget gets a live remote id, and the
        // widget sends on its parent connection's client.
        return connection->Add<Widget>(connection->getClient(), model.Add());
    }

    // The commands received (the command list request left out), in order.
    std::vector<std::string> Commands() const {
        // Connecting sends RPC.Server.GetCommands, so it is filtered out to leave only what the
        // results sent.
        std::vector<std::string> names;
        for (const auto& request : sim.journal()) {
            if (request.command != "RPC.Server.GetCommands") names.push_back(request.command);
        }
        return names;
    }
    // Each request's arguments in text form, in the order the server received them, for comparison
    // with IdArgs.
    std::vector<std::string> Args(const std::string& command) const {
        std::vector<std::string> args;
        for (const auto& request : sim.requests(command)) args.push_back(request.args.toString());
        return args;
    }
    // Builds the text form of a single id-list argument as args.toString gives it; two widgets
    // give "[INT64[<first id>, <second id>]]".
    static std::string IdArgs(const std::vector<const Widget*>& widgets) {
        std::string text = "[INT64[";
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (i != 0) text += ", ";
            text += widgets[i]->getRemoteId().toString();
        }
        return text + "]]";
    }
    long long Now() { return sim.clock().now(); }

    // Releases `count` withheld replies. A request shows in the journal a
    // moment before its reply is held, so this retries for a bounded time.
    bool Release(std::size_t count) {
        // Replies are counted across rounds and the loop sleeps 1 ms between tries until five
        // seconds pass; the result is true only if exactly the requested number was released.
        std::size_t released = 0;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (released < count && std::chrono::steady_clock::now() < deadline) {
            released += sim.releaseAll();
            if (released < count) std::this_thread::sleep_for(1ms);
        }
        return released == count;
    }

    // Declaration order matters: the model registers its handlers on sim in its constructor, and
    // connections is destroyed first, before the model and the server.
    SimServer sim;
    WidgetModel model{sim};
    API::ChildList<TestConnection> connections;
};

// ---- the conformance suite over the test family ------------------------------------------------

// Widgets of one connection.
class WidgetConformanceFixture : public ResultFrameworkTest {
protected:
    // All owners of one conformance test share a single lazily made connection; the journal is
    // cleared so the suite sees only the requests its own steps cause.
    Widget* NewOwner() {
        if (fConnection == nullptr) fConnection = Connect();
        Widget* widget = AddWidget(fConnection);
        sim.clearJournal();
        return widget;
    }
    // Gives the conformance suite the server to inspect journals and inject faults.
    SimServer& FamilySim() { return sim; }

    TestConnection* fConnection = nullptr;
};

// Traits the typed conformance suites read: the family, its owner and fixture, and the command
// names as they appear in the server journal.
struct WidgetConformance {
    using Family = WidgetResultFamily;
    using Owner = Widget;
    using Fixture = WidgetConformanceFixture;
    // True for this family because a snapshot whose record lacks Interval.Duration builds the
    // owner's history, as the fallback test shows.
    static constexpr bool kSnapshotAsksHistory = true;
    static constexpr const char* kGetCounters = "TestArea.GetCounters";
    static constexpr const char* kGetHistoryCounters = "TestArea.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "TestArea.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "TestArea.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "TestArea.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "TestArea.SetIntervalBufferLength";

    // A map shaped like a server interval sample with the default interval, for the suite to feed
    // through injected replies.
    static TestArea::CounterMap SampleAt(long long timestamp, long long packets) {
        TestArea::CounterMap counters;
        counters[Id::Timestamp] = timestamp;
        counters[Id::PacketCount] = packets;
        counters[Id::IntervalDuration] = kInterval;
        return counters;
    }
    // The suite reads packet counts through these overloads so it need not know the family's
    // getter names.
    static long long Packets(const WidgetResultSnapshot& snapshot) { return snapshot.PacketCountGet(); }
    static long long Packets(const WidgetResultData& entry) { return entry.PacketCountGet(); }
};

}  // namespace resfw_test

namespace resultconformance {
// Both typed suites run once with this family's traits, named by FamilyName.
INSTANTIATE_TYPED_TEST_SUITE_P(TestFamily, ResultFamilyConformance, ::testing::Types<resfw_test::WidgetConformance>,
                               FamilyName);
INSTANTIATE_TYPED_TEST_SUITE_P(TestFamily, CounterMapFamilyConformance, ::testing::Types<resfw_test::WidgetConformance>,
                               FamilyName);
}  // namespace resultconformance

namespace resfw_test {

// ---- snapshot ----------------------------------------------------------------------------------

TEST_F(ResultFrameworkTest, SnapshotIsFilledOnceAndRefreshedOnRequest) {
    Widget* w = AddWidget(Connect());
    model.Send(w->getRemoteId(), 3, 300);
    // Clearing after setup leaves only the requests caused by building and refreshing the
    // snapshot.
    sim.clearJournal();

    WidgetResultSnapshot* s = w->ResultGet();
    // The second ResultGet returns the stored snapshot and sends nothing, so only one GetCounters
    // is recorded.
    EXPECT_EQ(w->ResultGet(), s);
    EXPECT_EQ(Commands(), std::vector<std::string>{"TestArea.GetCounters"});
    EXPECT_EQ(Args("TestArea.GetCounters"), std::vector<std::string>{IdArgs({w})});
    EXPECT_EQ(s->ParentGet(), w);
    EXPECT_EQ(s->PacketCountGet(), 3);
    EXPECT_EQ(s->ByteCountGet(), 300);
    // The clock has not moved since the widget was added, so the fetch time, first frame time and
    // refresh time all equal Now().
    EXPECT_EQ(s->TimestampGet(), Now());
    EXPECT_EQ(s->TimestampFirstGet(), Now());
    EXPECT_EQ(s->FramesizeMinimumGet(), 64);
    EXPECT_EQ(s->FramesizeMaximumGet(), 1518);
    EXPECT_EQ(s->IntervalDurationGet(), kInterval);
    EXPECT_EQ(s->RefreshTimestampGet(), Now());

    // Moving the clock 5 ns makes the refresh time and Timestamp.Last differ from the first fill.
    sim.clock().advance(5);
    model.Send(w->getRemoteId(), 2, 128);
    w->Refresh();  // the owner's refresh reaches its results
    // One GetCounters for the first fill and one for the refresh: 3 + 2 packets give 5.
    EXPECT_EQ(Commands().size(), 2u);
    EXPECT_EQ(s->PacketCountGet(), 5);
    EXPECT_EQ(s->TimestampLastGet(), Now());
    EXPECT_EQ(s->RefreshTimestampGet(), Now());
}

TEST_F(ResultFrameworkTest, CounterTheRecordLacksIsUnavailable) {
    Widget* w = AddWidget(Connect());
    // The records now lack ByteCount, so its getter raises and the description marks it as
    // unavailable.
    model.ReportBytes(w->getRemoteId(), false);
    WidgetResultSnapshot* s = w->ResultGet();

    try {
        s->ByteCountGet();
        FAIL() << "ByteCountGet did not raise";
    } catch (const API::PrivateExceptions::CounterUnavailable& e) {
        EXPECT_STREQ(e.what(), "The counter ByteCount is unavailable");
    }
    const std::string t = std::to_string(Now());
    // Timestamp.First and Timestamp.Last are 0 because no frames were sent; PacketCount is 0 for
    // the same reason.
    EXPECT_EQ(s->DescriptionGet(),
              "WidgetResultSnapshot: {\n"
              "  ByteCount: (unavailable)\n"
              "  Framesize.Maximum: 1518\n"
              "  Framesize.Minimum: 64\n"
              "  Interval.Duration: 1000000000\n"
              "  PacketCount: 0\n"
              "  Refresh.Timestamp: " +
                  t +
                  "\n"
                  "  Timestamp: " +
                  t +
                  "\n"
                  "  Timestamp.First: 0\n"
                  "  Timestamp.Last: 0\n"
                  "}\n");

    s->Clear();  // client side only
    EXPECT_EQ(s->RefreshTimestampGet(), 0);
    // After Clear the refresh timestamp is 0 and counters such as PacketCount are unavailable
    // until the next fill.
    EXPECT_THROW(s->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
}

TEST_F(ResultFrameworkTest, SnapshotWithoutIntervalDurationTakesItFromTheOwnersHistory) {
    Widget* w = AddWidget(Connect());
    model.ReportIntervalDuration(w->getRemoteId(), false);
    sim.clearJournal();

    WidgetResultSnapshot* s = w->ResultGet();
    // The record lacks Interval.Duration, so filling the snapshot builds the owner's history,
    // which fetches its samples and the interval duration.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"TestArea.GetCounters", "TestArea.GetHistoryCounters",
                                                    "TestArea.GetIntervalDuration"}));
    EXPECT_EQ(s->IntervalDurationGet(), kInterval);
    ASSERT_TRUE(w->HasHistory());
    w->ResultHistoryGet();
    // The history built during the fill is the one stored in the owner's holder, so asking for it
    // sends nothing more.
    EXPECT_EQ(Commands().size(), 3u);  // the history built meanwhile is the owner's

    // When the history cannot answer, the refresh fails and the counter stays absent.
    Widget* other = AddWidget(connections.At(0));
    WidgetResultSnapshot* t = other->ResultGet();
    // The second snapshot was filled while the duration was still reported; only its refresh needs
    // the fallback.
    model.ReportIntervalDuration(other->getRemoteId(), false);
    // Exactly one history fetch fails, so the history built during this refresh fails its first
    // fill.
    sim.inject("TestArea.GetHistoryCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(t->Refresh(), Morvanta::RPC::Exception);
    EXPECT_FALSE(other->HasHistory());
    // The counter is unavailable after the failed refresh even though the first fill had reported
    // it, and no history is kept.
    EXPECT_THROW(t->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
}

TEST_F(ResultFrameworkTest, AResultWhoseFirstFillFailsIsNotKeptAndTheNextCallBuildsAgain) {
    Widget* w = AddWidget(Connect());
    // One failed GetCounters makes the first fill throw; no result object is left as a meta-data
    // child, and the next call builds and fills a new one.
    sim.inject("TestArea.GetCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(w->ResultGet(), Morvanta::RPC::Exception);
    EXPECT_TRUE(w->GetMetaDataChildren().empty());
    EXPECT_NE(w->ResultGet(), nullptr);
    EXPECT_EQ(w->GetMetaDataChildren().size(), 1u);
}

// ---- history -----------------------------------------------------------------------------------

std::vector<long long> Packets(const std::vector<WidgetResultData*>& entries) {
    // Packet counts of the entries in list order, to compare whole histories at once.
    std::vector<long long> packets;
    for (const WidgetResultData* e : entries) packets.push_back(e->PacketCountGet());
    return packets;
}
std::vector<long long> Timestamps(const std::vector<WidgetResultData*>& entries) {
    // Timestamps of the entries in list order.
    std::vector<long long> times;
    for (const WidgetResultData* e : entries) times.push_back(e->TimestampGet());
    return times;
}

TEST_F(ResultFrameworkTest, HistoryMergesClosedSamplesAndUpdatesTheRunningOne) {
    Widget* w = AddWidget(Connect());
    const RemoteId id = w->getRemoteId();
    // t0 is the start of the running sample, set when the widget was added, since the clock has
    // not moved since.
    const long long t0 = Now();
    model.Send(id, 1, 100);

    WidgetResultHistory* h = w->ResultHistoryGet();  // fetch: [s0 running]
    // The running sample yields one interval and one cumulative entry.
    ASSERT_EQ(h->IntervalLengthGet(), 1u);
    ASSERT_EQ(h->CumulativeLengthGet(), 1u);
    WidgetResultData* first = h->IntervalGetByIndex(0);
    EXPECT_EQ(first->PacketCountGet(), 1);
    EXPECT_EQ(first->DataTypeGet(), API::ResultDataType::Interval);
    EXPECT_EQ(h->CumulativeGetByIndex(0)->DataTypeGet(), API::ResultDataType::Cumulative);

    model.Send(id, 2, 200);
    h->Refresh();  // fetch: [s0 again, same timestamp] -> the same entry is updated
    ASSERT_EQ(h->IntervalLengthGet(), 1u);
    EXPECT_EQ(h->IntervalGetByIndex(0), first);
    // 1 + 2 packets: the running sample's counts grew while its timestamp stayed t0.
    EXPECT_EQ(first->PacketCountGet(), 3);

    model.CloseSample(id);
    model.Send(id, 4, 400);
    model.CloseSample(id);
    model.Send(id, 5, 500);
    // Two closes and more frames: the fetch brings the closed s0 (3), s1 (4) and the running s2
    // (5).
    h->Refresh();  // fetch: [s0 closed, s1, s2 running]
    EXPECT_EQ(Packets(h->IntervalGet()), (std::vector<long long>{3, 4, 5}));
    EXPECT_EQ(Packets(h->CumulativeGet()), (std::vector<long long>{3, 7, 12}));
    // Each entry carries its sample's start time, one interval apart.
    EXPECT_EQ(Timestamps(h->IntervalGet()), (std::vector<long long>{t0, t0 + kInterval, t0 + 2 * kInterval}));
    EXPECT_EQ(h->RefreshTimestampGet(), Now());

    h->Refresh();  // fetch: [s2 running] only
    EXPECT_EQ(h->IntervalLengthGet(), 3u);
    EXPECT_EQ(h->CumulativeLengthGet(), 3u);
    // Four fetches: the first fill and three refreshes; the last one brought only the running
    // sample and added no entries.
    EXPECT_EQ(sim.requests("TestArea.GetHistoryCounters").size(), 4u);

    // The interval getter returns the closed second sample (4) rather than the running one (5),
    // while the cumulative getter returns the total 12.
    EXPECT_EQ(h->IntervalLatestGet()->PacketCountGet(), 4);  // the last closed interval
    EXPECT_EQ(h->CumulativeLatestGet()->PacketCountGet(), 12);
    EXPECT_EQ(h->IntervalGetByTime(t0 + kInterval)->PacketCountGet(), 4);
    // The cumulative entry at t0 holds the bytes of the first sample, 100 + 200 = 300.
    EXPECT_EQ(h->CumulativeGetByTime(t0)->ByteCountGet(), 300);

    // Entries point back at the history but are not its children.
    EXPECT_EQ(first->ParentGet(), h);
    // The entry reaches its history through ResultHistoryGet as well as through its parent.
    EXPECT_EQ(first->ResultHistoryGet(), h);
    // Entries are not listed as meta-data children of the history.
    EXPECT_TRUE(h->GetMetaDataChildren().empty());
    // The description begins with the class name and lists counters by name, so ByteCount comes
    // first.
    EXPECT_EQ(first->DescriptionGet().find("WidgetResultData: {\n  ByteCount: 300\n"), 0u);
    EXPECT_NE(first->DescriptionGet().find("  Snapshot.Type: Interval\n"), std::string::npos);
}

// A map without Timestamp counts as 0 against a stored entry; stored as the
// first entry it has none and compares as 0, so later merges go on.
TEST_F(ResultFrameworkTest, MapsWithoutTimestampAreComparedAsZeroAndStoredWithout) {
    Widget* w = AddWidget(Connect());
    TestArea::CounterMap untimed;
    untimed[Id::PacketCount] = 1;
    TestArea::CounterMap zero = untimed;
    zero[Id::Timestamp] = 0;
    // Each call makes the server answer the next history fetch with the given interval maps and no
    // cumulative maps, stamped with the current time; result code 100 is what the fault carries.
    const auto answer = [this](std::vector<TestArea::CounterMap> interval) {
        sim.inject("TestArea.GetHistoryCounters",
                   Fault::resultCode(100, Morvanta::RPC::Pack(TestArea::History(Now(), interval, {}))), 1);
    };
    answer({zero});
    WidgetResultHistory* h = w->ResultHistoryGet();
    answer({untimed});
    h->Refresh();  // equal to the stored entry's 0: updated in place
    ASSERT_EQ(h->IntervalLengthGet(), 1u);
    // The entry still reads Timestamp 0 after the untimed map updated it.
    EXPECT_EQ(h->IntervalGetByIndex(0)->TimestampGet(), 0);

    // Clearing empties the history, so the untimed map becomes the first stored entry.
    h->Clear();
    answer({untimed});
    h->Refresh();
    ASSERT_EQ(h->IntervalLengthGet(), 1u);  // the first map, as it came
    // Stored as it came, the entry has no Timestamp to read.
    EXPECT_THROW(h->IntervalGetByIndex(0)->TimestampGet(), API::PrivateExceptions::CounterUnavailable);
    answer({zero});
    h->Refresh();  // the untimed entry compares as 0: updated in place, not blocking
    ASSERT_EQ(h->IntervalLengthGet(), 1u);
    EXPECT_EQ(h->IntervalGetByIndex(0)->TimestampGet(), 0);
}

TEST_F(ResultFrameworkTest, DataEntryWithoutIntervalDurationAsksItsHistory) {
    Widget* w = AddWidget(Connect());
    // The widget's maps now lack Interval.Duration, so the history's entries lack it too.
    model.ReportIntervalDuration(w->getRemoteId(), false);
    WidgetResultHistory* h = w->ResultHistoryGet();
    WidgetResultData* entry = h->IntervalGetByIndex(0);
    // The raw counter is absent from the entry's record, yet the getter returns the history's
    // interval duration.
    EXPECT_THROW(entry->CounterGet(Id::IntervalDuration), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(entry->IntervalDurationGet(), kInterval);

    // An entry whose parent is no history has nowhere to ask.
    TestArea::CounterMap counters;
    counters[Id::Timestamp] = 7;
    // An entry built by hand with the widget as parent, holding only a timestamp of 7.
    WidgetResultData loose(w, counters, API::ResultDataType::Interval);
    try {
        loose.IntervalDurationGet();
        FAIL() << "no error";
    } catch (const API::PrivateExceptions::NullPointerException& e) {
        // With no history parent, reading the interval raises NullPointerException naming the
        // history class.
        EXPECT_STREQ(e.what(), "NullPointerException: WidgetResultHistory");
    }
}

TEST(ResultDataTypeText, NamesTheKindsAndNumbersOthers) {
    // Known kinds are named; any other value is shown as the type name with its number, as 7
    // shows.
    EXPECT_EQ(API::Detail::ToText(API::ResultDataType::Cumulative), "Cumulative");
    EXPECT_EQ(API::Detail::ToText(API::ResultDataType::Interval), "Interval");
    EXPECT_EQ(API::Detail::ToText(static_cast<API::ResultDataType>(7)), "ResultDataType(7)");
}

// ---- the connection a result belongs to ------------------------------------------------------

// The client the owner hands down is the one its results send on and are
// grouped by; where they hang in the object tree plays no part.
TEST_F(ResultFrameworkTest, ResultsSendOnAndAreGroupedByTheClientTheirOwnerHandsDown) {
    TestConnection* a = Connect();
    TestConnection* b = Connect();
    // The command-list requests tell which server connection belongs to which client.
    const auto connected = sim.requests("RPC.Server.GetCommands");  // a's, then b's
    ASSERT_EQ(connected.size(), 2u);
    // A widget with no parent that sends on b's client.
    Widget loose(nullptr, b->getClient(), model.Add());  // below no connection
    sim.clearJournal();
    WidgetResultSnapshot* s = loose.ResultGet();
    WidgetResultHistory* h = loose.ResultHistoryGet();
    std::set<std::uint64_t> sentOn;
    for (const auto& request : sim.journal()) sentOn.insert(request.connection);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"TestArea.GetCounters", "TestArea.GetHistoryCounters"}));
    // Both of the widget's requests went out on b's server connection, though no connection is its
    // parent.
    EXPECT_EQ(sentOn, std::set<std::uint64_t>{connected[1].connection});

    // Parents are crossed with clients on purpose: grouping follows the client, not the parent.
    PlainResult onA(b, &a->getClient()), onB(a, &b->getClient()), alsoOnA(nullptr, &a->getClient());
    PlainResult none(a, nullptr);
    // The null entry and the result with no connection are left out; groups come in the order
    // their client first appears, and results keep their input order within a group.
    const auto groups = API::Detail::GroupResultsByConnection({s, &onA, nullptr, &none, h, &alsoOnA, &onB});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].connection, &b->getClient());
    EXPECT_EQ(groups[0].results, (std::vector<API::AbstractRefreshableResult*>{s, h, &onB}));
    EXPECT_EQ(groups[1].connection, &a->getClient());
    EXPECT_EQ(groups[1].results, (std::vector<API::AbstractRefreshableResult*>{&onA, &alsoOnA}));
    // A list holding only a connectionless result gives no groups.
    EXPECT_TRUE(API::Detail::GroupResultsByConnection({&none}).empty());
}

// ---- batched refresh ---------------------------------------------------------------------------

// Two connections with two widgets each, every widget with its snapshot and
// history; the results listed connection by connection.
TEST(ResultsRefreshOrder, RepliesAreReceivedInStartOrderAndAcceptedLastStartedFirst) {
    // Records when its reply is received and accepted, and fails on accept for "b", to show the
    // order and the error path.
    class Recording : public API::AbstractAsyncResult {
    public:
        Recording(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(log) {}
        void ReceiveReply() override { fLog.push_back("receive " + fName); }
        void AcceptResults() override {
            fLog.push_back("accept " + fName);
            if (fName == "b") throw std::runtime_error("b failed");
        }

    private:
        std::string fName;
        std::vector<std::string>& fLog;
    };
    std::vector<std::string> log;
    // The null entry in the pending list is passed over.
    const std::vector<std::shared_ptr<API::AbstractAsyncResult>> pending{std::make_shared<Recording>("a", log), nullptr,
                                                                         std::make_shared<Recording>("b", log),
                                                                         std::make_shared<Recording>("c", log)};
    EXPECT_THROW(API::Detail::AcceptResultsRefresh(pending), std::runtime_error);
    // Every reply is received in start order first; accepting then runs from the last started, and
    // b's exception stops it before a is accepted.
    EXPECT_EQ(log, (std::vector<std::string>{"receive a", "receive b", "receive c", "accept c", "accept b"}));
}

class BatchedRefreshTest : public ResultFrameworkTest {
protected:
    // Two connections with two widgets each; results are listed snapshot then history per widget,
    // connection by connection.
    void Build() {
        for (int c = 0; c < 2; ++c) {
            TestConnection* connection = Connect();
            for (int i = 0; i < 2; ++i) {
                Widget* w = AddWidget(connection);
                widgets.push_back(w);
                results.push_back(w->ResultGet());
                results.push_back(w->ResultHistoryGet());
            }
        }
        // The results were filled before these frames, so they read 0 until refreshed; closing one
        // sample gives each history a closed and a running entry.
        for (const Widget* w : widgets) {
            model.Send(w->getRemoteId(), 10, 1000);
            model.CloseSample(w->getRemoteId());
        }
        sim.clearJournal();
    }
    // Groups the results by client and starts one pending refresh per class and connection without
    // waiting.
    std::vector<std::shared_ptr<API::AbstractAsyncResult>> Start() {
        return API::Detail::StartResultsRefresh(API::Detail::GroupResultsByConnection(results));
    }
    void ExpectFresh(const Widget* w) {
        // The getters are non-const; ResultGet returns the existing object without sending
        // anything.
        const auto* s = const_cast<Widget*>(w)->ResultGet();
        const auto* h = const_cast<Widget*>(w)->ResultHistoryGet();
        EXPECT_EQ(s->PacketCountGet(), 10) << w->getRemoteId();
        EXPECT_EQ(s->RefreshTimestampGet(), Now()) << w->getRemoteId();
        // The closed sample and the new running one.
        EXPECT_EQ(h->IntervalLengthGet(), 2u) << w->getRemoteId();
        EXPECT_EQ(h->RefreshTimestampGet(), Now()) << w->getRemoteId();
    }

    std::vector<Widget*> widgets;
    std::vector<API::AbstractRefreshableResult*> results;
};

TEST_F(BatchedRefreshTest, OneBatchRequestPerClassAndConnection) {
    Build();
    const auto pending = Start();
    // Two classes on two connections give four pending refreshes.
    EXPECT_EQ(pending.size(), 4u);
    API::Detail::AcceptResultsRefresh(pending);

    // Per connection, in the order sent (connections reach the server in any order).
    std::map<std::uint64_t, std::vector<std::string>> perConnection;
    // Requests are grouped by server connection so each connection's order can be checked.
    for (const auto& request : sim.journal()) {
        if (request.command == "RPC.Server.GetCommands") continue;
        perConnection[request.connection].push_back(request.command + " " + request.args.toString());
    }
    std::vector<std::vector<std::string>> sent;
    for (const auto& connection : perConnection) sent.push_back(connection.second);
    // Sorting removes the arbitrary order in which connections reach the server.
    std::sort(sent.begin(), sent.end());
    // widgets[0] and widgets[1] sit on the first connection, widgets[2] and widgets[3] on the
    // second.
    const std::string first = IdArgs({widgets[0], widgets[1]});
    const std::string second = IdArgs({widgets[2], widgets[3]});
    EXPECT_EQ(sent, (std::vector<std::vector<std::string>>{
                        {"TestArea.GetCounters/Batch " + first, "TestArea.GetHistoryCounters/Batch " + first},
                        {"TestArea.GetCounters/Batch " + second, "TestArea.GetHistoryCounters/Batch " + second}}));
    for (const Widget* w : widgets) ExpectFresh(w);
}

TEST_F(BatchedRefreshTest, AllBatchRequestsAreSentBeforeTheFirstWait) {
    Build();
    // Both batch commands have their replies held, so a start that waited would block.
    sim.inject("TestArea.GetCounters/Batch", Fault::withhold());
    sim.inject("TestArea.GetHistoryCounters/Batch", Fault::withhold());

    // Start runs on another thread so a blocking start cannot hang the test.
    auto started = std::async(std::launch::async, [this] { return Start(); });
    const bool startReturned = started.wait_for(5s) == std::future_status::ready;
    const bool countersArrived = sim.waitFor("TestArea.GetCounters/Batch", 2, 5s);
    const bool historiesArrived = sim.waitFor("TestArea.GetHistoryCounters/Batch", 2, 5s);
    if (startReturned) {
        const auto pending = started.get();
        // Before the replies are accepted the snapshots still show the old 0 packets.
        for (const Widget* w : widgets) EXPECT_EQ(const_cast<Widget*>(w)->ResultGet()->PacketCountGet(), 0);
        const bool released = Release(4);
        EXPECT_TRUE(released);
        if (released) API::Detail::AcceptResultsRefresh(pending);
    } else {
        // The start is blocked: faults are cleared and held replies released so the thread can
        // finish.
        sim.clearFaults();
        Release(4);  // lets a start that waits finish
        started.wait();
    }
    EXPECT_TRUE(startReturned) << "the start waited for a reply";
    EXPECT_TRUE(countersArrived);
    EXPECT_TRUE(historiesArrived);
    if (startReturned) {
        for (const Widget* w : widgets) ExpectFresh(w);
    }
}

TEST_F(BatchedRefreshTest, WithoutTheBatchFormEachObjectIsRefreshedAloneBeforeReturning) {
    // Batch forms are hidden before Build, since each connection reads the command list when it
    // connects.
    sim.hideBatchForms(true);
    Build();
    const auto pending = Start();
    ASSERT_EQ(pending.size(), 4u);
    // Each pending entry is a placeholder, because each object was refreshed on its own during the
    // start.
    for (const auto& p : pending) EXPECT_NE(dynamic_cast<API::Detail::AsyncNoResult*>(p.get()), nullptr);
    for (const Widget* w : widgets) ExpectFresh(w);  // before anything is accepted

    std::vector<std::string> expected;
    for (const char* command : {"TestArea.GetCounters", "TestArea.GetHistoryCounters"}) {
        for (const std::string& name : {std::string(command) + "/Batch"}) EXPECT_TRUE(sim.requests(name).empty());
        std::vector<std::string> ids;
        for (const Widget* w : widgets) ids.push_back(IdArgs({w}));
        EXPECT_EQ(Args(command), ids) << command;
    }
    // Four widgets times two single commands.
    EXPECT_EQ(Commands().size(), 8u);
}

TEST_F(BatchedRefreshTest, ClassWithoutBatchFormFallsBackWhileTheOtherIsBatched) {
    // Only the history batch form is hidden, so snapshots go batched and histories one by one.
    sim.hideCommand("TestArea.GetHistoryCounters/Batch");
    Build();
    // The first four results are the snapshots and histories of the two widgets on the first
    // connection.
    const auto pending =
        API::Detail::RefreshResults(connections.At(0)->getClient(), {results[0], results[1], results[2], results[3]});
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(dynamic_cast<API::Detail::AsyncNoResult*>(pending[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<API::Detail::AsyncNoResult*>(pending[1].get()), nullptr);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"TestArea.GetCounters/Batch", "TestArea.GetHistoryCounters",
                                                    "TestArea.GetHistoryCounters"}));
    // The batched snapshots are filled only on accept, so they still read 0.
    EXPECT_EQ(widgets[0]->ResultGet()->PacketCountGet(), 0);  // not accepted yet
    for (const auto& p : pending) p->AcceptResults();
    ExpectFresh(widgets[0]);
    ExpectFresh(widgets[1]);
}

TEST_F(BatchedRefreshTest, FailedBatchLeavesItsObjectsUnchanged) {
    Build();
    // One counters batch fails; accepting raises and the objects it covered keep their old values.
    sim.inject("TestArea.GetCounters/Batch", Fault::error({"TechnicalError"}, "busy"), 1);
    const auto pending = Start();
    EXPECT_THROW(API::Detail::AcceptResultsRefresh(pending), Morvanta::RPC::Exception);
    EXPECT_EQ(widgets[0]->ResultGet()->PacketCountGet(), 0);
    EXPECT_EQ(widgets[1]->ResultGet()->PacketCountGet(), 0);
}

TEST_F(BatchedRefreshTest, ObjectReleasedBeforeTheReplyIsSkipped) {
    Build();
    sim.inject("TestArea.GetCounters/Batch", Fault::withhold(), 1);
    // Refreshes the snapshots of widgets 0 and 1, the first connection's two snapshots, with the
    // reply held.
    const auto pending = API::Detail::RefreshResults(connections.At(0)->getClient(), {results[0], results[2]});
    ASSERT_TRUE(sim.waitFor("TestArea.GetCounters/Batch", 1, 5s));
    // Removing the widget while its reply is held releases its snapshot, so accepting must skip
    // it.
    connections.At(0)->Remove(widgets[1]);  // releases its snapshot
    ASSERT_TRUE(Release(1));
    pending[0]->AcceptResults();
    EXPECT_EQ(widgets[0]->ResultGet()->PacketCountGet(), 10);
}

TEST_F(BatchedRefreshTest, RefreshThatBuildsTheOwnersHistoryMeanwhile) {
    for (const bool batched : {true, false}) {
        // Both paths are tried; each round connects anew because the command list is read at
        // connect time.
        sim.hideBatchForms(!batched);
        TestConnection* connection = Connect();
        Widget* w = AddWidget(connection);
        WidgetResultSnapshot* s = w->ResultGet();
        ASSERT_FALSE(w->HasHistory());
        // The snapshot was filled with the duration reported; only this refresh lacks it and must
        // build the history.
        model.ReportIntervalDuration(w->getRemoteId(), false);

        const auto pending = API::Detail::RefreshResults(connection->getClient(), {s});
        API::Detail::AcceptResultsRefresh(pending);
        EXPECT_TRUE(w->HasHistory()) << batched;
        EXPECT_EQ(s->IntervalDurationGet(), kInterval) << batched;
        // Building the history registered its class's refresh function.
        EXPECT_TRUE(API::Detail::HasRefreshFunction(typeid(WidgetResultHistory)));
    }
}

// Result objects are built on a script's threads, and each constructor
// registers its class's refresh function in one registry.
TEST(RefreshRegistry, ClassesRegisterFromSeveralThreadsAtOnce) {
    // Three distinct local types serve as separate registry keys.
    struct A {};
    struct B {};
    struct C {};
    const auto none = [](const Morvanta::RPC::Client&, const std::vector<API::AbstractRefreshableResult*>&) {
        return std::shared_ptr<API::AbstractAsyncResult>();
    };
    // Each thread registers its type 2000 times and checks after every registration that it can be
    // found.
    const auto registerMany = [&none](std::type_index type) {
        for (int i = 0; i < 2000; ++i) {
            API::Detail::RegisterRefreshFunction(type, none);
            if (!API::Detail::HasRefreshFunction(type)) return false;
        }
        return true;
    };
    // Two threads and the test thread register at the same time.
    auto a = std::async(std::launch::async, registerMany, std::type_index(typeid(A)));
    auto b = std::async(std::launch::async, registerMany, std::type_index(typeid(B)));
    EXPECT_TRUE(registerMany(typeid(C)));
    EXPECT_TRUE(a.get());
    EXPECT_TRUE(b.get());
}

}  // namespace resfw_test
