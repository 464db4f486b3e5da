#pragma once
// An IPv4 address: four bytes in network order, the first number of the
// dotted text being byte 0. Travels on the wire as its dotted text.

#include <array>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

#include "rpc/RecursiveAttribute.h"
#include "types/IPAddress.h"

namespace Morvanta {

class IPv4Address {
public:
    using Bytes = std::array<std::uint8_t, 4>;

    class ParseError : public virtual std::exception {
    public:
        explicit ParseError(const std::string& text);
        ~ParseError() override;
        const char* what() const noexcept override;  // "IPv4Address.ParseError"
        const std::string& text() const noexcept { return fText; }

    private:
        std::string fText;
    };

    IPv4Address() : fBytes{} {}  // 0.0.0.0
    IPv4Address(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) : fBytes{{b0, b1, b2, b3}} {}
    explicit IPv4Address(const Bytes& bytes) : fBytes(bytes) {}

    // Four decimal numbers from 0 to 255 separated by runs of dots; white
    // space may precede each number, nothing may follow the last. Returns
    // false and leaves the value unchanged when the text is refused.
    bool assign(const std::string& text);
    static IPv4Address FromString(const std::string& text);  // throws ParseError
    static bool IsValidAddress(const std::string& text);

    std::string toString() const;  // dotted decimal, e.g. 192.168.1.10
    IPAddress toIPAddress() const;

    const Bytes& bytes() const { return fBytes; }

    friend bool operator==(const IPv4Address& a, const IPv4Address& b) { return a.fBytes == b.fBytes; }
    friend bool operator!=(const IPv4Address& a, const IPv4Address& b) { return !(a == b); }

private:
    Bytes fBytes;
};

// Writes the dotted text; leaves the stream's integer base decimal.
std::ostream& operator<<(std::ostream& os, const IPv4Address& address);

// One-element STRING array holding toString().
RPC::RecursiveAttribute Pack(const IPv4Address& address);
// Reads a text value and parses it with FromString; a malformed text throws
// IPv4Address::ParseError and leaves the target unchanged.
void Unpack(const RPC::RecursiveAttribute& source, IPv4Address& target);

}  // namespace Morvanta
