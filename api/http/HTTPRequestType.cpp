/*
 * Converts HTTPRequestType to and from text through kTypes and decodes its wire code through
 * kTypeWire, the same way the status conversions do.
 */
#include "api/http/HTTPRequestType.h"

#include "api/core/EnumTexts.h"
#include "types/HTTPRequest.h"

namespace API {

namespace {

using Wire = Morvanta::Communication::HTTP::RequestType;

// Duration is tried first when a text is parsed.
const EnumTexts<HTTPRequestType> kTypes{{{HTTPRequestType::Duration, "Duration"}, {HTTPRequestType::Size, "Size"}}, ""};

// Matched by name because the API values (Size 0, Duration 1) differ from the wire codes, so a
// direct cast would misread them.
const EnumWire<HTTPRequestType, Wire> kTypeWire{{HTTPRequestType::Size, Wire::Size},
                                                {HTTPRequestType::Duration, Wire::Duration}};

}  // namespace

std::string ConvertHTTPRequestTypeToString(HTTPRequestType type) { return kTypes.ToText(type); }

HTTPRequestType ParseHTTPRequestTypeFromString(std::string text) { return kTypes.Parse(text); }

std::ostream& operator<<(std::ostream& os, HTTPRequestType type) { return os << ConvertHTTPRequestTypeToString(type); }

HTTPRequestType Detail::HTTPRequestTypeFromWire(std::int32_t code) {
    return kTypeWire.FromWire(static_cast<Wire>(code));
}

}  // namespace API
