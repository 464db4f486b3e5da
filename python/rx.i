/* Receive objects of test ports: the filter base (Rx), the trigger base
 * (Trigger), the tag-reading base (TaggedRx), the basic trigger, the size
 * distribution trigger and the out-of-sequence checker. Built by the port
 * (RxTriggerBasicAdd, RxTriggerSizeDistributionAdd, RxOutOfSequenceBasicAdd)
 * and released by it; scripts never construct them. */

%{
#include "api/rx/Rx.h"
#include "api/rx/TaggedRx.h"
#include "api/rx/Trigger.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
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

/* The doc comments of the headers are the help texts. */
%include "api/rx/Rx.h"
%include "api/rx/Trigger.h"
%include "api/rx/TaggedRx.h"
%include "api/rx/TriggerBasic.h"
%include "api/rx/OutOfSequence.h"
%include "api/rx/TriggerSizeDistribution.h"
