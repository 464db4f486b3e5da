/*
 * Declares, for each result area, a strongly typed enum of counter ids, the counter map type that
 * carries that area's counters, and the functions that turn an id into its name. The X-macro lists
 * are expanded here with LS_COUNTER_ID_ENUMERATOR into enumerators, and in CounterIds.cpp into
 * name rows. CounterIdName dispatches on the enum type to the area's CounterIdTable. Adding an
 * area takes a list, an enum, a specialisation declaration at the end of this file and one
 * LS_COUNTER_ID_NAMES line.
 */
#pragma once
// The counter-id enumerations of the result areas, their names and the
// counter map each area carries its counters in.
//
// Each area's ids are one list of (Name, value) below; the enumeration and
// the name table (CounterIds.cpp) are both generated from it, so an id's
// enumerator and its name text cannot drift apart. The numbers are those the
// server sends.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "types/CounterIdTable.h"
#include "types/CounterMap.h"

// ---- the id lists ------------------------------------------------------------------
// clang-format off

// Shared by every transmit and receive counter area.
#define LS_COUNTER_IDS_TRAFFIC(X)                                                                   \
    X(PacketCount, 100) X(ByteCount, 110) X(Timestamp, 120) X(TimestampFirst, 130) X(TimestampLast, 140) \
    X(FramesizeMinimum, 150) X(FramesizeMaximum, 160)

// Frames, streams and triggers.
#define LS_COUNTER_IDS_FRAME(X) LS_COUNTER_IDS_TRAFFIC(X) X(IntervalDuration, 170)

// Areas extend the traffic list from 170 on, so one number means different counters in different
// areas. 170 is IntervalDuration in Frame but PacketCountBelowMinimum here. IntervalDuration
// itself is 170, 190, 220 and 290 in Frame, OutOfSequence, Latency Basic and Latency Tracker.
// Converting an id between areas by its number therefore changes its meaning.
#define LS_COUNTER_IDS_SIZE_DISTRIBUTION(X) \
    LS_COUNTER_IDS_TRAFFIC(X) X(PacketCountBelowMinimum, 170) X(PacketCountAboveMaximum, 180)

#define LS_COUNTER_IDS_OUT_OF_SEQUENCE(X)                                                          \
    LS_COUNTER_IDS_TRAFFIC(X) X(OutOfSequenceCount, 170) X(InvalidSequenceCount, 180)              \
    X(IntervalDuration, 190) X(MissingPacketCount, 200) X(BiggestSequenceGap, 210)

// The latency base is not an area of its own: only Basic and Tracker expand it, each adding its
// own ids from 210 on.
#define LS_COUNTER_IDS_LATENCY(X) \
    LS_COUNTER_IDS_TRAFFIC(X) X(MinimumLatency, 170) X(AverageLatency, 180) X(MaximumLatency, 190) X(Jitter, 200)

#define LS_COUNTER_IDS_LATENCY_BASIC(X) LS_COUNTER_IDS_LATENCY(X) X(PacketCountInvalid, 210) X(IntervalDuration, 220)

#define LS_COUNTER_IDS_LATENCY_TRACKER(X)                                                        \
    LS_COUNTER_IDS_LATENCY(X) X(Resolution, 210) X(RangeMinimum, 220) X(RangeMaximum, 230)       \
    X(BucketWidth, 240) X(BucketCount, 250) X(PacketCountInvalid, 260) X(PacketCountBelowMinimum, 270) \
    X(PacketCountAboveMaximum, 280) X(IntervalDuration, 290)

// This list does not build on the traffic list: its numbers group by hundreds, with 100s for the
// interval, 200s for receive and 300s for transmit.
#define LS_COUNTER_IDS_INTERFACE_MONITOR(X)                                                            \
    X(Timestamp, 100) X(IntervalDuration, 110)                                                         \
    X(RxPacketCount, 200) X(RxByteCount, 210) X(RxTimestampFirst, 220) X(RxTimestampLast, 230)         \
    X(RxFramesizeMinimum, 240) X(RxFramesizeMaximum, 250)                                              \
    X(TxPacketCount, 300) X(TxByteCount, 310) X(TxTimestampFirst, 320) X(TxTimestampLast, 330)         \
    X(TxFramesizeMinimum, 340) X(TxFramesizeMaximum, 350)

// Gaps are left between groups, such as 430 to 510, 580 to 600 and 610 to 700. An id in a gap,
// such as 500, has no row and prints as "CounterId(500)". The State_ ids 600 to 610 are
// consecutive.
#define LS_COUNTER_IDS_HTTP_MULTI_CLIENT(X)                                                                    \
    X(Timestamp, 100) X(SnapshotInterval, 110) X(Finished, 120)                                                \
    X(RxBytes, 200) X(RxDuration, 210) X(RxTimeFirst, 220) X(RxTimeLast, 230)                                  \
    X(TxBytes, 250) X(TxDuration, 260) X(TxTimeFirst, 270) X(TxTimeLast, 280)                                  \
    X(RxBytesTCP, 300) X(RxSegmentsTCP, 310) X(RxDurationTCP, 320) X(RxTimeFirstTCP, 330) X(RxTimeLastTCP, 340) \
    X(TxBytesTCP, 350) X(TxSegmentsTCP, 360) X(TxDurationTCP, 370) X(TxTimeFirstTCP, 380) X(TxTimeLastTCP, 390) \
    X(AverageRoundTripTime, 400) X(MinimumRoundTripTime, 410) X(MaximumRoundTripTime, 420)                     \
    X(Retransmissions, 430)                                                                                    \
    X(ConnectionAttemptsStarted, 510) X(ConnectionAttemptsSucceeded, 520) X(ConnectionAttemptsAborted, 530)    \
    X(ConnectionAttemptsRefused, 540) X(SessionsActive, 550) X(SessionsFinished, 560) X(SessionsAborted, 570)  \
    X(SessionsResetByPeer, 580)                                                                                \
    X(State_Closed, 600) X(State_Listen, 601) X(State_SynReceived, 602) X(State_SynSent, 603)                  \
    X(State_Established, 604) X(State_FinWait1, 605) X(State_FinWait2, 606) X(State_Closing, 607)              \
    X(State_CloseWait, 608) X(State_LastAck, 609) X(State_TimeWait, 610)                                       \
    X(ConnectionTableSize, 700)

// Some ids sit between the tens: 232, 242, 252, 312, 362, 372, 392 and 402. The numbers follow no
// regular step, so an id cannot be derived from its neighbours' numbers.
#define LS_COUNTER_IDS_TCP_SESSION(X)                                                                        \
    X(TimeSnapshotCreated, 100) X(TimeFirstSnapshotCreated, 110) X(TimeSnapshotRequested, 120)               \
    X(RxSegments, 130) X(RxOutOfOrder, 140) X(TxSegments, 150)                                               \
    X(RxHeaderBytes, 160) X(RxPayloadBytes, 170) X(TxHeaderBytes, 180) X(TxPayloadBytes, 190)                \
    X(CurrentReceiverWindow, 200) X(MinimumReceiverWindow, 210) X(MaximumReceiverWindow, 220)                \
    X(CurrentCongestionWindow, 230) X(CurrentFlightSize, 232) X(MinimumCongestionWindow, 240)                \
    X(MinimumFlightSize, 242) X(MaximumCongestionWindow, 250) X(MaximumFlightSize, 252)                      \
    X(CurrentSlowStartThreshold, 260) X(MinimumSlowStartThreshold, 270) X(MaximumSlowStartThreshold, 280)    \
    X(RxtFast, 290) X(RxtExpired, 300)                                                                       \
    X(CurrentRoundTripTime, 310) X(AverageRoundTripTime, 312) X(MinimumRoundTripTime, 320)                   \
    X(MaximumRoundTripTime, 330) X(TimeLastReceived, 340) X(TimeLastSent, 350)                               \
    X(TimeSynReceived, 360) X(NumSynReceived, 362) X(TimeSynSent, 370) X(NumSynSent, 372)                    \
    X(TimeEstablished, 380) X(TimeFinReceived, 390) X(NumFinReceived, 392) X(TimeFinSent, 400)               \
    X(NumFinSent, 402) X(ConnectionState, 410) X(IntervalDuration, 420)                                      \
    X(LocalCongestionNotifications, 430) X(RemoteCongestionNotifications, 440)

// The per-session counters run from 100 to 260 and the session totals start at 1000, with nothing
// in between.
#define LS_COUNTER_IDS_HTTP_SESSION(X)                                                                  \
    X(TimeFirstSnapshotCreated, 100) X(IntervalDuration, 110) X(TimeSnapshotCreated, 120)                 \
    X(TimeSnapshotRequested, 130) X(TimeFirstReceived, 140) X(TimeFirstSent, 150) X(TimeLastReceived, 160) \
    X(TimeLastSent, 170) X(RxHeaderBytes, 180) X(RxPayloadBytes, 190) X(TxHeaderBytes, 200)               \
    X(TxPayloadBytes, 210) X(AverageLatency, 220) X(MinimumLatency, 230) X(MaximumLatency, 240)           \
    X(Jitter, 250) X(LatencySamples, 260)                                                                 \
    X(SessionsStarted, 1000) X(SessionsFinished, 1010) X(SessionsErrored, 1020)

// The status ids of a capture, carried in StatusInfoMap, which is the reply type of
// Capture.GetStatus.
#define LS_STATUS_INFO_IDS_CAPTURE(X) \
    X(PacketCount, 100) X(ByteCount, 110) X(ErrorCount, 120) X(Duration, 130) X(State, 140)
// clang-format on

#define LS_COUNTER_ID_ENUMERATOR(Name, value) Name = value,

namespace Morvanta {
namespace Communication {

// The name table of an area's id enumeration (one specialisation per area).
template <class Id>
const CounterIdTable<Id>& CounterIdNames();

// The id's name, or the area's text for an id without one.
template <class Id>
std::string CounterIdName(Id id) {
    // name() searches the area's rows linearly and returns the first match's text, otherwise the
    // unknown text. CounterIdName(Frame::CounterId::ByteCount) gives "ByteCount"; a Frame id of
    // 175 gives "Frame.CounterId(175)". An Id without a specialisation compiles against the
    // declared primary template but has no definition to link to.
    return CounterIdNames<Id>().name(id);
}

namespace Capture {
// A FastMap has no capacity limit, so a status reply may carry any number of entries, repeated ids
// included. Because find() and operator[] search from index 0, they see only the first entry of an
// id.
enum class StatusInfoId : std::int32_t { LS_STATUS_INFO_IDS_CAPTURE(LS_COUNTER_ID_ENUMERATOR) };
using StatusInfoMap = FastMap<StatusInfoId, long long>;
std::string ConvertStatusInfoId(StatusInfoId id);  // unknown: "StatusInfoId(7)"
std::ostream& operator<<(std::ostream& os, StatusInfoId id);
}  // namespace Capture

namespace Frame {
// Frame's map holds at most 16 entries against the 8 ids of its list. A reply with 17 or more is
// refused with CapacityExceeded, and the map stays unchanged. Stream and Trigger below have the
// same list and capacity.
enum class CounterId : std::int32_t { LS_COUNTER_IDS_FRAME(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 16u>;
std::string ConvertCounterId(CounterId id);  // unknown: "Frame.CounterId(175)"
std::ostream& operator<<(std::ostream& os, CounterId id);
}  // namespace Frame

namespace Stream {
// Stream reuses Frame's list, so its enumerators carry Frame's numbers. As a separate enum type,
// its names come from its own table.
enum class CounterId : std::int32_t { LS_COUNTER_IDS_FRAME(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 16u>;
std::string ConvertCounterId(const CounterId& id);  // unknown: "UNKNOWN"
std::ostream& operator<<(std::ostream& os, const CounterId& id);
}  // namespace Stream

namespace Trigger {
enum class CounterId : std::int32_t { LS_COUNTER_IDS_FRAME(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 16u>;
std::string ConvertTriggerCounterId(CounterId id);  // unknown: "Trigger::CounterId(5)"
std::ostream& operator<<(std::ostream& os, CounterId id);
}  // namespace Trigger

namespace SizeDistribution {
// Each fixed map holds more entries than its list has ids: 9 of 17 here, 12 of 20 in
// OutOfSequence, 13 of 21 in Latency Basic and 20 of 28 in Latency Tracker. A reply past capacity
// is refused whole.
enum class CounterId : std::int32_t { LS_COUNTER_IDS_SIZE_DISTRIBUTION(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 17u>;
std::string ConvertCounterId(CounterId id);  // unknown: "CounterId(n)", as for the areas below
std::ostream& operator<<(std::ostream& os, CounterId id);
}  // namespace SizeDistribution

namespace OutOfSequence {
enum class CounterId : std::int32_t { LS_COUNTER_IDS_OUT_OF_SEQUENCE(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 20u>;
std::string ConvertCounterId(CounterId id);
std::ostream& operator<<(std::ostream& os, CounterId id);
}  // namespace OutOfSequence

namespace Latency {
namespace Basic {
enum class CounterId : std::int32_t { LS_COUNTER_IDS_LATENCY_BASIC(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 21u>;
std::string ConvertCounterId(CounterId id);
std::ostream& operator<<(std::ostream& os, CounterId id);
}  // namespace Basic

namespace Tracker {
enum class CounterId : std::int32_t { LS_COUNTER_IDS_LATENCY_TRACKER(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = StaticMap<CounterId, long long, 28u>;
std::string ConvertCounterId(CounterId id);
std::ostream& operator<<(std::ostream& os, CounterId id);
}  // namespace Tracker
}  // namespace Latency

namespace InterfaceMonitor {
// Like Capture's status map, this FastMap has no capacity limit, keeps repeated ids and finds only
// the first of them.
enum class CounterId : std::int32_t { LS_COUNTER_IDS_INTERFACE_MONITOR(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = FastMap<CounterId, long long>;
std::string ConvertCounterId(const CounterId& id);  // no stream operator for this area
}  // namespace InterfaceMonitor

namespace HTTP {
namespace MultiClient {
// MultiClient has no ConvertCounterId; its names are reached through the stream operator or
// CounterIdName.
enum class CounterId : std::int32_t { LS_COUNTER_IDS_HTTP_MULTI_CLIENT(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = FastMap<CounterId, long long>;
std::ostream& operator<<(std::ostream& os, CounterId id);  // unknown: "CounterId(n)"
}  // namespace MultiClient

namespace SessionInfo {
// The counters of one HTTP session; an id reported twice counts once, by its first value.
enum class CounterId : std::int32_t { LS_COUNTER_IDS_HTTP_SESSION(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = FastMap<CounterId, long long>;
std::ostream& operator<<(std::ostream& os, CounterId id);  // unknown: "CounterId(n)"
}  // namespace SessionInfo
}  // namespace HTTP

namespace TCP {
namespace SessionInfo {
// The counters of one TCP connection; an id reported twice keeps its later value.
enum class CounterId : std::int32_t { LS_COUNTER_IDS_TCP_SESSION(LS_COUNTER_ID_ENUMERATOR) };
using CounterMap = std::map<CounterId, long long>;
std::ostream& operator<<(std::ostream& os, CounterId id);  // unknown: "CounterId(n)"
}  // namespace SessionInfo
}  // namespace TCP

// These specialisations are declared before any use, so a file that includes this header and calls
// CounterIdName does not instantiate the primary template, which has no definition. The
// definitions are the LS_COUNTER_ID_NAMES lines in CounterIds.cpp.
template <>
const CounterIdTable<Capture::StatusInfoId>& CounterIdNames<Capture::StatusInfoId>();
template <>
const CounterIdTable<Frame::CounterId>& CounterIdNames<Frame::CounterId>();
template <>
const CounterIdTable<Stream::CounterId>& CounterIdNames<Stream::CounterId>();
template <>
const CounterIdTable<Trigger::CounterId>& CounterIdNames<Trigger::CounterId>();
template <>
const CounterIdTable<SizeDistribution::CounterId>& CounterIdNames<SizeDistribution::CounterId>();
template <>
const CounterIdTable<OutOfSequence::CounterId>& CounterIdNames<OutOfSequence::CounterId>();
template <>
const CounterIdTable<Latency::Basic::CounterId>& CounterIdNames<Latency::Basic::CounterId>();
template <>
const CounterIdTable<Latency::Tracker::CounterId>& CounterIdNames<Latency::Tracker::CounterId>();
template <>
const CounterIdTable<InterfaceMonitor::CounterId>& CounterIdNames<InterfaceMonitor::CounterId>();
template <>
const CounterIdTable<HTTP::MultiClient::CounterId>& CounterIdNames<HTTP::MultiClient::CounterId>();
template <>
const CounterIdTable<HTTP::SessionInfo::CounterId>& CounterIdNames<HTTP::SessionInfo::CounterId>();
template <>
const CounterIdTable<TCP::SessionInfo::CounterId>& CounterIdNames<TCP::SessionInfo::CounterId>();

}  // namespace Communication
}  // namespace Morvanta
