/*
 * Builds a start-listening schedule: the session sends the join-schedule create command on its own
 * remote id, and the returned id, tagged with the join schedule type, becomes this schedule's
 * server object.
 */
#include "api/multicast/MLDv1StartListening.h"

#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "types/MLDCommands.h"

namespace API {

using Wire = Morvanta::Communication::MLD::Family;

MLDv1StartListening::MLDv1StartListening(MLDv1MulticastListenerSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateJoinSchedule>(), Wire::kJoinSchedule) {}
MLDv1StartListening::~MLDv1StartListening() = default;

}  // namespace API
