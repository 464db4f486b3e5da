#pragma once
// The retransmission policy of the DHCP clients (DHCPv4Protocol,
// DHCPv6Protocol): how the server computes the timeout of each further
// retransmission of a message from its initial timeout, the same for every
// message of one client.
//
// On the wire both clients carry the policy as a signed 32-bit value:
// RfcSuggested 110, FixedTiming 120. Unknown has no wire value: it is what a
// getter reports for any other value the server answers, and it cannot be set.
//
// Texts parse regardless of letter case but otherwise exactly (no trimming, no
// abbreviations); a text that names no value throws
// API::PrivateExceptions::ParseEnumException "RetransmissionPolicy: <text as given>".
// A number outside the enumeration throws API::InvalidEnumException<RetransmissionPolicy>.

#include <cstdint>
#include <string>

namespace API {

/// The DHCP retransmission policy (RetransmissionPolicy_ constants).
enum class RetransmissionPolicy : std::int32_t { Unknown = 0, RfcSuggested = 1, FixedTiming = 2 };

/// "Unknown", "RfcSuggested" or "FixedTiming".
std::string ConvertRetransmissionPolicyToString(RetransmissionPolicy policy);
RetransmissionPolicy ConvertRetransmissionPolicyFromString(const std::string& text);

namespace Detail {

// The wire value of a policy the clients may set: 110 or 120. Unknown throws
// API::PrivateExceptions::InvalidArgumentException "Unknown policy cannot be
// set", any number outside the enumeration the same class with "Unknown policy!".
std::int32_t RetransmissionPolicyToWire(RetransmissionPolicy policy);
// 110 and 120 give their policies, every other value Unknown.
RetransmissionPolicy RetransmissionPolicyFromWire(std::int32_t wire);

}  // namespace Detail

}  // namespace API
