#include "api/access/RetransmissionConversions.h"

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"

namespace API {

namespace {

const std::string retransmissionTimingPolicy_Unknown = "Unknown";
const std::string retransmissionTimingPolicy_RfcSuggested = "RfcSuggested";
const std::string retransmissionTimingPolicy_FixedTiming = "FixedTiming";

const EnumTexts<RetransmissionPolicy> kPolicies{
    {{RetransmissionPolicy::Unknown, retransmissionTimingPolicy_Unknown.c_str()},
     {RetransmissionPolicy::RfcSuggested, retransmissionTimingPolicy_RfcSuggested.c_str()},
     {RetransmissionPolicy::FixedTiming, retransmissionTimingPolicy_FixedTiming.c_str()}},
    "RetransmissionPolicy: "};

constexpr std::int32_t kWireRfcSuggested = 110;
constexpr std::int32_t kWireFixedTiming = 120;

}  // namespace

std::string ConvertRetransmissionPolicyToString(RetransmissionPolicy policy) { return kPolicies.ToText(policy); }

RetransmissionPolicy ConvertRetransmissionPolicyFromString(const std::string& text) { return kPolicies.Parse(text); }

namespace Detail {

std::int32_t RetransmissionPolicyToWire(RetransmissionPolicy policy) {
    switch (policy) {
        case RetransmissionPolicy::RfcSuggested: return kWireRfcSuggested;
        case RetransmissionPolicy::FixedTiming: return kWireFixedTiming;
        case RetransmissionPolicy::Unknown:
            throw PrivateExceptions::InvalidArgumentException(std::string("Unknown policy cannot be set"));
    }
    throw PrivateExceptions::InvalidArgumentException(std::string("Unknown policy!"));
}

RetransmissionPolicy RetransmissionPolicyFromWire(std::int32_t wire) {
    if (wire == kWireRfcSuggested) return RetransmissionPolicy::RfcSuggested;
    if (wire == kWireFixedTiming) return RetransmissionPolicy::FixedTiming;
    return RetransmissionPolicy::Unknown;
}

}  // namespace Detail

}  // namespace API
