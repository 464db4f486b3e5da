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
