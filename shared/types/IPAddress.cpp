/*
 * Builds the version-tagged address from an IPv4 or IPv6 value, or from text, and writes it back
 * as text. Text is offered to the IPv6 parser first and then to the IPv4 parser. Output rebuilds
 * the per-version address from the stored bytes and uses that type's writer.
 */
#include "types/IPAddress.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "types/IPv4Address.h"
#include "types/IPv6Address.h"

namespace Morvanta {

IPAddress::ParseError::ParseError(const std::string& text) : fText(text) {}
IPAddress::ParseError::~ParseError() = default;
const char* IPAddress::ParseError::what() const noexcept { return "IPAddress.ParseError"; }

IPAddress::IPAddress() : fVersion(Version::IPv4), fLength(4), fBytes{} {}

// The four IPv4 bytes fill the front of the array, and fBytes{} keeps the other twelve at zero, so
// equality compares alike.
IPAddress::IPAddress(const IPv4Address& address) : fVersion(Version::IPv4), fLength(4), fBytes{} {
    std::copy(address.bytes().begin(), address.bytes().end(), fBytes.begin());
}

IPAddress::IPAddress(const IPv6Address& address) : fVersion(Version::IPv6), fLength(16), fBytes(address.bytes()) {}

IPAddress::IPAddress(const std::string& text) : IPAddress() {
    IPv6Address v6;
    if (v6.assign(text)) {  // throws IPv6Address::ParseError for the empty text
        *this = IPAddress(v6);
        return;
    }
    IPv4Address v4;
    if (v4.assign(text)) {
        *this = IPAddress(v4);
        return;
    }
    // Reached only when both parsers refuse; text() hands the refused input back.
    throw ParseError(text);
}

IPAddress IPAddress::FromString(const std::string& text) { return IPAddress(text); }

std::string IPAddress::toString() const {
    std::ostringstream os;
    os << *this;
    return os.str();
}

std::ostream& operator<<(std::ostream& os, const IPAddress& address) {
    const IPAddress::Bytes& b = address.bytes();
    // IPv6 is rebuilt from all sixteen bytes, IPv4 from the first four, so the zero tail never
    // reaches the text.
    if (address.version() == IPAddress::Version::IPv6) return os << IPv6Address(b);
    return os << IPv4Address(b[0], b[1], b[2], b[3]);
}

}  // namespace Morvanta
