#pragma once
// The IGMP version of a member session, and its texts "1", "2" and "3".

#include <cstdint>
#include <ostream>
#include <string>

namespace API {

enum class IGMPVersion : std::uint8_t { IGMPv1 = 1, IGMPv2 = 2, IGMPv3 = 3 };

/// The version named by exactly "1", "2" or "3" (no blanks, no leading zero);
/// any other text raises ConfigError "Failed to parse enum string: Not a
/// valid IGMP version: <text>".
IGMPVersion ParseIGMPVersion(const std::string& text);
/// "1", "2" or "3"; another value raises RuntimeError
/// "API::InvalidEnumException<API::IGMPVersion>: ...".
std::string IGMPVersionToString(IGMPVersion version);
std::ostream& operator<<(std::ostream& os, IGMPVersion version);

}  // namespace API
