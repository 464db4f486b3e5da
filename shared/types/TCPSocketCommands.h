#pragma once
// The server-side TCP sockets of a test port ("TCP.Socket." on the wire),
// which the TCP tunnel relays local connections through. A socket is created
// on a port, given its remote address and port, opened (connected), and then
// moves bytes: "Send" hands the server bytes to write (its reply comes once
// they are taken), "Receive" answers when bytes or the end of the stream
// arrived (an empty string is the end), "Shutdown" ends the sending
// direction and "Destroy" closes and releases the socket. Bytes travel as
// STRING values, unchanged.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace TCP {
namespace Socket {

LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(SetRemotePort, void, RPC::RemoteId, int);
LS_COMMAND(SetRemoteAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(Open, void, RPC::RemoteId);
LS_COMMAND(Receive, std::string, RPC::RemoteId);
LS_COMMAND(Send, void, RPC::RemoteId, std::string);
LS_COMMAND(Shutdown, void, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

}  // namespace Socket
}  // namespace TCP

// Every command of this file (see rpc/Command.h).
using TCPSocketCommands =
    RPC::CommandList<TCP::Socket::Create, TCP::Socket::SetRemotePort, TCP::Socket::SetRemoteAddress, TCP::Socket::Open,
                     TCP::Socket::Receive, TCP::Socket::Send, TCP::Socket::Shutdown, TCP::Socket::Destroy>;

}  // namespace Communication
}  // namespace Morvanta
