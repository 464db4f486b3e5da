/*
 * Small helpers: the current user's and host's names, lowercasing and replacing text, and
 * hexadecimal encoding and decoding of bytes. The name lookups go through a table of function
 * pointers; the public functions pass the system table, while the Detail overloads accept any
 * table passed in. A failed lookup logs, prints to standard error and returns a placeholder name
 * instead of throwing.
 */
#include "api/core/Utilities.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "rpc/Logging.h"
#include "rpc/TypeName.h"

namespace API {

namespace {

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

int SystemGetLogin(char* buffer, std::size_t size) { return ::getlogin_r(buffer, size); }

int SystemGetPasswd(uid_t uid, struct passwd* entry, char* buffer, std::size_t size, struct passwd** result) {
    return ::getpwuid_r(uid, entry, buffer, size, result);
}

int SystemGetHostName(char* buffer, std::size_t size) { return ::gethostname(buffer, size); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Its only caller checks every character with isxdigit first, so anything reaching here is an
    // uppercase A to F.
    return c - 'A' + 10;
}

const char kHexDigits[] = "0123456789abcdef";

}  // namespace

namespace Detail {

const IdentityLookups& SystemIdentityLookups() {
    static const IdentityLookups lookups{&SystemGetLogin, &SystemGetPasswd, &SystemGetHostName};
    return lookups;
}

std::string GetCurrentUserName(const IdentityLookups& lookups) {
    char login[127] = {};
    // getlogin_r reports its error as the return value, not through errno.
    const int loginError = lookups.getLogin(login, sizeof(login));
    if (loginError == 0) {
        // Forces a terminator in case the name filled the whole buffer.
        login[sizeof(login) - 1] = '\0';
        return login;
    }
    LS_LOG(INFO,
           "::getlogin_r(): Could not get the username: " << ErrorText(loginError) << ", fall-back to '::getpwuid()'");

    std::vector<char> work(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // Fallback: the password entry of the effective user id, with a 16384-byte work buffer for its
    // strings.
    const int passwdError = lookups.getPasswdByUid(::geteuid(), &entry, work.data(), work.size(), &found);
    if (passwdError == 0 && found != nullptr && found->pw_name != nullptr) return found->pw_name;

    // Reports the password lookup's error when it had one; when it returned 0 but found no entry,
    // the login error is reported instead.
    const std::string text = "Could not get the username: " + ErrorText(passwdError != 0 ? passwdError : loginError);
    LS_LOG(ERROR, text);
    std::cerr << text << std::endl;
    return "<UNKNOWN_USER>";
}

std::string GetHostName(const IdentityLookups& lookups) {
    std::vector<char> buffer(1048576, '\0');
    if (lookups.getHostName(buffer.data(), buffer.size()) == 0) {
        // gethostname may leave a truncated name without a terminator, so the last byte is forced
        // to zero.
        buffer.back() = '\0';
        return buffer.data();
    }
    // Read right after the lookup, before logging can change errno.
    const int error = errno;
    std::ostringstream line;
    line << "::gethostname failed with error code=" << error << " error message=" << ErrorText(error);
    LS_LOG(ERROR, line.str());
    std::cerr << line.str() << std::endl;
    return "<UNKNOWN_HOST>";
}

}  // namespace Detail

std::string GetCurrentUserName() { return Detail::GetCurrentUserName(Detail::SystemIdentityLookups()); }
std::string GetHostName() { return Detail::GetHostName(Detail::SystemIdentityLookups()); }

std::string IdentifyUser() {
    std::string user = GetCurrentUserName();
    return user + "@" + GetHostName();
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string StringToLower(const std::string& text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

void SearchAndReplace(std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty()) return;
    std::string::size_type pos = 0;
    while ((pos = text.find(search, pos)) != std::string::npos) {
        text.replace(pos, search.size(), replacement);
        // Skips past the inserted text, so a replacement that contains the search text is not
        // scanned again: replacing "a" by "aa" in "aa" gives "aaaa".
        pos += replacement.size();
    }
}

std::string Demangle(const char* name) { return Morvanta::RPC::Demangle(name); }

std::string ToHexString(unsigned char byte) { return std::string{kHexDigits[byte >> 4], kHexDigits[byte & 0x0f]}; }

std::string ToHexString(const unsigned char* data, unsigned int length) {
    std::string result;
    result.reserve(static_cast<std::size_t>(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        result += kHexDigits[data[i] >> 4];
        result += kHexDigits[data[i] & 0x0f];
    }
    return result;
}

std::string ToHexString(const std::vector<unsigned char>& bytes) {
    if (bytes.size() > UINT_MAX) throw std::length_error("ToHexString: too many bytes");
    return ToHexString(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

unsigned int ConvertStringToByteString(const std::string& text, unsigned char** bytes) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) digits += c;
    }
    // Blanks and every "0x" are dropped before the checks, so "0x1F 0x2a" becomes "1F2a", which is
    // two bytes.
    SearchAndReplace(digits, "0x", "");

    if (digits.size() % 2 != 0) throw std::invalid_argument("Byte string length is not an even number: " + text);
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw std::out_of_range("Byte string contains non-hexadecimal characters: " + text);
    }
    const std::size_t count = digits.size() / 2;
    if (count > UINT_MAX) throw std::length_error("Byte string too long: " + std::to_string(count) + " bytes");

    // An empty text still yields a fresh zeroed array; in every case the caller owns *bytes and
    // frees it with delete[].
    if (count == 0) {
        *bytes = new unsigned char[2]();
        return 0;
    }
    unsigned char* out = new unsigned char[count];
    // Each pair of digits makes one byte, high digit first: "1F" gives 31.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]));
    *bytes = out;
    return static_cast<unsigned int>(count);
}

}  // namespace API
