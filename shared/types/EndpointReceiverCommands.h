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
// Each family also names the eight as EndpointFilterCommands, for the one
// client implementation (api/endpoint/EndpointReceiveFilter.h) and the
// simulated server's handlers.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {

template <class SetSourceAddress, class GetSourceAddress, class SetSourceUdpPort, class GetSourceUdpPort,
          class SetDestinationUdpPort, class GetDestinationUdpPort, class SetDurationCommand, class GetDurationCommand>
struct EndpointFilterCommandTable {
    using SetFilterSourceAddress = SetSourceAddress;            // [id, text]
    using GetFilterSourceAddress = GetSourceAddress;            // [id] -> text
    using SetFilterSourceUdpPort = SetSourceUdpPort;            // [id, port]
    using GetFilterSourceUdpPort = GetSourceUdpPort;            // [id] -> port
    using SetFilterDestinationUdpPort = SetDestinationUdpPort;  // [id, port]
    using GetFilterDestinationUdpPort = GetDestinationUdpPort;  // [id] -> port
    using SetDuration = SetDurationCommand;                     // [id, ns]
    using GetDuration = GetDurationCommand;                     // [id] -> ns
};

namespace Trigger {
LS_COMMAND(SetFilterSourceAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(GetFilterSourceAddress, std::string, RPC::RemoteId);
LS_COMMAND(SetFilterSourceUdpPort, void, RPC::RemoteId, int);
LS_COMMAND(GetFilterSourceUdpPort, int, RPC::RemoteId);
LS_COMMAND(SetFilterDestinationUdpPort, void, RPC::RemoteId, int);
LS_COMMAND(GetFilterDestinationUdpPort, int, RPC::RemoteId);
LS_COMMAND(SetDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetDuration, long long, RPC::RemoteId);
using EndpointFilterCommands =
    EndpointFilterCommandTable<SetFilterSourceAddress, GetFilterSourceAddress, SetFilterSourceUdpPort,
                               GetFilterSourceUdpPort, SetFilterDestinationUdpPort, GetFilterDestinationUdpPort,
                               SetDuration, GetDuration>;
}  // namespace Trigger

namespace Latency {
namespace Basic {
LS_COMMAND(SetFilterSourceAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(GetFilterSourceAddress, std::string, RPC::RemoteId);
LS_COMMAND(SetFilterSourceUdpPort, void, RPC::RemoteId, int);
LS_COMMAND(GetFilterSourceUdpPort, int, RPC::RemoteId);
LS_COMMAND(SetFilterDestinationUdpPort, void, RPC::RemoteId, int);
LS_COMMAND(GetFilterDestinationUdpPort, int, RPC::RemoteId);
LS_COMMAND(SetDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetDuration, long long, RPC::RemoteId);
using EndpointFilterCommands =
    EndpointFilterCommandTable<SetFilterSourceAddress, GetFilterSourceAddress, SetFilterSourceUdpPort,
                               GetFilterSourceUdpPort, SetFilterDestinationUdpPort, GetFilterDestinationUdpPort,
                               SetDuration, GetDuration>;
}  // namespace Basic

namespace Tracker {
LS_COMMAND(SetFilterSourceAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(GetFilterSourceAddress, std::string, RPC::RemoteId);
LS_COMMAND(SetFilterSourceUdpPort, void, RPC::RemoteId, int);
LS_COMMAND(GetFilterSourceUdpPort, int, RPC::RemoteId);
LS_COMMAND(SetFilterDestinationUdpPort, void, RPC::RemoteId, int);
LS_COMMAND(GetFilterDestinationUdpPort, int, RPC::RemoteId);
LS_COMMAND(SetDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetDuration, long long, RPC::RemoteId);
using EndpointFilterCommands =
    EndpointFilterCommandTable<SetFilterSourceAddress, GetFilterSourceAddress, SetFilterSourceUdpPort,
                               GetFilterSourceUdpPort, SetFilterDestinationUdpPort, GetFilterDestinationUdpPort,
                               SetDuration, GetDuration>;
}  // namespace Tracker
}  // namespace Latency

// Every command of this file (see rpc/Command.h), family by family.
using EndpointReceiverCommands =
    RPC::CommandList<Trigger::SetFilterSourceAddress, Trigger::GetFilterSourceAddress, Trigger::SetFilterSourceUdpPort,
                     Trigger::GetFilterSourceUdpPort, Trigger::SetFilterDestinationUdpPort,
                     Trigger::GetFilterDestinationUdpPort, Trigger::SetDuration, Trigger::GetDuration,
                     Latency::Basic::SetFilterSourceAddress, Latency::Basic::GetFilterSourceAddress,
                     Latency::Basic::SetFilterSourceUdpPort, Latency::Basic::GetFilterSourceUdpPort,
                     Latency::Basic::SetFilterDestinationUdpPort, Latency::Basic::GetFilterDestinationUdpPort,
                     Latency::Basic::SetDuration, Latency::Basic::GetDuration, Latency::Tracker::SetFilterSourceAddress,
                     Latency::Tracker::GetFilterSourceAddress, Latency::Tracker::SetFilterSourceUdpPort,
                     Latency::Tracker::GetFilterSourceUdpPort, Latency::Tracker::SetFilterDestinationUdpPort,
                     Latency::Tracker::GetFilterDestinationUdpPort, Latency::Tracker::SetDuration,
                     Latency::Tracker::GetDuration>;

}  // namespace Communication
}  // namespace Morvanta
