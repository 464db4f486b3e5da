/* Receive objects of test ports: the filter base (Rx), the trigger base
 * (Trigger), the tagged receiver base (TaggedRx) with its receive tag
 * (FrameTagRx), the latency base
 * (Latency), the basic trigger, the size distribution trigger, the
 * out-of-sequence checker and the latency receivers. Built by the port
 * (RxTriggerBasicAdd, RxTriggerSizeDistributionAdd, RxOutOfSequenceBasicAdd,
 * RxLatencyBasicAdd, RxLatencyDistributionAdd) and released by it; scripts
 * never construct them. */

%{
#include "api/rx/FrameTagRx.h"
#include "api/rx/Rx.h"
#include "api/rx/TaggedRx.h"
#include "api/rx/Trigger.h"
#include "api/rx/Latency.h"
#include "api/rx/LatencyDistribution.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/rx/LatencyBasic.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/rx/OutOfSequence.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "api/rx/TriggerSizeDistribution.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::Rx
"The base of the receivers of a test port, which count the frames that match
their filter: `Rx.FilterSet` takes a packet filter expression. The kinds are
made by the port, for example `LoadspringPort.RxTriggerBasicAdd`.";
%feature("docstring") API::Trigger
"The base of the triggers of a test port (`TriggerBasic`, made by
`LoadspringPort.RxTriggerBasicAdd`; `TriggerSizeDistribution`, made by
`LoadspringPort.RxTriggerSizeDistributionAdd`).";
%feature("docstring") API::TaggedRx
"The base of the receivers that read frame tags (latency and out-of-sequence
receivers): `TaggedRx.FrameTagSet` takes the transmit tag to look for,
`TaggedRx.FrameTagGet` gives the receive tag.";
%feature("docstring") API::FrameTagRx
"The tag a receiver looks for, made by `TaggedRx.FrameTagGet`: its position,
format and metrics.";
%feature("docstring") API::Latency
"The base of the latency receivers (`LatencyBasic`, made by
`LoadspringPort.RxLatencyBasicAdd`; `LatencyDistribution`, made by
`LoadspringPort.RxLatencyDistributionAdd`).";
%feature("docstring") API::TriggerBasic
"A basic trigger of a test port, made by `LoadspringPort.RxTriggerBasicAdd`:
counts the frames that match its filter (`TriggerBasic.FilterSet`);
`TriggerBasic.ResultGet` and `TriggerBasic.ResultHistoryGet` give the counts.";
%feature("docstring") API::TriggerSizeDistribution
"A frame size distribution trigger of a test port, made by
`LoadspringPort.RxTriggerSizeDistributionAdd`: counts matching frames per
size; `TriggerSizeDistribution.ResultGet` gives the counts.";
%feature("docstring") API::OutOfSequence
"An out-of-sequence checker of a test port, made by
`LoadspringPort.RxOutOfSequenceBasicAdd`: reads the sequence tags of matching
frames and counts those out of order, missing and invalid
(`OutOfSequence.ResultGet`).";
%feature("docstring") API::LatencyBasic
"A latency receiver of a test port, made by `LoadspringPort.RxLatencyBasicAdd`:
measures the latency of the time-tagged frames that match its filter (minimum,
average, maximum, jitter, in nanoseconds; `LatencyBasic.ResultGet`).";
%feature("docstring") API::LatencyDistribution
"A latency histogram receiver of a test port, made by
`LoadspringPort.RxLatencyDistributionAdd`: counts the latency of matching
time-tagged frames in buckets over a range (`LatencyDistribution.RangeSet`,
nanoseconds); `LatencyDistribution.ResultGet` gives the histogram.";

/* Object lists of this area. */
%ls_object_list(TriggerBasicList, API::TriggerBasic)
%ls_object_list(LatencyDistributionList, API::LatencyDistribution)
%ls_object_list(OutOfSequenceList, API::OutOfSequence)
%ls_object_list(TriggerSizeDistributionList, API::TriggerSizeDistribution)
%ls_object_list(LatencyBasicList, API::LatencyBasic)

/* The receiver's own tag settings: scripts reach them through the receive
 * tag (FrameTagGet, FrameTagSet, FrameTagDefaultSet). */
%ignore API::TaggedRx::SetTagFormat;
%ignore API::TaggedRx::SetTagMetrics;
%ignore API::TaggedRx::SetTagPosition;
%ignore API::TaggedRx::SetDefaultTagFormat;
%ignore API::TaggedRx::SetDefaultTagMetrics;
%ignore API::TaggedRx::SetDefaultTagPosition;
%ignore API::TaggedRx::GetTagFormat;
%ignore API::TaggedRx::GetTagMetrics;
%ignore API::TaggedRx::GetTagPosition;
%ignore API::LatencyDistribution::LatencyDistribution;
/* The receive tag's raw values and its way to the receiver are native. */
%ignore API::FrameTagRx::FrameTagRx;
%ignore API::FrameTagRx::GetFormat;
%ignore API::FrameTagRx::GetMetrics;
%ignore API::FrameTagRx::SetFormat;
%ignore API::FrameTagRx::GetFormatFromString;
%ignore API::FrameTagRx::GetLoadspringTaggedRx;

/* The range as an Int64Pair (minimum, maximum). */
%ignore API::LatencyDistribution::RangeGet;
%rename(RangeGet) API::LatencyDistribution::RangePairGet;
%extend API::LatencyDistribution {
  /** The range (minimum, maximum) in nanoseconds, the maximum excluded, as
   *  read at creation or last accepted by RangeSet; asks nothing. */
  std::pair<int64_t, int64_t> RangePairGet() const {
    const std::pair<long long, long long> range = $self->RangeGet();
    return std::pair<int64_t, int64_t>(range.first, range.second);
  }
}

/* The port's operations for this area's rows are declared by the port's
 * table of lists (a macro, which carries no comments); their help texts. */
%feature("docstring") API::LoadspringPort::RxLatencyDistributionAdd
"Adds a latency distribution trigger to the port, created on the server, which
also tells its range; it has the empty filter: it measures the latency of every
time-tagged frame the port receives, in buckets of its range (the server starts
with [0, 1 s[ in 1000 buckets).";
%feature("docstring") API::LoadspringPort::RxLatencyDistributionGet
"The port's latency distribution triggers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxLatencyDistributionRemove
"Releases the trigger (destroyed on the server without waiting for the answer);
a trigger of another port is ignored. The other triggers keep their order.";
%feature("docstring") API::LoadspringPort::RxOutOfSequenceBasicAdd
"Adds an out-of-sequence checker to the port, created on the server, with the
empty filter, which checks the sequence tag of every frame the port receives
(the server's default tag settings).";
%feature("docstring") API::LoadspringPort::RxOutOfSequenceBasicGet
"The port's out-of-sequence checkers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxOutOfSequenceBasicRemove
"Releases the checker (destroyed on the server without waiting for the answer);
a checker of another port is ignored. The other checkers keep their order.";
%feature("docstring") API::LoadspringPort::RxLatencyBasicAdd
"Adds a basic latency receiver to the port, created on the server, with the
empty filter, which measures the latency of every time-tagged frame the port
receives; its time tag settings are the server's defaults.";
%feature("docstring") API::LoadspringPort::RxLatencyBasicGet
"The port's basic latency receivers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxLatencyBasicRemove
"Releases the latency receiver (destroyed on the server without waiting for the
answer); a receiver of another port is ignored. The other receivers keep their
order.";

%feature("docstring") API::LoadspringPort::RxTriggerBasicAdd
"Adds a basic receive trigger to the port, created on the server, with the
empty filter, which counts every frame the port receives.";
%feature("docstring") API::LoadspringPort::RxTriggerBasicGet
"The port's basic triggers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxTriggerBasicRemove
"Releases the trigger (destroyed on the server without waiting for the answer);
a trigger of another port is ignored. The other triggers keep their order.";
%feature("docstring") API::LoadspringPort::RxTriggerSizeDistributionAdd
"Adds a size distribution trigger to the port, created on the server, with the
empty filter, which counts every frame the port receives, in total and per
frame size.";
%feature("docstring") API::LoadspringPort::RxTriggerSizeDistributionGet
"The port's size distribution triggers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxTriggerSizeDistributionRemove
"Releases the trigger (destroyed on the server without waiting for the answer);
a trigger of another port is ignored. The other triggers keep their order.";

/* The filtered receivers' shared members (LS_FILTERED_RECEIVER_MEMBERS, a
 * macro, which carries no comments): their help texts from one row per
 * receiver, as api/rx/FilteredReceiver.h tables them: the class and the
 * order of its ResultClear. */
%define %ls_result_clear_doc_ClientFirst(Class)
%feature("docstring") API::Class::ResultClear
"Clears the history and the snapshot on the client side (those that exist; none
is made), then the server's counters; the local clearing stands when the
server's clearing fails.";
%enddef
%define %ls_result_clear_doc_ServerFirst(Class)
%feature("docstring") API::Class::ResultClear
"Clears the server's counters, then, once the server accepted, the snapshot and
the history on the client side (those that exist; none is made).";
%enddef
%define %ls_filtered_receiver_docs(Class, Order)
%feature("docstring") API::Class::FilterSet
"Installs a BPF filter text on the server (empty: every frame); once accepted,
keeps it and clears the results (ResultClear). A text the server refuses raises
its error (ConfigError \"Bad filter: ...\") and changes nothing.";
%feature("docstring") API::Class::FilterGet "The filter the server accepted last; asks nothing.";
%ls_result_clear_doc_ ## Order(Class)
%feature("docstring") API::Class::ResultGet
"The cumulative counters, made (and filled) on the first call; the same object
afterwards.";
%feature("docstring") API::Class::ResultHistoryGet
"The history of the counters, made (and filled) on the first call; the same
object afterwards.";
%enddef
%ls_filtered_receiver_docs(TriggerBasic, ClientFirst)
%ls_filtered_receiver_docs(LatencyBasic, ClientFirst)
%ls_filtered_receiver_docs(OutOfSequence, ServerFirst)

/* The doc comments of the headers are the help texts. */
%include "api/rx/FilteredReceiver.h"
%include "api/rx/FrameTagRx.h"
%include "api/rx/Rx.h"
%include "api/rx/Trigger.h"
%include "api/rx/TaggedRx.h"
%include "api/rx/Latency.h"
%include "api/rx/TriggerBasic.h"
%include "api/rx/LatencyBasic.h"
%include "api/rx/LatencyDistribution.h"
%include "api/rx/OutOfSequence.h"
%include "api/rx/TriggerSizeDistribution.h"

