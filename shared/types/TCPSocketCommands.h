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

#define LS_TCP_SOCKET_COMMANDS(X, C)                         \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)               \
    X(C, SetRemotePort, void, RPC::RemoteId, int)            \
    X(C, SetRemoteAddress, void, RPC::RemoteId, std::string) \
    X(C, Open, void, RPC::RemoteId)                          \
    X(C, Receive, std::string, RPC::RemoteId)                \
    X(C, Send, void, RPC::RemoteId, std::string)             \
    X(C, Shutdown, void, RPC::RemoteId)                      \
    X(C, Destroy, void, RPC::RemoteId)

LS_COMMANDS(TCPSocketCommands, LS_TCP_SOCKET_COMMANDS, TCP::Socket);

}  // namespace Communication
}  // namespace Morvanta
