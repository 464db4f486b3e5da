#pragma once
// How a secret (a PAP password, a CHAP secret, an RTP key) shows in a
// description or a log: one fixed mask whatever its length, or nothing when
// it is empty. The secret itself never leaves the object that holds it.

#include <string>

namespace API {

inline constexpr const char* kSecretMask = "********";

inline std::string MaskedSecret(const std::string& secret) { return secret.empty() ? std::string() : kSecretMask; }

}  // namespace API
