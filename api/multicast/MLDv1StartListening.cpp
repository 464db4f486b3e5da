#include "api/multicast/MLDv1StartListening.h"

#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "types/MLDCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDv1StartListening::MLDv1StartListening(MLDv1MulticastListenerSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateStartSchedule>(), "MLDv1StartListening") {}
MLDv1StartListening::~MLDv1StartListening() = default;

}  // namespace API
