#pragma once
// Small helpers shared by the API classes: the identity of the client process,
// text helpers, hexadecimal text and readable type names.

#include <cstddef>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/types.h>

namespace API {

/// Login name of the user of the process, or "<UNKNOWN_USER>".
std::string GetCurrentUserName();
/// Host name of the machine, or "<UNKNOWN_HOST>".
std::string GetHostName();
/// "user@host", asked anew on every call.
std::string IdentifyUser();

/// True for the blank and the horizontal tab only.
bool IsSpace(char c);
/// Every byte through the C library's tolower.
std::string StringToLower(const std::string& text);
/// Replaces every occurrence of `search`, left to right, resuming behind each
/// inserted replacement (which is never searched again). An empty search text
/// leaves the text unchanged.
void SearchAndReplace(std::string& text, const std::string& search, const std::string& replacement);
/// Readable form of a compiler type name ("API::ChildObject<API::User>*"); the
/// name unchanged when it cannot be read.
std::string Demangle(const char* name);

/// Two lower-case hexadecimal digits per byte, no separator.
std::string ToHexString(unsigned char byte);
std::string ToHexString(const unsigned char* data, unsigned int length);
std::string ToHexString(const std::vector<unsigned char>& bytes);

/// Decodes hexadecimal text (blanks, tabs and "0x" ignored) into a new array,
/// handed out through `bytes`, that the caller releases with delete[]; returns
/// the number of bytes. Empty input gives 0 and a 2-byte array.
/// Throws std::invalid_argument for an odd digit count and std::out_of_range for
/// a character that is no hexadecimal digit; nothing is allocated then.
unsigned int ConvertStringToByteString(const std::string& text, unsigned char** bytes);

namespace Detail {

// The system calls behind the identification, replaceable for tests.
struct IdentityLookups {
    int (*getLogin)(char* buffer, std::size_t size);
    int (*getPasswdByUid)(uid_t uid, struct passwd* entry, char* buffer, std::size_t size, struct passwd** result);
    int (*getHostName)(char* buffer, std::size_t size);
};

const IdentityLookups& SystemIdentityLookups();
std::string GetCurrentUserName(const IdentityLookups& lookups);
std::string GetHostName(const IdentityLookups& lookups);

}  // namespace Detail
}  // namespace API
