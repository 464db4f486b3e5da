/* Meeting servers and their endpoint devices: the connection (Gatherwell)
 * with its service information and users, the device proxies (Roamlet) with
 * their device information and capabilities. Built by their owners (the
 * root's GatherwellAdd, the connection's DeviceGet and DeviceListGet);
 * scripts never construct them. A device's handle goes stale after
 * DeviceDestroy or GatherwellRemove, a user's after the next UsersGet, a
 * capability's with its device; a stale handle raises ReferenceError. */

%{
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/DeviceStatus.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/GatherwellServiceInfo.h"
#include "api/endpoint/LogLevel.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/UserMobile.h"
#include "api/endpoint/LatencyBasicMobile.h"
#include "api/endpoint/LatencyDistributionMobile.h"
#include "api/endpoint/TriggerBasicMobile.h"
%}

/* Object lists of this area (GatherwellList and RoamletList are with the
 * root, which hands them out first). */
%ls_object_list(UserMobileList, API::UserMobile)

/* Native only: the connection's root, the const twin of the device's owner. */
%ignore API::Gatherwell::RootGet;
%ignore API::Roamlet::GatherwellGet() const;

/* ---- the device's receive objects ------------------------------------------------------
 * The basic trigger, the basic latency receiver and the latency distribution
 * receiver of a device, on its meeting-server connection. Built by the device
 * (RxTriggerBasicAdd, RxLatencyBasicAdd, RxLatencyDistributionAdd) and
 * released by it; scripts never construct them. A receiver's handle goes
 * stale once it is removed or its device released, a distribution snapshot's
 * after the next ResultGet. Ports and durations below 1 raise RuntimeError
 * "Morvanta::Communication::InvalidConfig..." before anything is sent. */
%ls_object_list(TriggerBasicMobileList, API::TriggerBasicMobile)
%ls_object_list(LatencyBasicMobileList, API::LatencyBasicMobile)
%ls_object_list(LatencyDistributionMobileList, API::LatencyDistributionMobile)

%ignore API::TriggerBasicMobile::TriggerBasicMobile;
%ignore API::LatencyBasicMobile::LatencyBasicMobile;
%ignore API::LatencyDistributionMobile::LatencyDistributionMobile;

/* The range as an Int64Pair (minimum, maximum). */
%ignore API::LatencyDistributionMobile::RangeGet;
%rename(RangeGet) API::LatencyDistributionMobile::RangePairGet;
%extend API::LatencyDistributionMobile {
  /** The range (minimum, maximum) in nanoseconds, the maximum excluded, as
   *  read at creation or last accepted by RangeSet; asks nothing. */
  std::pair<int64_t, int64_t> RangePairGet() const {
    const std::pair<long long, long long> range = $self->RangeGet();
    return std::pair<int64_t, int64_t>(range.first, range.second);
  }
}

/* The receive filter settings (LS_ENDPOINT_RECEIVE_FILTER_MEMBERS, a macro,
 * which carries no comments): their help texts, the same for each class. */
%define %ls_endpoint_receive_filter_docs(Class)
%feature("docstring") API::Class::FilterSourceAddressSet
"Selects the UDP frames sent from this IPv4 address (dotted text, sent
unchanged); the device refuses what it cannot use.";
%feature("docstring") API::Class::FilterSourceAddressGet
"The source address selected; asked of the device while none is known (an
empty answer is asked again next time).";
%feature("docstring") API::Class::FilterUdpSourcePortSet
"Selects the UDP frames sent from this port (at least 1; below 1 raises
RuntimeError \"Morvanta::Communication::InvalidConfig...\" and sends nothing).";
%feature("docstring") API::Class::FilterUdpSourcePortGet
"The UDP source port selected; asked of the device until it answered a port of
at least 1 (an answer below 1 raises InvalidConfig and is asked again).";
%feature("docstring") API::Class::FilterUdpDestinationPortSet
"Selects the UDP frames sent to this port (at least 1; below 1 raises
RuntimeError \"Morvanta::Communication::InvalidConfig...\" and sends nothing).";
%feature("docstring") API::Class::FilterUdpDestinationPortGet
"The UDP destination port selected; asked of the device until it answered a
port of at least 1.";
%feature("docstring") API::Class::DurationSet
"Sets how long the receiver listens, in nanoseconds (at least 1; below 1 raises
RuntimeError \"Morvanta::Communication::InvalidConfig...\" and sends nothing).";
%feature("docstring") API::Class::DurationGet
"How long the receiver listens, in nanoseconds; never set: the device's
scenario duration. Asked of the device until it answered at least 1.";
%feature("docstring") API::Class::FilterSet
"Does nothing: the receiver selects frames by its source address and UDP port
settings.";
%feature("docstring") API::Class::FilterGet
"The filter as text, \" ip src <address> && udp src <port> && udp dst <port>\",
from the three filter settings (each asked as its getter does). A source
address that is not a dotted IPv4 address raises ConfigError
\"Bad IPv4 address: ...\" instead of entering the text.";
%enddef
%ls_endpoint_receive_filter_docs(TriggerBasicMobile)
%ls_endpoint_receive_filter_docs(LatencyBasicMobile)
%ls_endpoint_receive_filter_docs(LatencyDistributionMobile)

/* The device's operations for these rows are declared by its table of lists
 * (a macro, which carries no comments); their help texts. */
%feature("docstring") API::Roamlet::RxTriggerBasicAdd
"Adds a basic receive trigger to the device, created on the meeting server; it
counts the UDP frames the device receives that match its filter settings.";
%feature("docstring") API::Roamlet::RxTriggerBasicGet "The device's basic triggers, in the order they were added.";
%feature("docstring") API::Roamlet::RxTriggerBasicRemove
"Releases the trigger (destroyed on the meeting server without waiting for the
answer); a trigger of another device is ignored.";
%feature("docstring") API::Roamlet::RxLatencyBasicAdd
"Adds a basic latency receiver to the device, created on the meeting server; it
measures the latency of the time-tagged UDP frames that match its filter
settings.";
%feature("docstring") API::Roamlet::RxLatencyBasicGet
"The device's basic latency receivers, in the order they were added.";
%feature("docstring") API::Roamlet::RxLatencyBasicRemove
"Releases the latency receiver (destroyed on the meeting server without waiting
for the answer); a receiver of another device is ignored.";
%feature("docstring") API::Roamlet::RxLatencyDistributionAdd
"Adds a latency distribution receiver to the device, created on the meeting
server, which also tells its range (at first [0, 1 s[ in 1000 buckets).";
%feature("docstring") API::Roamlet::RxLatencyDistributionGet
"The device's latency distribution receivers, in the order they were added.";
%feature("docstring") API::Roamlet::RxLatencyDistributionRemove
"Releases the receiver (destroyed on the meeting server without waiting for the
answer); a receiver of another device is ignored.";

%include "api/endpoint/EndpointReceiveFilter.h"
%include "api/endpoint/TriggerBasicMobile.h"
%include "api/endpoint/LatencyBasicMobile.h"
%include "api/endpoint/LatencyDistributionMobile.h"

/* ---- meeting servers and devices ------------------------------------------------------- */
%include "api/endpoint/LogLevel.h"
%include "api/endpoint/DeviceStatus.h"
%include "api/endpoint/GatherwellServiceInfo.h"
%include "api/endpoint/UserMobile.h"
%include "api/endpoint/DeviceInfo.h"
%include "api/endpoint/Roamlet.h"
%include "api/endpoint/Gatherwell.h"
