/*
 * Defines the basic trigger through the filtered-receiver macro over the Trigger commands. The
 * constructor sends Trigger.CreateBasic for the port while it builds its ClientObject base, so a
 * failing request throws out of the constructor. The file also defines the port's add, get and
 * remove operations.
 */
#include "api/rx/TriggerBasic.h"

#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/FilteredReceiver.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "types/TriggerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Trigger;

// Uses the same interval source as OutOfSequence (FromHistory) but the opposite clear order:
// ClientFirst here, ServerFirst there.
LS_FILTERED_RECEIVER(TriggerBasic, Trigger, Command, ResultClearOrder::ClientFirst, SnapshotInterval::FromHistory)

TriggerBasic::TriggerBasic(LoadspringPort& port)
    : Trigger(port, "TriggerBasic"),
      ClientObject(port.getClient(), port.Send<Command::CreateBasic>()),
      fImpl(new Impl) {}

// The port's RxTriggerBasicAdd, RxTriggerBasicGet and RxTriggerBasicRemove.
LS_PORT_CHILD_OPERATIONS(TriggerBasic, RxTriggerBasic)

}  // namespace API
