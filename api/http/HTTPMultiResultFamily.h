#pragma once
// The counters of an HTTP multi-session flow, a client's or a server's, as a
// result family (see api/core/ResultFamily.h): the cumulative snapshot, the
// history and its counter sets, named by their owner's remote id and sent on
// its connection. The client's and the server's are bindings of their own
// ("HTTP.MultiClient." or "HTTP.MultiServer." + "GetCumulativeSnapshot" /
// "GetHistory", also "/Batch"); both answer the client's records.
//
// Where it differs from the traffic families:
//   - the snapshot's reply is a bare counter set; its refresh time is the
//     local clock's, and its description shows only the counters;
//   - the history keeps no sampling settings (they are its owner's) and shows
//     only "RefreshTimestamp" (decimal); it appends every set of every reply
//     (nothing merged or dropped), and IntervalLatestGet() is the last set;
//   - nothing completes a missing interval duration (counter 110); a lookup
//     by time that reaches a set without a timestamp raises CounterUnavailable;
//   - the sets show no "Snapshot.Type";
//   - HTTPMultiCounters is the view: it keeps the set and the debug counters
//     (names seen before keep their last values).

#include <string>

#include "api/core/CounterSource.h"
#include "api/core/ResultFamily.h"
#include "api/http/HTTPMultiCounters.h"
#include "types/CounterIds.h"
#include "types/HTTPMultiClientCommands.h"
#include "types/HTTPMultiServerCommands.h"

namespace API {

class HTTPMultiClient;
class HTTPMultiServer;
class HTTPMultiResultData;
class HTTPMultiResultHistory;
class HTTPMultiResultSnapshot;

struct HTTPMultiResultFamily : SessionHistory {
    using Id = Morvanta::Communication::HTTP::MultiClient::CounterId;
    using Snapshot = HTTPMultiResultSnapshot;
    using History = HTTPMultiResultHistory;
    using Data = HTTPMultiResultData;
    using Counters = HTTPMultiCounters;
    using View = HTTPMultiCounters;
    // The records of both bindings (the client's commands).
    using GetCounters = Morvanta::Communication::HTTP::MultiClient::GetCumulativeSnapshot;
    using GetHistoryCounters = Morvanta::Communication::HTTP::MultiClient::GetHistory;
    template <class Owner>
    struct Binding;

    // Where it differs from its policy: decimal times, every sample appended
    // (kMergeWhole, which rules ReplaceLast, does not apply), a bare snapshot,
    // no sampling settings (nor their attributes) and its own attribute name.
    static constexpr TextForm kTimeForm = TextForm::Decimal;
    static constexpr HistoryMerge kMerge = HistoryMerge::Append;
    static constexpr bool kSamplingCached = false;  // no sampling settings (kHistorySampling)
    static constexpr bool kBareSnapshot = true;
    static constexpr bool kHistorySampling = false;
    static constexpr bool kIntervalLatestIsLast = true;
    static constexpr const char* kRefreshTimestampName = "RefreshTimestamp";

    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::SnapshotInterval;
    static constexpr const char* kSnapshotName = "HTTPMultiResultSnapshot";
    static constexpr const char* kHistoryName = "HTTPMultiResultHistory";
    static constexpr const char* kDataName = "HTTPMultiResultData";

    // Texts of their own (HTTPMultiResultFamily.cpp).
    static std::string RxSpeedText(const CounterSource<Id>& c);
    static std::string TxSpeedText(const CounterSource<Id>& c);

    // The eleven attributes of the snapshot and the sets.
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {
        {"RxByteCount", Id::RxBytes, TextForm::DataSize},
        {"TxByteCount", Id::TxBytes, TextForm::DataSize},
        {"RxSpeed", Id::RxDuration, TextForm::Decimal, nullptr, &RxSpeedText},
        {"TxSpeed", Id::TxDuration, TextForm::Decimal, nullptr, &TxSpeedText},
        {"ConnectionsAttempted", Id::ConnectionAttemptsStarted},
        {"ConnectionsEstablished", Id::ConnectionAttemptsSucceeded},
        {"ConnectionsAborted", Id::ConnectionAttemptsAborted},
        {"ConnectionsRefused", Id::ConnectionAttemptsRefused},
        {"SessionsFinished", Id::SessionsFinished},
        {"SessionsAborted", Id::SessionsAborted},
        {"SessionsResetByPeer", Id::SessionsResetByPeer},
    };
};

template <>
struct HTTPMultiResultFamily::Binding<HTTPMultiClient> {
    using GetCounters = Morvanta::Communication::HTTP::MultiClient::GetCumulativeSnapshot;
    using GetHistoryCounters = Morvanta::Communication::HTTP::MultiClient::GetHistory;
};
template <>
struct HTTPMultiResultFamily::Binding<HTTPMultiServer> {
    using GetCounters = Morvanta::Communication::HTTP::MultiServer::GetCumulativeSnapshot;
    using GetHistoryCounters = Morvanta::Communication::HTTP::MultiServer::GetHistory;
};

}  // namespace API
