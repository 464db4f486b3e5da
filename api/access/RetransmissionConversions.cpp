/*
 * Converts the retransmission policy between enum, text and wire value. kPolicies serves both text
 * directions, while kPolicyWire maps the two policies that can be set to their wire constants.
 * Setting goes through RetransmissionPolicyToWire, which rejects Unknown; reading goes through
 * RetransmissionPolicyFromWire, which falls back to Unknown.
 */
#include "api/access/RetransmissionConversions.h"

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "types/DHCPv4Commands.h"

namespace API {

namespace {

// kPolicies stores c_str() pointers into these strings, so they must outlive it; they are defined
// earlier in this same file, so they are initialized before the table.
const std::string retransmissionTimingPolicy_Unknown = "Unknown";
const std::string retransmissionTimingPolicy_RfcSuggested = "RfcSuggested";
const std::string retransmissionTimingPolicy_FixedTiming = "FixedTiming";

const EnumTexts<RetransmissionPolicy> kPolicies{
    {{RetransmissionPolicy::Unknown, retransmissionTimingPolicy_Unknown.c_str()},
     {RetransmissionPolicy::RfcSuggested, retransmissionTimingPolicy_RfcSuggested.c_str()},
     {RetransmissionPolicy::FixedTiming, retransmissionTimingPolicy_FixedTiming.c_str()}},
    "RetransmissionPolicy: "};

// Unknown has no wire value.
namespace Wire = Morvanta::Communication::DHCPRetransmission;
const EnumWire<RetransmissionPolicy, std::int32_t> kPolicyWire{
    {RetransmissionPolicy::RfcSuggested, Wire::kRfcSuggested}, {RetransmissionPolicy::FixedTiming, Wire::kFixedTiming}};

}  // namespace

std::string ConvertRetransmissionPolicyToString(RetransmissionPolicy policy) { return kPolicies.ToText(policy); }

RetransmissionPolicy ConvertRetransmissionPolicyFromString(const std::string& text) { return kPolicies.Parse(text); }

namespace Detail {

std::int32_t RetransmissionPolicyToWire(RetransmissionPolicy policy) {
    // Example: FixedTiming is found in the table and its wire constant returned; Unknown misses
    // the table and takes the next test; a cast number such as 7 misses both and gets the generic
    // message.
    if (const std::int32_t* wire = kPolicyWire.FindWire(policy)) return *wire;
    if (policy == RetransmissionPolicy::Unknown)
        throw PrivateExceptions::InvalidArgumentException(std::string("Unknown policy cannot be set"));
    throw PrivateExceptions::InvalidArgumentException(std::string("Unknown policy!"));
}

RetransmissionPolicy RetransmissionPolicyFromWire(std::int32_t wire) {
    // Any wire value missing from the table, 0 included, reads as Unknown rather than throwing.
    return kPolicyWire.FromWire(wire, RetransmissionPolicy::Unknown);
}

}  // namespace Detail

}  // namespace API
