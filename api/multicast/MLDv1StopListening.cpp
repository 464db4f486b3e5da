/*
 * Builds a stop-listening schedule: the session sends the leave-schedule create command on its own
 * remote id, and the returned id, tagged with the leave schedule type, becomes this schedule's
 * server object.
 */
#include "api/multicast/MLDv1StopListening.h"

#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "types/MLDCommands.h"

namespace API {

using Wire = Morvanta::Communication::MLD::Family;

MLDv1StopListening::MLDv1StopListening(MLDv1MulticastListenerSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateLeaveSchedule>(), Wire::kLeaveSchedule) {}
MLDv1StopListening::~MLDv1StopListening() = default;

}  // namespace API
