/* Root object, test-server connections, interfaces, users, service
 * information, schedules and schedule groups. */

%{
#include "api/server/GroupSchedulableObject.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "api/server/LoadspringServerServiceInfo.h"
#include "api/server/PhysicalInterface.h"
#include "api/server/SchedulableObject.h"
#include "api/server/Schedule.h"
#include "api/server/ScheduleGroup.h"
#include "api/server/ServiceInfo.h"
#include "api/server/User.h"
#include "api/port/LoadspringPort.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::Loadspring
"The root object, one per process, made by `LS`. It connects to test servers
(`Loadspring.ServerAdd`) and meeting servers (`Loadspring.GatherwellAdd`),
refreshes results in batches (`Loadspring.ResultsRefresh`), starts and stops
ports, and makes schedule groups (`Loadspring.ScheduleGroupCreate`).";
%feature("docstring") API::LoadspringServer
"The connection to one test server, made by `Loadspring.ServerAdd`. It lists
the physical and test interfaces (`LoadspringServer.InterfaceNamesGet`,
`LoadspringServer.InterfaceGetByName`), makes ports on them
(`LoadspringServer.PortCreate`), packet dumps and interface monitors, and
reads the server's users and service information. `Loadspring.ServerRemove`
releases it with everything below it.";
%feature("docstring") API::LoadspringInterface
"A test interface of a test server, made when the server is connected and
handed out by `LoadspringServer.InterfaceGetByName` (or
`PhysicalInterface.LoadspringInterfaceGet`). Makes the port on the interface
(`LoadspringInterface.PortCreate`), packet dumps and interface monitors.";
%feature("docstring") API::PhysicalInterface
"A physical interface of a test server, handed out by
`LoadspringServer.PhysicalInterfacesGet`: its name, type, link status and
type, MAC address and product, and its test interfaces
(`PhysicalInterface.LoadspringInterfaceGet`).";
%feature("docstring") API::User
"A user of a test server's interfaces, as `LoadspringServer.UsersGet` reports
them: the user's name and the interface in use (`User.InterfaceGet`).";
%feature("docstring") API::ServiceInfo
"The base of the service information of a server
(`LoadspringServerServiceInfo`, made by `LoadspringServer.ServiceInfoGet`;
`GatherwellServiceInfo`, made by `Gatherwell.ServiceInfoGet`): service type,
series, version, machine and service ids.";
%feature("docstring") API::LoadspringServerServiceInfo
"The service information of a test server, made by
`LoadspringServer.ServiceInfoGet`: version and ids, and how the connection
reached the server (host, address, port number).";
%feature("docstring") API::SchedulableObject
"The base of the objects that can run on schedules (the IGMP and MLD sessions):
`SchedulableObject.ScheduleStart` and `SchedulableObject.ScheduleStop` run
them, `SchedulableObject.ScheduleGet` lists their schedules.";
%feature("docstring") API::GroupSchedulableObject
"The base of the objects a schedule group can hold (streams, HTTP clients,
schedules): `GroupSchedulableObject.SetScheduleGroup` puts one into a group
made by `Loadspring.ScheduleGroupCreate`.";
%feature("docstring") API::Schedule
"The base of the multicast schedules (IGMPJoin, IGMPLeave, MLDv1StartListening,
...), which a script makes from a session, for example `IGMPJoin(session)`.
Prepare, Start and Stop run it; its initial wait is in nanoseconds.";
%feature("docstring") API::ScheduleGroup
"A group of streams, HTTP clients and schedules that start together, made by
`Loadspring.ScheduleGroupCreate`: add members (`ScheduleGroup.MembersAdd`),
then Prepare, Start and Stop the group; `ScheduleGroup.StatusGet` tells where
it is (ScheduleGroupStatus_...).";

/* Object lists of this area, and the port list: the test interfaces hand
 * out ports before the port area comes. */
%ls_object_list(ScheduleGroupList, API::ScheduleGroup)
%ls_object_list(UserList, API::User)
%ls_object_list(LoadspringServerList, API::LoadspringServer)
%ls_object_list(PhysicalInterfaceList, API::PhysicalInterface)
%ls_object_list(LoadspringInterfaceList, API::LoadspringInterface)
%ls_object_list(LoadspringPortList, API::LoadspringPort)
%ls_object_list(ScheduleList, API::Schedule)
/* The root hands out meeting-server connections and takes device lists
 * before the endpoint area comes (its classes need ServiceInfo from here). */
%ls_object_list(GatherwellList, API::Gatherwell)
%ls_object_list(RoamletList, API::Roamlet)

/* What only native callers use: the connection's schedule start and stop
 * (the root's serve scripts), its error mapping, host and root, the test
 * interface's connection, the physical interface's descriptor, the schedule
 * owners' bookkeeping, the schedule's owner, server and group, and the
 * schedule groups' member lookup. */
%ignore API::Detail;
%ignore API::Loadspring::kDefaultServerPort;
%ignore API::Loadspring::kDefaultTimeout;
%ignore API::Loadspring::kDefaultGatherwellPort;
%ignore API::LoadspringServer::SchedulesStart;
%ignore API::LoadspringServer::SchedulesStop;
%ignore API::LoadspringServer::HandleError;
%ignore API::LoadspringServer::HostGet;
%ignore API::LoadspringServer::RootGet;
%ignore API::LoadspringInterface::GetLoadspringServer;
%ignore API::GroupSchedulableObject::ScheduleGroupGet;
%ignore API::Schedule::HasSchedulableObject;
%ignore API::PhysicalInterface::Descriptor;
%ignore API::PhysicalInterface::DescriptorGet;
%ignore API::PhysicalInterface::updateDescriptor;
%ignore API::SchedulableObject::createSchedule;
%ignore API::SchedulableObject::addSchedule;
%ignore API::Schedule::GetSchedulableObject;
%ignore API::Schedule::ServerGet;
%ignore API::ScheduleGroup::MemberKind;
%ignore API::ScheduleGroup::MemberTarget;
%ignore API::ScheduleGroup::TargetLookup;
%ignore API::ScheduleGroup::addMember;
%ignore API::ScheduleGroup::removeMember;

%include "api/server/ServiceInfo.h"
%include "api/server/LoadspringServerServiceInfo.h"
%include "api/server/PhysicalInterface.h"
%include "api/server/LoadspringInterface.h"
%include "api/server/User.h"
%include "api/server/LoadspringServer.h"
%include "api/server/Loadspring.h"
%include "api/server/GroupSchedulableObject.h"
%include "api/server/SchedulableObject.h"
%include "api/server/Schedule.h"
%include "api/server/ScheduleGroup.h"

/* LS(): the root object (API::Loadspring::InstanceGet). */
%inline %{
namespace API {
/// The root object: Loadspring.InstanceGet(), created on first use.
inline Loadspring* LS() { return Loadspring::InstanceGet(); }
}
%}
