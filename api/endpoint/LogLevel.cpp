/*
 * Converts LogLevel values to and from their texts through one shared table, kLogLevels, which
 * both functions and the stream operator use.
 */
#include "api/endpoint/LogLevel.h"

#include <ostream>

#include "api/core/EnumTexts.h"

namespace API {

namespace {

// Each of the five enumerators has exactly one entry, so every listed level has a text and each
// text maps back to one level.
const EnumTexts<LogLevel> kLogLevels{{{LogLevel::Debug, "Debug"},
                                      {LogLevel::Info, "Info"},
                                      {LogLevel::Warning, "Warning"},
                                      {LogLevel::Error, "Error"},
                                      {LogLevel::Critical, "Critical"}},
                                     ""};

}  // namespace

std::string ConvertToString(LogLevel level) { return kLogLevels.ToText(level); }

LogLevel ConvertLogLevelFromString(const std::string& text) { return kLogLevels.Parse(text); }

std::ostream& operator<<(std::ostream& os, LogLevel level) { return os << ConvertToString(level); }

}  // namespace API
