/*
 * Parses the pieces of control request lines and formats the pieces of their replies. Words walks
 * a line one single-space-separated word at a time, and TreeParser reads a value tree's text form
 * by recursive descent, one character position at a time. The free helpers turn one word into an
 * integer, a bounded millisecond count, a remote id, hexadecimal bytes or an on/off flag, and turn
 * text into a JSON string or hex digits. Every refusal is a std::invalid_argument carrying the
 * message text. Words and TreeParser keep a reference to the line, so the line must outlive them.
 */
#include "sim/core/ControlText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace loadspring {
namespace sim {
namespace control {

using Morvanta::RPC::RemoteId;
using Tree = Morvanta::RPC::RecursiveAttribute;

namespace {

// Lists nested deeper than this are refused.
constexpr int kDeepestTree = 64;

// Reads a tree in the text form of RecursiveAttribute::toString.
class TreeParser {
public:
    explicit TreeParser(const std::string& text) : fText(text) {}

    // One tree, then nothing but spaces. For "[] x" the parser stops at position 2, skips the
    // space and fails at character 4, the 'x'.
    Tree parseAll() {
        Tree tree = parse(0);
        skipSpace();
        if (fAt != fText.size()) fail("text after the tree");
        return tree;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        // fAt counts from 0, so adding 1 reports a position that counts from 1.
        throw std::invalid_argument("bad tree at character " + std::to_string(fAt + 1) + ": " + what);
    }
    // Only the space character is skipped; a tab is taken as part of the text and fails.
    void skipSpace() {
        while (fAt < fText.size() && fText[fAt] == ' ') ++fAt;
    }
    bool take(char c) {
        skipSpace();
        if (fAt < fText.size() && fText[fAt] == c) {
            ++fAt;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    // The match is literal and case-sensitive, so "INT32 [" or "int32[" does not open a typed
    // list.
    bool takeWord(const char* word) {
        skipSpace();
        const std::string w(word);
        if (fText.compare(fAt, w.size(), w) != 0) return false;
        fAt += w.size();
        return true;
    }

    // ELEMENT[, ELEMENT...]] after the opening bracket.
    template <class T, class Read>
    std::vector<T> elements(Read read) {
        // A "]" right after the opening bracket gives an empty list, while "[1,]" fails because a
        // value must follow each comma.
        std::vector<T> values;
        if (take(']')) return values;
        do {
            values.push_back(read());
        } while (take(','));
        expect(']');
        return values;
    }

    Tree parse(int depth) {
        // The check runs before anything is read, so at depth 65 even a typed list fails. Typed
        // lists hold no trees and add no depth.
        if (depth > kDeepestTree) fail("lists nested too deep");
        if (take('[')) return Tree(elements<Tree>([&] { return parse(depth + 1); }));
        if (takeWord("INT32[")) return Tree(elements<int>([&] { return number<int>(); }));
        if (takeWord("INT64[")) return Tree(elements<long long>([&] { return number<long long>(); }));
        if (takeWord("DOUBLE[")) return Tree(elements<double>([&] { return real(); }));
        if (takeWord("STRING[")) return Tree(elements<std::string>([&] { return quoted(); }));
        fail("expected '[', INT32[, INT64[, DOUBLE[ or STRING[");
    }

    template <class T>
    T number() {
        skipSpace();
        // Accepts an optional '-' and then digits; there is no '+' form. A lone "-" is refused,
        // and "INT32[3000000000]" passes stoll but fails the range check for int.
        const std::size_t start = fAt;
        if (fAt < fText.size() && fText[fAt] == '-') ++fAt;
        while (fAt < fText.size() && fText[fAt] >= '0' && fText[fAt] <= '9') ++fAt;
        const std::string digits = fText.substr(start, fAt - start);
        if (digits.empty() || digits == "-") fail("expected an integer");
        long long value = 0;
        try {
            value = std::stoll(digits);
        } catch (const std::out_of_range&) {
            fail("integer out of range");
        }
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            fail("integer out of range");
        return static_cast<T>(value);
    }

    // strtod also accepts exponents, "inf", "nan" and hexadecimal floats, and it reads the decimal
    // point of the current C locale.
    double real() {
        skipSpace();
        const char* begin = fText.c_str() + fAt;
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        if (end == begin) fail("expected a number");
        fAt += static_cast<std::size_t>(end - begin);
        return value;
    }

    std::string quoted() {
        expect('"');
        std::string value;
        for (;;) {
            if (fAt >= fText.size()) fail("unterminated text");
            const char c = fText[fAt++];
            if (c == '"') return value;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (fAt >= fText.size()) fail("unterminated text");
            const char escaped = fText[fAt++];
            if (escaped == '"' || escaped == '\\') {
                value += escaped;
            } else if (escaped == 'x' && fAt + 2 <= fText.size() &&
                       std::isxdigit(static_cast<unsigned char>(fText[fAt])) &&
                       std::isxdigit(static_cast<unsigned char>(fText[fAt + 1]))) {
                value += static_cast<char>(std::stoi(fText.substr(fAt, 2), nullptr, 16));
                fAt += 2;
            } else {
                fail("unknown escape");
            }
        }
    }

    const std::string& fText;
    std::size_t fAt = 0;
};

}  // namespace

// Taking the minimum turns npos into the line's end. fAt then skips exactly one space, so "a  b"
// gives "a", then "", then "b". After the last word fAt passes the end and done() is true.
std::string Words::next(const char* what) {
    if (done()) throw std::invalid_argument(std::string("missing ") + what);
    const std::size_t end = std::min(fLine.find(' ', fAt), fLine.size());
    std::string word = fLine.substr(fAt, end - fAt);
    fAt = end + 1;
    return word;
}

// Keeps inner and trailing spaces, which is how a request's last TEXT or TREE parameter is read.
std::string Words::rest() {
    std::string text = done() ? std::string() : fLine.substr(fAt);
    fAt = fLine.size();
    return text;
}

void Words::end() const {
    if (!done()) throw std::invalid_argument("unexpected text: " + fLine.substr(fAt));
}

Tree ParseTree(const std::string& text) { return TreeParser(text).parseAll(); }

// Brackets are counted only outside quoted text, and a backslash there skips the next character,
// so \" does not end the text. The first ']' that brings the depth back to 0 ends the first tree.
// The second part keeps its leading spaces and may be empty, in which case ParseTree refuses it
// later.
std::pair<std::string, std::string> SplitTrees(const std::string& text) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return {text.substr(0, i + 1), text.substr(i + 1)};
        }
    }
    throw std::invalid_argument("expected two trees");
}

// stoll accepts leading whitespace and a sign. The whole text must be used up, so "12x" (used 2 of
// 3) is refused. Bad and out-of-range input both end in the same message.
long long Integer(const std::string& text, const char* what) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size())
        throw std::invalid_argument(std::string("not an integer for ") + what + ": " + text);
    return value;
}

// Both ends are allowed: 0 and 86400000 pass, while -1 and 86400001 are refused.
std::chrono::milliseconds Milliseconds(const std::string& text, const char* what) {
    const long long value = Integer(text, what);
    if (value < 0 || value > 86400000LL)
        throw std::invalid_argument(std::string("not 0 to 86400000 milliseconds for ") + what + ": " + text);
    return std::chrono::milliseconds(value);
}

// Only bare ASCII digits make an integer id, so "-5" and "" become text ids. A digit string too
// long for long long makes Integer throw rather than fall back to a text id.
RemoteId IdOf(const std::string& text) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
        return RemoteId(Integer(text, "the id"));
    return RemoteId(text);
}

// Empty text gives no bytes. "0a1F" gives 0x0a and 0x1f, and an odd count of digits is refused.
std::vector<std::uint8_t> HexBytes(const std::string& text) {
    if (text.size() % 2 != 0 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::invalid_argument("not hexadecimal bytes: " + text);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Always at least one part. "" gives one empty part and "a,,b" gives "a", "", "b". At npos the
// substring runs to the end.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Json(const std::string& text) {
    std::string json = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            json += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        }
    }
    return json + "\"";
}

std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0xf];
    }
    return hex;
}

// Other control characters are left in place.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}
// Zero is refused along with negatives.
long long Positive(const std::string& text, const char* what) {
    const long long value = Integer(text, what);
    if (value <= 0) throw std::invalid_argument(std::string("not a positive number for ") + what + ": " + text);
    return value;
}

// Case-sensitive, so "ON" is refused.
bool OnOff(const std::string& text) {
    if (text != "on" && text != "off") throw std::invalid_argument("expected on or off: " + text);
    return text == "on";
}

}  // namespace control
}  // namespace sim
}  // namespace loadspring
