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
#include "api/access/PPPoEClient.h"
%}

/* Object lists of this area, and the PPPoE client list: the access area
 * comes after the port, since a PPPoE client is a layer 2.5 configuration. */
%ls_object_list(Layer25VlanList, API::VLANTag)
%ls_object_list(Layer25PPPoEList, API::PPPoEClient)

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
 * (a macro, which carries no comments); the help texts of the layer 2.5
 * rows are given here, those of the other rows by their areas. */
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
