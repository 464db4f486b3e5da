#pragma once
// The TCP counters of one HTTP session as a result family (see
// api/core/ResultFamily.h): the cumulative snapshot
// ("TCP.SessionInfo.GetCumulativeSnapshot"), the history
// ("TCP.SessionInfo.GetCombinedSnapshotHistory") and its entries, all named
// by the TCP session information's remote id and sent on its connection.
//
// Where it differs from the traffic families:
//   - a counter set is a std::map (an id sent twice keeps its later value);
//     the snapshot and history replies are read strictly (types/SessionResultRecords.h);
//   - an entry is keyed by TimeSnapshotCreated (100); a set or newest entry
//     without it that must be compared raises CounterUnavailable, before the
//     history changes at all;
//   - nothing completes a missing interval duration: IntervalDurationGet()
//     reads counter 420 or raises;
//   - the attributes show sizes, durations and times relative to
//     TimeFirstSnapshotCreated (110); the snapshot adds "Cumulative/Interval"
//     and its two rates and shows no refresh timestamp; entries show no type;
//   - the history names its attributes "Refresh timestamp" (decimal),
//     "Sampling interval duration" and "Sampling buffer length".

#include <string>

#include "api/core/CounterSource.h"
#include "api/core/ResultFamily.h"
#include "api/tcp/TCPConnectionState.h"
#include "types/CounterIds.h"
#include "types/TCPResultCommands.h"

namespace API {

class TCPResultData;
class TCPResultHistory;
class TCPResultSnapshot;

// The getters of a TCP counter set, for the snapshot and the history's
// entries. Each reads the set the object holds and raises
// API::PrivateExceptions::CounterUnavailable naming the counter it lacks; a
// total raises for its first missing part. Times are nanoseconds, timestamps
// nanoseconds since the epoch, sizes bytes.
class TCPSessionCounters : public CounterSource<Morvanta::Communication::TCP::SessionInfo::CounterId> {
public:
    using Id = Morvanta::Communication::TCP::SessionInfo::CounterId;

    /// When this counter set was made (ns since the epoch).
    long long TimestampGet() const { return CounterGet(Id::TimeSnapshotCreated); }
    /// When the session's first counter set was made (ns since the epoch).
    long long TimeFirstSnapshotCreated() const { return CounterGet(Id::TimeFirstSnapshotCreated); }
    /// When the request that produced this set was made (ns since the epoch).
    long long TimeSnapshotRequested() const { return CounterGet(Id::TimeSnapshotRequested); }
    /// Segments received.
    long long RxSegmentCountTotalGet() const { return CounterGet(Id::RxSegments); }
    /// Segments received out of order.
    long long RxSegmentCountOutOfOrderGet() const { return CounterGet(Id::RxOutOfOrder); }
    /// Segments transmitted.
    long long TxSegmentCountTotalGet() const { return CounterGet(Id::TxSegments); }
    /// TCP header bytes received.
    long long RxByteCountHeaderGet() const { return CounterGet(Id::RxHeaderBytes); }
    /// TCP payload bytes received.
    long long RxByteCountPayloadGet() const { return CounterGet(Id::RxPayloadBytes); }
    /// Header plus payload bytes received.
    long long RxByteCountTotalGet() const { return CounterSum(Id::RxHeaderBytes, Id::RxPayloadBytes); }
    /// TCP header bytes transmitted.
    long long TxByteCountHeaderGet() const { return CounterGet(Id::TxHeaderBytes); }
    /// TCP payload bytes transmitted.
    long long TxByteCountPayloadGet() const { return CounterGet(Id::TxPayloadBytes); }
    /// Header plus payload bytes transmitted.
    long long TxByteCountTotalGet() const { return CounterSum(Id::TxHeaderBytes, Id::TxPayloadBytes); }
    /// What the remote side can receive now (receiver window), bytes.
    long long ReceiverWindowCurrentGet() const { return CounterGet(Id::CurrentReceiverWindow); }
    /// Smallest receiver window seen, bytes.
    long long ReceiverWindowMinimumGet() const { return CounterGet(Id::MinimumReceiverWindow); }
    /// Largest receiver window seen, bytes.
    long long ReceiverWindowMaximumGet() const { return CounterGet(Id::MaximumReceiverWindow); }
    /// What may be sent before a new acknowledgement (congestion window), bytes.
    long long CongestionWindowCurrentGet() const { return CounterGet(Id::CurrentCongestionWindow); }
    /// Smallest congestion window seen, bytes.
    long long CongestionWindowMinimumGet() const { return CounterGet(Id::MinimumCongestionWindow); }
    /// Largest congestion window seen, bytes.
    long long CongestionWindowMaximumGet() const { return CounterGet(Id::MaximumCongestionWindow); }
    /// Bytes sent and not acknowledged yet.
    long long FlightSizeCurrentGet() const { return CounterGet(Id::CurrentFlightSize); }
    /// Smallest flight size seen, bytes.
    long long FlightSizeMinimumGet() const { return CounterGet(Id::MinimumFlightSize); }
    /// Largest flight size seen, bytes.
    long long FlightSizeMaximumGet() const { return CounterGet(Id::MaximumFlightSize); }
    /// Slow-start threshold, bytes.
    long long SlowStartThresholdCurrentGet() const { return CounterGet(Id::CurrentSlowStartThreshold); }
    /// Smallest slow-start threshold seen, bytes.
    long long SlowStartThresholdMinimumGet() const { return CounterGet(Id::MinimumSlowStartThreshold); }
    /// Largest slow-start threshold seen, bytes.
    long long SlowStartThresholdMaximumGet() const { return CounterGet(Id::MaximumSlowStartThreshold); }
    /// Fast retransmissions.
    long long RetransmissionCountFastGet() const { return CounterGet(Id::RxtFast); }
    /// Retransmissions after a time-out.
    long long RetransmissionCountSlowGet() const { return CounterGet(Id::RxtExpired); }
    /// Fast plus slow retransmissions.
    long long RetransmissionCountTotalGet() const { return CounterSum(Id::RxtFast, Id::RxtExpired); }
    /// Round-trip time now, ns.
    long long RoundTripTimeCurrentGet() const { return CounterGet(Id::CurrentRoundTripTime); }
    /// Average round-trip time, ns.
    long long RoundTripTimeAverageGet() const { return CounterGet(Id::AverageRoundTripTime); }
    /// Smallest round-trip time seen, ns.
    long long RoundTripTimeMinimumGet() const { return CounterGet(Id::MinimumRoundTripTime); }
    /// Largest round-trip time seen, ns.
    long long RoundTripTimeMaximumGet() const { return CounterGet(Id::MaximumRoundTripTime); }
    /// When the last segment was received (ns since the epoch).
    long long RxTimestampLastGet() const { return CounterGet(Id::TimeLastReceived); }
    /// When the last segment was sent (ns since the epoch).
    long long TxTimestampLastGet() const { return CounterGet(Id::TimeLastSent); }
    /// When the SYN was received (ns since the epoch).
    long long TimestampSynReceivedGet() const { return CounterGet(Id::TimeSynReceived); }
    /// SYN segments received.
    long long NumberOfSynReceivedGet() const { return CounterGet(Id::NumSynReceived); }
    /// When the SYN was sent (ns since the epoch).
    long long TimestampSynSentGet() const { return CounterGet(Id::TimeSynSent); }
    /// SYN segments sent.
    long long NumberOfSynSentGet() const { return CounterGet(Id::NumSynSent); }
    /// When the connection was established (ns since the epoch).
    long long TimestampEstablishedGet() const { return CounterGet(Id::TimeEstablished); }
    /// When the FIN was received (ns since the epoch).
    long long TimestampFinReceivedGet() const { return CounterGet(Id::TimeFinReceived); }
    /// FIN segments received.
    long long NumberOfFinReceivedGet() const { return CounterGet(Id::NumFinReceived); }
    /// When the FIN was sent (ns since the epoch).
    long long TimestampFinSentGet() const { return CounterGet(Id::TimeFinSent); }
    /// FIN segments sent.
    long long NumberOfFinSentGet() const { return CounterGet(Id::NumFinSent); }
    /// The connection's state (TCPConnectionState_Established, ...), as reported: not range-checked.
    TCPConnectionState ConnectionStateGet() const {
        return static_cast<TCPConnectionState>(Detail::Low32(CounterGet(Id::ConnectionState)));
    }
    /// Time between successive counter sets, ns (counter 420 only).
    long long IntervalDurationGet() const { return CounterGet(Id::IntervalDuration); }
    /// Segments received with an explicit congestion notification.
    long long RxLocalCongestionNotificationCountGet() const { return CounterGet(Id::LocalCongestionNotifications); }
    /// Congestion notifications the remote side reported.
    long long RxRemoteCongestionNotificationCountGet() const { return CounterGet(Id::RemoteCongestionNotifications); }
};

struct TCPResultFamily : Morvanta::Communication::TCP::SessionInfo::ResultCommands, SessionHistory {
    using Id = Morvanta::Communication::TCP::SessionInfo::CounterId;
    using Snapshot = TCPResultSnapshot;
    using History = TCPResultHistory;
    using Data = TCPResultData;
    using Counters = TCPSessionCounters;
    static constexpr Id kTimestamp = Id::TimeSnapshotCreated;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "TCPResultSnapshot";
    static constexpr const char* kHistoryName = "TCPResultHistory";
    static constexpr const char* kDataName = "TCPResultData";
    static constexpr bool kMissingTimestampRaises = true;

    // Texts of their own (TCPResultFamily.cpp).
    using Source = CounterSource<Id>;
    static long long RxByteCountTotal(const Source& c);
    static long long TxByteCountTotal(const Source& c);
    static long long RetransmissionCountTotal(const Source& c);
    static std::string RxTimeLastText(const Source& c);
    static std::string TxTimeLastText(const Source& c);
    static std::string SynSentText(const Source& c);
    static std::string SynReceivedText(const Source& c);
    static std::string EstablishedText(const Source& c);
    static std::string FinSentText(const Source& c);
    static std::string FinReceivedText(const Source& c);
    static std::string CumulativeText(const Source& c);
    static std::string RxRateText(const Source& c);
    static std::string TxRateText(const Source& c);

#define LS_TCP_COUNT(name, id) \
    { name, Id::id }
#define LS_TCP_SIZE(name, id) \
    { name, Id::id, TextForm::DataSize }
#define LS_TCP_DURATION(name, id) \
    { name, Id::id, TextForm::Duration }
#define LS_TCP_TEXT(name, id, fn) \
    { name, Id::id, TextForm::Decimal, nullptr, &fn }
#define LS_TCP_ATTRIBUTES_BEFORE_OWN                                                          \
    LS_TCP_COUNT("Tx.SegmentCount", TxSegments), LS_TCP_COUNT("Rx.SegmentCount", RxSegments), \
        LS_TCP_COUNT("Rx.SegmentCount.OutOfOrder", RxOutOfOrder),                             \
        LS_TCP_COUNT("Rx.LocalCongestionNotificationCount", LocalCongestionNotifications),    \
        LS_TCP_COUNT("Rx.RemoteCongestionNotificationCount", RemoteCongestionNotifications)
#define LS_TCP_ATTRIBUTES_AFTER_OWN                                                                                 \
    LS_TCP_SIZE("Rx.ByteCount.Header", RxHeaderBytes), LS_TCP_SIZE("Rx.ByteCount.Payload", RxPayloadBytes),         \
        {"Rx.ByteCount.Total", Id::RxHeaderBytes, TextForm::DataSize, &RxByteCountTotal},                           \
        LS_TCP_SIZE("Tx.ByteCount.Header", TxHeaderBytes), LS_TCP_SIZE("Tx.ByteCount.Payload", TxPayloadBytes),     \
        {"Tx.ByteCount.Total", Id::TxHeaderBytes, TextForm::DataSize, &TxByteCountTotal},                           \
        LS_TCP_SIZE("ReceiverWindow.Current", CurrentReceiverWindow),                                               \
        LS_TCP_SIZE("ReceiverWindow.Minimum", MinimumReceiverWindow),                                               \
        LS_TCP_SIZE("ReceiverWindow.Maximum", MaximumReceiverWindow),                                               \
        LS_TCP_SIZE("CongestionWindow.Current", CurrentCongestionWindow),                                           \
        LS_TCP_SIZE("CongestionWindow.Minimum", MinimumCongestionWindow),                                           \
        LS_TCP_SIZE("CongestionWindow.Maximum", MaximumCongestionWindow),                                           \
        LS_TCP_SIZE("FlightSize.Current", CurrentFlightSize), LS_TCP_SIZE("FlightSize.Minimum", MinimumFlightSize), \
        LS_TCP_SIZE("FlightSize.Maximum", MaximumFlightSize),                                                       \
        LS_TCP_SIZE("SlowStartThreshold.Current", CurrentSlowStartThreshold),                                       \
        LS_TCP_SIZE("SlowStartThreshold.Minimum", MinimumSlowStartThreshold),                                       \
        LS_TCP_SIZE("SlowStartThreshold.Maximum", MaximumSlowStartThreshold),                                       \
        LS_TCP_DURATION("RoundTripTime.Average", AverageRoundTripTime),                                             \
        LS_TCP_DURATION("RoundTripTime.Current", CurrentRoundTripTime),                                             \
        LS_TCP_DURATION("RoundTripTime.Minimum", MinimumRoundTripTime),                                             \
        LS_TCP_DURATION("RoundTripTime.Maximum", MaximumRoundTripTime),                                             \
        {"RetransmissionCount.Total", Id::RxtFast, TextForm::Decimal, &RetransmissionCountTotal},                   \
        LS_TCP_COUNT("RetransmissionCount.Fast", RxtFast), LS_TCP_COUNT("RetransmissionCount.Slow", RxtExpired),    \
        LS_TCP_TEXT("Rx.Time.Last", TimeLastReceived, RxTimeLastText),                                              \
        LS_TCP_TEXT("Tx.Time.Last", TimeLastSent, TxTimeLastText), LS_TCP_COUNT("Timestamp", TimeSnapshotCreated),  \
        LS_TCP_TEXT("Time.SynSent", TimeSynSent, SynSentText),                                                      \
        LS_TCP_TEXT("Time.SynReceived", TimeSynReceived, SynReceivedText),                                          \
        LS_TCP_TEXT("Time.Established", TimeEstablished, EstablishedText),                                          \
        LS_TCP_TEXT("Time.FinSent", NumFinSent, FinSentText),                                                       \
        LS_TCP_TEXT("Time.FinReceived", NumFinReceived, FinReceivedText)

    // The 38 attributes of a counter set, in the order they are registered.
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {LS_TCP_ATTRIBUTES_BEFORE_OWN,
                                                                  LS_TCP_ATTRIBUTES_AFTER_OWN};
    // The snapshot's: the same, with its own three after the notification counts.
    static constexpr CounterAttribute<Id> kSnapshotAttributes[] = {
        LS_TCP_ATTRIBUTES_BEFORE_OWN, LS_TCP_TEXT("Cumulative/Interval", TimeSnapshotCreated, CumulativeText),
        LS_TCP_TEXT("Rx.ByteCount.Rate", RxHeaderBytes, RxRateText),
        LS_TCP_TEXT("Tx.ByteCount.Rate", TxHeaderBytes, TxRateText), LS_TCP_ATTRIBUTES_AFTER_OWN};
#undef LS_TCP_ATTRIBUTES_AFTER_OWN
#undef LS_TCP_ATTRIBUTES_BEFORE_OWN
#undef LS_TCP_TEXT
#undef LS_TCP_DURATION
#undef LS_TCP_SIZE
#undef LS_TCP_COUNT
};

}  // namespace API
