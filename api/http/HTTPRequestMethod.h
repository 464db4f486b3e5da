#pragma once
// The method of an HTTP request. GET moves the payload from the server to the
// client, PUT from the client to the server. It travels as its upper-case text.

#include <cstdint>
#include <ostream>
#include <string>

#include "api/core/SettingText.h"

namespace API {

enum class HTTPRequestMethod : std::int32_t {
    Undefined = 0,
    Options = 1,
    Get = 2,
    Head = 3,
    Post = 4,
    Put = 5,
    Delete = 6,
    Trace = 7,
};

/// The method's text: "UNDEFINED", "OPTIONS", "GET", "HEAD", "POST", "PUT",
/// "DELETE" or "TRACE". Another value raises RuntimeError
/// "API::InvalidEnumException<API::HTTPRequestMethod>: ...".
std::string ConvertHTTPRequestMethodToString(HTTPRequestMethod method);
/// The method whose text is `text` in any letter case (nothing is trimmed);
/// any other text raises ConfigError "Failed to parse enum string: <text>".
HTTPRequestMethod ParseHTTPRequestMethodFromString(const std::string& text);
std::ostream& operator<<(std::ostream& os, HTTPRequestMethod method);

#ifndef SWIG
// As a setting it travels as its upper-case text (types/SettingTable.h).
template <>
struct SettingTextOf<HTTPRequestMethod> {
    static std::string ToText(HTTPRequestMethod method) { return ConvertHTTPRequestMethodToString(method); }
    static HTTPRequestMethod FromText(const std::string& text) { return ParseHTTPRequestMethodFromString(text); }
};
#endif

}  // namespace API
