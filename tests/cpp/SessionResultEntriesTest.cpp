// The entries of the HTTP and TCP result histories of a port's HTTP client
// session, end to end against the sim: which duration an HTTP entry's rates
// take (the interval or the timestamps), and every attribute an entry's
// description shows, name and text, as the counters define them. The
// expected texts are built here from the counters by each attribute's rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "api/core/DataRate.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/http/HTTPResultData.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/tcp/TCPResultData.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"
#include "api/tcp/TCPSessionInfo.h"
#include "rpc/Pack.h"
#include "types/HTTPResultCommands.h"
#include "types/TCPResultCommands.h"

namespace {

using namespace httptest;
using Fault = SimServer::Fault;
namespace HWire = Morvanta::Communication::HTTP::SessionInfo;
namespace TWire = Morvanta::Communication::TCP::SessionInfo;
using HId = HWire::CounterId;
using TId = TWire::CounterId;
using Attributes = std::map<std::string, std::string>;

// This is a fixed time in nanoseconds that every reply and every time counter is built on. kSecond
// is one second in the same unit, so kSecond / 4 is 250,000,000 ns.
constexpr long long kT = 1700000000LL * 1000000000LL;
constexpr long long kSecond = 1000000000LL;

// This streams a value through its operator<<, giving the same text a description prints, so
// expectations follow the library's formatting instead of hard-coded strings.
template <class T>
std::string Text(const T& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
std::string SizeText(long long bytes) { return Text(API::DataSize(bytes)); }
std::string DurationText(long long nanoseconds) { return Text(API::Duration(nanoseconds)); }
// The rate is built the way the library builds it from a size and a duration; RateText(4000, 2 *
// kSecond) is 4000 bytes over 2 s.
std::string RateText(long long bytes, long long nanoseconds) {
    return Text(API::DataRate(API::DataSize(bytes), API::Duration(nanoseconds)));
}

// The attributes of a description without children: "  <name>: <text>" lines.
Attributes AttributesOf(API::AbstractObject& object) {
    Attributes attributes;
    std::istringstream lines(object.DescriptionGet());
    std::string line;
    while (std::getline(lines, line)) {
        // Lines that do not start with two spaces, such as the object's heading, are skipped, and
        // so is any line without ": ".
        if (line.rfind("  ", 0) != 0) continue;
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        // The name runs from after the indent to the colon, and the text is everything after ": ".
        // A repeated name keeps its last text, and because the map is ordered, comparisons ignore
        // the order the lines were printed in.
        attributes[line.substr(2, colon - 2)] = line.substr(colon + 2);
    }
    return attributes;
}

// The names come out in the map's sorted order, so two maps can be compared by which attributes
// they have, whatever their texts.
std::vector<std::string> Names(const Attributes& attributes) {
    std::vector<std::string> names;
    for (const auto& attribute : attributes) names.push_back(attribute.first);
    return names;
}

// The missing counter an error names, or "ok".
std::string Missing(const std::function<void()>& call) {
    // Only CounterUnavailable is caught; any other exception leaves the test, and a call that
    // returns normally gives "ok". GetAdditionalInfo carries the counter name the tests compare
    // against, e.g. "IntervalDuration".
    try {
        call();
    } catch (const API::PrivateExceptions::CounterUnavailable& e) {
        return e.GetAdditionalInfo();
    }
    return "ok";
}

// This turns plain integer ids into the wire's counter ids so tables can list them as numbers; a
// repeated id keeps the later value.
HWire::CounterMap HMap(const std::vector<std::pair<int, long long>>& counters) {
    HWire::CounterMap map;
    for (const auto& [id, value] : counters) map[static_cast<HId>(id)] = value;
    return map;
}
TWire::CounterMap TMap(const std::vector<std::pair<int, long long>>& counters) {
    TWire::CounterMap map;
    for (const auto& [id, value] : counters) map[static_cast<TId>(id)] = value;
    return map;
}

class SessionResultEntriesTest : public HTTPClientFixture {
protected:
    // A port's client session with `method`, the requests so far forgotten.
    API::HTTPSessionInfo* NewSession(const std::string& method) {
        API::HTTPClient* client = NewClient();
        client->HttpMethodSet(method);
        API::HTTPSessionInfo* info = client->HttpSessionInfoGet();
        // Clearing after the session getter means each test's journal starts with the history
        // requests it triggers.
        Sim().clearJournal();
        return info;
    }
    // The HTTP history of a new session, made from one reply with `interval` and `cumulative`.
    API::HTTPResultHistory* HttpHistory(const std::string& method, const HWire::CounterMap& interval,
                                        const HWire::CounterMap& cumulative) {
        API::HTTPSessionInfo* info = NewSession(method);
        // The next history request is answered with result code 100 and a record stamped kT
        // holding one interval set and one cumulative set, so each list has exactly one entry, at
        // index 0.
        Sim().inject("HTTP.SessionInfo.GetCombinedSnapshotHistory",
                     Fault::resultCode(100, Morvanta::RPC::Pack(HWire::History(kT, {interval}, {cumulative}))), 1);
        // The first call of ResultHistoryGet sends the request answered above.
        return info->ResultHistoryGet();
    }
    // The TCP history of a new session's TCP view, made from one reply.
    API::TCPResultHistory* TcpHistory(const TWire::CounterMap& interval, const TWire::CounterMap& cumulative) {
        // This is the TCP view of a fresh GET session, so each call gives an independent history.
        API::TCPSessionInfo* tcp = NewSession("GET")->TcpSessionInfoGet();
        Sim().inject("TCP.SessionInfo.GetCombinedSnapshotHistory",
                     Fault::resultCode(100, Morvanta::RPC::Pack(TWire::History(kT, {interval}, {cumulative}))), 1);
        return tcp->ResultHistoryGet();
    }
};

// ---- HTTP entries ------------------------------------------------------------------------------------

// Received 1,000 + 3,000 bytes between 0.25 s and 0.75 s, sent 500 + 1,500
// bytes between 0.1 s and 1.1 s, in an interval of 2 s.
const std::vector<std::pair<int, long long>> kHttpCounters = {
    {100, kT},
    {110, 2 * kSecond},
    {120, kT + 2 * kSecond},
    {130, kT + 2 * kSecond + 7},
    {140, kT + kSecond / 4},
    {150, kT + kSecond / 10},
    {160, kT + 3 * kSecond / 4},
    {170, kT + 11 * kSecond / 10},
    {180, 1000},
    {190, 3000},
    {200, 500},
    {210, 1500},
    {220, 2500},
    {230, 1200},
    {240, 9000},
    {250, 300},
};

// It copies kHttpCounters and drops every listed id; an empty list gives the full set. Tests use
// it to take away the counter a rate or time needs and see which one the getter names.
HWire::CounterMap HttpCountersWithout(std::vector<int> absent) {
    std::vector<std::pair<int, long long>> counters;
    for (const auto& counter : kHttpCounters) {
        if (std::find(absent.begin(), absent.end(), counter.first) == absent.end()) counters.push_back(counter);
    }
    return HMap(counters);
}

TEST_F(SessionResultEntriesTest, AnIntervalEntryRatesOverItsIntervalACumulativeOneOverItsTimestamps) {
    // Both lists get the full set, so the interval and cumulative entries differ only in which
    // duration their rates take.
    API::HTTPResultHistory* history = HttpHistory("GET", HttpCountersWithout({}), HttpCountersWithout({}));
    const API::HTTPResultData* interval = history->IntervalGetByIndex(0);
    const API::HTTPResultData* cumulative = history->CumulativeGetByIndex(0);
    struct Case {
        const char* what;
        API::DataRate rate;
        long long bytes, nanoseconds;
    };
    // Received is 1000 + 3000 = 4000 bytes and sent is 500 + 1500 = 2000. The interval entry
    // divides by the 2 s interval even though the times are present. The cumulative one divides by
    // last minus first: 0.75 s − 0.25 s = 0.5 s received, 1.1 s − 0.1 s = 1 s sent.
    const std::vector<Case> cases = {
        {"interval, received: the interval, though the timestamps are there", interval->RxByteCountRateGet(), 4000,
         2 * kSecond},
        {"interval, sent", interval->TxByteCountRateGet(), 2000, 2 * kSecond},
        {"cumulative, received: last minus first receive time", cumulative->RxByteCountRateGet(), 4000, kSecond / 2},
        {"cumulative, sent: last minus first send time", cumulative->TxByteCountRateGet(), 2000, kSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.rate.SizeGet().BytesGet(), c.bytes);
        EXPECT_EQ(c.rate.DurationGet().NanosecondsGet(), c.nanoseconds);
        // Bytes per second is bytes × 10^9 / ns: 4000 over 0.5 s gives 8000, and 4000 over 2 s
        // gives 2000.
        EXPECT_DOUBLE_EQ(c.rate.ByteRateGet(), static_cast<double>(c.bytes) * kSecond / c.nanoseconds);
    }
    // The description's rates are the getters'.
    EXPECT_EQ(AttributesOf(*history->IntervalGetByIndex(0))["Rx.ByteCount.Rate"], RateText(4000, 2 * kSecond));
    EXPECT_EQ(AttributesOf(*history->CumulativeGetByIndex(0))["Tx.ByteCount.Rate"], RateText(2000, kSecond));
}

TEST_F(SessionResultEntriesTest, EachEntryReadsOnlyTheDurationOfItsOwnKind) {
    struct Case {
        const char* what;
        std::vector<int> absent;
        std::string interval, cumulative;  // the counter each rate misses, "ok" without
    };
    // Dropping the interval duration breaks only the interval rate, and dropping receive times
    // breaks only the cumulative rate. With both times gone the error names the last-received
    // time, so that one is read first.
    const std::vector<Case> cases = {
        {"no interval duration", {110}, "IntervalDuration", "ok"},
        {"no receive times", {140, 160}, "ok", "TimeLastReceived"},
        {"no first receive time", {140}, "ok", "TimeFirstReceived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWire::CounterMap counters = HttpCountersWithout(c.absent);
        // Each case builds a new session and history, so the cases share no state.
        API::HTTPResultHistory* history = HttpHistory("GET", counters, counters);
        const API::HTTPResultData* interval = history->IntervalGetByIndex(0);
        const API::HTTPResultData* cumulative = history->CumulativeGetByIndex(0);
        EXPECT_EQ(Missing([&] { interval->RxByteCountRateGet(); }), c.interval);
        EXPECT_EQ(Missing([&] { cumulative->RxByteCountRateGet(); }), c.cumulative);
    }
    // No bytes: 0 bytes over 0 ns, and no duration is read at all.
    const HWire::CounterMap silent = HMap({{120, kT}, {180, 0}, {190, 0}});
    API::HTTPResultHistory* history = HttpHistory("GET", silent, silent);
    for (const API::HTTPResultData* entry : {history->IntervalGetByIndex(0), history->CumulativeGetByIndex(0)}) {
        const API::DataRate rate = entry->RxByteCountRateGet();
        EXPECT_EQ(rate.SizeGet().BytesGet(), 0);
        EXPECT_EQ(rate.DurationGet().NanosecondsGet(), 0);
    }
}

// The 17 attributes of an entry: names (the totals without ".Total") and texts.
TEST_F(SessionResultEntriesTest, AnHttpEntryShowsItsSeventeenAttributes) {
    const HWire::CounterMap counters = HttpCountersWithout({});
    // The same set goes into both lists, so the two maps below differ only in their rates.
    API::HTTPResultHistory* history = HttpHistory("GET", counters, counters);
    // Times after the first snapshot (100 = kT); a client's GET received its payload.
    const Attributes interval = {
        {"Average dataspeed", RateText(4000, 2 * kSecond)},
        {"Jitter", DurationText(300)},
        {"Latency.Average", DurationText(2500)},
        {"Latency.Maximum", DurationText(9000)},
        {"Latency.Minimum", DurationText(1200)},
        {"Rx.ByteCount", SizeText(4000)},
        {"Rx.ByteCount.Header", SizeText(1000)},
        {"Rx.ByteCount.Payload", SizeText(3000)},
        {"Rx.ByteCount.Rate", RateText(4000, 2 * kSecond)},
        {"Rx.Time.First", DurationText(kSecond / 4)},
        {"Rx.Time.Last", DurationText(3 * kSecond / 4)},
        {"Tx.ByteCount", SizeText(2000)},
        {"Tx.ByteCount.Header", SizeText(500)},
        {"Tx.ByteCount.Payload", SizeText(1500)},
        {"Tx.ByteCount.Rate", RateText(2000, 2 * kSecond)},
        {"Tx.Time.First", DurationText(kSecond / 10)},
        {"Tx.Time.Last", DurationText(11 * kSecond / 10)},
    };
    // The cumulative entry keeps every text except the rates, which use 0.5 s received and 1 s
    // sent. Average dataspeed follows the received rate because this is a GET client.
    Attributes cumulative = interval;
    cumulative["Average dataspeed"] = cumulative["Rx.ByteCount.Rate"] = RateText(4000, kSecond / 2);
    cumulative["Tx.ByteCount.Rate"] = RateText(2000, kSecond);
    EXPECT_EQ(AttributesOf(*history->IntervalGetByIndex(0)), interval);
    EXPECT_EQ(AttributesOf(*history->CumulativeGetByIndex(0)), cumulative);

    // A PUT's payload left; without latencies the texts are of 0 ns; a time of 0 is not available.
    const HWire::CounterMap sparse = HttpCountersWithout({220, 230, 240, 250});
    HWire::CounterMap unsent = sparse;
    // A first-send time of 0 shows as "(not available)", while the last-send time still shows its
    // 1.1 s.
    unsent[HId::TimeFirstSent] = 0;
    history = HttpHistory("PUT", unsent, unsent);
    const Attributes shown = AttributesOf(*history->IntervalGetByIndex(0));
    EXPECT_EQ(Names(shown), Names(interval));
    // For a PUT the average dataspeed follows the sent side: 2000 bytes over the 2 s interval.
    EXPECT_EQ(shown.at("Average dataspeed"), RateText(2000, 2 * kSecond));
    for (const char* name : {"Jitter", "Latency.Average", "Latency.Maximum", "Latency.Minimum"})
        EXPECT_EQ(shown.at(name), DurationText(0)) << name;
    EXPECT_EQ(shown.at("Tx.Time.First"), "(not available)");
    EXPECT_EQ(shown.at("Tx.Time.Last"), DurationText(11 * kSecond / 10));
}

// ---- TCP entries -------------------------------------------------------------------------------------

enum class Form { Count, Size, Duration, Relative, Guarded };
// Each row gives an attribute's name, how its text is formed and the ids it reads. Count prints
// the sum as an integer, Size and Duration print it through the library's formatting, Relative
// subtracts the starting time, and Guarded does the same only when its count is nonzero.
struct TcpAttribute {
    const char* name;
    Form form;
    std::vector<int> ids;  // summed; Relative: the time; Guarded: the count, then the time
};
// The 38 attributes of a TCP counter set.
const std::vector<TcpAttribute> kTcpAttributes = {
    {"Tx.SegmentCount", Form::Count, {150}},
    {"Rx.SegmentCount", Form::Count, {130}},
    {"Rx.SegmentCount.OutOfOrder", Form::Count, {140}},
    {"Rx.LocalCongestionNotificationCount", Form::Count, {430}},
    {"Rx.RemoteCongestionNotificationCount", Form::Count, {440}},
    {"Rx.ByteCount.Header", Form::Size, {160}},
    {"Rx.ByteCount.Payload", Form::Size, {170}},
    {"Rx.ByteCount.Total", Form::Size, {160, 170}},
    {"Tx.ByteCount.Header", Form::Size, {180}},
    {"Tx.ByteCount.Payload", Form::Size, {190}},
    {"Tx.ByteCount.Total", Form::Size, {180, 190}},
    {"ReceiverWindow.Current", Form::Size, {200}},
    {"ReceiverWindow.Minimum", Form::Size, {210}},
    {"ReceiverWindow.Maximum", Form::Size, {220}},
    {"CongestionWindow.Current", Form::Size, {230}},
    {"CongestionWindow.Minimum", Form::Size, {240}},
    {"CongestionWindow.Maximum", Form::Size, {250}},
    {"FlightSize.Current", Form::Size, {232}},
    {"FlightSize.Minimum", Form::Size, {242}},
    {"FlightSize.Maximum", Form::Size, {252}},
    {"SlowStartThreshold.Current", Form::Size, {260}},
    {"SlowStartThreshold.Minimum", Form::Size, {270}},
    {"SlowStartThreshold.Maximum", Form::Size, {280}},
    {"RoundTripTime.Average", Form::Duration, {312}},
    {"RoundTripTime.Current", Form::Duration, {310}},
    {"RoundTripTime.Minimum", Form::Duration, {320}},
    {"RoundTripTime.Maximum", Form::Duration, {330}},
    {"RetransmissionCount.Total", Form::Count, {290, 300}},
    {"RetransmissionCount.Fast", Form::Count, {290}},
    {"RetransmissionCount.Slow", Form::Count, {300}},
    {"Rx.Time.Last", Form::Relative, {340}},
    {"Tx.Time.Last", Form::Relative, {350}},
    {"Timestamp", Form::Count, {100}},
    {"Time.SynSent", Form::Relative, {370}},
    {"Time.SynReceived", Form::Relative, {360}},
    {"Time.Established", Form::Relative, {380}},
    {"Time.FinSent", Form::Guarded, {402, 400}},
    {"Time.FinReceived", Form::Guarded, {392, 390}},
};

// What `attribute` shows for `counters` (all present).
std::string Expected(const TcpAttribute& attribute, const TWire::CounterMap& counters) {
    // at throws std::out_of_range for an absent id, so this works only on a set holding every id
    // the table names, as DistinctTcpCounters' sets do.
    const auto at = [&](int id) { return counters.at(static_cast<TId>(id)); };
    // The counter at id 110 is the starting point that Relative and Guarded times are measured
    // from.
    const long long first = at(110);
    long long sum = 0;
    for (int id : attribute.ids) sum += at(id);
    switch (attribute.form) {
        case Form::Count: return std::to_string(sum);
        case Form::Size: return SizeText(sum);
        case Form::Duration: return DurationText(sum);
        // With a starting time of 5, the Relative time at id 340 in the interval set (340 × 1000 +
        // 1 = 340001) is shown as 339996 ns.
        case Form::Relative: return DurationText(at(attribute.ids[0]) - first);
        case Form::Guarded:
            // For Guarded, ids[0] is the count and ids[1] the time. A count of 0 gives "(not
            // available)"; otherwise the text is the time minus the start, e.g. FIN sent: count
            // 402001 is nonzero, so it shows 400001 − 5.
            return at(attribute.ids[0]) == 0 ? "(not available)" : DurationText(at(attribute.ids[1]) - first);
    }
    return "";
}

// Every id of the counters holds a value of its own; times are after the first snapshot (110).
TWire::CounterMap DistinctTcpCounters(long long salt) {
    // Each value is id × 1000 + salt, so no two counters share a value and any summed or swapped
    // id shows up as a wrong text; salt 1 and salt 2 tell the interval set from the cumulative
    // one.
    TWire::CounterMap counters;
    for (int id :
         {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 232, 240, 242, 250, 252, 260, 270, 280,
          290, 300, 310, 312, 320, 330, 340, 350, 360, 362, 370, 372, 380, 390, 392, 400, 402, 410, 420, 430, 440}) {
        counters[static_cast<TId>(id)] = id * 1000 + salt;
    }
    // The starting time is set to 5, below every other value in the set, so all relative times
    // stay positive.
    counters[static_cast<TId>(110)] = 5;
    counters[static_cast<TId>(410)] = 5;
    return counters;
}

TEST_F(SessionResultEntriesTest, ATcpEntryShowsItsThirtyEightAttributes) {
    // Different salts make the two sets distinct, so an entry that read the other list would fail.
    const TWire::CounterMap interval = DistinctTcpCounters(1);
    const TWire::CounterMap cumulative = DistinctTcpCounters(2);
    API::TCPResultHistory* history = TcpHistory(interval, cumulative);
    // This checks that the table has the 38 rows the test name promises before comparing against
    // it.
    ASSERT_EQ(kTcpAttributes.size(), 38u);
    const std::vector<std::pair<API::TCPResultData*, const TWire::CounterMap*>> entries = {
        {history->IntervalGetByIndex(0), &interval}, {history->CumulativeGetByIndex(0), &cumulative}};
    for (const auto& [entry, counters] : entries) {
        // The pointer comparison labels which entry a failure belongs to.
        SCOPED_TRACE(entry == entries[0].first ? "interval" : "cumulative");
        Attributes expected;
        // The expected map is built from the table alone, so the description must show exactly
        // these 38 names and no others.
        for (const TcpAttribute& attribute : kTcpAttributes) expected[attribute.name] = Expected(attribute, *counters);
        EXPECT_EQ(AttributesOf(*entry), expected);
    }
}

// Each FIN time is guarded by its own count: a FIN sent and none received
// shows the one and not the other, and the other way round.
TEST_F(SessionResultEntriesTest, EachFinTimeIsGuardedByItsOwnCount) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, long long>> counters;
        std::string sent, received;
    };
    // FIN times 2 s and 3 s after the first snapshot.
    const std::vector<std::pair<int, long long>> times = {
        {100, kT}, {110, kT}, {400, kT + 2 * kSecond}, {390, kT + 3 * kSecond}};
    const auto with = [&times](std::vector<std::pair<int, long long>> counts) {
        counts.insert(counts.end(), times.begin(), times.end());
        return counts;
    };
    // Counts present but 0 give "(not available)". Absent counts give "(unavailable)" whatever the
    // times, and so does a counted FIN without the starting time.
    const std::vector<Case> cases = {
        {"sent, none received", with({{402, 1}, {392, 0}}), DurationText(2 * kSecond), "(not available)"},
        {"received, none sent", with({{402, 0}, {392, 2}}), "(not available)", DurationText(3 * kSecond)},
        {"none either way, no times", {{100, kT}, {110, kT}, {402, 0}, {392, 0}}, "(not available)", "(not available)"},
        {"no counts", times, "(unavailable)", "(unavailable)"},
        {"received, no first snapshot", {{392, 1}, {390, kT}}, "(unavailable)", "(unavailable)"},
    };
    // One session's snapshot is reused across the cases, while each case builds a fresh history
    // through TcpHistory.
    API::TCPSessionInfo* tcp = NewSession("GET")->TcpSessionInfoGet();
    API::TCPResultSnapshot* snapshot = tcp->ResultGet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TWire::CounterMap counters = TMap(c.counters);
        // The entry comes from the interval list; the same counters go to both lists.
        const Attributes entry = AttributesOf(*TcpHistory(counters, counters)->IntervalGetByIndex(0));
        EXPECT_EQ(entry.at("Time.FinSent"), c.sent);
        EXPECT_EQ(entry.at("Time.FinReceived"), c.received);
        // The snapshot shows them by the same rule (its description refreshes it first).
        Sim().inject("TCP.SessionInfo.GetCumulativeSnapshot",
                     Fault::resultCode(100, Morvanta::RPC::Pack(TWire::Snapshot(kT, counters))), 1);
        const Attributes shown = AttributesOf(*snapshot);
        EXPECT_EQ(shown.at("Time.FinSent"), c.sent);
        EXPECT_EQ(shown.at("Time.FinReceived"), c.received);
    }
}

}  // namespace
