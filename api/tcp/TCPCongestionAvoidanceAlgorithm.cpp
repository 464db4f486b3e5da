/*
 * Converts TCP congestion avoidance algorithm values to and from their texts through one EnumTexts
 * table. That table serves plain conversion, the settings text and stream output. Parsing an
 * unlisted text raises InvalidCongestionAvoider carrying the text it was given.
 */
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"

#include "api/core/EnumTexts.h"
#include "api/core/Utilities.h"

namespace API {

namespace {

using Algorithm = TCPCongestionAvoidanceAlgorithm;

// Parse looks its text up in this table too, but refuses with its own error
// (below), so the table's parse prefix is never shown.
const EnumTexts<Algorithm> kAlgorithms{{{Algorithm::None, "none"},
                                        {Algorithm::NewReno, "newreno"},
                                        {Algorithm::NewRenoWithCubic, "newreno-with-cubic"},
                                        {Algorithm::Sack, "sack"},
                                        {Algorithm::SackWithCubic, "sack-with-cubic"}},
                                       ""};

}  // namespace

std::string ConvertTCPCongestionAvoidanceAlgorithmToString(TCPCongestionAvoidanceAlgorithm algorithm) {
    return kAlgorithms.ToText(algorithm);
}

TCPCongestionAvoidanceAlgorithm ParseTCPCongestionAvoidanceAlgorithmFromString(std::string text) {
    // FindText returns a pointer to the matching enumerator or null. Null falls through to the
    // throw, so "reno" raises InvalidCongestionAvoider("reno").
    if (const Algorithm* algorithm = kAlgorithms.FindText(text)) return *algorithm;
    throw PrivateExceptions::InvalidCongestionAvoider(text);
}

std::string SettingTextOf<TCPCongestionAvoidanceAlgorithm>::ToText(TCPCongestionAvoidanceAlgorithm algorithm) {
    // The table texts are already lower-case, so StringToLower leaves "newreno-with-cubic"
    // unchanged. Settings text therefore round-trips through FromText.
    return StringToLower(ConvertTCPCongestionAvoidanceAlgorithmToString(algorithm));
}

TCPCongestionAvoidanceAlgorithm SettingTextOf<TCPCongestionAvoidanceAlgorithm>::FromText(const std::string& text) {
    return ParseTCPCongestionAvoidanceAlgorithmFromString(text);
}

// Writes the same table text that ConvertTCPCongestionAvoidanceAlgorithmToString returns.
std::ostream& operator<<(std::ostream& os, TCPCongestionAvoidanceAlgorithm algorithm) {
    return os << ConvertTCPCongestionAvoidanceAlgorithmToString(algorithm);
}

}  // namespace API
