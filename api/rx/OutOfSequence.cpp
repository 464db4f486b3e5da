/*
 * Defines the out-of-sequence checker on top of the filtered-receiver and server-tag-setting
 * macros. The constructor sends OutOfSequence.Create for the port while it builds its ClientObject
 * base, so a failing request throws out of the constructor.
 */
#include "api/rx/OutOfSequence.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/FilteredReceiver.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "types/OutOfSequenceCommands.h"

namespace API {

namespace Command = Morvanta::Communication::OutOfSequence;

// Uses the same snapshot interval source as TriggerBasic (FromHistory) but the other clear order:
// ServerFirst here, ClientFirst there.
LS_FILTERED_RECEIVER(OutOfSequence, TaggedRx, Command, ResultClearOrder::ServerFirst, SnapshotInterval::FromHistory)

OutOfSequence::OutOfSequence(LoadspringPort& port)
    : TaggedRx(port, "OutOfSequence", FrameTagType::SequenceNumber),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl) {}

// The receive tag that TaggedRx::FrameTagGet hands out reads and writes the checker's tag through
// these nine operations, each a request with the checker's id.
LS_SERVER_TAG_SETTINGS(OutOfSequence, Command)

// The port's RxOutOfSequenceBasicAdd, RxOutOfSequenceBasicGet and RxOutOfSequenceBasicRemove.
LS_PORT_CHILD_OPERATIONS(OutOfSequence, RxOutOfSequenceBasic)

}  // namespace API
