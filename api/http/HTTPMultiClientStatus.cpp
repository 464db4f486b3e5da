/*
 * Translates HTTPMultiClientStatus into its display text and from the server's wire code, using
 * two lookup tables built once at namespace scope.
 */
#include "api/http/HTTPMultiClientStatus.h"

#include "api/core/EnumTexts.h"
#include "types/HTTPMultiClientCommands.h"

namespace API {

namespace {

using Wire = Morvanta::Communication::HTTP::MultiClient::Status;

// Each enumerator needs a row here; ToText raises for a value without one, so a new enumerator
// must be added to this table.
const EnumTexts<HTTPMultiClientStatus> kStatuses{{{HTTPMultiClientStatus::Configuration, "Configuration"},
                                                  {HTTPMultiClientStatus::Scheduled, "Scheduled"},
                                                  {HTTPMultiClientStatus::Running, "Running"},
                                                  {HTTPMultiClientStatus::Finished, "Finished"},
                                                  {HTTPMultiClientStatus::Stopped, "Stopped"}},
                                                 "HTTPMultiClientStatus: "};

// Pairs each enumerator with its wire code; FromWire raises for a code that has no row.
const EnumWire<HTTPMultiClientStatus, Wire> kStatusWire{{HTTPMultiClientStatus::Configuration, Wire::Configuration},
                                                        {HTTPMultiClientStatus::Scheduled, Wire::Scheduled},
                                                        {HTTPMultiClientStatus::Running, Wire::Running},
                                                        {HTTPMultiClientStatus::Finished, Wire::Finished},
                                                        {HTTPMultiClientStatus::Stopped, Wire::Stopped}};

}  // namespace

std::string ConvertHTTPMultiClientStatusToString(HTTPMultiClientStatus status) { return kStatuses.ToText(status); }

std::ostream& operator<<(std::ostream& os, HTTPMultiClientStatus status) {
    return os << ConvertHTTPMultiClientStatusToString(status);
}

HTTPMultiClientStatus Detail::HTTPMultiClientStatusFromWire(std::int32_t code) {
    // The cast itself accepts any integer; only the table lookup rejects an unknown code.
    return kStatusWire.FromWire(static_cast<Wire>(code));
}

}  // namespace API
