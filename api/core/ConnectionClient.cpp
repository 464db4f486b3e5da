/*
 * Checks a port and a nanosecond timeout, then opens an RPC client. The message layer's connection
 * error is turned into the client's own ConnectionError.
 */
#include "api/core/ConnectionClient.h"

#include <climits>

#include "api/core/Exceptions.h"
#include "rpc/Client.h"
#include "rpc/MessageClient.h"

namespace API {
namespace Detail {

std::unique_ptr<Morvanta::RPC::Client> OpenConnectionClient(const std::string& host, int port, std::int64_t timeout) {
    using Morvanta::RPC::Client;
    constexpr std::int64_t kNanosecondsPerSecond = 1000000000LL;
    if (port < 0 || port > 65535) {
        throw PrivateExceptions::OutOfRange("port " + std::to_string(port) + " (allowed: 0 to 65535)");
    }
    // Integer division truncates toward zero: 2.9e9 ns gives 2 seconds, and -1.5e9 ns gives -1.
    const std::int64_t seconds = timeout / kNanosecondsPerSecond;
    if (seconds > INT_MAX || seconds < INT_MIN) {
        throw PrivateExceptions::OutOfRange("timeout " + std::to_string(timeout) + " ns (whole seconds allowed: " +
                                            std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")");
    }
    try {
        // The range checks above make both narrowing casts lossless.
        return std::make_unique<Client>(host, static_cast<std::uint16_t>(port), static_cast<int>(seconds));
    } catch (const Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError&) {
        // The error is raised again with host and port, so the caller sees which endpoint failed.
        throw Client::ConnectionError(host, port);
    }
}

}  // namespace Detail
}  // namespace API
