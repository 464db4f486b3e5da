#pragma once
// The ICMP identifiers of new echo sessions: one 16-bit counter per family
// (ICMP, ICMPv6) for the whole process. Each counter starts at a random
// value drawn once per process (std::random_device), so that two processes
// pinging from the same ports do not use the same identifiers, and advances
// atomically by one per session, 65535 wrapping to 0.
//
// Native callers only (tests): EchoIdentifierSet fixes the next identifier.

#include <cstdint>

namespace API {
namespace Detail {

enum class EchoFamily { ICMPv4, ICMPv6 };

// The family's next identifier; the counter moves on by one.
std::uint16_t EchoIdentifierNext(EchoFamily family);
// The identifier the family's next session gets.
void EchoIdentifierSet(EchoFamily family, std::uint16_t next);

}  // namespace Detail
}  // namespace API
