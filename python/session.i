/* Port-level sessions: the ICMP and ICMPv6 echo protocols of a port's IPv4
 * and IPv6 configurations, their echo sessions and statistics. Each part of
 * this file is one group of classes; their owners build and release them. */

/* ---- ICMP and ICMPv6 echo ----------------------------------------------- */

%{
#include "api/session/ICMPEchoSession.h"
#include "api/session/ICMPEchoSessionInfo.h"
#include "api/session/ICMPProtocol.h"
#include "api/session/ICMPv6EchoSession.h"
#include "api/session/ICMPv6EchoSessionInfo.h"
#include "api/session/ICMPv6Protocol.h"
%}

%ls_object_list(ICMPEchoSessionList, API::ICMPEchoSession)
%ls_object_list(ICMPv6EchoSessionList, API::ICMPv6EchoSession)

/* The headers show SWIG the script-facing bases (AbstractObject,
 * AbstractRefreshableResult) in place of the family templates. */
%include "api/session/ICMPEchoSessionInfo.h"
%include "api/session/ICMPv6EchoSessionInfo.h"
%include "api/session/ICMPEchoSession.h"
%include "api/session/ICMPv6EchoSession.h"
%include "api/session/ICMPProtocol.h"
%include "api/session/ICMPv6Protocol.h"
