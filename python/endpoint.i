/* Meeting servers and their endpoint devices: the connection (Gatherwell)
 * with its service information and users, the device proxies (Roamlet) with
 * their device information and capabilities. Built by their owners (the
 * root's GatherwellAdd, the connection's DeviceGet and DeviceListGet);
 * scripts never construct them. A device's handle goes stale after
 * DeviceDestroy or GatherwellRemove, a user's after the next UsersGet, a
 * capability's with its device; a stale handle raises ReferenceError.
 *
 * The devices' traffic objects use the other areas' types, so this area
 * comes after them. */

%{
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/NetworkInfo.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/NetworkInfoMonitorResultData.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/NetworkInterface.h"
#include "api/endpoint/NetworkInterfaceType.h"
#include "api/endpoint/DeviceStatus.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/GatherwellServiceInfo.h"
#include "api/endpoint/HTTPClientMobile.h"
#include "api/endpoint/LogLevel.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/UserMobile.h"
#include "api/endpoint/LatencyBasicMobile.h"
#include "api/endpoint/LatencyDistributionMobile.h"
#include "api/rx/LatencyDistributionRange.h"
#include "api/endpoint/TriggerBasicMobile.h"
#include "api/endpoint/FrameMobile.h"
#include "api/endpoint/StreamMobile.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::Gatherwell
"The connection to one meeting server, made by `Loadspring.GatherwellAdd`. It
lists the endpoint devices (`Gatherwell.DeviceListGet`,
`Gatherwell.DeviceGet`), prepares and starts them
(`Gatherwell.DevicesPrepare`, `Gatherwell.DevicesStart`) and reads its users
and service information.";
%feature("docstring") API::GatherwellServiceInfo
"The service information of a meeting server, made by
`Gatherwell.ServiceInfoGet`: version and ids, and how the connection reached
it.";
%feature("docstring") API::UserMobile
"A user of a meeting server, as `Gatherwell.UsersGet` reports them: name and
id.";
%feature("docstring") API::Roamlet
"An endpoint device of a meeting server, handed out by `Gatherwell.DeviceGet`
and `Gatherwell.DeviceListGet`. Lock it, give it streams
(`Roamlet.TxStreamAdd`), receivers (`Roamlet.RxTriggerBasicAdd` and kin) and
HTTP clients (`Roamlet.ProtocolHttpClientAdd`), set the scenario, prepare and
start it with `Loadspring.RoamletsPrepare` and `Loadspring.RoamletsStart`;
`Roamlet.DeviceInfoGet` describes the device.";
%feature("docstring") API::DeviceInfo
"What an endpoint device reports about itself, made by `Roamlet.DeviceInfoGet`:
type, operating system, battery, name, its network
(`DeviceInfo.NetworkInfoGet`) and network monitors
(`DeviceInfo.NetworkInfoMonitorAdd`).";
%feature("docstring") API::NetworkInfo
"The network of an endpoint device as it last reported it, made by
`DeviceInfo.NetworkInfoGet`: SSID, addresses and interfaces
(`NetworkInfo.InterfaceGet`).";
%feature("docstring") API::NetworkInterface
"One network interface of an endpoint device, as the device last reported it,
handed out by `NetworkInfo.InterfaceGet`: type, names, addresses, Wi-Fi values
and links (`NetworkInterface.WiFiLinkGet`).";
%feature("docstring") API::WiFiLink
"One Wi-Fi link of a network interface, as the device reported it, handed out
by `NetworkInterface.WiFiLinkGet`: access point and station MAC, RSSI,
channel, frequency and band, link speeds and state. Values never change.";
%feature("docstring") API::NetworkInfoMonitor
"The network monitor of a device, made by `DeviceInfo.NetworkInfoMonitorAdd`:
samples the device's network while the device runs;
`NetworkInfoMonitor.ResultHistoryGet` gives the samples.";
%feature("docstring") API::NetworkInfoMonitorResultHistory
"The samples of a network monitor, made by
`NetworkInfoMonitor.ResultHistoryGet`: interval entries, oldest first.";
%feature("docstring") API::NetworkInfoMonitorResultData
"One sample of a network monitor, handed out by
`NetworkInfoMonitorResultHistory.IntervalGet` and its kin: the interfaces at
that time (`NetworkInfoMonitorResultData.InterfaceGet`).";
%feature("docstring") API::StreamMobile
"A transmit stream of an endpoint device, made by `Roamlet.TxStreamAdd`: UDP
ports, destination address, type of service, frame count and gap, frames
(`StreamMobile.FrameAdd`) and results (`StreamMobile.ResultGet`).";
%feature("docstring") API::FrameMobile
"A frame of an endpoint device's stream, made by `StreamMobile.FrameAdd`: its
payload, time tag and results.";
%feature("docstring") API::TriggerBasicMobile
"A basic trigger of an endpoint device, made by `Roamlet.RxTriggerBasicAdd`:
filter by source address and UDP ports; `TriggerBasicMobile.ResultGet` gives
the counts.";
%feature("docstring") API::LatencyBasicMobile
"A latency receiver of an endpoint device, made by `Roamlet.RxLatencyBasicAdd`:
filter by source address and UDP ports; `LatencyBasicMobile.ResultGet` gives
the latency.";
%feature("docstring") API::LatencyDistributionMobile
"A latency histogram receiver of an endpoint device, made by
`Roamlet.RxLatencyDistributionAdd`: filter, range and buckets;
`LatencyDistributionMobile.ResultGet` gives the histogram.";
%feature("docstring") API::HTTPClientMobile
"An HTTP client of an endpoint device, made by `Roamlet.ProtocolHttpClientAdd`:
request method, size or duration, server address and port;
`HTTPClientMobile.ResultGet` gives its counters.";

/* Object lists of this area (GatherwellList and RoamletList are with the
 * root, which hands them out first). */
%ls_object_list(UserMobileList, API::UserMobile)
%ls_object_list(HTTPClientMobileList, API::HTTPClientMobile)

/* Native only: the connection's root, the const twin of the device's owner. */
%ignore API::Gatherwell::RootGet;
%ignore API::Roamlet::GatherwellGet() const;

/* The device's operations for the row of its table of traffic objects (a
 * macro, which carries no comments); their help texts. */
%feature("docstring") API::Roamlet::ProtocolHttpClientAdd
"Adds an HTTP client to the device, created on its meeting server: one
request of the device's application, method GET, run in the device's
scenario (Prepare, Start, Stop).";
%feature("docstring") API::Roamlet::ProtocolHttpClientGet
"The device's HTTP clients, in the order they were added.";
%feature("docstring") API::Roamlet::ProtocolHttpClientRemove
"Releases the client: the client, then its session information are destroyed
on the meeting server, neither awaited; a client of another device is ignored.";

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

/* RangeGet gives a LatencyDistributionRange, the pair (minimum, maximum) of
 * 64-bit integers: an Int64Pair to scripts. */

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
from the three filter settings (each asked as its getter does). The address
enters it in plain dotted form (\" 1.2.3.4\" gives 1.2.3.4); one that is not
an IPv4 address as a whole raises ConfigError \"Bad IPv4 address: ...\".";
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
%include "api/rx/LatencyDistributionRange.h"
%include "api/endpoint/LatencyDistributionMobile.h"

/* ---- meeting servers and devices ------------------------------------------------------- */
%include "api/endpoint/LogLevel.h"
%include "api/endpoint/DeviceStatus.h"
%include "api/endpoint/GatherwellServiceInfo.h"
%include "api/endpoint/UserMobile.h"
/* ---- network information and its monitors ----------------------------------
 * A device's network information (DeviceInfo.NetworkInfoGet) with its
 * interfaces and their Wi-Fi links, and the network information monitors
 * (DeviceInfo.NetworkInfoMonitorAdd) with their histories of samples. All
 * built by their owners. A monitor's handle goes stale when it is removed
 * (and with its device), a Wi-Fi link's at the next update of its interface
 * (a refresh), a sample's (and its interfaces') after the history's Clear or
 * a new sampling interval; a stale handle raises ReferenceError. */
%ls_object_list(NetworkInterfaceList, API::NetworkInterface)
%ls_object_list(WiFiLinkList, API::WiFiLink)
%ls_object_list(NetworkInfoMonitorList, API::NetworkInfoMonitor)
%ls_object_list(NetworkInfoMonitorResultList, API::NetworkInfoMonitorResultData)

/* Native only: the owners' updates, the reply check, the batch command type. */
%ignore API::NetworkInterface::Update;
%ignore API::NetworkInfoMonitorResultData::update;
%ignore API::Detail::CheckWifiLinks;
%ignore API::NetworkInfoMonitorResultHistory::Command;

%include "api/endpoint/NetworkInterfaceType.h"
%include "api/endpoint/NetworkInterface.h"
%include "api/endpoint/NetworkInfo.h"
%include "api/endpoint/NetworkInfoMonitorResultData.h"
%include "api/endpoint/NetworkInfoMonitorResultHistory.h"
%include "api/endpoint/NetworkInfoMonitor.h"

%include "api/endpoint/DeviceInfo.h"

/* ---- the device's UDP streams and their payload frames ----------------------------------------
 * Built by their owners (the device's TxStreamAdd, the stream's FrameAdd)
 * and released by them. A stream's handle goes stale after TxStreamRemove or
 * with its device, a frame's after FrameDestroy or with its stream, a stream
 * snapshot after the stream's next Refresh. */
%ls_object_list(StreamMobileList, API::StreamMobile)
%ls_object_list(FrameMobileList, API::FrameMobile)
%ignore API::StreamMobile::StreamMobile;
%ignore API::FrameMobile::FrameMobile;
/* The device's operations for its streams are declared by its table of lists
 * (a macro, which carries no comments); their help texts. */
%feature("docstring") API::Roamlet::TxStreamAdd
"Adds a UDP stream to the device, created on the meeting server: 100 frames,
10 ms (10000000 ns) apart, no initial wait, no frame yet.";
%feature("docstring") API::Roamlet::TxStreamGet
"The device's UDP streams, in the order they were added.";
%feature("docstring") API::Roamlet::TxStreamRemove
"Releases the stream and its frame (destroyed on the meeting server without
waiting for the answer); a stream of another device is ignored.";
%include "api/endpoint/FrameMobile.h"
%include "api/endpoint/StreamMobile.h"

%include "api/endpoint/Roamlet.h"
%include "api/endpoint/Gatherwell.h"

/* ---- the HTTP client of an endpoint device -------------------------------------------------------
 * Made by the device's ProtocolHttpClientAdd and released by it; its handle
 * goes stale after ProtocolHttpClientRemove or the device's release, its
 * session information's after HttpSessionInfoDestroy. */
%ignore API::HTTPClientMobile::Impl;
%feature("compactdefaultargs") API::HTTPClientMobile::LatencyEnable;
/* Kept settings declared as rows (types/HTTPClientSettings.h) and those of
 * the port's rows the device's client shares. */
%define %ls_http_client_mobile_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::HTTPClientMobile::NAME##Set
"Sets " HELP "; sent to the meeting server and kept once it accepted it.";
%feature("docstring") API::HTTPClientMobile::NAME##Get
"Returns " HELP ": the last value the meeting server accepted (at first " LS_HTTP_START_##NAME(_) "); never asks.";
%feature("docstring") API::HTTPClientMobile::NAME##Enable
"Sets " HELP "; True or False, sent to the meeting server and kept once it accepted it.";
%feature("docstring") API::HTTPClientMobile::NAME##IsEnabled
"Returns " HELP ": the last value the meeting server accepted (at first " LS_HTTP_START_##NAME(_) "); never asks.";
%enddef
LS_HTTP_CLIENT_ENDPOINT_SETTINGS(%ls_http_client_mobile_doc, _)
%feature("docstring") API::HTTPClientMobile::RequestRateLimitSet
"Sets the rate limit of the request, in bytes per second (0: no limit); kept
once the meeting server accepted it.";
%feature("docstring") API::HTTPClientMobile::RequestRateLimitGet
"Returns the rate limit of the request, in bytes per second (0 at first: no
limit); never asks.";
%feature("docstring") API::HTTPClientMobile::TypeOfServiceSet
"Sets the type of service byte of the IP header (IPv6: the traffic class), 0
to 255; kept once the meeting server accepted it.";
%feature("docstring") API::HTTPClientMobile::TypeOfServiceGet
"Returns the type of service byte of the IP header (0 at first); never asks.";
%include "api/endpoint/HTTPClientMobile.h"
