// The multicast enumerations and their texts, both ways, as one table.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EnumOutcome.h"
#include "api/core/Exceptions.h"
#include "api/multicast/IGMPVersion.h"
#include "api/multicast/MLDVersion.h"
#include "api/multicast/MulticastSourceFilter.h"

namespace {

// One row: name labels a failure, call produces the text, and result is what Outcome must return
// for it.
struct Case {
    const char* name;
    std::function<std::string()> call;
    std::string result;  // the text, or "<error class>: <info>"
};

using enumtest::Outcome;

// Turns a parsed value into its decimal number so it compares as text, for example Exclude as "0".
std::string Text(int value) { return std::to_string(value); }

// Parsing a version wants the exact digit, so names, blanks and "02" are refused, while filter
// names parse in any letter case but not with a blank. Printing an out-of-range value throws
// InvalidEnumException naming the type and value, the wire value of 5 throws ParseEnumException,
// and streaming prints the same texts with nothing between them, giving "12include".
TEST(MulticastEnumerations, TextsBothWays) {
    using API::IGMPVersion;
    using API::MLDVersion;
    using API::MulticastSourceFilter;
    const std::vector<Case> cases = {
        {"IGMP 1", [] { return Text(int(API::ParseIGMPVersion("1"))); }, "1"},
        {"IGMP 3", [] { return Text(int(API::ParseIGMPVersion("3"))); }, "3"},
        {"IGMP name", [] { return Text(int(API::ParseIGMPVersion("IGMPv2"))); },
         "ParseEnumException: Not a valid IGMP version: IGMPv2"},
        {"IGMP blank", [] { return Text(int(API::ParseIGMPVersion(" 2"))); },
         "ParseEnumException: Not a valid IGMP version:  2"},
        {"IGMP zero", [] { return Text(int(API::ParseIGMPVersion("02"))); },
         "ParseEnumException: Not a valid IGMP version: 02"},
        {"IGMP empty", [] { return Text(int(API::ParseIGMPVersion(""))); },
         "ParseEnumException: Not a valid IGMP version: "},
        {"IGMP print", [] { return API::IGMPVersionToString(IGMPVersion::IGMPv3); }, "3"},
        {"IGMP 0", [] { return API::IGMPVersionToString(static_cast<IGMPVersion>(0)); },
         "InvalidEnumException: API::IGMPVersion: 0"},
        {"IGMP 4", [] { return API::IGMPVersionToString(static_cast<IGMPVersion>(4)); },
         "InvalidEnumException: API::IGMPVersion: 4"},
        {"filter case", [] { return Text(int(API::ParseMulticastFilter("InClUdE"))); }, "1"},
        {"filter exclude", [] { return Text(int(API::ParseMulticastFilter("EXCLUDE"))); }, "0"},
        {"filter blank", [] { return Text(int(API::ParseMulticastFilter("Include "))); },
         "ParseEnumException: Not a valid Multicast filter: Include "},
        {"filter print", [] { return API::MulticastFilterToString(MulticastSourceFilter::Exclude); }, "exclude"},
        {"filter 2", [] { return API::MulticastFilterToString(static_cast<MulticastSourceFilter>(2)); },
         "InvalidEnumException: API::MulticastSourceFilter: 2"},
        {"filter wire 5", [] { return Text(API::MulticastFilterWireValue(static_cast<MulticastSourceFilter>(5))); },
         "ParseEnumException: 5"},
        {"MLD 2", [] { return Text(int(API::ParseMLDVersion("2"))); }, "2"},
        {"MLD name", [] { return Text(int(API::ParseMLDVersion("MLDv1"))); },
         "ParseEnumException: Not a valid MLD version: MLDv1"},
        {"MLD trailing", [] { return Text(int(API::ParseMLDVersion("1 "))); },
         "ParseEnumException: Not a valid MLD version: 1 "},
        {"MLD print", [] { return API::MLDVersionToString(MLDVersion::MLDv2); }, "2"},
        {"MLD 3", [] { return API::MLDVersionToString(static_cast<MLDVersion>(3)); },
         "InvalidEnumException: API::MLDVersion: 3"},
        {"MLD stream",
         [] {
             std::ostringstream os;
             os << MLDVersion::MLDv1 << API::IGMPVersion::IGMPv2 << MulticastSourceFilter::Include;
             return os.str();
         },
         "12include"},
    };
    // Outcome is compared for every row, with the row's name shown on failure.
    for (const Case& c : cases) EXPECT_EQ(Outcome(c.call), c.result) << c.name;
    // Each listed value must survive printing and parsing back.
    for (IGMPVersion v : {IGMPVersion::IGMPv1, IGMPVersion::IGMPv2, IGMPVersion::IGMPv3}) {
        EXPECT_EQ(API::ParseIGMPVersion(API::IGMPVersionToString(v)), v);
    }
    for (MLDVersion v : {MLDVersion::MLDv1, MLDVersion::MLDv2})
        EXPECT_EQ(API::ParseMLDVersion(API::MLDVersionToString(v)), v);
    for (MulticastSourceFilter f : {MulticastSourceFilter::Exclude, MulticastSourceFilter::Include}) {
        EXPECT_EQ(API::ParseMulticastFilter(API::MulticastFilterToString(f)), f);
    }
}

// The API::Exception handler comes first, so if InvalidEnumException derived from it the test
// would fail there; reaching the second handler shows it does not.
TEST(MulticastEnumerations, InvalidValuesAreNoApiException) {
    try {
        API::IGMPVersionToString(static_cast<API::IGMPVersion>(4));
        ADD_FAILURE() << "no error";
    } catch (const API::Exception&) {
        ADD_FAILURE() << "an API::Exception";
    } catch (const API::InvalidEnumException<API::IGMPVersion>& e) {
        // The additional info is the same text that follows the class name in the table's
        // "InvalidEnumException: API::IGMPVersion: 4".
        EXPECT_EQ(e.GetAdditionalInfo(), "API::IGMPVersion: 4");
    }
}

}  // namespace
