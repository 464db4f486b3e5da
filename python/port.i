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

/* Built by their port. */
%nodefaultctor;
%ignore API::LoadspringPort::LoadspringPort;
%ignore API::Layer2Configuration::Layer2Configuration;
%ignore API::EthernetConfiguration::EthernetConfiguration;
%ignore API::Layer25Configuration::Layer25Configuration;
%ignore API::VLANTag::VLANTag;
%ignore API::Layer3Configuration::Layer3Configuration;
%ignore API::IPv4Configuration::IPv4Configuration;
%ignore API::IPv6Configuration::IPv6Configuration;

/* Internals and limits of the implementation. */
%ignore API::VLANTag::Impl;
%ignore API::IPv6Configuration::Impl;
%ignore API::VLANTag::kMaxId;
%ignore API::VLANTag::kMaxPriority;
%ignore API::VLANTag::kMaxProtocolId;
%ignore API::VLANTag::kDefaultProtocolId;
%ignore API::sIPv4WithNetMaskRegex;
%ignore API::sIPv6WithNetMaskRegex;
%ignore API::Layer25Configuration::PortGet() const;
%ignore API::Layer3Configuration::PortGet() const;
%ignore API::IPv4Configuration::GetLoadspringPort() const;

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
%clearnodefaultctor;
