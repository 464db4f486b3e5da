#pragma once
// Opening the client of a server connection (test server or meeting server).

#include <cstdint>
#include <memory>
#include <string>

namespace Morvanta {
namespace RPC {
class Client;
}
}  // namespace Morvanta

namespace API {
namespace Detail {

// Connects within `timeout` nanoseconds (whole seconds; below one second the
// client waits 10 seconds), the command list included. A port outside
// 0..65535 or a timeout whose whole seconds do not fit an int raises
// API::PrivateExceptions::OutOfRange before anything is opened, rather than
// being cut down. Connection failures raise Client::ConnectionTimeout or
// Client::ConnectionError (also for a connection lost before the command
// list arrived).
std::unique_ptr<Morvanta::RPC::Client> OpenConnectionClient(const std::string& host, int port, std::int64_t timeout);

}  // namespace Detail
}  // namespace API
