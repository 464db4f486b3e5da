/* Receive results of test ports: snapshot, history, history entries and
 * their per-traffic-kind counter sets; transmit results of streams, frames
 * and frame size modifiers: snapshots, histories and history entries. Built
 * by their owners (ResultGet, ResultHistoryGet); scripts never construct
 * them. */

%{
#include "api/stream/LoadspringPortResultData.h"
#include "api/stream/LoadspringPortResultHistory.h"
#include "api/stream/LoadspringPortResultRxData.h"
#include "api/stream/LoadspringPortResultSnapshot.h"
#include "api/stream/FrameResultData.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/FrameSizeModifierResultSnapshot.h"
#include "api/stream/StreamResultData.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"
#include "api/rx/TriggerBasicResultData.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/rx/OutOfSequenceResultData.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "api/core/ResultCounterInterfaces.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"
#include "api/rx/LatencyDistributionResultData.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/rx/LatencyBasicResultData.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/tcp/TCPResultData.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"
#include "api/http/HTTPResultData.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPResultSnapshot.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::Result
"The base of the counter sets of results (for example `Stream.ResultGet`): the
times of the counters and of the first and last frame, in nanoseconds since
the epoch.";
%feature("docstring") API::ResultCounters
"Counter sets with frame and byte counts and frame sizes: the base of the
stream, frame and trigger results (for example `Stream.ResultGet`).";
%feature("docstring") API::ResultValidated
"Counter sets that tell valid from invalid frames (those without a usable
tag), as `LatencyBasic.ResultGet` and `OutOfSequence.ResultGet` hand them out.";
%feature("docstring") API::ResultLatency
"Counter sets of latency receivers (`LatencyBasic.ResultGet`): minimum, maximum
and average latency and jitter, in nanoseconds.";
%feature("docstring") API::ResultLatencyDistribution
"The counters of a latency histogram (`LatencyDistribution.ResultGet`): the
range, bucket width and count, and the packets per bucket.";
%feature("docstring") API::ResultOutOfSequence
"The counters of out-of-sequence checking (`OutOfSequence.ResultGet`).";
%feature("docstring") API::ResultCountersSizeDistribution
"The counters of a frame size distribution
(`TriggerSizeDistribution.ResultGet`, `FrameSizeModifier.ResultGet`).";
%feature("docstring") API::LoadspringPortResultSnapshot
"The latest receive counters of a test port, made by
`LoadspringPort.ResultGet`: per traffic kind
(`LoadspringPortResultSnapshot.RxAllGet`, RxUnicastGet, RxBroadcastGet).";
%feature("docstring") API::LoadspringPortResultData
"One sample of a port's history, handed out by
`LoadspringPortResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::LoadspringPortResultHistory
"A port's receive counters over time, made by
`LoadspringPort.ResultHistoryGet`: cumulative and interval entries, oldest
first.";
%feature("docstring") API::LoadspringPortResultRxData
"The receive counters of one traffic kind of a port, made by
`LoadspringPortResultSnapshot.RxAllGet` (or RxUnicastGet, RxBroadcastGet):
frames, bytes, times and sizes.";
%feature("docstring") API::StreamResultSnapshot
"The latest transmit counters of a stream, made by `Stream.ResultGet`: frames
and bytes sent, times and sizes.";
%feature("docstring") API::StreamResultData
"One sample of a stream's history, handed out by
`StreamResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::StreamResultHistory
"A stream's transmit counters over time, made by `Stream.ResultHistoryGet`:
cumulative and interval entries, oldest first.";
%feature("docstring") API::FrameResultSnapshot
"The latest transmit counters of one frame of a stream, made by
`Frame.ResultGet`.";
%feature("docstring") API::FrameResultData
"One sample of a frame's history, handed out by
`FrameResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::FrameResultHistory
"A frame's transmit counters over time, made by `Frame.ResultHistoryGet`.";
%feature("docstring") API::FrameSizeModifierResultSnapshot
"The frame size counters of a size modifier, made by
`FrameSizeModifier.ResultGet`.";
%feature("docstring") API::TriggerBasicResultSnapshot
"The latest counters of a basic trigger, made by `TriggerBasic.ResultGet`:
matching frames and bytes, times and sizes.";
%feature("docstring") API::TriggerBasicResultData
"One sample of a basic trigger's history, handed out by
`TriggerBasicResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::TriggerBasicResultHistory
"A basic trigger's counters over time, made by `TriggerBasic.ResultHistoryGet`.";
%feature("docstring") API::TriggerSizeDistributionResultSnapshot
"The counters of a frame size distribution trigger, made by
`TriggerSizeDistribution.ResultGet`.";
%feature("docstring") API::OutOfSequenceResultSnapshot
"The latest counters of an out-of-sequence checker, made by
`OutOfSequence.ResultGet`: frames out of sequence, missing, valid and invalid,
and the biggest gap.";
%feature("docstring") API::OutOfSequenceResultData
"One sample of an out-of-sequence checker's history, handed out by
`OutOfSequenceResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::OutOfSequenceResultHistory
"An out-of-sequence checker's counters over time, made by
`OutOfSequence.ResultHistoryGet`.";
%feature("docstring") API::LatencyBasicResultSnapshot
"The latest counters of a latency receiver, made by `LatencyBasic.ResultGet`:
latency minimum, average, maximum and jitter, in nanoseconds.";
%feature("docstring") API::LatencyBasicResultData
"One sample of a latency receiver's history, handed out by
`LatencyBasicResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::LatencyBasicResultHistory
"A latency receiver's counters over time, made by
`LatencyBasic.ResultHistoryGet`.";
%feature("docstring") API::LatencyDistributionResultSnapshot
"The cumulative latency histogram of a latency distribution receiver, made by
`LatencyDistribution.ResultGet`; a new one on every ResultGet(), which
releases the one before. The invalid, below-range and above-range counts read
0 when the server leaves them out.";
%feature("docstring") API::LatencyDistributionResultData
"One sample of a latency histogram's history, handed out by
`LatencyDistributionResultHistory.CumulativeGet` and its kin; it never
changes.";
%feature("docstring") API::LatencyDistributionResultHistory
"A latency histogram over time, made by `LatencyDistribution.ResultHistoryGet`.";
%feature("docstring") API::TCPResultSnapshot
"The latest TCP counters of a session, made by `TCPSessionInfo.ResultGet`:
segments, bytes, windows and round trip times.";
%feature("docstring") API::TCPResultData
"One sample of a TCP session's history, handed out by
`TCPResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::TCPResultHistory
"A TCP session's counters over time, made by `TCPSessionInfo.ResultHistoryGet`.";
%feature("docstring") API::HTTPResultSnapshot
"The latest HTTP counters of a client, server or session, made by
`HTTPClient.ResultGet` (or `HTTPServer.ResultGet`,
`HTTPSessionInfo.ResultGet`): bytes, times, rates and latency.";
%feature("docstring") API::HTTPResultData
"One sample of an HTTP history, handed out by `HTTPResultHistory.CumulativeGet`
and its kin; it never changes.";
%feature("docstring") API::HTTPResultHistory
"The HTTP counters of a client, server or session over time, made by
`HTTPClient.ResultHistoryGet` (or `HTTPServer.ResultHistoryGet`,
`HTTPSessionInfo.ResultHistoryGet`).";

/* Object lists of this area. */
%ls_object_list(StreamResultList, API::StreamResultData)
%ls_object_list(FrameResultDataList, API::FrameResultData)
%ls_object_list(LoadspringPortResultDataList, API::LoadspringPortResultData)
%ls_object_list(TriggerBasicResultDataList, API::TriggerBasicResultData)
%ls_object_list(LatencyDistributionResultDataList, API::LatencyDistributionResultData)
%ls_object_list(OutOfSequenceResultDataList, API::OutOfSequenceResultData)
%ls_object_list(LatencyBasicResultDataList, API::LatencyBasicResultData)
%ls_object_list(TCPResultDataList, API::TCPResultData)
%ls_object_list(HTTPResultDataList, API::HTTPResultData)

/* What only the owner and the batched refresh use. */
%ignore API::LoadspringPortResultRxData::SetResults;
%ignore API::LoadspringPortResultRxData::CountersGet;
%ignore API::LoadspringPortResultRxData::CounterTypeGet;
%ignore API::operator<<(std::ostream&, LoadspringPortResultRxData::CounterType);

/* The history declares every method of its interface ResultHistory<Data>
 * itself, so leaving that base out loses nothing. */
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) API::LoadspringPortResultHistory;

/* The counter type travels as its integer value (the module constants). */
%typemap(in) API::LoadspringPortResultRxData::CounterType {
  long value = PyLong_AsLong($input);
  if (value == -1 && PyErr_Occurred()) SWIG_fail;
  $1 = static_cast<API::LoadspringPortResultRxData::CounterType>(value);
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_INTEGER) API::LoadspringPortResultRxData::CounterType {
  $1 = PyLong_Check($input) ? 1 : 0;
}

%include "api/stream/LoadspringPortResultRxData.h"

/* A result family's classes are thin classes over the framework's templates
 * (api/core/ResultFamily.h). SWIG is shown each class with the script-facing
 * operations its template bases give it, one line per class below. */

%define %ls_result_snapshot_operations
  /** The server time of the last report applied, in nanoseconds since the epoch (0 after Clear()). */
  long long RefreshTimestampGet() const;
  /** Forgets the counters on the client: refresh timestamp 0 and new empty
   *  counters (objects taken from the old ones become invalid). Sends nothing. */
  void Clear();
%enddef

%define %ls_result_history_operations(DATA)
  /** The server's sampling interval of the owner, in nanoseconds. */
  long long SamplingIntervalDurationGet() const;
  /** Sets the sampling interval, in nanoseconds; once the server accepted it both lists are emptied. */
  void SamplingIntervalDurationSet(long long duration);
  /** How many samples the server keeps between two fetches. */
  long long SamplingBufferLengthGet() const;
  /** Sets how many samples the server keeps between two fetches. */
  void SamplingBufferLengthSet(long long length);
  /** The cumulative entries (counted since the start), oldest first. */
  std::vector<DATA*> CumulativeGet() const;
  /** The cumulative entry at `index` (0 is the oldest); a configuration error (OutOfRange) when there is none. */
  DATA* CumulativeGetByIndex(std::uint32_t index) const;
  /** The cumulative entry of that sample timestamp (nanoseconds); OutOfRange when there is none. */
  DATA* CumulativeGetByTime(long long timestamp) const;
  /** The newest cumulative entry; OutOfRange when the list is empty. */
  DATA* CumulativeLatestGet() const;
  /** The number of cumulative entries. */
  std::size_t CumulativeLengthGet() const;
  /** The interval entries (one per sampling interval), oldest first; the last one is still running. */
  std::vector<DATA*> IntervalGet() const;
  /** The interval entry at `index` (0 is the oldest); OutOfRange when there is none. */
  DATA* IntervalGetByIndex(std::uint32_t index) const;
  /** The interval entry of that sample timestamp (nanoseconds); OutOfRange when there is none. */
  DATA* IntervalGetByTime(long long timestamp) const;
  /** The latest closed interval: the second-to-last entry (the only one when
   *  there is one); OutOfRange when the list is empty. */
  DATA* IntervalLatestGet() const;
  /** The number of interval entries. */
  std::size_t IntervalLengthGet() const;
  /** The server time of the last record merged, in nanoseconds (0 before any). */
  long long RefreshTimestampGet() const;
  /** Releases every entry of both lists (the cumulative list first; the
   *  port's history: the interval list first); sends nothing; the refresh
   *  timestamp stays. */
  void Clear();
%enddef
%define %ls_result_history(HISTORY, DATA)
namespace API {
class HISTORY : public AbstractRefreshableResult {
public:
  %ls_result_history_operations(DATA)
};
}
%enddef

/* The port receive view (api/stream/PortReceiveSets.h). */
%define %ls_port_receive_getters
  /** The counters of frames received as unicast. The three sets stay the
   *  same objects until Clear(); not owned by the caller. */
  LoadspringPortResultRxData* RxUnicastGet();
  /** The counters of frames received as broadcast. */
  LoadspringPortResultRxData* RxBroadcastGet();
  /** The counters of all frames received: unicast and broadcast together. */
  LoadspringPortResultRxData* RxAllGet();
  /** When the sample was taken, in nanoseconds since the epoch. */
  long long TimestampGet() const;
  /** The sampling interval of the sample, in nanoseconds. */
  long long IntervalDurationGet() const;
%enddef
%define %ls_port_receive_snapshot(SNAPSHOT)
namespace API {
class SNAPSHOT : public AbstractRefreshableResult {
public:
  %ls_port_receive_getters
  %ls_result_snapshot_operations
};
}
%enddef
%define %ls_port_receive_data(DATA)
namespace API {
class DATA : public AbstractObject {
public:
  %ls_port_receive_getters
};
}
%enddef

%ls_port_receive_snapshot(LoadspringPortResultSnapshot)
%ls_port_receive_data(LoadspringPortResultData)
%ls_result_history(LoadspringPortResultHistory, LoadspringPortResultData)

/* The counter interfaces of the results (the getters' help texts are theirs).
 * They come before the classes that implement them, so that those classes
 * derive from them in Python as they do natively. */
/* The base's bucket list goes out converted, as its implementations' do
 * (below). */
%ignore API::ResultLatencyDistribution::PacketCountBucketsGet() const;
%include "api/core/ResultCounterInterfaces.h"

/* The transmit counters of streams, frames and size modifiers
 * (api/stream/TransmitResultFamily.h). */
%define %ls_transmit_getters
  /** The frames sent; CounterUnavailable when the report lacks the counter. */
  long long PacketCountGet() const;
  /** The bytes sent. */
  long long ByteCountGet() const;
  /** When the counters were taken, in nanoseconds since the epoch. */
  long long TimestampGet() const;
  /** When the first frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while nothing was sent. */
  long long TimestampFirstGet() const;
  /** When the last frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while nothing was sent. */
  long long TimestampLastGet() const;
  /** The smallest frame sent, in bytes; CounterUnavailable while nothing was sent. */
  long long FramesizeMinimumGet() const;
  /** The largest frame sent, in bytes; CounterUnavailable while nothing was sent. */
  long long FramesizeMaximumGet() const;
  /** The sampling interval, in nanoseconds (the owner's history's when the
   *  report leaves it out). */
  long long IntervalDurationGet() const;
%enddef
%define %ls_transmit_snapshot(SNAPSHOT)
namespace API {
class SNAPSHOT : public AbstractRefreshableResult, public ResultCounters {
public:
  %ls_transmit_getters
  /** The server time of the last report, in nanoseconds since the epoch (0 after a clear). */
  long long RefreshTimestampGet() const;
};
}
%enddef
%define %ls_transmit_data(DATA)
namespace API {
class DATA : public AbstractObject, public ResultCounters {
public:
  %ls_transmit_getters
};
}
%enddef

%ls_transmit_snapshot(StreamResultSnapshot)
%ls_transmit_data(StreamResultData)
%ls_result_history(StreamResultHistory, StreamResultData)
%ls_transmit_snapshot(FrameResultSnapshot)
%ls_transmit_data(FrameResultData)
%ls_result_history(FrameResultHistory, FrameResultData)

namespace API {
class FrameSizeModifierResultSnapshot : public AbstractRefreshableResult, public ResultCountersSizeDistribution {
public:
  %ls_transmit_getters
  /** The frames of exactly `size` bytes sent; 0 for a size the server did not name. */
  long long PacketCountGet(int size) const;
  /** Always 0: a size modifier counts no frames below its minimum. */
  long long PacketCountBelowMinimumGet() const;
  /** Always 0: a size modifier counts no frames above its maximum. */
  long long PacketCountAboveMaximumGet() const;
  /** The server time of the last report, in nanoseconds since the epoch (0 after a clear). */
  long long RefreshTimestampGet() const;
};
}

/* The receive counters of the basic triggers (api/rx/TriggerBasicResultFamily.h). */
%define %ls_trigger_getters
  /** The frames received that matched the filter; CounterUnavailable when the report lacks the counter. */
  long long PacketCountGet() const;
  /** The bytes of those frames. */
  long long ByteCountGet() const;
  /** When the counters were taken, in nanoseconds since the epoch. */
  long long TimestampGet() const;
  /** When the first matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampFirstGet() const;
  /** When the last matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampLastGet() const;
  /** The smallest matching frame, in bytes; CounterUnavailable while none was counted. */
  long long FramesizeMinimumGet() const;
  /** The largest matching frame, in bytes; CounterUnavailable while none was counted. */
  long long FramesizeMaximumGet() const;
  /** The sampling interval, in nanoseconds (the trigger's history's when the
   *  report leaves it out). */
  long long IntervalDurationGet() const;
%enddef

namespace API {
class TriggerBasicResultSnapshot : public AbstractRefreshableResult, public ResultCounters {
public:
  %ls_trigger_getters
  /** The server time of the last report, in nanoseconds since the epoch (0 after a clear). */
  long long RefreshTimestampGet() const;
};
class TriggerBasicResultData : public AbstractObject, public ResultCounters {
public:
  %ls_trigger_getters
  /** Which list the entry belongs to: ResultDataType_Cumulative (the counters
   *  since the trigger's last clear) or ResultDataType_Interval (the counters
   *  of one sampling interval). Fixed when the entry is built. */
  ResultDataType TypeGet() const;
};
}
%ls_result_history(TriggerBasicResultHistory, TriggerBasicResultData)


namespace API {
/* The result of the size distribution triggers (api/rx/TriggerSizeDistributionResultFamily.h). */
class TriggerSizeDistributionResultSnapshot : public AbstractRefreshableResult, public ResultCountersSizeDistribution {
public:
  /** The server time of the last report, in nanoseconds since the epoch (0 after the trigger's ResultClear). */
  long long RefreshTimestampGet() const;
};
}

/* The counters of the out-of-sequence checkers (api/rx/OutOfSequenceResultFamily.h). */
%define %ls_out_of_sequence_getters
  /** The frames received that matched the filter; CounterUnavailable when the report lacks the counter. */
  long long PacketCountGet() const;
  /** The bytes of those frames. */
  long long ByteCountGet() const;
  /** When the counters were taken, in nanoseconds since the epoch. */
  long long TimestampGet() const;
  /** When the first matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampFirstGet() const;
  /** When the last matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampLastGet() const;
  /** The smallest matching frame, in bytes; CounterUnavailable while none was counted. */
  long long FramesizeMinimumGet() const;
  /** The largest matching frame, in bytes; CounterUnavailable while none was counted. */
  long long FramesizeMaximumGet() const;
  /** The matching frames that arrived after a frame their stream sent later. */
  long long PacketCountOutOfSequenceGet() const;
  /** The matching frames without a valid sequence tag. */
  long long PacketCountInvalidGet() const;
  /** The matching frames with a valid sequence tag: PacketCountGet() less
   *  PacketCountInvalidGet() (negative when the server reports more invalid
   *  frames than frames). */
  long long PacketCountValidGet() const;
  /** The sequence numbers that never arrived. */
  long long PacketCountMissingGet() const;
  /** The longest run of consecutive sequence numbers that never arrived. */
  long long BiggestSequenceNumberGapGet() const;
  /** The sampling interval, in nanoseconds (the checker's history's when the
   *  report leaves it out). */
  long long IntervalDurationGet() const;
%enddef

namespace API {
class OutOfSequenceResultSnapshot : public AbstractRefreshableResult, public ResultOutOfSequence {
public:
  %ls_out_of_sequence_getters
  /** The server time of the last report, in nanoseconds since the epoch (0 after a clear). */
  long long RefreshTimestampGet() const;
};
class OutOfSequenceResultData : public AbstractObject, public ResultOutOfSequence {
public:
  %ls_out_of_sequence_getters
};
}
%ls_result_history(OutOfSequenceResultHistory, OutOfSequenceResultData)

/* The latency histograms of the latency distribution triggers
 * (api/rx/LatencyDistributionResultFamily.h). */
%define %ls_latency_getters
  /** The frames received that matched the filter; CounterUnavailable when the report lacks the counter. */
  long long PacketCountGet() const;
  /** The bytes of those frames. */
  long long ByteCountGet() const;
  /** When the counters were taken, in nanoseconds since the epoch. */
  long long TimestampGet() const;
  /** When the first matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampFirstGet() const;
  /** When the last matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampLastGet() const;
  /** The smallest matching frame, in bytes (the low 32 bits of the counter, signed). */
  long long FramesizeMinimumGet() const;
  /** The largest matching frame, in bytes (the low 32 bits of the counter, signed). */
  long long FramesizeMaximumGet() const;
  /** The packets counted less the invalid ones (those without a readable time tag). */
  long long PacketCountValidGet() const;
  /** The matching packets without a readable time tag. */
  long long PacketCountInvalidGet() const;
  /** The smallest latency measured, in nanoseconds; CounterUnavailable while none was measured. */
  long long LatencyMinimumGet() const;
  /** The largest latency measured, in nanoseconds. */
  long long LatencyMaximumGet() const;
  /** The average latency, in nanoseconds. */
  long long LatencyAverageGet() const;
  /** The jitter of the latency (its standard deviation), in nanoseconds. */
  long long JitterGet() const;
  /** The lower end of the range, in nanoseconds (included). */
  long long RangeMinimumGet() const;
  /** The upper end of the range, in nanoseconds (excluded). */
  long long RangeMaximumGet() const;
  /** The width of one bucket, in nanoseconds. */
  long long BucketWidthGet() const;
  /** The number of buckets the range is divided into (the low 32 bits of the counter, signed). */
  int BucketCountGet() const;
  /** The packets whose latency lay below the range. */
  long long PacketCountBelowMinimumGet() const;
  /** The packets whose latency lay at or above the range's upper end. */
  long long PacketCountAboveMaximumGet() const;
%enddef

/* The bucket counts as an Int64List. */
%define %ls_latency_buckets(CLASS)
%extend API::CLASS {
  /** The packet count of every bucket, in bucket order, as the server sent
   *  them (their number is not compared with BucketCountGet). */
  std::vector<int64_t> PacketCountBucketsGet() const {
    const std::vector<long long> buckets = $self->PacketCountBucketsGet();
    return std::vector<int64_t>(buckets.begin(), buckets.end());
  }
}
%enddef

namespace API {
/** The cumulative latency histogram; a new one on every ResultGet() of its
 *  trigger, which releases the one before. The invalid, below-range and
 *  above-range counts read 0 when the server leaves them out. */
class LatencyDistributionResultSnapshot : public AbstractRefreshableResult, public ResultLatencyDistribution {
public:
  %ls_latency_getters
  /** The server time of the last report, in nanoseconds since the epoch (0 after a clear). */
  long long RefreshTimestampGet() const;
};
class LatencyDistributionResultData : public AbstractObject, public ResultCounters {
public:
  %ls_latency_getters
  /** The sample's interval, in nanoseconds; CounterUnavailable when the report lacks it. */
  long long IntervalDurationGet() const;
};
}
%extend API::ResultLatencyDistribution {
  /** The packet count of every bucket, in bucket order, as the server sent
   *  them (their number is not compared with BucketCountGet). */
  std::vector<int64_t> PacketCountBucketsGet() {
    const std::vector<long long> buckets = $self->PacketCountBucketsGet();
    return std::vector<int64_t>(buckets.begin(), buckets.end());
  }
}
%ls_latency_buckets(LatencyDistributionResultSnapshot)
%ls_latency_buckets(LatencyDistributionResultData)
%ls_result_history(LatencyDistributionResultHistory, LatencyDistributionResultData)
%extend API::LatencyDistributionResultHistory {
  /** The closed cumulative entries: all but the last, which is still running. */
  std::vector<API::LatencyDistributionResultData*> CumulativeCompletedGet() const {
    return $self->CumulativeCompletedGet();
  }
  /** The closed interval entries: all but the last, which is still running. */
  std::vector<API::LatencyDistributionResultData*> IntervalCompletedGet() const {
    return $self->IntervalCompletedGet();
  }
}

/* The latency counters of the basic latency receivers
 * (api/rx/LatencyBasicResultFamily.h). The snapshot reads them through
 * ResultLatency; an entry of the history offers the same getters without
 * that interface. */
%define %ls_latency_basic_getters
  /** The frames received that matched the filter; CounterUnavailable when the report lacks the counter. */
  long long PacketCountGet() const;
  /** The bytes of those frames. */
  long long ByteCountGet() const;
  /** When the counters were taken, in nanoseconds since the epoch. */
  long long TimestampGet() const;
  /** When the first matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampFirstGet() const;
  /** When the last matching frame was sent, in nanoseconds since the epoch;
   *  CounterUnavailable while none was counted. */
  long long TimestampLastGet() const;
  /** The smallest matching frame, in bytes (the low 32 bits of the server's counter). */
  long long FramesizeMinimumGet() const;
  /** The largest matching frame, in bytes (the low 32 bits of the server's counter). */
  long long FramesizeMaximumGet() const;
  /** The matching frames without a usable time tag. */
  long long PacketCountInvalidGet() const;
  /** The matching frames less the invalid ones: those whose latency was measured. */
  long long PacketCountValidGet() const;
  /** The smallest latency measured, in nanoseconds; CounterUnavailable while none was measured. */
  long long LatencyMinimumGet() const;
  /** The largest latency measured, in nanoseconds. */
  long long LatencyMaximumGet() const;
  /** The average latency, in nanoseconds. */
  long long LatencyAverageGet() const;
  /** The jitter: the standard deviation of the latency, in nanoseconds. */
  long long JitterGet() const;
%enddef

namespace API {
class LatencyBasicResultSnapshot : public AbstractRefreshableResult, public ResultLatency {
public:
  /** The sampling interval, in nanoseconds, as the server reported it;
   *  CounterUnavailable when the report leaves it out. */
  long long IntervalDurationGet() const;
  /** The server time of the last report, in nanoseconds since the epoch (0 after a clear). */
  long long RefreshTimestampGet() const;
};
class LatencyBasicResultData : public AbstractObject, public ResultCounters {
public:
  %ls_latency_basic_getters
  /** The sampling interval, in nanoseconds: the entry's own, else its history's. */
  long long IntervalDurationGet() const;
};
}
%ls_result_history(LatencyBasicResultHistory, LatencyBasicResultData)

/* The counters of an HTTP session and of its TCP connection
 * (api/tcp/TCPResultFamily.h, api/http/HTTPResultFamily.h), built by the
 * session informations (ResultGet, ResultHistoryGet). A getter whose counter
 * the server left out raises DomainError "The counter <name> is unavailable". */
%define %ls_tcp_session_getters
  /** When this counter set was made (ns since the epoch). */
  long long TimestampGet() const;
  /** Segments received. */
  long long RxSegmentCountTotalGet() const;
  /** Segments received out of order. */
  long long RxSegmentCountOutOfOrderGet() const;
  /** Segments transmitted. */
  long long TxSegmentCountTotalGet() const;
  /** TCP header bytes received. */
  long long RxByteCountHeaderGet() const;
  /** TCP payload bytes received. */
  long long RxByteCountPayloadGet() const;
  /** Header plus payload bytes received. */
  long long RxByteCountTotalGet() const;
  /** TCP header bytes transmitted. */
  long long TxByteCountHeaderGet() const;
  /** TCP payload bytes transmitted. */
  long long TxByteCountPayloadGet() const;
  /** Header plus payload bytes transmitted. */
  long long TxByteCountTotalGet() const;
  /** What the remote side can receive now (receiver window), bytes. */
  long long ReceiverWindowCurrentGet() const;
  /** Smallest receiver window seen, bytes. */
  long long ReceiverWindowMinimumGet() const;
  /** Largest receiver window seen, bytes. */
  long long ReceiverWindowMaximumGet() const;
  /** What may be sent before a new acknowledgement (congestion window), bytes. */
  long long CongestionWindowCurrentGet() const;
  /** Smallest congestion window seen, bytes. */
  long long CongestionWindowMinimumGet() const;
  /** Largest congestion window seen, bytes. */
  long long CongestionWindowMaximumGet() const;
  /** Bytes sent and not acknowledged yet. */
  long long FlightSizeCurrentGet() const;
  /** Smallest flight size seen, bytes. */
  long long FlightSizeMinimumGet() const;
  /** Largest flight size seen, bytes. */
  long long FlightSizeMaximumGet() const;
  /** Slow-start threshold, bytes. */
  long long SlowStartThresholdCurrentGet() const;
  /** Smallest slow-start threshold seen, bytes. */
  long long SlowStartThresholdMinimumGet() const;
  /** Largest slow-start threshold seen, bytes. */
  long long SlowStartThresholdMaximumGet() const;
  /** Fast retransmissions. */
  long long RetransmissionCountFastGet() const;
  /** Retransmissions after a time-out. */
  long long RetransmissionCountSlowGet() const;
  /** Fast plus slow retransmissions. */
  long long RetransmissionCountTotalGet() const;
  /** Round-trip time now, ns. */
  long long RoundTripTimeCurrentGet() const;
  /** Average round-trip time, ns. */
  long long RoundTripTimeAverageGet() const;
  /** Smallest round-trip time seen, ns. */
  long long RoundTripTimeMinimumGet() const;
  /** Largest round-trip time seen, ns. */
  long long RoundTripTimeMaximumGet() const;
  /** When the last segment was received (ns since the epoch). */
  long long RxTimestampLastGet() const;
  /** When the last segment was sent (ns since the epoch). */
  long long TxTimestampLastGet() const;
  /** When the SYN was received (ns since the epoch). */
  long long TimestampSynReceivedGet() const;
  /** SYN segments received. */
  long long NumberOfSynReceivedGet() const;
  /** When the SYN was sent (ns since the epoch). */
  long long TimestampSynSentGet() const;
  /** SYN segments sent. */
  long long NumberOfSynSentGet() const;
  /** When the connection was established (ns since the epoch). */
  long long TimestampEstablishedGet() const;
  /** When the FIN was received (ns since the epoch). */
  long long TimestampFinReceivedGet() const;
  /** FIN segments received. */
  long long NumberOfFinReceivedGet() const;
  /** When the FIN was sent (ns since the epoch). */
  long long TimestampFinSentGet() const;
  /** FIN segments sent. */
  long long NumberOfFinSentGet() const;
  /** The connection's state (a TCPConnectionState_ value such as TCPConnectionState_ESTABLISHED), as reported: not range-checked. */
  TCPConnectionState ConnectionStateGet() const;
  /** Time between successive counter sets, ns (counter 420 only). */
  long long IntervalDurationGet() const;
  /** Segments received with an explicit congestion notification. */
  long long RxLocalCongestionNotificationCountGet() const;
  /** Congestion notifications the remote side reported. */
  long long RxRemoteCongestionNotificationCountGet() const;
%enddef
%define %ls_http_session_getters
  /** When this counter set was made (ns since the epoch). */
  long long TimestampGet() const;
  /** The interval the set covers, ns (counter 110 only). */
  long long IntervalDurationGet() const;
  /** HTTP header bytes received. */
  long long RxByteCountHeaderGet() const;
  /** HTTP payload bytes received. */
  long long RxByteCountPayloadGet() const;
  /** Header plus payload bytes received. */
  long long RxByteCountTotalGet() const;
  /** HTTP header bytes transmitted. */
  long long TxByteCountHeaderGet() const;
  /** HTTP payload bytes transmitted. */
  long long TxByteCountPayloadGet() const;
  /** Header plus payload bytes transmitted. */
  long long TxByteCountTotalGet() const;
  /** When the first packet was received (ns since the epoch). */
  long long RxTimestampFirstGet() const;
  /** When the last packet was received (ns since the epoch). */
  long long RxTimestampLastGet() const;
  /** When the first packet was sent (ns since the epoch). */
  long long TxTimestampFirstGet() const;
  /** When the last packet was sent (ns since the epoch). */
  long long TxTimestampLastGet() const;
  /** Bytes received over the receive duration. */
  DataRate RxByteCountRateGet() const;
  /** Bytes transmitted over the transmit duration. */
  DataRate TxByteCountRateGet() const;
  /** The rate of the direction the payload took: a client's GET and a server's PUT receive it, a client's PUT and a server's GET send it; another method raises InvalidEnumException. */
  DataRate AverageDataSpeedGet() const;
  /** Smallest latency, ns; `otherwise` when not measured. */
  long long LatencyMinimumGet(long long otherwise) const;
  /** Largest latency, ns; `otherwise` when not measured. */
  long long LatencyMaximumGet(long long otherwise) const;
  /** Average latency, ns; `otherwise` when not measured. */
  long long LatencyAverageGet(long long otherwise) const;
  /** Jitter of the latency, ns; `otherwise` when not measured. */
  long long JitterGet(long long otherwise) const;
%enddef

namespace API {
class TCPResultSnapshot : public AbstractRefreshableResult {
public:
  %ls_tcp_session_getters
  /** The server time of the last report applied, in nanoseconds since the epoch. */
  long long RefreshTimestampGet() const;
};
class TCPResultData : public AbstractObject {
public:
  %ls_tcp_session_getters
};
class HTTPResultSnapshot : public AbstractRefreshableResult {
public:
  %ls_http_session_getters
  /** When the server took these counters, in nanoseconds since the epoch; the
   *  DomainError of a missing counter when the report leaves it out. */
  long long RefreshTimestampGet() const;
};
class HTTPResultData : public AbstractObject {
public:
  %ls_http_session_getters
};
class TCPResultHistory : public AbstractRefreshableResult {
public:
  %ls_result_history_operations(TCPResultData)
  /** The TCP session information this history belongs to (the one whose
   *  ResultHistoryGet returned it). */
  TCPSessionInfo& GetTCPSessionInfo();
};
class HTTPResultHistory : public AbstractRefreshableResult {
public:
  %ls_result_history_operations(HTTPResultData)
  /** The HTTP session information this history belongs to (the one whose
   *  ResultHistoryGet returned it; a client's or server's ResultHistoryGet
   *  hands out its session information's history). */
  HTTPSessionInfo& GetHTTPSessionInfo();
};
}
