/* The TCP view of an HTTP session: the connection state and the congestion
 * avoidance algorithm, with their text conversions. */

%{
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "api/tcp/TCPConnectionState.h"
%}

%include "api/tcp/TCPConnectionState.h"
%include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
