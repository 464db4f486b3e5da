#pragma once
// The telnet clients a test server runs on its ports ("Telnet.Client." on
// the wire). Every command but "Create" (which takes the port's remote id)
// carries the client's remote id first. Ports travel as INT32; data as STRING
// values, every byte unchanged; the byte counters as the pair
// [INT64[received], INT64[transmitted]].

#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace Telnet {
namespace Client {

// The byte counters: [INT64[received bytes], INT64[transmitted bytes]], a
// list of two one-element arrays. Elements after the second are ignored; a
// list of fewer raises std::out_of_range when read.
using ByteCounters = std::tuple<long long, long long>;

}  // namespace Client
}  // namespace Telnet

#define LS_TELNET_COMMANDS(X, C)                             \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)               \
    X(C, Destroy, void, RPC::RemoteId)                       \
    X(C, Open, void, RPC::RemoteId)                          \
    X(C, Close, void, RPC::RemoteId)                         \
    X(C, Send, void, RPC::RemoteId, std::string)             \
    X(C, Receive, std::string, RPC::RemoteId)                \
    X(C, SetRemoteAddress, void, RPC::RemoteId, std::string) \
    X(C, GetRemoteAddress, std::string, RPC::RemoteId)       \
    X(C, SetRemotePort, void, RPC::RemoteId, int)            \
    X(C, GetRemotePort, int, RPC::RemoteId)                  \
    X(C, SetLocalPort, void, RPC::RemoteId, int)             \
    X(C, GetLocalPort, int, RPC::RemoteId)                   \
    X(C, GetConnectionState, int, RPC::RemoteId)             \
    X(C, GetByteCounters, ByteCounters, RPC::RemoteId)

LS_COMMANDS(TelnetCommands, LS_TELNET_COMMANDS, Telnet::Client);

}  // namespace Communication
}  // namespace Morvanta
