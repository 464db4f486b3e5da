/* IGMP membership (on a port's IPv4 configuration) and MLD listening (on its
 * IPv6 configuration). The protocol objects, sessions and statistics are
 * built and released by their owners; scripts construct only the schedules,
 * which their handles own. */

%{
#include "api/multicast/IGMPIPMulticastListen.h"
#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPLeave.h"
#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "api/multicast/IGMPv3MemberSession.h"
#include "api/multicast/IGMPMemberSessionInfo.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/IGMPProtocolInfo.h"
#include "api/multicast/IGMPVersion.h"
#include "api/multicast/MLDMulticastListenerSession.h"
#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "api/multicast/MLDv2MulticastListenerSession.h"
#include "api/multicast/MLDMulticastListenerSessionInfo.h"
#include "api/multicast/MLDProtocol.h"
#include "api/multicast/MLDProtocolInfo.h"
#include "api/multicast/MLDVersion.h"
#include "api/multicast/MLDv1StartListening.h"
#include "api/multicast/MLDv1StopListening.h"
#include "api/multicast/MLDv2IPMulticastListen.h"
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
%ignore API::MLDProtocol::SessionGet;
%ignore API::MLDMulticastListenerSession::GetMLDProtocol;
%ignore API::MLDProtocolInfo::GetMLDProtocol;
%ignore API::MLDMulticastListenerSessionInfo::GetMLDMulticastListenerSession;
%ignore API::MLDv1MulticastListenerSession::createSchedule;
%ignore API::MLDv2MulticastListenerSession::createSchedule;
%ignore API::MLDProtocolInfoWire;
%ignore API::MLDMulticastListenerSessionInfoWire;

/* The schedules are the scripts' to make, one constructor per session kind. */
%ls_script_constructor(API::IGMPJoin, IGMPJoin)
%ls_script_constructor(API::IGMPLeave, IGMPLeave)
%ls_script_constructor(API::IGMPIPMulticastListen, IGMPIPMulticastListen)
%ls_script_constructor(API::MLDv1StartListening, MLDv1StartListening)
%ls_script_constructor(API::MLDv1StopListening, MLDv1StopListening)
%ls_script_constructor(API::MLDv2IPMulticastListen, MLDv2IPMulticastListen)

%include "api/multicast/IGMPVersion.h"
%include "api/multicast/MulticastSourceFilter.h"
%include "api/multicast/MLDVersion.h"

/* The statistics and schedule headers show SWIG their script-facing bases
 * (AbstractRefreshableResult, Schedule) in place of the templates that
 * implement them. */
%include "api/multicast/IGMPProtocolInfo.h"
%include "api/multicast/IGMPMemberSessionInfo.h"
%include "api/multicast/IGMPMemberSession.h"
%include "api/multicast/IGMPv1MemberSession.h"
%include "api/multicast/IGMPv2MemberSession.h"
%include "api/multicast/IGMPv3MemberSession.h"
%include "api/multicast/IGMPJoin.h"
%include "api/multicast/IGMPLeave.h"
%include "api/multicast/IGMPIPMulticastListen.h"
%include "api/multicast/IGMPProtocol.h"
%include "api/multicast/MLDProtocolInfo.h"
%include "api/multicast/MLDMulticastListenerSessionInfo.h"
%include "api/multicast/MLDMulticastListenerSession.h"
%include "api/multicast/MLDv1MulticastListenerSession.h"
%include "api/multicast/MLDv2MulticastListenerSession.h"
%include "api/multicast/MLDv1StartListening.h"
%include "api/multicast/MLDv1StopListening.h"
%include "api/multicast/MLDv2IPMulticastListen.h"
%include "api/multicast/MLDProtocol.h"
