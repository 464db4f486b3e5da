#pragma once
// The congestion avoidance algorithm the test server runs on the TCP
// connection of an HTTP session. It travels as its lower-case text both
// ways; its integer value never does.

#include <cstdint>
#include <ostream>
#include <string>

#include "api/core/SettingText.h"

namespace API {

enum class TCPCongestionAvoidanceAlgorithm : std::int32_t {
    None = 0,
    NewReno = 1,
    NewRenoWithCubic = 2,
    Sack = 3,
    SackWithCubic = 4,
};

/// The algorithm's text, lower case with hyphens: "none", "newreno",
/// "newreno-with-cubic", "sack" or "sack-with-cubic". Another value raises
/// RuntimeError "API::InvalidEnumException<API::TCPCongestionAvoidanceAlgorithm>: ...".
std::string ConvertTCPCongestionAvoidanceAlgorithmToString(TCPCongestionAvoidanceAlgorithm algorithm);
/// The algorithm whose text is `text` in any letter case (nothing is
/// trimmed); any other text, the empty one too, raises ConfigError
/// "Invalid TCP congestion avoidance algorithm: <text as given>".
TCPCongestionAvoidanceAlgorithm ParseTCPCongestionAvoidanceAlgorithmFromString(std::string text);
std::ostream& operator<<(std::ostream& os, TCPCongestionAvoidanceAlgorithm algorithm);

#ifndef SWIG
// As a setting it travels as its lower-case text (types/SettingTable.h).
template <>
struct SettingTextOf<TCPCongestionAvoidanceAlgorithm> {
    static std::string ToText(TCPCongestionAvoidanceAlgorithm algorithm);
    static TCPCongestionAvoidanceAlgorithm FromText(const std::string& text);
};
#endif

}  // namespace API
