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

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::IGMPProtocol
"The IGMP protocol of a port's IPv4 configuration, made by
`IPv4Configuration.ProtocolIgmpGet`: adds member sessions of each version
(`IGMPProtocol.SessionV1Add`, `IGMPProtocol.SessionV2Add`,
`IGMPProtocol.SessionV3Add`) and reads the protocol's counts
(`IGMPProtocol.ProtocolInfoGet`).";
%feature("docstring") API::IGMPProtocolInfo
"The IGMP messages a port sent and received, made by
`IGMPProtocol.ProtocolInfoGet`.";
%feature("docstring") API::IGMPMemberSession
"The base of the IGMP member sessions (made by `IGMPProtocol.SessionV1Add`,
SessionV2Add, SessionV3Add): the group address, version and counts
(`IGMPMemberSession.SessionInfoGet`).";
%feature("docstring") API::IGMPMemberSessionInfo
"The IGMP messages of one member session, made by
`IGMPMemberSession.SessionInfoGet`.";
%feature("docstring") API::IGMPv1MemberSession
"A member session of IGMP version 1, made by `IGMPProtocol.SessionV1Add`: joins
and leaves its group (a leave sends no message).";
%feature("docstring") API::IGMPv2MemberSession
"A member session of IGMP version 2, made by `IGMPProtocol.SessionV2Add`: joins
and leaves its group.";
%feature("docstring") API::IGMPv3MemberSession
"A member session of IGMP version 3, made by `IGMPProtocol.SessionV3Add`:
listens to its group with a source filter
(`IGMPv3MemberSession.MulticastListen`).";
%feature("docstring") API::IGMPJoin
"A schedule that joins an IGMP version 1 or 2 session's group; a script makes
it with `IGMPJoin(session)` and runs it with the session's
`SchedulableObject.ScheduleStart` or a schedule group.";
%feature("docstring") API::IGMPLeave
"A schedule that leaves an IGMP version 1 or 2 session's group; a script makes
it with `IGMPLeave(session)`.";
%feature("docstring") API::IGMPIPMulticastListen
"A schedule that sets the source filter of an IGMP version 3 session; a script
makes it with `IGMPIPMulticastListen(session)`: filter mode and sources.";
%feature("docstring") API::MLDProtocol
"The MLD protocol of a port's IPv6 configuration, made by
`IPv6Configuration.ProtocolMldGet`: adds listener sessions
(`MLDProtocol.SessionV1Add`, `MLDProtocol.SessionV2Add`) and reads the
protocol's counts (`MLDProtocol.ProtocolInfoGet`).";
%feature("docstring") API::MLDProtocolInfo
"The MLD messages a port sent and received, made by
`MLDProtocol.ProtocolInfoGet`.";
%feature("docstring") API::MLDMulticastListenerSession
"The base of the MLD listener sessions (made by `MLDProtocol.SessionV1Add`,
SessionV2Add): group address, version and counts
(`MLDMulticastListenerSession.SessionInfoGet`).";
%feature("docstring") API::MLDMulticastListenerSessionInfo
"The MLD messages of one listener session, made by
`MLDMulticastListenerSession.SessionInfoGet`.";
%feature("docstring") API::MLDv1MulticastListenerSession
"A listener session of MLD version 1, made by `MLDProtocol.SessionV1Add`:
starts and stops listening to its whole group.";
%feature("docstring") API::MLDv2MulticastListenerSession
"A listener session of MLD version 2, made by `MLDProtocol.SessionV2Add`:
listens to its group with a source filter
(`MLDv2MulticastListenerSession.MulticastListen`).";
%feature("docstring") API::MLDv1StartListening
"A schedule that starts an MLD version 1 session's listening; a script makes it
with `MLDv1StartListening(session)`.";
%feature("docstring") API::MLDv1StopListening
"A schedule that stops an MLD version 1 session's listening; a script makes it
with `MLDv1StopListening(session)`.";
%feature("docstring") API::MLDv2IPMulticastListen
"A schedule that sets the source filter of an MLD version 2 session; a script
makes it with `MLDv2IPMulticastListen(session)`: filter mode and sources.";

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
