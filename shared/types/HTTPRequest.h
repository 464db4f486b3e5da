#pragma once
// The values of an HTTP request as they travel: the request status (INT32,
// 100 to 160 in steps of 10), the request type (INT32, 1 or 2) and the start
// type of a client's request (INT32, 1 or 2). The method travels as its
// upper-case text ("GET", "PUT", ...).

#include <cstdint>

namespace Morvanta {
namespace Communication {
namespace HTTP {

enum class RequestStatus : std::int32_t {
    Configuration = 100,
    Scheduled = 110,
    Connecting = 120,
    Running = 130,
    Finished = 140,
    Stopped = 150,
    Error = 160,
};

enum class RequestType : std::int32_t { Size = 1, Duration = 2 };

enum class RequestStartType : std::int32_t { Direct = 1, Scheduled = 2 };

}  // namespace HTTP
}  // namespace Communication
}  // namespace Morvanta
