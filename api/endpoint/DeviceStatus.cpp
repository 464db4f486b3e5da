/*
 * Gives DeviceStatus its readable names when written to a stream.
 */
#include "api/endpoint/DeviceStatus.h"

#include <ostream>

#include "api/core/EnumTexts.h"

namespace API {

namespace {

const EnumTexts<DeviceStatus> kStatuses{{{DeviceStatus::Unavailable, "Unavailable"},
                                         {DeviceStatus::Available, "Available"},
                                         {DeviceStatus::Reserved, "Reserved"},
                                         {DeviceStatus::Starting, "Starting"},
                                         {DeviceStatus::Running, "Running"}},
                                        ""};

}  // namespace

// Find returns null for a value outside kStatuses, so static_cast<DeviceStatus>(9) prints
// "(Invalid: 9)".
std::ostream& operator<<(std::ostream& os, DeviceStatus status) {
    if (const char* text = kStatuses.Find(status)) return os << text;
    return os << "(Invalid: " << static_cast<int>(status) << ")";
}

}  // namespace API
