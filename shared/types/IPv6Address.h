#pragma once
// An IPv6 address: sixteen bytes in network order, group k of the text being
// bytes 2k (high) and 2k+1 (low). Travels on the wire as its full text form.

#include <array>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

#include "rpc/RecursiveAttribute.h"
#include "types/IPAddress.h"

namespace Morvanta {

class IPv6Address {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    class ParseError : public virtual std::exception {
    public:
        explicit ParseError(const std::string& text);
        ~ParseError() override;
        const char* what() const noexcept override;  // "IPv6Address.ParseError"
        const std::string& text() const noexcept { return fText; }

    private:
        std::string fText;
    };

    IPv6Address() : fBytes{} {}  // ::
    explicit IPv6Address(const Bytes& bytes) : fBytes(bytes) {}

    // Accepts the full form, the compressed form and both with a trailing
    // dotted quad, letters of either case. Clears the value first, so a
    // refused text (false) leaves it all zero. The empty text throws
    // ParseError, and so does IsValidAddress for it.
    bool assign(const std::string& text);
    static IPv6Address FromString(const std::string& text);  // throws ParseError
    static bool IsValidAddress(const std::string& text);

    // Always the full form: eight groups of four lower-case hex digits.
    std::string toString() const;
    IPAddress toIPAddress();

    const Bytes& bytes() const { return fBytes; }

    friend bool operator==(const IPv6Address& a, const IPv6Address& b) { return a.fBytes == b.fBytes; }
    friend bool operator!=(const IPv6Address& a, const IPv6Address& b) { return !(a == b); }

private:
    Bytes fBytes;
};

// Writes the full form; leaves the stream's integer base decimal and its fill
// character '0'.
std::ostream& operator<<(std::ostream& os, const IPv6Address& address);

// One-element STRING array holding toString().
RPC::RecursiveAttribute Pack(const IPv6Address& address);
// Reads a text value and parses it with FromString; a malformed text throws
// IPv6Address::ParseError and leaves the target unchanged.
void Unpack(const RPC::RecursiveAttribute& source, IPv6Address& target);

}  // namespace Morvanta
