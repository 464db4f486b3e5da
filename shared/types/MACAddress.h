#pragma once
// A MAC address: six bytes in transmission order, byte 0 first in the text.

#include <array>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

namespace Morvanta {

class MACAddress {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    class ParseError : public virtual std::exception {
    public:
        explicit ParseError(const std::string& text);
        ~ParseError() override;
        const char* what() const noexcept override;  // "MACAddress.ParseError"
        const std::string& text() const noexcept { return fText; }

    private:
        std::string fText;
    };

    MACAddress() : fBytes{} {}
    explicit MACAddress(const Bytes& bytes) : fBytes(bytes) {}

    // Six byte numbers or three 16-bit groups in hex, separated by runs of
    // '-', '.' and ':', or twelve adjacent hex digits. Numbers keep only their
    // low bits and text after the last number is ignored. Returns false and
    // leaves the value unchanged when the text is refused.
    bool assign(std::string text);
    static MACAddress FromString(const std::string& text);  // throws ParseError

    std::string toString() const;  // e.g. 00:1a:2b:3c:4d:5e

    const Bytes& bytes() const { return fBytes; }

    friend bool operator==(const MACAddress& a, const MACAddress& b) { return a.fBytes == b.fBytes; }
    friend bool operator!=(const MACAddress& a, const MACAddress& b) { return !(a == b); }

private:
    Bytes fBytes;
};

// Writes six lower-case hex pairs joined by ':'; leaves the stream's integer
// base decimal and its fill character '0'.
std::ostream& operator<<(std::ostream& os, const MACAddress& address);

}  // namespace Morvanta
