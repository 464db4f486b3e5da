#pragma once
// The commands of the HTTP clients of ports ("HTTP.Client." on the wire).
// Every command carries the HTTP client's remote id first.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace HTTP {
namespace Client {

// The HTTP data (headers and payload) the client captured, as raw bytes;
// empty when it captured nothing.
LS_COMMAND(GetCapture, std::string, RPC::RemoteId);

}  // namespace Client
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPCommands = RPC::CommandList<HTTP::Client::GetCapture>;

}  // namespace Communication
}  // namespace Morvanta
