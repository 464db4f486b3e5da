/*
 * Gives the display text of a NetworkInterfaceType through one lookup table, which both the string
 * conversion and the stream operator use.
 */
#include "api/endpoint/NetworkInterfaceType.h"

#include <ostream>

#include "api/core/EnumTexts.h"

namespace API {

namespace {

const EnumTexts<NetworkInterfaceType> kTypes{{{NetworkInterfaceType::Unknown, "Unknown"},
                                              {NetworkInterfaceType::Loopback, "Loopback"},
                                              {NetworkInterfaceType::Ethernet, "Ethernet"},
                                              {NetworkInterfaceType::WiFi, "WiFi"}},
                                             ""};

}  // namespace

std::string NetworkInterfaceTypeToString(NetworkInterfaceType type) {
    const char* text = kTypes.Find(type);
    // Find returns null for a value the table lacks, such as a type cast from 7, and that value
    // then reads as lowercase "unknown".
    return text != nullptr ? text : "unknown";
}

std::ostream& operator<<(std::ostream& os, NetworkInterfaceType type) {
    return os << NetworkInterfaceTypeToString(type);
}

}  // namespace API
