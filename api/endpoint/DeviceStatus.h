#pragma once
// The state of an endpoint device's application, as the meeting server
// reports it: Unavailable 100, Available 200, Reserved 300 (locked), Running
// 400, Starting 500 (a scenario's start time is still ahead).

#include <iosfwd>

namespace API {

enum class DeviceStatus : int { Unavailable = 0, Available = 1, Reserved = 2, Starting = 3, Running = 4 };

/// Writes "Unavailable", "Available", "Reserved", "Starting" or "Running";
/// any other number as "(Invalid: <n>)".
std::ostream& operator<<(std::ostream& os, DeviceStatus status);

}  // namespace API
