/*
 * Answers every counter getter from the counter map that the last applied sample left, and keeps a
 * by-name view of the counters for debugging. SampleApply replaces the map and rebuilds the name
 * list, while fValues only ever gains or updates entries, so a name from an earlier set still
 * reads its last value. Timestamp and round-trip getters fall back to the caller's default when
 * nothing was counted.
 */
#include "api/http/HTTPMultiCounters.h"

#include <sstream>
#include <utility>

#include "api/core/CounterSource.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"

namespace API {

HTTPMultiCounters::~HTTPMultiCounters() = default;

long long HTTPMultiCounters::CounterGet(Id id) const { return GetCounter(fCounters, id); }

// The count is read first and the time counter only when the count is nonzero. With TxBytes at 0,
// TxTimestampFirstGet(-1) returns -1 without touching TxTimeFirst, so an absent time counter does
// not raise then; with TxBytes at 500 the time counter is read and must be present.
long long HTTPMultiCounters::WhenCounted(Id count, Id time, long long defaultValue) const {
    return Counter(count) == 0 ? defaultValue : Counter(time);
}

// A zero value is taken as not yet measured, so RoundTripTimeMinimumGet(-1) with a minimum of 0
// returns -1. An absent counter still raises.
long long HTTPMultiCounters::NonZero(Id id, long long defaultValue) const {
    const long long value = Counter(id);
    return value == 0 ? defaultValue : value;
}

// The rate is the byte counter taken over the duration counter, in nanoseconds; either counter
// being absent raises CounterUnavailable.
DataRate HTTPMultiCounters::Rate(Id duration, Id bytes) const {
    const long long ns = Counter(duration);  // read first: named when both are absent
    return DataRate(DataSize(Counter(bytes)), Duration(ns));
}

// Any nonzero value of the Finished counter counts as finished.
bool HTTPMultiCounters::FinishedGet() const { return Counter(Id::Finished) != 0; }
long long HTTPMultiCounters::RxByteCountGet() const { return Counter(Id::RxBytes); }
long long HTTPMultiCounters::TxByteCountGet() const { return Counter(Id::TxBytes); }
DataRate HTTPMultiCounters::RxSpeedGet() const { return Rate(Id::RxDuration, Id::RxBytes); }
DataRate HTTPMultiCounters::TxSpeedGet() const { return Rate(Id::TxDuration, Id::TxBytes); }
long long HTTPMultiCounters::TxTimestampFirstGet(long long d) const {
    return WhenCounted(Id::TxBytes, Id::TxTimeFirst, d);
}
long long HTTPMultiCounters::TxTimestampLastGet(long long d) const {
    return WhenCounted(Id::TxBytes, Id::TxTimeLast, d);
}
long long HTTPMultiCounters::RxTimestampFirstGet(long long d) const {
    return WhenCounted(Id::RxBytes, Id::RxTimeFirst, d);
}
long long HTTPMultiCounters::RxTimestampLastGet(long long d) const {
    return WhenCounted(Id::RxBytes, Id::RxTimeLast, d);
}
long long HTTPMultiCounters::TcpRxByteCountGet() const { return Counter(Id::RxBytesTCP); }
long long HTTPMultiCounters::TcpTxByteCountGet() const { return Counter(Id::TxBytesTCP); }
DataRate HTTPMultiCounters::TcpRxSpeedGet() const { return Rate(Id::RxDurationTCP, Id::RxBytes); }
DataRate HTTPMultiCounters::TcpTxSpeedGet() const { return Rate(Id::TxDurationTCP, Id::TxBytes); }
long long HTTPMultiCounters::TcpRxSegmentCountGet() const { return Counter(Id::RxSegmentsTCP); }
long long HTTPMultiCounters::TcpTxSegmentCountGet() const { return Counter(Id::TxSegmentsTCP); }
long long HTTPMultiCounters::TcpTxTimestampFirstGet(long long d) const {
    return WhenCounted(Id::TxSegmentsTCP, Id::TxTimeFirstTCP, d);
}
long long HTTPMultiCounters::TcpTxTimestampLastGet(long long d) const {
    return WhenCounted(Id::TxSegmentsTCP, Id::TxTimeLastTCP, d);
}
long long HTTPMultiCounters::TcpRxTimestampFirstGet(long long d) const {
    return WhenCounted(Id::RxSegmentsTCP, Id::RxTimeFirstTCP, d);
}
long long HTTPMultiCounters::TcpRxTimestampLastGet(long long d) const {
    return WhenCounted(Id::RxSegmentsTCP, Id::RxTimeLastTCP, d);
}
long long HTTPMultiCounters::RoundTripTimeAverageGet(long long d) const { return NonZero(Id::AverageRoundTripTime, d); }
long long HTTPMultiCounters::RoundTripTimeMinimumGet(long long d) const { return NonZero(Id::MinimumRoundTripTime, d); }
long long HTTPMultiCounters::RoundTripTimeMaximumGet(long long d) const { return NonZero(Id::MaximumRoundTripTime, d); }
long long HTTPMultiCounters::RetransmissionsGet() const { return Counter(Id::Retransmissions); }
long long HTTPMultiCounters::IntervalDurationGet() const { return Counter(Id::SnapshotInterval); }
long long HTTPMultiCounters::TimestampGet() const { return Counter(Id::Timestamp); }
long long HTTPMultiCounters::ConnectionsAttemptedGet() const { return Counter(Id::ConnectionAttemptsStarted); }
long long HTTPMultiCounters::ConnectionsEstablishedGet() const { return Counter(Id::ConnectionAttemptsSucceeded); }
long long HTTPMultiCounters::ConnectionsAbortedGet() const { return Counter(Id::ConnectionAttemptsAborted); }
long long HTTPMultiCounters::ConnectionsRefusedGet() const { return Counter(Id::ConnectionAttemptsRefused); }
long long HTTPMultiCounters::SessionsFinishedGet() const { return Counter(Id::SessionsFinished); }
long long HTTPMultiCounters::SessionsAbortedGet() const { return Counter(Id::SessionsAborted); }
long long HTTPMultiCounters::SessionsResetByPeerGet() const { return Counter(Id::SessionsResetByPeer); }

std::vector<std::string> HTTPMultiCounters::DebugCountersNamesGet() const { return fNames; }

long long HTTPMultiCounters::DebugCountersGetByName(const std::string& name) const {
    const auto found = fValues.find(name);
    // Only names seen in some applied set are found. fValues is never cleared, so after
    // SampleReset old names still answer here even though DebugCountersNamesGet returns an empty
    // list.
    if (found == fValues.end()) throw PrivateExceptions::CounterUnavailable(name);
    return found->second;
}

// The fallback interval source is not used here, so a set without an interval duration stays
// without one.
void HTTPMultiCounters::SampleApply(AbstractObject&, CounterMap sample, const IntervalSource&) {
    fCounters = std::move(sample);
    fNames.clear();
    // keys()[i] and values()[i] describe the same counter; each key is formatted through its
    // stream operator to give the debug name.
    for (std::size_t i = 0; i < fCounters.size(); ++i) {
        std::ostringstream name;
        name << fCounters.keys()[i];
        fValues[name.str()] = fCounters.values()[i];
        fNames.push_back(name.str());
    }
}

// Applies an empty map, so every counter getter raises CounterUnavailable until the next set is
// applied.
void HTTPMultiCounters::SampleReset(AbstractObject& self) { SampleApply(self, CounterMap(), IntervalSource()); }

bool HTTPMultiCounters::SampleHasIntervalDuration() const {
    // Only the presence of the interval counter is checked; an interval of 0 still counts as
    // present.
    return Detail::FindCounter(fCounters, Id::SnapshotInterval) != nullptr;
}

}  // namespace API
