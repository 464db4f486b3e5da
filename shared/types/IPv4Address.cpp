#include "types/IPv4Address.h"

#include <ostream>
#include <sstream>

namespace Morvanta {

namespace {

// Largest value a dotted number may have.
constexpr unsigned kMaxByte = 255;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one number the way the formatted scan's "%d" does: white space is
// skipped, then an optional sign and at least one decimal digit (leading
// zeros are decimal). The magnitude stops growing once it exceeds a byte, so
// a digit run of any length is read without overflow. Returns false when no
// number starts at p.
bool ScanDecimal(const char*& p, const char* end, bool& negative, unsigned& magnitude) {
    while (p != end && IsSpace(*p)) ++p;
    negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || !IsDigit(*p)) return false;
    magnitude = 0;
    for (; p != end && IsDigit(*p); ++p) {
        if (magnitude <= kMaxByte) magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
    }
    return true;
}

// Skips a run of one or more dots; false when there is none.
bool SkipDots(const char*& p, const char* end) {
    if (p == end || *p != '.') return false;
    while (p != end && *p == '.') ++p;
    return true;
}

}  // namespace

IPv4Address::ParseError::ParseError(const std::string& text) : fText(text) {}
IPv4Address::ParseError::~ParseError() = default;
const char* IPv4Address::ParseError::what() const noexcept { return "IPv4Address.ParseError"; }

bool IPv4Address::assign(const std::string& text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    Bytes parsed{};
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        if (i > 0 && !SkipDots(p, end)) return false;
        bool negative = false;
        unsigned magnitude = 0;
        if (!ScanDecimal(p, end, negative, magnitude)) return false;
        // Taken as unsigned, any negative number but -0 lies far above 255.
        if (magnitude > kMaxByte || (negative && magnitude != 0)) return false;
        parsed[i] = static_cast<std::uint8_t>(magnitude);
    }
    if (p != end) return false;  // nothing may follow the fourth number
    fBytes = parsed;
    return true;
}

IPv4Address IPv4Address::FromString(const std::string& text) {
    IPv4Address address;
    if (!address.assign(text)) throw ParseError(text);
    return address;
}

bool IPv4Address::IsValidAddress(const std::string& text) {
    IPv4Address scratch;
    return scratch.assign(text);
}

std::string IPv4Address::toString() const {
    std::ostringstream os;
    os << *this;
    return os.str();
}

IPAddress IPv4Address::toIPAddress() const { return IPAddress(*this); }

std::ostream& operator<<(std::ostream& os, const IPv4Address& address) {
    const IPv4Address::Bytes& b = address.bytes();
    os << std::dec << static_cast<unsigned>(b[0]) << '.' << static_cast<unsigned>(b[1]) << '.'
       << static_cast<unsigned>(b[2]) << '.' << static_cast<unsigned>(b[3]);
    return os;
}

RPC::RecursiveAttribute Pack(const IPv4Address& address) { return RPC::Pack(address.toString()); }

void Unpack(const RPC::RecursiveAttribute& source, IPv4Address& target) {
    std::string text;
    RPC::Unpack(source, text);
    target = IPv4Address::FromString(text);
}

}  // namespace Morvanta
