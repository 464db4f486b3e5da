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

LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);
LS_COMMAND(Open, void, RPC::RemoteId);
LS_COMMAND(Close, void, RPC::RemoteId);
LS_COMMAND(Send, void, RPC::RemoteId, std::string);
LS_COMMAND(Receive, std::string, RPC::RemoteId);
LS_COMMAND(SetRemoteAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(GetRemoteAddress, std::string, RPC::RemoteId);
LS_COMMAND(SetRemotePort, void, RPC::RemoteId, int);
LS_COMMAND(GetRemotePort, int, RPC::RemoteId);
LS_COMMAND(SetLocalPort, void, RPC::RemoteId, int);
LS_COMMAND(GetLocalPort, int, RPC::RemoteId);
LS_COMMAND(GetConnectionState, int, RPC::RemoteId);
// The byte counters: [INT64[received bytes], INT64[transmitted bytes]], a
// list of two one-element arrays. Elements after the second are ignored; a
// list of fewer raises std::out_of_range when read.
using ByteCounters = std::tuple<long long, long long>;
LS_COMMAND(GetByteCounters, ByteCounters, RPC::RemoteId);

}  // namespace Client
}  // namespace Telnet

// Every command of this file (see rpc/Command.h).
using TelnetCommands =
    RPC::CommandList<Telnet::Client::Create, Telnet::Client::Destroy, Telnet::Client::Open, Telnet::Client::Close,
                     Telnet::Client::Send, Telnet::Client::Receive, Telnet::Client::SetRemoteAddress,
                     Telnet::Client::GetRemoteAddress, Telnet::Client::SetRemotePort, Telnet::Client::GetRemotePort,
                     Telnet::Client::SetLocalPort, Telnet::Client::GetLocalPort, Telnet::Client::GetConnectionState,
                     Telnet::Client::GetByteCounters>;

}  // namespace Communication
}  // namespace Morvanta
