#pragma once
// The IPv4 address pools of the access area's simulated servers (the DHCPv4
// server, the PPPoE concentrator): addresses counted up from a first one.

#include <cstdint>
#include <string>

#include "types/IPv4Address.h"

namespace loadspring {
namespace sim {

// The address `offset` places after `start`, as dotted text; past
// 255.255.255.255 it wraps around. A start that is no address counts from 0.0.0.0.
inline std::string PoolAddress(const std::string& start, int offset) {
    Morvanta::IPv4Address address;
    address.assign(start);
    std::uint32_t value = 0;
    for (std::uint8_t byte : address.bytes()) value = (value << 8) | byte;
    value += static_cast<std::uint32_t>(offset);
    return Morvanta::IPv4Address(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value))
        .toString();
}

}  // namespace sim
}  // namespace loadspring
