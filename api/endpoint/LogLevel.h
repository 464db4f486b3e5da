#pragma once
// The log level of an endpoint device's application. On the wire it travels
// as the meeting server's code: Debug 100, Info 200, Warning 300, Error 400,
// Critical 500.

#include <iosfwd>
#include <string>

namespace API {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3, Critical = 4 };

/// The text of a log level: "Debug", "Info", "Warning", "Error" or
/// "Critical". Any other number raises RuntimeError
/// "API::InvalidEnumException<API::LogLevel>: ...".
std::string ConvertToString(LogLevel level);
/// The log level a text names ("debug", "info", "warning", "error",
/// "critical", letter case ignored, nothing trimmed). Any other text raises
/// ConfigError "Failed to parse enum string: <text as given>".
LogLevel ConvertLogLevelFromString(const std::string& text);
/// Writes ConvertToString(level); raises as it does.
std::ostream& operator<<(std::ostream& os, LogLevel level);

}  // namespace API
