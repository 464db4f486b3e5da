#include "types/MACAddress.h"

#include <cstddef>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

namespace Morvanta {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one number the way the formatted scan's "%x" does (or "%2x" with a
// width of 2): white space is skipped, then within the width an optional
// sign, an optional "0x" or "0X" after a leading zero, and hex digits. A sign
// alone is no number. The value is kept modulo 2^32, so a digit run of any
// length keeps its low bits; a '-' negates it. Returns false when no number
// starts at p.
bool ScanHex(const char*& p, const char* end, std::size_t width, std::uint32_t& value) {
    while (p != end && IsSpace(*p)) ++p;
    std::size_t left = width == 0 ? std::numeric_limits<std::size_t>::max() : width;
    bool negative = false;
    bool digits = false;
    value = 0;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
        --left;
    }
    if (left != 0 && p != end && *p == '0') {
        digits = true;
        ++p;
        --left;
        if (left != 0 && p != end && (*p == 'x' || *p == 'X')) {
            ++p;
            --left;
        }
    }
    for (; left != 0 && p != end && HexDigit(*p) >= 0; ++p, --left) {
        value = value * 16u + static_cast<std::uint32_t>(HexDigit(*p));
        digits = true;
    }
    if (negative) value = 0u - value;
    return digits;
}

// Skips a run of one or more of '-', '.' and ':'; false when there is none.
bool SkipSeparators(const char*& p, const char* end) {
    auto separator = [](char c) { return c == '-' || c == '.' || c == ':'; };
    if (p == end || !separator(*p)) return false;
    while (p != end && separator(*p)) ++p;
    return true;
}

}  // namespace

MACAddress::ParseError::ParseError(const std::string& text) : fText(text) {}
MACAddress::ParseError::~ParseError() = default;
const char* MACAddress::ParseError::what() const noexcept { return "MACAddress.ParseError"; }

bool MACAddress::assign(std::string text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();

    // Up to six numbers separated by runs of separators.
    std::uint32_t numbers[6] = {};
    std::size_t count = 0;
    const char* p = begin;
    while (count < 6) {
        if (count > 0 && !SkipSeparators(p, end)) break;
        if (!ScanHex(p, end, 0, numbers[count])) break;
        ++count;
    }

    Bytes parsed{};
    switch (count) {
        case 3:  // three 16-bit groups, big-endian
            for (std::size_t i = 0; i < 3; ++i) {
                parsed[2 * i] = static_cast<std::uint8_t>(numbers[i] >> 8);
                parsed[2 * i + 1] = static_cast<std::uint8_t>(numbers[i]);
            }
            break;
        case 6:
            for (std::size_t i = 0; i < 6; ++i) parsed[i] = static_cast<std::uint8_t>(numbers[i]);
            break;
        case 1:  // no separators: read the text again as adjacent pairs of digits
            p = begin;
            for (std::size_t i = 0; i < 6; ++i) {
                std::uint32_t pair = 0;
                if (!ScanHex(p, end, 2, pair)) return false;
                parsed[i] = static_cast<std::uint8_t>(pair);
            }
            break;
        default: return false;
    }
    fBytes = parsed;
    return true;
}

MACAddress MACAddress::FromString(const std::string& text) {
    MACAddress address;
    if (!address.assign(text)) throw ParseError(text);
    return address;
}

std::string MACAddress::toString() const {
    std::ostringstream os;
    os << *this;
    return os.str();
}

std::ostream& operator<<(std::ostream& os, const MACAddress& address) {
    const MACAddress::Bytes& b = address.bytes();
    for (std::size_t i = 0; i < b.size(); ++i) {
        os << std::hex << std::setw(2) << std::setfill('0') << static_cast<unsigned>(b[i]);
        if (i + 1 < b.size()) os << ':';
    }
    os << std::dec;
    return os;
}

}  // namespace Morvanta
