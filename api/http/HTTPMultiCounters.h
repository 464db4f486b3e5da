#pragma once
// The counters of one HTTP multi-session flow (a client's or a server's), as
// one counter set: the getters and the debug counters that the result
// snapshot and the history's entries share, and the view of their family
// (api/http/HTTPMultiResultFamily.h), which keeps the set. Every read answers
// from the set the object holds and sends nothing; a getter whose counter is
// absent raises CounterUnavailable naming the first counter it lacks.

#ifndef SWIG
#include <map>
#include <string>
#include <vector>

#include "api/core/CounterSource.h"
#include "api/core/DataRate.h"
#include "api/core/ResultFamily.h"
#include "types/CounterIds.h"
#include "types/CounterMap.h"
#endif

namespace API {

class AbstractObject;

class HTTPMultiCounters
#ifndef SWIG
    : public CounterSource<Morvanta::Communication::HTTP::MultiClient::CounterId>
#endif
{
public:
#ifndef SWIG
    using Id = Morvanta::Communication::HTTP::MultiClient::CounterId;
    using CounterMap = Morvanta::Communication::HTTP::MultiClient::CounterMap;
#endif
    ~HTTPMultiCounters() override;

    /// Whether the flow had finished (or was stopped) when the set was taken.
    bool FinishedGet() const;
    /// Payload bytes received.
    long long RxByteCountGet() const;
    /// Payload bytes sent.
    long long TxByteCountGet() const;
    /// The received payload over the receive duration.
    DataRate RxSpeedGet() const;
    /// The sent payload over the send duration.
    DataRate TxSpeedGet() const;
    /// When the first payload byte was sent, ns since the epoch; `defaultValue` while nothing was sent.
    long long TxTimestampFirstGet(long long defaultValue) const;
    /// When the last payload byte was sent, ns since the epoch; `defaultValue` while nothing was sent.
    long long TxTimestampLastGet(long long defaultValue) const;
    /// When the first payload byte arrived, ns since the epoch; `defaultValue` while nothing arrived.
    long long RxTimestampFirstGet(long long defaultValue) const;
    /// When the last payload byte arrived, ns since the epoch; `defaultValue` while nothing arrived.
    long long RxTimestampLastGet(long long defaultValue) const;
    /// Bytes TCP received, headers included.
    long long TcpRxByteCountGet() const;
    /// Bytes TCP sent, headers and retransmissions included.
    long long TcpTxByteCountGet() const;
    /// The received payload over TCP's receive duration.
    DataRate TcpRxSpeedGet() const;
    /// The sent payload over TCP's send duration.
    DataRate TcpTxSpeedGet() const;
    /// TCP segments received.
    long long TcpRxSegmentCountGet() const;
    /// TCP segments sent.
    long long TcpTxSegmentCountGet() const;
    /// When the first TCP segment was sent, ns since the epoch; `defaultValue` while none was sent.
    long long TcpTxTimestampFirstGet(long long defaultValue) const;
    /// When the last TCP segment was sent, ns since the epoch; `defaultValue` while none was sent.
    long long TcpTxTimestampLastGet(long long defaultValue) const;
    /// When the first TCP segment arrived, ns since the epoch; `defaultValue` while none arrived.
    long long TcpRxTimestampFirstGet(long long defaultValue) const;
    /// When the last TCP segment arrived, ns since the epoch; `defaultValue` while none arrived.
    long long TcpRxTimestampLastGet(long long defaultValue) const;
    /// The average TCP round-trip time, ns; `defaultValue` while it is 0.
    long long RoundTripTimeAverageGet(long long defaultValue) const;
    /// The smallest TCP round-trip time, ns; `defaultValue` while it is 0.
    long long RoundTripTimeMinimumGet(long long defaultValue) const;
    /// The largest TCP round-trip time, ns; `defaultValue` while it is 0.
    long long RoundTripTimeMaximumGet(long long defaultValue) const;
    /// TCP retransmissions.
    long long RetransmissionsGet() const;
    /// The time between counter sets, ns.
    long long IntervalDurationGet() const;
    /// When the server took the set, ns since the epoch (counter 100).
    long long TimestampGet() const;
    /// Connection attempts started (a server: connection requests received).
    long long ConnectionsAttemptedGet() const;
    /// Connection attempts that reached ESTABLISHED.
    long long ConnectionsEstablishedGet() const;
    /// Connection attempts aborted.
    long long ConnectionsAbortedGet() const;
    /// Connection attempts the other side refused (always 0 for a server).
    long long ConnectionsRefusedGet() const;
    /// HTTP requests that finished successfully.
    long long SessionsFinishedGet() const;
    /// HTTP requests aborted locally.
    long long SessionsAbortedGet() const;
    /// HTTP requests that failed because the peer reset the connection.
    long long SessionsResetByPeerGet() const;

    /// The names of every counter of the set, in the server's order.
    std::vector<std::string> DebugCountersNamesGet() const;
    /// The value of the counter `name` (exact spelling), also one an earlier
    /// set had; raises CounterUnavailable for a name never seen.
    long long DebugCountersGetByName(const std::string& name) const;

#ifndef SWIG
    // CounterUnavailable naming the counter when the set lacks it.
    long long CounterGet(Id id) const override;
    const CounterMap& CountersGet() const { return fCounters; }

protected:
    HTTPMultiCounters() = default;

    // The view of the family (see ResultFamily.h): the set replaces the one
    // held and the debug counters are rebuilt (names seen before keep their
    // last values); nothing completes a missing interval duration.
    void SampleApply(AbstractObject& self, CounterMap sample, const IntervalSource& fallback);
    void SampleReset(AbstractObject& self);
    void SampleRelease() noexcept {}
    long long SampleTimestamp() const { return Counter(Id::Timestamp); }
    bool SampleHasIntervalDuration() const;

private:
    long long Counter(Id id) const { return CounterGet(id); }
    long long WhenCounted(Id count, Id time, long long defaultValue) const;
    long long NonZero(Id id, long long defaultValue) const;
    DataRate Rate(Id duration, Id bytes) const;

    CounterMap fCounters;
    std::vector<std::string> fNames;
    std::map<std::string, long long> fValues;
#endif
};

}  // namespace API
