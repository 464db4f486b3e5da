#pragma once
// An object whose actions a test server can time: it creates, owns, starts,
// stops and destroys its schedules. The concrete owners (HTTP client, IGMP
// member sessions, MLD listener sessions) are client objects as well: each
// schedule is handed its owner's client object when it is built
// (ScheduleHelper), and the owners supply the schedule classes they accept.
//
//     Schedule* s = owner.addSchedule(owner.createSchedule(typeid(IGMPJoin)));
//     s->InitialTimeToWaitSet(1000000000);
//     owner.ScheduleStart();      // "Schedule.Start" for each schedule, in order

#include <string>
#include <typeinfo>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildList.h"
#include "api/core/Proxy.h"

namespace API {

class LoadspringServer;
class Schedule;

class SchedulableObject : public AbstractObject, public proxy::Proxiable<SchedulableObject> {
public:
    SchedulableObject(AbstractObject& parent, const std::string& type);
    /// Releases the schedules still listed (each sends "Schedule.Destroy").
    ~SchedulableObject() override;

    bool Initialize() override;
    /// Releases every schedule, first to last.
    bool Finalize() override;

    /// Start() (Stop()) of each schedule in list order; the first error ends
    /// the run. Nothing is sent for an owner without schedules.
    virtual void ScheduleStart();
    /// Stop() of each schedule, in list order.
    virtual void ScheduleStop();
    /// Releases the schedule (finalized, then deleted); one this owner does not
    /// hold is ignored.
    virtual void ScheduleRemove(Schedule& schedule);
    /// Releases every schedule, first to last.
    virtual void ScheduleRemoveAll();
    /// The schedules in the order they were added.
    virtual std::vector<Schedule*> ScheduleGet();
    /// The nearest test-server connection among the ancestors (the object
    /// itself excluded); raises RuntimeError "std::runtime_error: There is no
    /// server" when none.
    virtual LoadspringServer* ServerGet();

    /// A new schedule of the class `type` on this owner, not yet owned. Owners
    /// raise an error for a class they do not accept.
    virtual Schedule* createSchedule(const std::type_info& type) = 0;
    /// Takes ownership of a new schedule: calls its Initialize() and appends
    /// it. When Initialize() throws, the schedule is released and the error
    /// propagates; the list is unchanged.
    Schedule* addSchedule(Schedule* schedule);

private:
    ChildList<Schedule> fSchedules;
};

}  // namespace API
