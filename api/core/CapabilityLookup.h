#pragma once
// What the owners of capabilities (ports, endpoint devices) answer alike: the
// lookup by name and whether a capability counts as supported.

#include <string>
#include <vector>

namespace API {

class Capability;

namespace Detail {

// The first capability of that name (exact, letter case included); another
// name raises API::PrivateExceptions::UnsupportedConfig
// "Capability <name> is not available!".
Capability* CapabilityByName(const std::vector<Capability*>& capabilities, const std::string& name);

// A true boolean, an integer above 0, a non-empty text.
bool CapabilitySupported(const Capability& capability);

}  // namespace Detail
}  // namespace API
