/* Receive objects of test ports: the filter base (Rx), the trigger base
 * (Trigger) and the basic trigger. Built by the port (RxTriggerBasicAdd)
 * and released by it; scripts never construct them. */

%{
#include "api/rx/Rx.h"
#include "api/rx/Trigger.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
%}

/* The doc comments of the headers are the help texts. */
%include "api/rx/Rx.h"
%include "api/rx/Trigger.h"
%include "api/rx/TriggerBasic.h"
