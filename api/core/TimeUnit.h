#pragma once
// The second and three of its decimal fractions, with their text and length.

#include <cstdint>
#include <string>

namespace API {

enum class TimeUnit { Seconds = 0, Milliseconds = 1, Microseconds = 2, Nanoseconds = 3 };

/// "s", "ms", "us" or "ns"; any other value raises RuntimeError
/// "API::InvalidEnumException<API::TimeUnit>: ...".
std::string ConvertTimeUnitToString(TimeUnit unit);
/// Exact, case-sensitive match of those texts; anything else raises
/// ConfigError "Failed to parse enum string: Failed to parse TimeUnit: <text>. ...".
TimeUnit ParseTimeUnitFromString(const std::string& text);
/// The unit's length in nanoseconds; any other value raises RuntimeError
/// "API::InvalidEnumException<API::TimeUnit>: ...".
int64_t ToNanoseconds(TimeUnit unit);

}  // namespace API
