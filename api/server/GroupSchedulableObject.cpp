/*
 * Records the object's schedule group through a proxy, so the group reads as null once it is gone;
 * switching groups first removes the object from the previous group.
 */
#include "api/server/GroupSchedulableObject.h"

#include "api/server/ScheduleGroup.h"

namespace API {

GroupSchedulableObject::GroupSchedulableObject() = default;

GroupSchedulableObject::~GroupSchedulableObject() = default;

void GroupSchedulableObject::SetScheduleGroup(ScheduleGroup& group) {
    // Recording the same group again returns here, so the object is not removed from the group it
    // stays in.
    if (fScheduleGroup.get() == &group) return;
    if (ScheduleGroup* previous = fScheduleGroup.get()) previous->MembersRemove(*this);
    fScheduleGroup.reset(&group);
}

void GroupSchedulableObject::UnsetScheduleGroup() { fScheduleGroup.reset(); }

ScheduleGroup* GroupSchedulableObject::ScheduleGroupGet() const { return fScheduleGroup.get(); }

}  // namespace API
