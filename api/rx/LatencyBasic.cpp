/*
 * Assembles the basic latency receiver from shared macros: the filtered receiver members, the
 * server-side tag settings and the port's add, get and remove operations, all speaking
 * Latency.Basic commands. Bases are built in declaration order, so Latency exists before the
 * ClientObject base sends Create, and fImpl is allocated only once the server object exists.
 */
#include "api/rx/LatencyBasic.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/FilteredReceiver.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "types/LatencyCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Latency::Basic;

LS_FILTERED_RECEIVER(LatencyBasic, Latency, Command, ResultClearOrder::ClientFirst, SnapshotInterval::None)

LatencyBasic::LatencyBasic(LoadspringPort& port)
    : Latency(port, "LatencyBasic"), ClientObject(port.getClient(), port.Send<Command::Create>()), fImpl(new Impl) {}

// Tag format, metrics and position go to the server under the Basic command namespace.
LS_SERVER_TAG_SETTINGS(LatencyBasic, Command)

// The port's RxLatencyBasicAdd, RxLatencyBasicGet and RxLatencyBasicRemove.
LS_PORT_CHILD_OPERATIONS(LatencyBasic, RxLatencyBasic)

}  // namespace API
