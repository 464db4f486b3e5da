/* Access protocols of a port: the DHCP clients of its IPv4 and IPv6
 * configurations with their session informations, and its PPPoE clients
 * with their PPP links and the links' authentication and network control
 * protocol handles. */

%{
#include "api/access/DHCPv4Protocol.h"
#include "api/access/DHCPv4SessionInfo.h"
#include "api/access/DHCPv6Protocol.h"
#include "api/access/DHCPv6SessionInfo.h"
#include "api/access/RetransmissionConversions.h"
#include "api/access/CHAPProtocol.h"
#include "api/access/IPv4CPProtocol.h"
#include "api/access/IPv6CPProtocol.h"
#include "api/access/PAPProtocol.h"
#include "api/access/PPPAuthProtocol.h"
#include "api/access/PPPNetworkControlProtocol.h"
#include "api/access/PPPProtocol.h"
#include "api/access/PPPoEClient.h"
%}

/* Object lists of this area. */
%ls_object_list(Layer25PPPoEList, API::PPPoEClient)
%ls_object_list(PAPProtocolList, API::PAPProtocol)
%ls_object_list(CHAPProtocolList, API::CHAPProtocol)
%ls_object_list(IPCPProtocolList, API::IPv4CPProtocol)
%ls_object_list(IPv6CPProtocolList, API::IPv6CPProtocol)

/* What only native callers use: the PPPoE client's schedule hook. The PPP
 * link's port and the authentication handles' link are the scripts' too
 * (one wrapper each: the read-only forms are left out). */
%ignore API::PPPoEClient::createSchedule;
%ignore API::PPPProtocol::PortGet() const;
%ignore API::PAPProtocol::GetPPPProtocol() const;
%ignore API::CHAPProtocol::GetPPPProtocol() const;
%ignore API::kSecretMask;
%ignore API::MaskedSecret;

/* The policy reaches scripts as its constants; the text conversions and the
 * wire values stay native. */
%ignore API::ConvertRetransmissionPolicyToString;
%ignore API::ConvertRetransmissionPolicyFromString;
%ignore API::Detail::RetransmissionPolicyToWire;
%ignore API::Detail::RetransmissionPolicyFromWire;

/* The port's operations for the PPPoE row are declared by the port's table
 * of lists (a macro, which carries no comments); their help texts. */
%feature("docstring") API::LoadspringPort::Layer25PPPoEAdd
"Adds a PPPoE client to the port's layer 2.5 (\"PPPoE.Client.Create\") with its
PPP link (\"PPP.CreateOnTopOfPPPoE\"); the port needs a layer 2
(API::PrivateExceptions::Layer2NotSet, nothing sent).";
%feature("docstring") API::LoadspringPort::Layer25PPPoEGet
"The PPPoE clients, in the order they were added.";
%feature("docstring") API::LoadspringPort::Layer25PPPoERemove
"Releases the client with its PPP link on the client (nothing is sent); the
other clients keep their order.";

/* The DHCP clients' retransmission settings are declared from the rows of
 * one table per client (a macro, which carries no comments); their help
 * texts are made from the rows' phrases here. */
%include "types/DHCPv4Settings.h"
%include "types/DHCPv6Settings.h"
%include "api/core/SettingRows.h"

%define %ls_dhcpv4_setting_doc(CONTEXT, NAME, GET, SET, TYPE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::DHCPv4Protocol::NAME##Set
"Sets " HELP " (\"DHCPv4." #SET "\"). Sent unchanged; the server refuses
negative values (ConfigError).";
%feature("docstring") API::DHCPv4Protocol::NAME##Get
"Returns " HELP ", asked of the server on every call (\"DHCPv4." #GET "\").
The server starts at 4 s and 5 retries.";
%enddef
LS_DHCPV4_RETRANSMISSION_SETTINGS(%ls_dhcpv4_setting_doc, _)

%define %ls_dhcpv6_setting_doc(CONTEXT, NAME, GET, SET, TYPE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::DHCPv6Protocol::NAME##Set
"Sets " HELP " (\"DHCPv6." #SET "\"). Sent unchanged; the server refuses
negative values (ConfigError).";
%feature("docstring") API::DHCPv6Protocol::NAME##Get
"Returns " HELP ", asked of the server on every call (\"DHCPv6." #GET "\").
The defaults are those of RFC 8415.";
%enddef
LS_DHCPV6_RETRANSMISSION_SETTINGS(%ls_dhcpv6_setting_doc, _)

%include "api/access/RetransmissionConversions.h"
%include "api/access/DHCPv4Protocol.h"
%include "api/access/DHCPv4SessionInfo.h"
%include "api/access/DHCPv6Protocol.h"
%include "api/access/DHCPv6SessionInfo.h"
%include "api/access/PPPoEClient.h"
%include "api/access/PPPProtocol.h"
%include "api/access/PPPAuthProtocol.h"
%include "api/access/PAPProtocol.h"
%include "api/access/CHAPProtocol.h"
%include "api/access/PPPNetworkControlProtocol.h"
%include "api/access/IPv4CPProtocol.h"
%include "api/access/IPv6CPProtocol.h"
