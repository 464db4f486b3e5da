#pragma once
// The HTTP counters of one HTTP session as a result family (see
// api/core/ResultFamily.h): the cumulative snapshot
// ("HTTP.SessionInfo.GetCumulativeSnapshot"), the history
// ("HTTP.SessionInfo.GetCombinedSnapshotHistory") and its entries, all named
// by the HTTP session information's remote id and sent on its connection.
//
// Where it differs from the traffic families:
//   - a counter set is a FastMap (an id sent twice counts by its first
//     value); the snapshot reply is read strictly, the history leniently
//     (types/SessionResultRecords.h);
//   - an entry is keyed by TimeSnapshotCreated (120); a set without it that
//     must be compared gets (120, 0) appended and keeps it; a newest entry
//     without it raises CounterUnavailable, before the history changes at all;
//   - nothing completes a missing interval duration (counter 110);
//   - rates: the bytes of a direction over its first-to-last timestamps
//     (the snapshot and cumulative entries) or over the interval duration
//     (interval entries); no bytes give 0 bytes over 0 ns without reading a time;
//   - the average data speed is the rate of the direction the payload took,
//     by the session's side and request method;
//   - the snapshot's RefreshTimestampGet() is counter 130 (the reply's own
//     timestamp is TimeSnapshotRequested()); its description shows it as
//     "RefreshTimestamp" and no "Refresh.Timestamp";
//   - the history names its attributes "Refresh timestamp" (decimal),
//     "Sampling interval duration" and "Sampling buffer length".

#include <string>

#include "api/core/CounterSource.h"
#include "api/core/DataRate.h"
#include "api/core/ResultFamily.h"
#include "api/http/HTTPRequestMethod.h"
#include "types/CounterIds.h"
#include "types/HTTPResultCommands.h"

namespace API {

class AbstractObject;
class HTTPResultData;
class HTTPResultHistory;
class HTTPResultSnapshot;

// What the HTTP results read of their session: the request method and
// whether the session is an HTTP client's (the payload of a GET arrives,
// that of a PUT leaves) or a server's (the other way round). The session
// information hands it to its snapshot and history when it builds them (both
// are fixed by then); the history's entries read their history's. The
// default, for results under another owner, reads as a server's session
// with no method.
struct HTTPSessionSide {
    HTTPRequestMethod method = HTTPRequestMethod::Undefined;
    bool client = false;
};

// The getters of an HTTP counter set, for the snapshot and the history's
// entries. Each reads the set the object holds and raises
// API::PrivateExceptions::CounterUnavailable naming the first counter it
// lacks; the latency getters answer the caller's default instead.
class HTTPSessionCounters : public CounterSource<Morvanta::Communication::HTTP::SessionInfo::CounterId> {
public:
    using Id = Morvanta::Communication::HTTP::SessionInfo::CounterId;

    /// When this counter set was made (ns since the epoch).
    long long TimestampGet() const { return CounterGet(Id::TimeSnapshotCreated); }
    /// When the session's first counter set was made (ns since the epoch).
    long long TimeFirstSnapshotCreated() const { return CounterGet(Id::TimeFirstSnapshotCreated); }
    /// The interval the set covers, ns (counter 110 only).
    long long IntervalDurationGet() const { return CounterGet(Id::IntervalDuration); }
    /// HTTP header bytes received.
    long long RxByteCountHeaderGet() const { return CounterGet(Id::RxHeaderBytes); }
    /// HTTP payload bytes received.
    long long RxByteCountPayloadGet() const { return CounterGet(Id::RxPayloadBytes); }
    /// Header plus payload bytes received.
    long long RxByteCountTotalGet() const { return CounterSum(Id::RxHeaderBytes, Id::RxPayloadBytes); }
    /// HTTP header bytes transmitted.
    long long TxByteCountHeaderGet() const { return CounterGet(Id::TxHeaderBytes); }
    /// HTTP payload bytes transmitted.
    long long TxByteCountPayloadGet() const { return CounterGet(Id::TxPayloadBytes); }
    /// Header plus payload bytes transmitted.
    long long TxByteCountTotalGet() const { return CounterSum(Id::TxHeaderBytes, Id::TxPayloadBytes); }
    /// When the first packet was received (ns since the epoch).
    long long RxTimestampFirstGet() const { return CounterGet(Id::TimeFirstReceived); }
    /// When the last packet was received (ns since the epoch).
    long long RxTimestampLastGet() const { return CounterGet(Id::TimeLastReceived); }
    /// When the first packet was sent (ns since the epoch).
    long long TxTimestampFirstGet() const { return CounterGet(Id::TimeFirstSent); }
    /// When the last packet was sent (ns since the epoch).
    long long TxTimestampLastGet() const { return CounterGet(Id::TimeLastSent); }
    /// Bytes received over the receive duration.
    DataRate RxByteCountRateGet() const;
    /// Bytes transmitted over the transmit duration.
    DataRate TxByteCountRateGet() const;
    /// The rate of the direction the payload took: a client's GET and a
    /// server's PUT receive it, a client's PUT and a server's GET send it;
    /// another method raises RuntimeError
    /// "API::InvalidEnumException<API::HTTPRequestMethod>: ...".
    DataRate AverageDataSpeedGet() const;
    /// Smallest latency, ns; `otherwise` when not measured.
    long long LatencyMinimumGet(long long otherwise) const { return Or(Id::MinimumLatency, otherwise); }
    /// Largest latency, ns; `otherwise` when not measured.
    long long LatencyMaximumGet(long long otherwise) const { return Or(Id::MaximumLatency, otherwise); }
    /// Average latency, ns; `otherwise` when not measured.
    long long LatencyAverageGet(long long otherwise) const { return Or(Id::AverageLatency, otherwise); }
    /// Jitter of the latency, ns; `otherwise` when not measured.
    long long JitterGet(long long otherwise) const { return Or(Id::Jitter, otherwise); }

protected:
    // Whether a rate divides by the direction's first-to-last span (else by the interval).
    virtual bool RateOverTimestamps() const = 0;
    // The side of the session the counters belong to.
    virtual HTTPSessionSide SessionSideGet() const = 0;
    // The value of `id`, or `otherwise`.
    virtual long long Or(Id id, long long otherwise) const = 0;

private:
    DataRate Rate(Id header, Id payload, Id first, Id last) const;
};

struct HTTPResultFamily : Morvanta::Communication::HTTP::SessionInfo::ResultCommands, SessionHistory {
    using Id = Morvanta::Communication::HTTP::SessionInfo::CounterId;
    using Snapshot = HTTPResultSnapshot;
    using History = HTTPResultHistory;
    using Data = HTTPResultData;
    using Counters = HTTPSessionCounters;
    static constexpr Id kTimestamp = Id::TimeSnapshotCreated;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "HTTPResultSnapshot";
    static constexpr const char* kHistoryName = "HTTPResultHistory";
    static constexpr const char* kDataName = "HTTPResultData";

    // Texts of their own (HTTPResultFamily.cpp).
    using Source = CounterSource<Id>;
    static long long RxByteCountTotal(const Source& c);
    static long long TxByteCountTotal(const Source& c);
    static std::string SpeedText(const Source& c);
    static std::string RxRateText(const Source& c);
    static std::string TxRateText(const Source& c);
    static std::string RxFirstText(const Source& c);
    static std::string RxLastText(const Source& c);
    static std::string TxFirstText(const Source& c);
    static std::string TxLastText(const Source& c);
    static std::string LatencyAverageText(const Source& c);
    static std::string LatencyMinimumText(const Source& c);
    static std::string LatencyMaximumText(const Source& c);
    static std::string JitterText(const Source& c);
    static std::string CumulativeText(const Source& c);

#define LS_HTTP_SIZE(name, id) \
    { name, Id::id, TextForm::DataSize }
#define LS_HTTP_TEXT(name, id, fn) \
    { name, Id::id, TextForm::Decimal, nullptr, &fn }
    // The 17 attributes of an entry.
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {
        LS_HTTP_TEXT("Average dataspeed", RxHeaderBytes, SpeedText),
        LS_HTTP_TEXT("Jitter", Jitter, JitterText),
        LS_HTTP_TEXT("Latency.Average", AverageLatency, LatencyAverageText),
        LS_HTTP_TEXT("Latency.Maximum", MaximumLatency, LatencyMaximumText),
        LS_HTTP_TEXT("Latency.Minimum", MinimumLatency, LatencyMinimumText),
        {"Rx.ByteCount", Id::RxHeaderBytes, TextForm::DataSize, &RxByteCountTotal},
        LS_HTTP_SIZE("Rx.ByteCount.Header", RxHeaderBytes),
        LS_HTTP_SIZE("Rx.ByteCount.Payload", RxPayloadBytes),
        LS_HTTP_TEXT("Rx.ByteCount.Rate", RxHeaderBytes, RxRateText),
        LS_HTTP_TEXT("Rx.Time.First", TimeFirstReceived, RxFirstText),
        LS_HTTP_TEXT("Rx.Time.Last", TimeLastReceived, RxLastText),
        {"Tx.ByteCount", Id::TxHeaderBytes, TextForm::DataSize, &TxByteCountTotal},
        LS_HTTP_SIZE("Tx.ByteCount.Header", TxHeaderBytes),
        LS_HTTP_SIZE("Tx.ByteCount.Payload", TxPayloadBytes),
        LS_HTTP_TEXT("Tx.ByteCount.Rate", TxHeaderBytes, TxRateText),
        LS_HTTP_TEXT("Tx.Time.First", TimeFirstSent, TxFirstText),
        LS_HTTP_TEXT("Tx.Time.Last", TimeLastSent, TxLastText),
    };
    // The snapshot's 18.
    static constexpr CounterAttribute<Id> kSnapshotAttributes[] = {
        LS_HTTP_TEXT("Cumulative/Interval", TimeSnapshotCreated, CumulativeText),
        {"RefreshTimestamp", Id::TimeSnapshotRequested},
        LS_HTTP_SIZE("Rx.ByteCount.Header", RxHeaderBytes),
        LS_HTTP_SIZE("Rx.ByteCount.Payload", RxPayloadBytes),
        LS_HTTP_TEXT("Rx.ByteCount.Rate", RxHeaderBytes, RxRateText),
        {"Rx.ByteCount.Total", Id::RxHeaderBytes, TextForm::DataSize, &RxByteCountTotal},
        LS_HTTP_TEXT("Rx.Time.First", TimeFirstReceived, RxFirstText),
        LS_HTTP_TEXT("Rx.Time.Last", TimeLastReceived, RxLastText),
        LS_HTTP_SIZE("Tx.ByteCount.Header", TxHeaderBytes),
        LS_HTTP_SIZE("Tx.ByteCount.Payload", TxPayloadBytes),
        LS_HTTP_TEXT("Tx.ByteCount.Rate", TxHeaderBytes, TxRateText),
        {"Tx.ByteCount.Total", Id::TxHeaderBytes, TextForm::DataSize, &TxByteCountTotal},
        LS_HTTP_TEXT("Tx.Time.First", TimeFirstSent, TxFirstText),
        LS_HTTP_TEXT("Tx.Time.Last", TimeLastSent, TxLastText),
        LS_HTTP_TEXT("Latency.Average", AverageLatency, LatencyAverageText),
        LS_HTTP_TEXT("Latency.Minimum", MinimumLatency, LatencyMinimumText),
        LS_HTTP_TEXT("Latency.Maximum", MaximumLatency, LatencyMaximumText),
        LS_HTTP_TEXT("Jitter", Jitter, JitterText),
    };
#undef LS_HTTP_TEXT
#undef LS_HTTP_SIZE
};

}  // namespace API
