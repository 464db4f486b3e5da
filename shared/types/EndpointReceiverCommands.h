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

namespace Trigger {
LS_ENDPOINT_FILTER_COMMANDS();
}  // namespace Trigger

namespace Latency {
namespace Basic {
LS_ENDPOINT_FILTER_COMMANDS();
}  // namespace Basic

namespace Tracker {
LS_ENDPOINT_FILTER_COMMANDS();
}  // namespace Tracker
}  // namespace Latency

// Every command of this file (see rpc/Command.h), family by family.
using EndpointReceiverCommands =
    RPC::CommandList<LS_ENDPOINT_FILTER_LIST(Trigger), LS_ENDPOINT_FILTER_LIST(Latency::Basic),
                     LS_ENDPOINT_FILTER_LIST(Latency::Tracker)>;

}  // namespace Communication
}  // namespace Morvanta
