/* IGMP membership (on a port's IPv4 configuration) and MLD listening (on its
 * IPv6 configuration). The protocol objects, sessions and statistics are
 * built and released by their owners; scripts construct only the schedules,
 * which their handles own. */

%{
#include "api/multicast/IGMPIPMulticastListen.h"
#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPLeave.h"
#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPMemberSessionInfo.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/IGMPProtocolInfo.h"
#include "api/multicast/IGMPVersion.h"
#include "api/multicast/MulticastInfo.h"
#include "api/multicast/MulticastSourceFilter.h"
%}

/* What only native callers use: the owners, the list of sessions, the
 * schedule factory, the wire values and the statistics' table plumbing. */
%ignore API::IGMPProtocol::SessionGet;
%ignore API::IGMPMemberSession::GetIGMPProtocol;
%ignore API::IGMPProtocolInfo::GetIGMPProtocol;
%ignore API::IGMPMemberSessionInfo::GetIGMPMemberSession;
%ignore API::IGMPv1MemberSession::createSchedule;
%ignore API::IGMPv2MemberSession::createSchedule;
%ignore API::IGMPv3MemberSession::createSchedule;
%ignore API::MulticastFilterWireValue;
%ignore API::MulticastFilterToWire;
%ignore API::IGMPProtocolInfoWire;
%ignore API::IGMPMemberSessionInfoWire;

/* The schedules are the scripts' to make, one constructor per session kind. */
%ls_script_constructor(API::IGMPJoin, IGMPJoin)
%ls_script_constructor(API::IGMPLeave, IGMPLeave)
%ls_script_constructor(API::IGMPIPMulticastListen, IGMPIPMulticastListen)

%include "api/multicast/IGMPVersion.h"
%include "api/multicast/MulticastSourceFilter.h"

/* The statistics and schedule headers show SWIG their script-facing bases
 * (AbstractRefreshableResult, Schedule) in place of the templates that
 * implement them. */
%include "api/multicast/IGMPProtocolInfo.h"
%include "api/multicast/IGMPMemberSessionInfo.h"
%include "api/multicast/IGMPMemberSession.h"
%include "api/multicast/IGMPJoin.h"
%include "api/multicast/IGMPLeave.h"
%include "api/multicast/IGMPIPMulticastListen.h"
%include "api/multicast/IGMPProtocol.h"
