/*
 * Owns the schedules of an object in a ChildList, and forwards start, stop, removal and listing to
 * that list in list order. ServerGet finds the test-server connection by walking the parent chain
 * upward. Both Finalize and the destructor clear the list, so schedules are released even when
 * Finalize never runs.
 */
#include "api/server/SchedulableObject.h"

#include <stdexcept>

#include "api/server/LoadspringServer.h"
#include "api/server/Schedule.h"

namespace API {

SchedulableObject::SchedulableObject(AbstractObject& parent, const std::string& type) : AbstractObject(parent, type) {}

SchedulableObject::~SchedulableObject() { fSchedules.Clear(); }

bool SchedulableObject::Initialize() { return AbstractObject::Initialize(); }

bool SchedulableObject::Finalize() {
    fSchedules.Clear();
    return AbstractObject::Finalize();
}

void SchedulableObject::ScheduleStart() {
    // Size() is read on every pass, and At(i) gives the i-th schedule in the order the schedules
    // were added.
    for (std::size_t i = 0; i < fSchedules.Size(); ++i) fSchedules.At(i)->Start();
}

void SchedulableObject::ScheduleStop() {
    for (std::size_t i = 0; i < fSchedules.Size(); ++i) fSchedules.At(i)->Stop();
}

void SchedulableObject::ScheduleRemove(Schedule& schedule) { fSchedules.Remove(&schedule); }

void SchedulableObject::ScheduleRemoveAll() { fSchedules.Clear(); }

std::vector<Schedule*> SchedulableObject::ScheduleGet() { return fSchedules.Items(); }

LoadspringServer* SchedulableObject::ServerGet() {
    // The walk starts at the parent and stops at the first ancestor that is a LoadspringServer, so
    // a nearer connection hides any above it.
    for (AbstractObject* ancestor = ParentGet(); ancestor != nullptr; ancestor = ancestor->ParentGet()) {
        if (auto* server = dynamic_cast<LoadspringServer*>(ancestor)) return server;
    }
    throw std::runtime_error("There is no server");
}

Schedule* SchedulableObject::addSchedule(Schedule* schedule) {
    // Adopt runs the schedule's Initialize before listing it, as the header states.
    return fSchedules.Adopt(ChildObject<Schedule>(schedule));
}

}  // namespace API
