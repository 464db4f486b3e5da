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

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::DHCPv4Protocol
"The DHCP client of a port's IPv4 configuration, made by
`IPv4Configuration.ProtocolDhcpGet`: timeouts and retries,
`DHCPv4Protocol.Perform` to get an address (or PerformAsync), Release, and the
exchange's details (`DHCPv4Protocol.DHCPv4SessionInfoGet`).";
%feature("docstring") API::DHCPv4SessionInfo
"The details of a DHCPv4 exchange, made by
`DHCPv4Protocol.DHCPv4SessionInfoGet`: the times of its messages, server and
relay addresses, options, lease time and counts.";
%feature("docstring") API::DHCPv6Protocol
"The DHCPv6 client of a port's IPv6 configuration, made by
`IPv6Configuration.ProtocolDhcpGet`: timeouts and retries, Perform to get an
address, and the exchange's details (`DHCPv6Protocol.DHCPv6SessionInfoGet`).";
%feature("docstring") API::DHCPv6SessionInfo
"The details of a DHCPv6 exchange, made by
`DHCPv6Protocol.DHCPv6SessionInfoGet`: the times of its messages and counts.";
%feature("docstring") API::PPPoEClient
"A PPPoE client of a test port, made by `LoadspringPort.Layer25PPPoEAdd`: its
service name, Start (or StartAsync) and Terminate, its status
(PPPoEStatus_...) and PPP link (`PPPoEClient.PppGet`).";
%feature("docstring") API::PPPProtocol
"The PPP link of a PPPoE client, made by `PPPoEClient.PppGet`: adds the
authentication (`PPPProtocol.AuthProtocolPapAdd`,
`PPPProtocol.AuthProtocolChapAdd`) and network control protocols
(`PPPProtocol.NcpIpcpAdd`, `PPPProtocol.NcpIpv6cpAdd`).";
%feature("docstring") API::PPPAuthProtocol
"The base of the PPP authentication protocols (`PAPProtocol`, made by
`PPPProtocol.AuthProtocolPapAdd`; `CHAPProtocol`, made by
`PPPProtocol.AuthProtocolChapAdd`).";
%feature("docstring") API::PAPProtocol
"PAP authentication of a PPP link, made by `PPPProtocol.AuthProtocolPapAdd`:
peer id and password (never shown in descriptions).";
%feature("docstring") API::CHAPProtocol
"CHAP authentication of a PPP link, made by `PPPProtocol.AuthProtocolChapAdd`:
its secret (never shown in descriptions).";
%feature("docstring") API::PPPNetworkControlProtocol
"The base of the PPP network control protocols (`IPv4CPProtocol`, made by
`PPPProtocol.NcpIpcpAdd`; `IPv6CPProtocol`, made by
`PPPProtocol.NcpIpv6cpAdd`): Open and Close.";
%feature("docstring") API::IPv4CPProtocol
"IPCP of a PPP link, made by `PPPProtocol.NcpIpcpAdd`: the IPv4 address asked
for or given by the peer, Open and Close.";
%feature("docstring") API::IPv6CPProtocol
"IPv6CP of a PPP link, made by `PPPProtocol.NcpIpv6cpAdd`: the interface
identifiers, Open and Close.";

/* Object lists of this area. */
%ls_object_list(Layer25PPPoEList, API::PPPoEClient)
%ls_object_list(PAPProtocolList, API::PAPProtocol)
%ls_object_list(CHAPProtocolList, API::CHAPProtocol)
%ls_object_list(IPCPProtocolList, API::IPv4CPProtocol)
%ls_object_list(IPv6CPProtocolList, API::IPv6CPProtocol)

/* What only native callers use: the PPPoE client's schedule hook. The PPP
 * link's port and the authentication handles' link are the scripts' too
 * (one wrapper each: the read-only form of the port is left out; each
 * authentication handle declares the link's getter of its base for scripts). */
%ignore API::PPPoEClient::createSchedule;
%ignore API::PPPProtocol::PortGet() const;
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
"Adds a PPPoE client to the port's layer 2.5 with its PPP link, both created on
the server; the port needs a layer 2 (else ConfigError \"Layer 2 not set: ...\",
nothing sent).";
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

%define %ls_dhcpv4_setting_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::DHCPv4Protocol::NAME##Set
"Sets " HELP " on the server. Sent unchanged; the server refuses negative
values (ConfigError).";
%feature("docstring") API::DHCPv4Protocol::NAME##Get
"Returns " HELP ", asked of the server on every call. The server starts at
4 s and 5 retries.";
%enddef
LS_DHCPV4_RETRANSMISSION_SETTINGS(%ls_dhcpv4_setting_doc, _)

%define %ls_dhcpv6_setting_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::DHCPv6Protocol::NAME##Set
"Sets " HELP " on the server. Sent unchanged; the server refuses negative
values (ConfigError).";
%feature("docstring") API::DHCPv6Protocol::NAME##Get
"Returns " HELP ", asked of the server on every call. The defaults are those
of RFC 8415.";
%enddef
LS_DHCPV6_RETRANSMISSION_SETTINGS(%ls_dhcpv6_setting_doc, _)

/* The members the two DHCP clients and their session informations share are
 * declared by one macro each (api/access/DHCPClientMembers.h, which carries
 * no comments into the macros); their help texts from one row per class: the
 * client's version, what its Release gives back, how its exchange runs, which
 * started exchange it keeps (KeepFirst or KeepNewest), its default policy and
 * what its session information holds. */
%define %ls_dhcp_perform_async_doc_KeepFirst(CLASS)
%feature("docstring") API::CLASS::PerformAsync
"Starts the exchange without waiting; the next Perform collects its outcome.
While a started exchange is pending, sends nothing.";
%enddef
%define %ls_dhcp_perform_async_doc_KeepNewest(CLASS)
%feature("docstring") API::CLASS::PerformAsync
"Starts the exchange without waiting (every call sends); the next Perform
collects the outcome of the newest one.";
%enddef
%define %ls_dhcp_client_docs(VERSION, RELEASED, EXCHANGE, RULE, DEFAULT_POLICY, INFO)
%feature("docstring") API::VERSION##Protocol::Perform
"Runs the " EXCHANGE " and returns when the server completed it; collects the
reply of a pending PerformAsync instead of sending. A failed exchange raises
DHCPFailed.";
%ls_dhcp_perform_async_doc_ ## RULE(VERSION##Protocol)
%feature("docstring") API::VERSION##Protocol::Release
"Releases the " RELEASED " on the server and waits for the answer.";
%feature("docstring") API::VERSION##Protocol::ReleaseEnable
"Whether the server releases the " RELEASED " when the port is destroyed (default on).";
%feature("docstring") API::VERSION##Protocol::ReleaseIsEnabled "The server's release-on-destroy setting.";
%feature("docstring") API::VERSION##Protocol::RetransmissionPolicySet
"How retransmission timeouts grow (RetransmissionPolicy_RfcSuggested or
RetransmissionPolicy_FixedTiming; the server's default is " DEFAULT_POLICY ").
Unknown or another number raises ConfigError \"Invalid argument: ...\"; nothing
is sent.";
%feature("docstring") API::VERSION##Protocol::RetransmissionPolicyGet
"The server's policy; a value the client does not know reads as Unknown.";
%feature("docstring") API::VERSION##Protocol::VERSION##SessionInfoGet
"The session information (" INFO "), built on the first call and the same
object afterwards; a failing first call keeps nothing and the next call tries
again.";
%feature("docstring") API::VERSION##SessionInfo::TxGet "DHCP messages transmitted, from the snapshot.";
%feature("docstring") API::VERSION##SessionInfo::RxGet "DHCP messages received, from the snapshot.";
%feature("docstring") API::VERSION##SessionInfo::RefreshTimestampGet
"The server's time of the snapshot, nanoseconds since the epoch.";
%enddef
%ls_dhcp_client_docs(DHCPv4, "lease", "DHCP exchange (discover and request stages)", KeepFirst,
                     "RetransmissionPolicy_FixedTiming", "counters, timestamps, lease data")
%ls_dhcp_client_docs(DHCPv6, "address", "DHCPv6 exchange", KeepNewest,
                     "RetransmissionPolicy_RfcSuggested", "message counters and timestamps")

%include "api/access/DHCPClientMembers.h"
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
