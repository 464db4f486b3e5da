#pragma once
// The eight commands through which an endpoint receiver keeps its UDP
// selection on the server, declared in the receiver family's own command
// namespace (so "Trigger.SetFilterSourceAddress",
// "Latency.Basic.SetFilterSourceAddress", ...):
//
//   namespace Morvanta::Communication::Latency::Tracker {
//   LS_ENDPOINT_FILTER_COMMANDS();
//   }
//
// Each names the receiver by its remote id first:
//   SetFilterSourceAddress, GetFilterSourceAddress             [id, text]
//   SetFilterSourceUdpPort, GetFilterSourceUdpPort             [id, port]
//   SetFilterDestinationUdpPort, GetFilterDestinationUdpPort   [id, port]
//   SetDuration, GetDuration                                   [id, ns]
// and EndpointFilterCommands names them for the one client implementation
// (api/endpoint/EndpointReceiveFilter.h) and the simulated server's handlers.
//
// The area's command list names them with LS_ENDPOINT_FILTER_LIST(Namespace);
// cmake/CommandLists.cmake counts the eight as declared by the file that uses
// the one macro, and as listed by the list that uses the other.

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

}  // namespace Communication
}  // namespace Morvanta

#define LS_ENDPOINT_FILTER_COMMANDS()                                                                   \
    LS_COMMAND(SetFilterSourceAddress, void, ::Morvanta::RPC::RemoteId, ::std::string);                 \
    LS_COMMAND(GetFilterSourceAddress, ::std::string, ::Morvanta::RPC::RemoteId);                       \
    LS_COMMAND(SetFilterSourceUdpPort, void, ::Morvanta::RPC::RemoteId, int);                           \
    LS_COMMAND(GetFilterSourceUdpPort, int, ::Morvanta::RPC::RemoteId);                                 \
    LS_COMMAND(SetFilterDestinationUdpPort, void, ::Morvanta::RPC::RemoteId, int);                      \
    LS_COMMAND(GetFilterDestinationUdpPort, int, ::Morvanta::RPC::RemoteId);                            \
    LS_COMMAND(SetDuration, void, ::Morvanta::RPC::RemoteId, long long);                                \
    LS_COMMAND(GetDuration, long long, ::Morvanta::RPC::RemoteId);                                      \
    using EndpointFilterCommands = ::Morvanta::Communication::EndpointFilterCommandTable<               \
        SetFilterSourceAddress, GetFilterSourceAddress, SetFilterSourceUdpPort, GetFilterSourceUdpPort, \
        SetFilterDestinationUdpPort, GetFilterDestinationUdpPort, SetDuration, GetDuration>

// The eight for the area's command list.
#define LS_ENDPOINT_FILTER_LIST(Namespace)                                                                   \
    Namespace::SetFilterSourceAddress, Namespace::GetFilterSourceAddress, Namespace::SetFilterSourceUdpPort, \
        Namespace::GetFilterSourceUdpPort, Namespace::SetFilterDestinationUdpPort,                           \
        Namespace::GetFilterDestinationUdpPort, Namespace::SetDuration, Namespace::GetDuration
