/* The TCP view of an HTTP session (TCPSessionInfo, handed out by the HTTP
 * session information's TcpSessionInfoGet): the connection state and the
 * congestion avoidance algorithm, with their text conversions. */

%{
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "api/tcp/TCPConnectionState.h"
#include "api/tcp/TCPSessionInfo.h"
%}

/* Native only: the description plumbing. */
%ignore API::TCPSessionInfo::RegisterAttributes;
%ignore API::TCPSessionInfo::Impl;

%include "api/tcp/TCPConnectionState.h"
%include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
%include "api/tcp/TCPSessionInfo.h"
