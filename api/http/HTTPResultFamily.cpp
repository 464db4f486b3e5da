/*
 * Holds the computations the HTTP result family shares. HTTPSessionCounters derives per-direction
 * rates and the average data speed from raw counters. HTTPResultFamily's static text functions
 * downcast their CounterSource to HTTPSessionCounters and format one getter's result for the
 * attribute tables. The out-of-line members of HTTPResultData, HTTPResultHistory and
 * HTTPResultSnapshot live here too. An entry takes its session side from its history, so the speed
 * of an entry depends on which history holds it.
 */
#include "api/http/HTTPResultFamily.h"

#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/core/MetaData.h"
#include "api/core/ResultDataType.h"
#include "api/http/HTTPResultData.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPResultSnapshot.h"

namespace API {

using Detail::ToText;

namespace {

using Id = HTTPResultFamily::Id;

// Unchecked static downcast: it relies on the source actually being an HTTPSessionCounters, as the
// snapshot and history entries are.
const HTTPSessionCounters& Of(const HTTPResultFamily::Source& c) { return static_cast<const HTTPSessionCounters&>(c); }

// "(not available)" for a time of 0, else the time after the session's first counter set.
std::string TimeText(const HTTPResultFamily::Source& c, Id id) {
    // A time of zero means it was not recorded; the counter is read once for this test and again
    // for the value.
    if (c.CounterGet(id) == 0) return "(not available)";
    const long long time = c.CounterGet(id);
    // Offset from the session's first counter set: a time of 5,000,000,000 ns with the first set
    // at 4,000,000,000 ns gives Duration(1,000,000,000), one second.
    return ToText(Duration(Detail::WrappingDifference(time, Of(c).TimeFirstSnapshotCreated())));
}

}  // namespace

// ---- counters --------------------------------------------------------------------------

DataRate HTTPSessionCounters::Rate(Id header, Id payload, Id first, Id last) const {
    // Header plus payload bytes. With none, the rate is 0 bytes over 0 ns and no time counter is
    // read, so an idle direction never needs its timestamps.
    const long long total = CounterSum(header, payload);
    if (total == 0) return DataRate(DataSize(0), Duration(0));
    long long duration = 0;
    // The snapshot always takes this branch; an entry takes it only when cumulative, and an
    // interval entry divides by counter 110 instead.
    if (RateOverTimestamps()) {
        const long long end = CounterGet(last);  // read first: named when both are missing
        duration = Detail::WrappingDifference(end, CounterGet(first));
    } else {
        duration = IntervalDurationGet();
    }
    // For example, 1,000 header plus 9,000 payload bytes with first at 2,000,000,000 and last at
    // 4,000,000,000 ns give 10,000 bytes over 2 s.
    return DataRate(DataSize(total), Duration(duration));
}

DataRate HTTPSessionCounters::RxByteCountRateGet() const {
    return Rate(Id::RxHeaderBytes, Id::RxPayloadBytes, Id::TimeFirstReceived, Id::TimeLastReceived);
}
DataRate HTTPSessionCounters::TxByteCountRateGet() const {
    return Rate(Id::TxHeaderBytes, Id::TxPayloadBytes, Id::TimeFirstSent, Id::TimeLastSent);
}

DataRate HTTPSessionCounters::AverageDataSpeedGet() const {
    const HTTPSessionSide side = SessionSideGet();
    // A client's GET receives the payload and its PUT sends it; a server reverses both. Any other
    // method, including the default side's Undefined, throws.
    switch (side.method) {
        case HTTPRequestMethod::Get: return side.client ? RxByteCountRateGet() : TxByteCountRateGet();
        case HTTPRequestMethod::Put: return side.client ? TxByteCountRateGet() : RxByteCountRateGet();
        default: throw InvalidEnumException<HTTPRequestMethod>(side.method);
    }
}

// ---- attribute texts ---------------------------------------------------------------------

long long HTTPResultFamily::RxByteCountTotal(const Source& c) { return Of(c).RxByteCountTotalGet(); }
long long HTTPResultFamily::TxByteCountTotal(const Source& c) { return Of(c).TxByteCountTotalGet(); }
std::string HTTPResultFamily::SpeedText(const Source& c) { return ToText(Of(c).AverageDataSpeedGet()); }
std::string HTTPResultFamily::RxRateText(const Source& c) { return ToText(Of(c).RxByteCountRateGet()); }
std::string HTTPResultFamily::TxRateText(const Source& c) { return ToText(Of(c).TxByteCountRateGet()); }
std::string HTTPResultFamily::RxFirstText(const Source& c) { return TimeText(c, Id::TimeFirstReceived); }
std::string HTTPResultFamily::RxLastText(const Source& c) { return TimeText(c, Id::TimeLastReceived); }
std::string HTTPResultFamily::TxFirstText(const Source& c) { return TimeText(c, Id::TimeFirstSent); }
std::string HTTPResultFamily::TxLastText(const Source& c) { return TimeText(c, Id::TimeLastSent); }
std::string HTTPResultFamily::LatencyAverageText(const Source& c) {
    // The latency and jitter texts pass 0 as the default, so an unmeasured value shows as a zero
    // duration instead of throwing.
    return ToText(Duration(Of(c).LatencyAverageGet(0)));
}
std::string HTTPResultFamily::LatencyMinimumText(const Source& c) {
    return ToText(Duration(Of(c).LatencyMinimumGet(0)));
}
std::string HTTPResultFamily::LatencyMaximumText(const Source& c) {
    return ToText(Duration(Of(c).LatencyMaximumGet(0)));
}
std::string HTTPResultFamily::JitterText(const Source& c) { return ToText(Duration(Of(c).JitterGet(0))); }
// Ignores its source: the attribute always reads as the Cumulative text.
std::string HTTPResultFamily::CumulativeText(const Source&) { return ToText(ResultDataType::Cumulative); }

// ---- the classes -------------------------------------------------------------------------

HTTPResultData::~HTTPResultData() = default;

HTTPSessionSide HTTPResultData::SessionSideGet() const {
    // An entry without a history gets the default side, whose Undefined method makes
    // AverageDataSpeedGet throw.
    const HTTPResultHistory* history = ResultHistoryGet();
    return history == nullptr ? HTTPSessionSide() : history->SessionSideGet();
}

HTTPResultHistory::HTTPResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                     const Morvanta::RPC::RemoteId& ownerId, HTTPSessionInfo* info,
                                     HTTPSessionSide side)
    : ResultHistoryBase(owner, client, ownerId), fInfo(info), fSide(side) {}
HTTPResultHistory::~HTTPResultHistory() = default;

HTTPSessionInfo& HTTPResultHistory::GetHTTPSessionInfo() {
    // A history built without session information throws here rather than returning a reference
    // through a null pointer.
    if (fInfo == nullptr) throw PrivateExceptions::NullPointerException("HTTPSessionInfo");
    return *fInfo;
}

HTTPResultSnapshot::HTTPResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                       const Morvanta::RPC::RemoteId& ownerId, HTTPSessionSide side)
    : ResultSnapshotBase(owner, client, ownerId), fSide(side) {}
HTTPResultSnapshot::~HTTPResultSnapshot() = default;

}  // namespace API
