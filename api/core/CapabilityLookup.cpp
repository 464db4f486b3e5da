/*
 * Shares the capability lookup of port and device owners: a linear search by exact name, and a
 * truth test on the value's kind.
 */
#include "api/core/CapabilityLookup.h"

#include "api/core/Capability.h"
#include "api/core/CapabilityValue.h"
#include "api/core/Exceptions.h"

namespace API {
namespace Detail {

// An empty list always raises, since no name can match.
Capability* CapabilityByName(const std::vector<Capability*>& capabilities, const std::string& name) {
    for (Capability* capability : capabilities)
        if (capability->NameGet() == name) return capability;
    throw PrivateExceptions::UnsupportedConfig("Capability " + name + " is not available!");
}

bool CapabilitySupported(const Capability& capability) {
    const CapabilityValue& value = *capability.ValueGet();
    switch (value.TypeGet()) {
        case CapabilityValue::BOOLEAN: return value.BooleanGet();
        case CapabilityValue::INTEGER: return value.IntegerGet() > 0;
        case CapabilityValue::STRING: return !value.StringGet().empty();
    }
    // Reached only for a type number outside the three cases.
    return false;
}

}  // namespace Detail
}  // namespace API
