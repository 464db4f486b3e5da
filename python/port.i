/* Test ports and their layer 2 and layer 3 configurations (the layer 2.5
 * kinds come with their areas: layer25.i and access.i). */

%{
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/Layer2Configuration.h"
#include "api/port/Layer3Configuration.h"
#include "api/port/LoadspringPort.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::LoadspringPort
"A test port on a test interface, made by `LoadspringServer.PortCreate` or
`LoadspringInterface.PortCreate`. Configure layer 2 and 3
(`LoadspringPort.Layer2EthIISet`, `LoadspringPort.Layer3IPv4Set`,
`LoadspringPort.Layer3IPv6Set`), add streams (`LoadspringPort.TxStreamAdd`),
receivers (`LoadspringPort.RxTriggerBasicAdd` and kin), captures, HTTP clients
and servers, TCP tunnels and telnet clients; Start and Stop;
`LoadspringPort.ResultGet` gives its counters.";
%feature("docstring") API::Layer2Configuration
"The base of the layer 2 configurations of a test port
(`EthernetConfiguration`, made by `LoadspringPort.Layer2EthIISet`).";
%feature("docstring") API::EthernetConfiguration
"The Ethernet configuration of a test port, made by
`LoadspringPort.Layer2EthIISet`: its MAC address and type.";
%feature("docstring") API::Layer3Configuration
"The base of the layer 3 configurations of a test port (`IPv4Configuration`,
made by `LoadspringPort.Layer3IPv4Set`; `IPv6Configuration`, made by
`LoadspringPort.Layer3IPv6Set`).";
%feature("docstring") API::IPv4Configuration
"The IPv4 configuration of a test port, made by `LoadspringPort.Layer3IPv4Set`:
address, netmask and gateway, address resolution, and the port's DHCP, ICMP
and IGMP protocols (`IPv4Configuration.ProtocolDhcpGet`,
`IPv4Configuration.ProtocolIcmpGet`, `IPv4Configuration.ProtocolIgmpGet`).";
%feature("docstring") API::IPv6Configuration
"The IPv6 configuration of a test port, made by `LoadspringPort.Layer3IPv6Set`:
manual, stateless and DHCP addresses, gateways, neighbour discovery, and the
port's DHCPv6, ICMPv6 and MLD protocols (`IPv6Configuration.ProtocolDhcpGet`,
`IPv6Configuration.ProtocolIcmpGet`, `IPv6Configuration.ProtocolMldGet`).";

%include <typemaps.i>

/* What only native callers use: the port a layer base belongs to, the
 * address check of the layer 3 base, and the layer 2 base's address
 * operations (scripts use MacSet and MacGet). */
%ignore API::sIPv4WithNetMaskRegex;
%ignore API::sIPv6WithNetMaskRegex;
%ignore API::Layer2Configuration::PortGet;
%ignore API::Layer3Configuration::PortGet;
%ignore API::Layer3Configuration::IsValidLayer3Address;
/* The address checks of the two families are the scripts' (the rule above
 * would hide them too). */
%rename("%s") API::IPv4Configuration::IsValidLayer3Address;
%rename("%s") API::IPv6Configuration::IsValidLayer3Address;
%ignore API::Layer2Configuration::AddressSet;
%ignore API::Layer2Configuration::AddressGet;

/* GetIPv6AddressWithoutNetmask(text) returns [address, prefix length]. */
%apply int &OUTPUT { int &prefixLength };

%include "api/port/Layer2Configuration.h"
%include "api/port/EthernetConfiguration.h"
%include "api/port/Layer3Configuration.h"
%include "api/port/IPv4Configuration.h"
%include "api/port/IPv6Configuration.h"
%include "api/port/LoadspringPort.h"

%clear int &prefixLength;
