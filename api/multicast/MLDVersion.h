#pragma once
// The MLD version of a listener session, and its texts "1" and "2".

#include <cstdint>
#include <ostream>
#include <string>

namespace API {

enum class MLDVersion : std::uint8_t { MLDv1 = 1, MLDv2 = 2 };

/// The version named by exactly "1" or "2"; any other text raises ConfigError
/// "Failed to parse enum string: Not a valid MLD version: <text>".
MLDVersion ParseMLDVersion(const std::string& text);
/// "1" or "2"; another value raises RuntimeError
/// "API::InvalidEnumException<API::MLDVersion>: ...".
std::string MLDVersionToString(MLDVersion version);
std::ostream& operator<<(std::ostream& os, MLDVersion version);

}  // namespace API
