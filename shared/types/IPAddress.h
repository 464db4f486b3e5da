#pragma once
// An IPv4 or IPv6 address tagged with its version: the version, the address
// length in bytes (4 or 16) and sixteen address bytes (an IPv4 address fills
// the first four, the other twelve are zero).

#include <array>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace Morvanta {

class IPv4Address;
class IPv6Address;

class IPAddress {
public:
    enum class Version : std::int32_t { IPv4 = 0, IPv6 = 1 };
    using Bytes = std::array<std::uint8_t, 16>;

    // A text that is neither an IPv6 nor an IPv4 address.
    class ParseError : public virtual std::exception {
    public:
        explicit ParseError(const std::string& text);
        ~ParseError() override;
        const char* what() const noexcept override;  // "IPAddress.ParseError"
        const std::string& text() const noexcept { return fText; }

    private:
        std::string fText;
    };

    // For operations that would mix the two versions.
    class IncompatibleVersions : public std::runtime_error {
    public:
        IncompatibleVersions() : std::runtime_error("IncompatibleVersions") {}
    };

    IPAddress();  // IPv4 0.0.0.0
    explicit IPAddress(const IPv4Address& address);
    explicit IPAddress(const IPv6Address& address);
    // IPv6 is tried first, then IPv4. Throws ParseError when neither accepts
    // the text; the empty text raises IPv6Address::ParseError.
    explicit IPAddress(const std::string& text);
    static IPAddress FromString(const std::string& text);

    Version version() const { return fVersion; }
    std::uint8_t length() const { return fLength; }
    const Bytes& bytes() const { return fBytes; }

    // The text form of the held version.
    std::string toString() const;

    friend bool operator==(const IPAddress& a, const IPAddress& b) {
        return a.fVersion == b.fVersion && a.fLength == b.fLength && a.fBytes == b.fBytes;
    }
    friend bool operator!=(const IPAddress& a, const IPAddress& b) { return !(a == b); }

private:
    Version fVersion;
    std::uint8_t fLength;
    Bytes fBytes;
};

std::ostream& operator<<(std::ostream& os, const IPAddress& address);

}  // namespace Morvanta
