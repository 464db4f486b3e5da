/* Receive objects of test ports: the filter base (Rx), the trigger base
 * (Trigger), the tagged receiver base (TaggedRx), the latency base
 * (Latency), the basic trigger, the size distribution trigger, the
 * out-of-sequence checker and the latency receivers. Built by the port
 * (RxTriggerBasicAdd, RxTriggerSizeDistributionAdd, RxOutOfSequenceBasicAdd,
 * RxLatencyBasicAdd, RxLatencyDistributionAdd) and released by it; scripts
 * never construct them. */

%{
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

/* The doc comments of the headers are the help texts. */
%include "api/rx/Rx.h"
%include "api/rx/Trigger.h"
%include "api/rx/TaggedRx.h"
%include "api/rx/Latency.h"
%include "api/rx/TriggerBasic.h"
%include "api/rx/LatencyBasic.h"
%include "api/rx/LatencyDistribution.h"
%include "api/rx/OutOfSequence.h"
%include "api/rx/TriggerSizeDistribution.h"

