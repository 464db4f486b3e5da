#pragma once
// Where the request of an HTTP client (or of one session on an HTTP server)
// stands. It travels as its own code (types/HTTPRequest.h, 100 to 160).

#include <cstdint>
#include <ostream>
#include <string>

namespace API {

enum class HTTPRequestStatus : std::int32_t {
    Configuration = 0,  ///< not started
    Scheduled = 1,      ///< waiting for its schedule
    Connecting = 2,     ///< opening the TCP connection
    Running = 3,        ///< moving the payload
    Finished = 4,       ///< ended without error
    Stopped = 5,        ///< stopped before its end
    Error = 6,          ///< ended with an error
};

/// The status's text: "Configuration", "Scheduled", "Connecting", "Running",
/// "Finished", "Stopped" or "Error". Another value raises RuntimeError
/// "API::InvalidEnumException<API::HTTPRequestStatus>: ...".
std::string ConvertHTTPRequestStatusToString(HTTPRequestStatus status);
/// The status whose text is `text` in any letter case (nothing is trimmed);
/// any other text raises ConfigError
/// "Failed to parse enum string: HTTPRequestStatus: <text>".
HTTPRequestStatus ParseHTTPRequestStatusFromString(const std::string& text);
std::ostream& operator<<(std::ostream& os, HTTPRequestStatus status);

namespace Detail {
// The status a wire code (100 to 160 in steps of 10) stands for; any other
// code raises API::InvalidEnumException<Morvanta::Communication::HTTP::RequestStatus>.
HTTPRequestStatus HTTPRequestStatusFromWire(std::int32_t code);
}  // namespace Detail

}  // namespace API
