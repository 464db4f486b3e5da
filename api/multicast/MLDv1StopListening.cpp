#include "api/multicast/MLDv1StopListening.h"

#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "types/MLDCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDv1StopListening::MLDv1StopListening(MLDv1MulticastListenerSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateStopSchedule>(), "MLDv1StopListening") {}
MLDv1StopListening::~MLDv1StopListening() = default;

}  // namespace API
