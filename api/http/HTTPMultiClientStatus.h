#pragma once
// Where the flow of an HTTP multi-session client stands. It travels as its
// own code (types/HTTPMultiClientCommands.h: 100 to 140 in steps of 10).

#include <cstdint>
#include <ostream>
#include <string>

namespace API {

enum class HTTPMultiClientStatus : std::int32_t {
    Configuration = 0,  ///< not started
    Scheduled = 1,      ///< started, waiting for its initial time to wait
    Running = 2,        ///< sending requests
    Finished = 3,       ///< reached its duration, size or connection limit
    Stopped = 4,        ///< stopped before its end
};

/// The status's text: "Configuration", "Scheduled", "Running", "Finished" or
/// "Stopped". Another value raises RuntimeError
/// "API::InvalidEnumException<API::HTTPMultiClientStatus>: ...".
std::string ConvertHTTPMultiClientStatusToString(HTTPMultiClientStatus status);
std::ostream& operator<<(std::ostream& os, HTTPMultiClientStatus status);

namespace Detail {
// The status a wire code (100 to 140 in steps of 10) stands for; any other
// code raises API::InvalidEnumException<Morvanta::Communication::HTTP::MultiClient::Status>.
HTTPMultiClientStatus HTTPMultiClientStatusFromWire(std::int32_t code);
}  // namespace Detail

}  // namespace API
