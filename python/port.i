/* Test ports and their layer 2, layer 2.5 and layer 3 configuration. */

%{
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/Layer25Configuration.h"
#include "api/port/Layer2Configuration.h"
#include "api/port/Layer3Configuration.h"
#include "api/port/LoadspringPort.h"
#include "api/port/VLANTag.h"
%}

%include <typemaps.i>

/* Limits of the implementation, and what only native callers use: the port
 * a layer base belongs to, the address check of the layer 3 base, and the
 * layer 2 base's address operations (scripts use MacSet and MacGet). */
%ignore API::VLANTag::kMaxId;
%ignore API::VLANTag::kMaxPriority;
%ignore API::VLANTag::kMaxProtocolId;
%ignore API::VLANTag::kDefaultProtocolId;
%ignore API::sIPv4WithNetMaskRegex;
%ignore API::sIPv6WithNetMaskRegex;
%ignore API::Layer2Configuration::PortGet;
%ignore API::Layer25Configuration::PortGet;
%ignore API::Layer3Configuration::PortGet;
%ignore API::Layer3Configuration::IsValidLayer3Address;
/* The address checks of the two families are the scripts' (the rule above
 * would hide them too). */
%rename("%s") API::IPv4Configuration::IsValidLayer3Address;
%rename("%s") API::IPv6Configuration::IsValidLayer3Address;
%ignore API::Layer2Configuration::AddressSet;
%ignore API::Layer2Configuration::AddressGet;

/* The child-list operations are declared by the port's table of lists
 * (a macro, which carries no comments); their help texts are given here. */
%feature("docstring") API::LoadspringPort::Layer25VlanAdd
"Adds a VLAN tag on top of the port's layer 2.5 stack (\"VLAN.AddVLANTag\");
the port needs a layer 2 (API::PrivateExceptions::Layer2NotSet, nothing sent).";
%feature("docstring") API::LoadspringPort::Layer25VlanGet
"The VLAN tags, bottom of the stack first.";
%feature("docstring") API::LoadspringPort::Layer25VlanRemove
"Releases the tag on the client; it stays on the server and the other tags
keep their places.";
%feature("docstring") API::LoadspringPort::Layer25PPPoEAdd
"Adds a PPPoE client to the port's layer 2.5 (\"PPPoE.Client.Create\") with its
PPP link (\"PPP.CreateOnTopOfPPPoE\"); the port needs a layer 2
(API::PrivateExceptions::Layer2NotSet, nothing sent).";
%feature("docstring") API::LoadspringPort::Layer25PPPoEGet
"The PPPoE clients, in the order they were added.";
%feature("docstring") API::LoadspringPort::Layer25PPPoERemove
"Releases the client with its PPP link on the client (nothing is sent); the
other clients keep their order.";
%feature("docstring") API::LoadspringPort::TxStreamAdd
"Adds a transmit stream to the port (\"Stream.Create\"): 100 frames, 10 ms
(10000000 ns) apart, no initial wait, no frames yet.";
%feature("docstring") API::LoadspringPort::TxStreamGet
"The port's transmit streams, in the order they were added.";
%feature("docstring") API::LoadspringPort::TxStreamRemove
"Releases the stream (\"Stream.Destroy\", not awaited); a stream of another
port is ignored. The other streams keep their order.";

%feature("docstring") API::LoadspringPort::RxLatencyDistributionAdd
"Adds a latency distribution trigger to the port (\"Latency.Tracker.Create\",
then \"Latency.Tracker.GetRange\") with the empty filter: it measures the
latency of every time-tagged frame the port receives, in buckets of its range
(the server starts with [0, 1 s[ in 1000 buckets).";
%feature("docstring") API::LoadspringPort::RxLatencyDistributionGet
"The port's latency distribution triggers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxLatencyDistributionRemove
"Releases the trigger (\"Latency.Tracker.Destroy\", not awaited); a trigger of
another port is ignored. The other triggers keep their order.";
%feature("docstring") API::LoadspringPort::RxOutOfSequenceBasicAdd
"Adds an out-of-sequence checker to the port (\"OutOfSequence.Create\") with
the empty filter, which checks the sequence tag of every frame the port
receives (the server's default tag settings).";
%feature("docstring") API::LoadspringPort::RxOutOfSequenceBasicGet
"The port's out-of-sequence checkers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxOutOfSequenceBasicRemove
"Releases the checker (\"OutOfSequence.Destroy\", not awaited); a checker of
another port is ignored. The other checkers keep their order.";
%feature("docstring") API::LoadspringPort::RxLatencyBasicAdd
"Adds a basic latency receiver to the port (\"Latency.Basic.Create\") with the
empty filter, which measures the latency of every time-tagged frame the port
receives; its time tag settings are the server's defaults.";
%feature("docstring") API::LoadspringPort::RxLatencyBasicGet
"The port's basic latency receivers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxLatencyBasicRemove
"Releases the latency receiver (\"Latency.Basic.Destroy\", not awaited); a
receiver of another port is ignored. The other receivers keep their order.";

%feature("docstring") API::LoadspringPort::RxTriggerBasicAdd
"Adds a basic receive trigger to the port (\"Trigger.CreateBasic\") with the
empty filter, which counts every frame the port receives.";
%feature("docstring") API::LoadspringPort::RxTriggerBasicGet
"The port's basic triggers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxTriggerBasicRemove
"Releases the trigger (\"Trigger.Destroy\", not awaited); a trigger of another
port is ignored. The other triggers keep their order.";
%feature("docstring") API::LoadspringPort::RxTriggerSizeDistributionAdd
"Adds a size distribution trigger to the port (\"SizeDistribution.Create\")
with the empty filter, which counts every frame the port receives, in total
and per frame size.";
%feature("docstring") API::LoadspringPort::RxTriggerSizeDistributionGet
"The port's size distribution triggers, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxTriggerSizeDistributionRemove
"Releases the trigger (\"SizeDistribution.Destroy\", not awaited); a trigger
of another port is ignored. The other triggers keep their order.";

%feature("docstring") API::LoadspringPort::RxCaptureBasicAdd
"Adds a raw packet capture to the port (\"Capture.Add\") with the empty filter
(\"Capture.SetFilter\"), which takes every frame the port receives once the
capture is started.";
%feature("docstring") API::LoadspringPort::RxCaptureBasicGet
"The port's raw packet captures, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxCaptureBasicRemove
"Releases the capture: its snapshot clears the server's recording
(\"Capture.Clear\"), then \"Capture.Destroy\" goes, not awaited; a capture of
another port is ignored. The other captures keep their order. Captures go
first when the port is released.";

/* GetIPv6AddressWithoutNetmask(text) returns [address, prefix length]. */
%apply int &OUTPUT { int &prefixLength };

%include "api/port/Layer2Configuration.h"
%include "api/port/EthernetConfiguration.h"
%include "api/port/Layer25Configuration.h"
%include "api/port/VLANTag.h"
%include "api/port/Layer3Configuration.h"
%include "api/port/IPv4Configuration.h"
%include "api/port/IPv6Configuration.h"
%include "api/port/LoadspringPort.h"

%clear int &prefixLength;
