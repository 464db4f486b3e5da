#pragma once
// The commands of a port's PPPoE clients ("PPPoE.Client." on the wire). The
// create command carries the port's remote id; every other command carries
// the client's remote id first. The area has no destroy command and no
// command that reads the service name or the session id back.

#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace PPPoE {
namespace Client {

// The state of a client's session as the server reports it (INT32).
enum class Status : int { Initial = 0, Discovering = 1, Requesting = 2, SessionActive = 3, Terminated = 4 };

}  // namespace Client
}  // namespace PPPoE

#define LS_PPPOE_COMMANDS(X, C)                                                         \
    /* [port remote id] -> the client's remote id. */                                   \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                          \
    /* The PPPoE Service-Name the client requests; any text, the empty one included. */ \
    X(C, SetServiceName, void, RPC::RemoteId, std::string)                              \
    /* Starts the session, then PPP with its authentication and network control */      \
    /* protocols: -> the PPPoE session id. Server errors: PPPoEServiceNameError, */     \
    /* PPPoEDiscoveryTimeout, SessionUnavailable. */                                    \
    X(C, Start, int, RPC::RemoteId)                                                     \
    X(C, Terminate, void, RPC::RemoteId)                                                \
    /* -> a Status value. */                                                            \
    X(C, GetStatus, int, RPC::RemoteId)

LS_COMMANDS(PPPoECommands, LS_PPPOE_COMMANDS, PPPoE::Client);

}  // namespace Communication
}  // namespace Morvanta
