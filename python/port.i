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
