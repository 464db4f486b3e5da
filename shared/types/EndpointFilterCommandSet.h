#pragma once
// The eight commands through which an endpoint receiver keeps its UDP
// selection on the server, declared in the receiver family's own command
// namespace (so "Trigger.SetFilterSourceAddress",
// "Latency.Basic.SetFilterSourceAddress", ...):
//
//   #define LS_ENDPOINT_RECEIVER_COMMANDS(X, C) ... LS_ENDPOINT_FILTER_COMMANDS(X, Latency::Tracker)
//
// Each names the receiver by its remote id first:
//   SetFilterSourceAddress, GetFilterSourceAddress             [id, text]
//   SetFilterSourceUdpPort, GetFilterSourceUdpPort             [id, port]
//   SetFilterDestinationUdpPort, GetFilterDestinationUdpPort   [id, port]
//   SetDuration, GetDuration                                   [id, ns]
// and EndpointFilterCommands names them for the one client implementation
// (api/endpoint/EndpointReceiveFilter.h) and the simulated server's handlers.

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

#define LS_ENDPOINT_FILTER_ROWS(X, C)                                            \
    X(C, SetFilterSourceAddress, void, ::Morvanta::RPC::RemoteId, ::std::string) \
    X(C, GetFilterSourceAddress, ::std::string, ::Morvanta::RPC::RemoteId)       \
    X(C, SetFilterSourceUdpPort, void, ::Morvanta::RPC::RemoteId, int)           \
    X(C, GetFilterSourceUdpPort, int, ::Morvanta::RPC::RemoteId)                 \
    X(C, SetFilterDestinationUdpPort, void, ::Morvanta::RPC::RemoteId, int)      \
    X(C, GetFilterDestinationUdpPort, int, ::Morvanta::RPC::RemoteId)            \
    X(C, SetDuration, void, ::Morvanta::RPC::RemoteId, long long)                \
    X(C, GetDuration, long long, ::Morvanta::RPC::RemoteId)

#define LS_ENDPOINT_FILTER_COMMANDS(X, C)                                                                   \
    LS_ENDPOINT_FILTER_ROWS(X, C)                                                                           \
    X##_EXTRA(C, using EndpointFilterCommands =                                                             \
                     ::Morvanta::RPC::ApplyCommands< ::Morvanta::Communication::EndpointFilterCommandTable, \
                                                     LS_COMMAND_LIST_OF(LS_ENDPOINT_FILTER_ROWS, C)>;)
