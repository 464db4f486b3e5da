#include "types/IPv6Address.h"

#include <regex.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace Morvanta {

namespace {

// One POSIX extended, case-insensitive pattern, compiled on construction and
// freed on destruction.
class CompiledPattern {
public:
    explicit CompiledPattern(const char* pattern) {
        if (regcomp(&fRegex, pattern, REG_EXTENDED | REG_ICASE) != 0)
            throw std::logic_error("IPv6Address: pattern does not compile");
    }
    ~CompiledPattern() { regfree(&fRegex); }
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    // True when the pattern matches text; fills all of matches. Matching does
    // not modify the compiled pattern, so threads may share it.
    template <std::size_t N>
    bool match(const std::string& text, regmatch_t (&matches)[N]) const {
        return regexec(&fRegex, text.c_str(), N, matches, 0) == 0;
    }

private:
    regex_t fRegex;
};

// The IPv6 text forms, compiled together on the first parse of the process,
// read-only afterwards and released at exit.
struct RegexFields {
    // 1-8: the eight groups.
    CompiledPattern V6Full{
        "^([0-9A-Fa-f]{1,4})[:]([0-9A-Fa-f]{1,4})[:]([0-9A-Fa-f]{1,4})[:]([0-9A-Fa-f]{1,4})[:]([0-9A-Fa-f]{1,4})[:]([0-"
        "9A-Fa-f]{1,4})[:]([0-9A-Fa-f]{1,4})[:]([0-9A-Fa-f]{1,4})$"};
    // 1: the head (groups each followed by a colon), 3: the tail (groups each
    // preceded by a colon), joined by "::" or by a single colon.
    CompiledPattern V6Compressed{"^(([0-9A-Fa-f]{1,4}:)*)[:]?((:[0-9A-Fa-f]{1,4})*)$"};
    // 1-6: the six groups, 7-10: the dotted quad.
    CompiledPattern V6FullQuad{
        "^([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{"
        "1,4}):([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])[.]{1}([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-"
        "5])[.]{1}([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])[.]{1}([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25["
        "0-5])$"};
    // 1: the head, 3: the tail, 5-8: the dotted quad.
    CompiledPattern V6CompressedQuad{
        "^(([0-9A-Fa-f]{1,4}:)*)[:]?((:[0-9A-Fa-f]{1,4})*):([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])[.]{1}([0-"
        "9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])[.]{1}([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])[.]{1}(["
        "0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])$"};
    // 1-8: the groups of a head or a tail, in order.
    CompiledPattern V6Groups{
        "^([0-9A-Fa-f]{1,4})?[:]?([0-9A-Fa-f]{1,4})?[:]?([0-9A-Fa-f]{1,4})?[:]?([0-9A-Fa-f]{1,4})?[:]?([0-9A-Fa-f]{1,4}"
        ")?[:]?([0-9A-Fa-f]{1,4})?[:]?([0-9A-Fa-f]{1,4})?[:]?([0-9A-Fa-f]{1,4})?$"};

    static const RegexFields& Instance() {
        static const RegexFields fields;  // thread-safe initialisation, destroyed at exit
        return fields;
    }
};

// No accepted text is longer: six four-digit groups before 255.255.255.255.
// Longer texts are refused before any pattern runs.
constexpr std::size_t kMaxTextLength = 45;
// Groups that may stand around the double colon: one group at least is
// elided, and a dotted quad takes the place of two.
constexpr std::size_t kMaxCompressedGroups = 7;
constexpr std::size_t kMaxCompressedQuadGroups = 5;

bool Took(const regmatch_t& m) { return m.rm_so >= 0; }

std::string Capture(const std::string& text, const regmatch_t& m) {
    if (!Took(m)) return std::string();
    return text.substr(static_cast<std::size_t>(m.rm_so), static_cast<std::size_t>(m.rm_eo - m.rm_so));
}

// The pattern has already limited the capture to four hex digits or to a
// number from 0 to 255.
long ReadNumber(const std::string& text, const regmatch_t& m, int base) {
    return std::strtol(Capture(text, m).c_str(), nullptr, base);
}

void StoreGroup(IPv6Address::Bytes& bytes, std::size_t index, long value) {
    bytes.at(2 * index) = static_cast<std::uint8_t>(value / 256);
    bytes.at(2 * index + 1) = static_cast<std::uint8_t>(value % 256);
}

// Splits a run of groups with the group splitter and reads them, in order, up
// to the first group that did not take part. The caller knows how many groups
// the run holds; a split that yields another number is refused.
bool SplitGroups(const RegexFields& fields, const std::string& run, std::size_t expected, long (&values)[8]) {
    if (expected == 0) return true;
    regmatch_t m[9];
    if (!fields.V6Groups.match(run, m)) return false;
    std::size_t count = 0;
    for (; count < 8 && Took(m[count + 1]); ++count) values[count] = ReadNumber(run, m[count + 1], 16);
    return count == expected;
}

// Stores the head's groups from byte 0 on and the tail's groups so that they
// end just before byte tailEnd. Each head group is followed by a colon, each
// tail group preceded by one. False when more than maxGroups are named, so
// that both sides always fit with at least one zero group between them.
bool StoreCompressed(const RegexFields& fields, const std::string& head, const std::string& tail, std::size_t maxGroups,
                     std::size_t tailEnd, IPv6Address::Bytes& bytes) {
    const std::size_t headCount = static_cast<std::size_t>(std::count(head.begin(), head.end(), ':'));
    const std::size_t tailCount = static_cast<std::size_t>(std::count(tail.begin(), tail.end(), ':'));
    if (headCount + tailCount > maxGroups) return false;

    long headGroups[8] = {};
    long tailGroups[8] = {};
    if (!SplitGroups(fields, head, headCount, headGroups)) return false;
    if (!SplitGroups(fields, tail.empty() ? tail : tail.substr(1), tailCount, tailGroups)) return false;

    for (std::size_t i = 0; i < headCount; ++i) StoreGroup(bytes, i, headGroups[i]);
    const std::size_t first = tailEnd / 2 - tailCount;
    for (std::size_t i = 0; i < tailCount; ++i) StoreGroup(bytes, first + i, tailGroups[i]);
    return true;
}

// Dotted-quad numbers at captures first..first+3 become bytes 12 to 15.
void StoreQuad(const std::string& text, const regmatch_t* m, IPv6Address::Bytes& bytes) {
    for (std::size_t i = 0; i < 4; ++i) bytes[12 + i] = static_cast<std::uint8_t>(ReadNumber(text, m[i], 10));
}

bool Parse(const std::string& text, IPv6Address::Bytes& bytes) {
    const RegexFields& fields = RegexFields::Instance();
    // A zero byte would end the text early for the matcher.
    if (text.size() > kMaxTextLength || text.find('\0') != std::string::npos) return false;

    regmatch_t m[11];
    if (fields.V6CompressedQuad.match(text, m)) {
        StoreQuad(text, &m[5], bytes);
        return StoreCompressed(fields, Capture(text, m[1]), Capture(text, m[3]), kMaxCompressedQuadGroups, 12, bytes);
    }
    if (fields.V6FullQuad.match(text, m)) {
        for (std::size_t i = 0; i < 6; ++i) StoreGroup(bytes, i, ReadNumber(text, m[i + 1], 16));
        StoreQuad(text, &m[7], bytes);
        return true;
    }
    if (fields.V6Compressed.match(text, m)) {
        return StoreCompressed(fields, Capture(text, m[1]), Capture(text, m[3]), kMaxCompressedGroups, 16, bytes);
    }
    if (fields.V6Full.match(text, m)) {
        for (std::size_t i = 0; i < 8; ++i) StoreGroup(bytes, i, ReadNumber(text, m[i + 1], 16));
        return true;
    }
    return text == "::";
}

}  // namespace

IPv6Address::ParseError::ParseError(const std::string& text) : fText(text) {}
IPv6Address::ParseError::~ParseError() = default;
const char* IPv6Address::ParseError::what() const noexcept { return "IPv6Address.ParseError"; }

bool IPv6Address::assign(const std::string& text) {
    if (text.empty()) throw ParseError(text);
    fBytes.fill(0);
    Bytes parsed{};
    if (!Parse(text, parsed)) return false;
    fBytes = parsed;
    return true;
}

IPv6Address IPv6Address::FromString(const std::string& text) {
    IPv6Address address;
    if (!address.assign(text)) throw ParseError(text);
    return address;
}

bool IPv6Address::IsValidAddress(const std::string& text) {
    IPv6Address scratch;
    return scratch.assign(text);
}

std::string IPv6Address::toString() const {
    std::ostringstream os;
    os << *this;
    return os.str();
}

IPAddress IPv6Address::toIPAddress() { return IPAddress(*this); }

std::ostream& operator<<(std::ostream& os, const IPv6Address& address) {
    const IPv6Address::Bytes& b = address.bytes();
    for (std::size_t i = 0; i < b.size(); ++i) {
        os << std::hex << std::setw(2) << std::setfill('0') << static_cast<unsigned>(b[i]);
        if (i % 2 == 1 && i + 1 < b.size()) os << ':';
    }
    os << std::dec;
    return os;
}

RPC::RecursiveAttribute Pack(const IPv6Address& address) { return RPC::Pack(address.toString()); }

void Unpack(const RPC::RecursiveAttribute& source, IPv6Address& target) {
    std::string text;
    RPC::Unpack(source, text);
    target = IPv6Address::FromString(text);
}

}  // namespace Morvanta
