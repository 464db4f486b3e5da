/*
 * Converts MLDVersion to and from its texts through one EnumTexts table with exact matching, so
 * only "1" and "2" parse.
 */
#include "api/multicast/MLDVersion.h"

#include "api/core/EnumTexts.h"

namespace API {

namespace {

const std::string MLDVersion1 = "1";
const std::string MLDVersion2 = "2";

// The c_str pointers stay valid because both strings are namespace-scope constants defined above
// the table in the same file, so they are initialized first.
const EnumTexts<MLDVersion> kTexts{{{MLDVersion::MLDv1, MLDVersion1.c_str()}, {MLDVersion::MLDv2, MLDVersion2.c_str()}},
                                   "Not a valid MLD version: ",
                                   "",
                                   EnumTexts<MLDVersion>::Match::Exact};

}  // namespace

MLDVersion ParseMLDVersion(const std::string& text) { return kTexts.Parse(text); }

std::string MLDVersionToString(MLDVersion version) { return kTexts.ToText(version); }

std::ostream& operator<<(std::ostream& os, MLDVersion version) { return os << MLDVersionToString(version); }

}  // namespace API
