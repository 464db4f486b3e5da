/*
 * Converts HTTPRequestMethod to and from its text through one table, used for printing and for
 * parsing.
 */
#include "api/http/HTTPRequestMethod.h"

#include "api/core/EnumTexts.h"

namespace API {

namespace {

// Pairs each enumerator with its upper-case text; this one table serves both directions, so a
// method added here becomes printable and parseable at once.
const EnumTexts<HTTPRequestMethod> kMethods{{{HTTPRequestMethod::Undefined, "UNDEFINED"},
                                             {HTTPRequestMethod::Options, "OPTIONS"},
                                             {HTTPRequestMethod::Get, "GET"},
                                             {HTTPRequestMethod::Head, "HEAD"},
                                             {HTTPRequestMethod::Post, "POST"},
                                             {HTTPRequestMethod::Put, "PUT"},
                                             {HTTPRequestMethod::Delete, "DELETE"},
                                             {HTTPRequestMethod::Trace, "TRACE"}},
                                            ""};

}  // namespace

std::string ConvertHTTPRequestMethodToString(HTTPRequestMethod method) { return kMethods.ToText(method); }

HTTPRequestMethod ParseHTTPRequestMethodFromString(const std::string& text) { return kMethods.Parse(text); }

std::ostream& operator<<(std::ostream& os, HTTPRequestMethod method) {
    // Streaming goes through the same conversion, so printing an unlisted value raises just as the
    // conversion does.
    return os << ConvertHTTPRequestMethodToString(method);
}

}  // namespace API
