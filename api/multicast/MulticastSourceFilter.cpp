/*
 * Converts MulticastSourceFilter to and from its text through the kTexts table, and to its wire
 * filter mode through the separate kWire table. The stream operator prints the same text as
 * MulticastFilterToString.
 */
#include "api/multicast/MulticastSourceFilter.h"

#include "api/core/EnumTexts.h"

namespace API {

namespace {

const std::string MulticastFilterExclude = "exclude";
// kTexts keeps the c_str() pointers of these two strings; they are defined earlier in this file,
// so they are built before kTexts reads them.
const std::string MulticastFilterInclude = "include";

// Parsing tries "include" first.
const EnumTexts<MulticastSourceFilter> kTexts{{{MulticastSourceFilter::Include, MulticastFilterInclude.c_str()},
                                               {MulticastSourceFilter::Exclude, MulticastFilterExclude.c_str()}},
                                              "Not a valid Multicast filter: "};
const EnumWire<MulticastSourceFilter, int> kWire{{MulticastSourceFilter::Exclude, 0},
                                                 {MulticastSourceFilter::Include, 1}};

}  // namespace

MulticastSourceFilter ParseMulticastFilter(const std::string& text) { return kTexts.Parse(text); }

std::string MulticastFilterToString(MulticastSourceFilter filter) { return kTexts.ToText(filter); }

std::ostream& operator<<(std::ostream& os, MulticastSourceFilter filter) {
    return os << MulticastFilterToString(filter);
}

int MulticastFilterWireValue(MulticastSourceFilter filter) {
    // FindWire yields null for a value not in kWire, such as one cast from 2, which then raises
    // with that number.
    if (const int* wire = kWire.FindWire(filter)) return *wire;
    throw PrivateExceptions::ParseEnumException(static_cast<int>(filter));
}

}  // namespace API
