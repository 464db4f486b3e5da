#pragma once
// The part of every object that a schedule group can hold (schedules, HTTP
// clients, port streams): the group it was assigned to, and the weak
// references through which groups notice that the object is gone.
//
// Groups refer to their members only through proxy::Proxy<GroupSchedulableObject>:
// a member that is destroyed while groups hold it drops out of them, and no
// group ever acts on it again.

#include "api/core/Proxy.h"

namespace API {

class ScheduleGroup;

class GroupSchedulableObject : public proxy::Proxiable<GroupSchedulableObject> {
public:
    GroupSchedulableObject();
    virtual ~GroupSchedulableObject();

    GroupSchedulableObject(const GroupSchedulableObject&) = delete;
    GroupSchedulableObject& operator=(const GroupSchedulableObject&) = delete;

    /// Records `group`. When another group was recorded, the object first
    /// leaves that group (its MembersRemove). Does not add the object to `group`.
    void SetScheduleGroup(ScheduleGroup& group);
    /// Forgets the recorded group; nothing else.
    void UnsetScheduleGroup();
    /// The recorded group, or null (also when that group is gone).
    ScheduleGroup* ScheduleGroupGet() const;

private:
    proxy::Proxy<ScheduleGroup> fScheduleGroup;
};

}  // namespace API
