#pragma once
// The source filter of source-specific multicast listening (IGMPv3 member
// sessions, MLDv2 listener sessions and their listen schedules): exclude or
// include the listed sources.

#include <cstdint>
#include <ostream>
#include <string>

namespace API {

enum class MulticastSourceFilter : std::uint8_t {
    Exclude = 0,  ///< every source but those listed
    Include = 1,  ///< only the sources listed
};

/// "include" or "exclude" in any letter case (no blanks); any other text
/// raises ConfigError "Failed to parse enum string: Not a valid Multicast
/// filter: <text>".
MulticastSourceFilter ParseMulticastFilter(const std::string& text);
/// "exclude" or "include"; another value raises RuntimeError
/// "API::InvalidEnumException<API::MulticastSourceFilter>: ...".
std::string MulticastFilterToString(MulticastSourceFilter filter);
std::ostream& operator<<(std::ostream& os, MulticastSourceFilter filter);

/// The wire filter mode of `filter` (0 exclude, 1 include), as the wire type
/// `Mode`; another value raises API::PrivateExceptions::ParseEnumException
/// with the value in decimal, before anything is sent.
int MulticastFilterWireValue(MulticastSourceFilter filter);
template <class Mode>
Mode MulticastFilterToWire(MulticastSourceFilter filter) {
    return static_cast<Mode>(MulticastFilterWireValue(filter));
}

}  // namespace API
