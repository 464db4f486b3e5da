#include "api/session/EchoIdentifiers.h"

#include <atomic>
#include <random>

namespace API {
namespace Detail {

namespace {

std::uint16_t RandomIdentifier() {
    std::random_device source;
    return static_cast<std::uint16_t>(source() & 0xffffu);
}

std::atomic<std::uint16_t>& Counter(EchoFamily family) {
    // Each starts at its own draw, on its first use.
    static std::atomic<std::uint16_t> icmpv4{RandomIdentifier()};
    static std::atomic<std::uint16_t> icmpv6{RandomIdentifier()};
    return family == EchoFamily::ICMPv4 ? icmpv4 : icmpv6;
}

}  // namespace

std::uint16_t EchoIdentifierNext(EchoFamily family) {
    // Unsigned: 65535 + 1 wraps to 0.
    return Counter(family).fetch_add(1, std::memory_order_relaxed);
}

void EchoIdentifierSet(EchoFamily family, std::uint16_t next) {
    Counter(family).store(next, std::memory_order_relaxed);
}

}  // namespace Detail
}  // namespace API
