/*
 * Maps each HTTPRequestStatus value to its text and to its wire code through two file-local
 * tables. It exposes conversion both ways plus stream output. Text conversion and parsing go
 * through kStatuses. Decoding a wire integer casts it to the wire enum and looks it up in
 * kStatusWire.
 */
#include "api/http/HTTPRequestStatus.h"

#include "api/core/EnumTexts.h"
#include "types/HTTPRequest.h"

namespace API {

namespace {

using Wire = Morvanta::Communication::HTTP::RequestStatus;

// Seven value/text pairs, one per enumerator. The trailing "HTTPRequestStatus: " goes to EnumTexts
// with the pairs, whereas the request-type table passes an empty string there.
const EnumTexts<HTTPRequestStatus> kStatuses{{{HTTPRequestStatus::Configuration, "Configuration"},
                                              {HTTPRequestStatus::Scheduled, "Scheduled"},
                                              {HTTPRequestStatus::Connecting, "Connecting"},
                                              {HTTPRequestStatus::Running, "Running"},
                                              {HTTPRequestStatus::Finished, "Finished"},
                                              {HTTPRequestStatus::Stopped, "Stopped"},
                                              {HTTPRequestStatus::Error, "Error"}},
                                             "HTTPRequestStatus: "};

// Pairs each API enumerator with its wire enumerator by name, not by number. The API values run 0
// to 6 while the wire codes differ, so a plain static_cast between the two enums would not give
// the matching status.
const EnumWire<HTTPRequestStatus, Wire> kStatusWire{{HTTPRequestStatus::Configuration, Wire::Configuration},
                                                    {HTTPRequestStatus::Scheduled, Wire::Scheduled},
                                                    {HTTPRequestStatus::Connecting, Wire::Connecting},
                                                    {HTTPRequestStatus::Running, Wire::Running},
                                                    {HTTPRequestStatus::Finished, Wire::Finished},
                                                    {HTTPRequestStatus::Stopped, Wire::Stopped},
                                                    {HTTPRequestStatus::Error, Wire::Error}};

}  // namespace

std::string ConvertHTTPRequestStatusToString(HTTPRequestStatus status) { return kStatuses.ToText(status); }

HTTPRequestStatus ParseHTTPRequestStatusFromString(const std::string& text) { return kStatuses.Parse(text); }

std::ostream& operator<<(std::ostream& os, HTTPRequestStatus status) {
    return os << ConvertHTTPRequestStatusToString(status);
}

// The integer is cast to the wire enum without any range check here; whether it names a known code
// is left entirely to kStatusWire's lookup.
HTTPRequestStatus Detail::HTTPRequestStatusFromWire(std::int32_t code) {
    return kStatusWire.FromWire(static_cast<Wire>(code));
}

}  // namespace API
