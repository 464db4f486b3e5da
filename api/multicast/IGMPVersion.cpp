/*
 * Converts IGMPVersion to and from text through one EnumTexts table with exact matching, so
 * parsing, ToString and stream output share the same three strings.
 */
#include "api/multicast/IGMPVersion.h"

#include "api/core/EnumTexts.h"

namespace API {

namespace {

// The texts are named strings because the table keeps their c_str pointers. They are defined
// before kTexts in this file, so they are built first.
const std::string IGMPVersion1 = "1";
const std::string IGMPVersion2 = "2";
const std::string IGMPVersion3 = "3";

const EnumTexts<IGMPVersion> kTexts{{{IGMPVersion::IGMPv1, IGMPVersion1.c_str()},
                                     {IGMPVersion::IGMPv2, IGMPVersion2.c_str()},
                                     {IGMPVersion::IGMPv3, IGMPVersion3.c_str()}},
                                    "Not a valid IGMP version: ",
                                    "",
                                    EnumTexts<IGMPVersion>::Match::Exact};

}  // namespace

IGMPVersion ParseIGMPVersion(const std::string& text) { return kTexts.Parse(text); }

std::string IGMPVersionToString(IGMPVersion version) { return kTexts.ToText(version); }

std::ostream& operator<<(std::ostream& os, IGMPVersion version) { return os << IGMPVersionToString(version); }

}  // namespace API
