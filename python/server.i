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
%}

/* The tree builds these objects itself; scripts get them from their owners. */
%nodefaultctor;
%ignore API::Loadspring::Loadspring;
%ignore API::LoadspringServer::LoadspringServer;
%ignore API::PhysicalInterface::PhysicalInterface;
%ignore API::LoadspringInterface::LoadspringInterface;
%ignore API::User::User;
%ignore API::ServiceInfo::ServiceInfo;
%ignore API::LoadspringServerServiceInfo::LoadspringServerServiceInfo;
%ignore API::SchedulableObject::SchedulableObject;
%ignore API::Schedule::Schedule;
%ignore API::ScheduleGroup::ScheduleGroup;
%ignore API::GroupSchedulableObject::GroupSchedulableObject;

/* What the objects on a server use among themselves. */
%ignore API::Detail;
%ignore API::Loadspring::kDefaultServerPort;
%ignore API::Loadspring::kDefaultTimeout;
%ignore API::LoadspringServer::HandleError;
%ignore API::PhysicalInterface::Descriptor;
%ignore API::PhysicalInterface::DescriptorGet;
%ignore API::PhysicalInterface::updateDescriptor;
%ignore API::SchedulableObject::createSchedule;
%ignore API::SchedulableObject::addSchedule;
%ignore API::Schedule::GetSchedulableObject() const;
%ignore API::GroupSchedulableObject::SetScheduleGroup;
%ignore API::GroupSchedulableObject::UnsetScheduleGroup;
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

%clearnodefaultctor;

/* LS(): the root object (API::Loadspring::InstanceGet). */
%inline %{
namespace API {
inline Loadspring* LS() { return Loadspring::InstanceGet(); }
}
%}
