#pragma once
// Whether an HTTP request asks for an amount of data (Size, bytes) or for a
// transfer time (Duration, nanoseconds). It travels as its own code
// (types/HTTPRequest.h: 1 Size, 2 Duration).

#include <cstdint>
#include <ostream>
#include <string>

namespace API {

enum class HTTPRequestType : std::int32_t {
    Size = 0,      ///< a number of bytes
    Duration = 1,  ///< a transfer time in nanoseconds
};

/// "Size" or "Duration"; another value raises RuntimeError
/// "API::InvalidEnumException<API::HTTPRequestType>: ...".
std::string ConvertHTTPRequestTypeToString(HTTPRequestType type);
/// The type whose text is `text` in any letter case (nothing is trimmed);
/// any other text raises ConfigError "Failed to parse enum string: <text>".
HTTPRequestType ParseHTTPRequestTypeFromString(std::string text);
std::ostream& operator<<(std::ostream& os, HTTPRequestType type);

namespace Detail {
// The type a wire code stands for (1 Size, 2 Duration); any other code raises
// API::InvalidEnumException<Morvanta::Communication::HTTP::RequestType>.
HTTPRequestType HTTPRequestTypeFromWire(std::int32_t code);
}  // namespace Detail

}  // namespace API
