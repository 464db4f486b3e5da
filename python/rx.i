/* Receive objects of test ports: the filter base (Rx), the trigger base
 * (Trigger), the basic trigger and the size distribution trigger. Built by
 * the port (RxTriggerBasicAdd, RxTriggerSizeDistributionAdd) and released by
 * it; scripts never construct them. */

%{
#include "api/rx/Rx.h"
#include "api/rx/Trigger.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/rx/TriggerSizeDistribution.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"
%}

/* The doc comments of the headers are the help texts. */
%include "api/rx/Rx.h"
%include "api/rx/Trigger.h"
%include "api/rx/TriggerBasic.h"
%include "api/rx/TriggerSizeDistribution.h"
