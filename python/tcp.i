/* The TCP view of an HTTP session (TCPSessionInfo, handed out by the HTTP
 * session information's TcpSessionInfoGet): the connection state and the
 * congestion avoidance algorithm, with their text conversions. */

%{
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "api/tcp/TCPConnectionState.h"
#include "api/tcp/TCPSessionInfo.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::TCPSessionInfo
"The TCP view of an HTTP session, made by `HTTPSessionInfo.TcpSessionInfoGet`:
the connection state (`TCPSessionInfo.ConnectionStateGet`, a
TCPConnectionState_ value such as TCPConnectionState_ESTABLISHED), congestion
avoidance algorithm, segment size, and the TCP counters
(`TCPSessionInfo.ResultGet`, `TCPSessionInfo.ResultHistoryGet`).";

/* Native only: the description plumbing. */
%ignore API::TCPSessionInfo::RegisterAttributes;
%ignore API::TCPSessionInfo::Impl;

%include "api/tcp/TCPConnectionState.h"
%include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
%include "api/tcp/TCPSessionInfo.h"
