#pragma once
// The receive filter settings of the receive objects of endpoint devices:
// the basic trigger ("Trigger."), the basic latency receiver
// ("Latency.Basic.") and the latency tracker ("Latency.Tracker."), each
// made with its family's create command and the device's remote id. An
// endpoint receiver has no filter text: it selects UDP frames by source
// address, UDP source port and UDP destination port, and listens for a
// duration (nanoseconds; never set: the device's scenario duration). Every
// command carries the receiver's remote id first.
//
// Each family declares the same eight and names them as
// EndpointFilterCommands (types/EndpointFilterCommandSet.h).

#include "rpc/Command.h"
#include "types/EndpointFilterCommandSet.h"

namespace Morvanta {
namespace Communication {

// The commands of this file, family by family.
#define LS_ENDPOINT_RECEIVER_COMMANDS(X, ...) \
    LS_ENDPOINT_FILTER_COMMANDS(X, Trigger)   \
    LS_ENDPOINT_FILTER_COMMANDS(X, Latency::Basic) LS_ENDPOINT_FILTER_COMMANDS(X, Latency::Tracker)

LS_COMMANDS(EndpointReceiverCommands, LS_ENDPOINT_RECEIVER_COMMANDS, _);

}  // namespace Communication
}  // namespace Morvanta
