/*
 * Tests the core text and system helpers: hex formatting and parsing, lower-casing, the whitespace
 * test, in-place search and replace, demangling, a POSIX regular expression wrapper, and how the
 * current user and host are found. Outcome turns whatever a call throws into one string, so table
 * rows list success and failure side by side. The Identification fixture routes the logger's lines
 * into a vector and hands each test a struct of lookup functions to replace one by one.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "api/core/DataRate.h"
#include "api/core/RegexHelper.h"
#include "api/core/Utilities.h"
#include "rpc/Logging.h"

namespace {

// What a call raised: "ok", or the kind of standard error and its text.
std::string Outcome(const std::function<void()>& call) {
    // The logic_error kinds are caught before runtime_error; any other exception type escapes and
    // fails the test on its own.
    try {
        call();
        return "ok";
    } catch (const std::invalid_argument& e) {
        return std::string("invalid_argument: ") + e.what();
    } catch (const std::out_of_range& e) {
        return std::string("out_of_range: ") + e.what();
    } catch (const std::length_error& e) {
        return std::string("length_error: ") + e.what();
    } catch (const std::runtime_error& e) {
        return std::string("runtime_error: ") + e.what();
    }
}

// Decodes the text and shows the bytes in hexadecimal, or the error raised.
std::string Decoded(const std::string& text) {
    unsigned char* bytes = nullptr;
    unsigned int count = 0;
    const std::string outcome = Outcome([&] { count = API::ConvertStringToByteString(text, &bytes); });
    if (outcome != "ok") return outcome;
    // The array is taken over here so delete[] runs however the function returns; the result reads
    // count:hex, e.g. "2:0a1b".
    std::unique_ptr<unsigned char[]> owned(bytes);
    return std::to_string(count) + ":" + API::ToHexString(bytes, count);
}

}  // namespace

TEST(Utilities, ToHexString) {
    const std::vector<unsigned char> bytes = {0x00, 0xab, 0x10};
    // Each byte becomes two lower-case digits with its leading zero kept, so 0x00 gives 00.
    EXPECT_EQ(API::ToHexString(bytes), "00ab10");
    EXPECT_EQ(API::ToHexString(bytes.data(), 3), "00ab10");
    EXPECT_EQ(API::ToHexString(bytes.data(), 0), "");
    EXPECT_EQ(API::ToHexString(std::vector<unsigned char>()), "");
    EXPECT_EQ(API::ToHexString(static_cast<unsigned char>(0x0a)), "0a");
    EXPECT_EQ(API::ToHexString(static_cast<unsigned char>(0xff)), "ff");
}

TEST(Utilities, ConvertStringToByteString) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Spaces, tabs and each 0x prefix are dropped before the length check, so the seven-character
    // tab-framed "00 ff" decodes. A newline is kept, so "0a", newline, "1b" fails the even-length
    // check, while two newlines pass it and then fail the hex check. Upper-case 0X is no prefix.
    const std::vector<Case> cases = {
        {"0x0A 0x1b", "2:0a1b"},
        {"0A1B2C3D4E", "5:0a1b2c3d4e"},
        {"0a1B", "2:0a1b"},
        {"\t00 ff\t", "2:00ff"},
        {"0123456789abcdefFEDCBA98", "12:0123456789abcdeffedcba98"},
        {"", "0:"},
        {"   ", "0:"},
        {"ABC", "invalid_argument: Byte string length is not an even number: ABC"},
        {"0xA", "invalid_argument: Byte string length is not an even number: 0xA"},
        {"0XAB", "out_of_range: Byte string contains non-hexadecimal characters: 0XAB"},
        {"0a\n1b", "invalid_argument: Byte string length is not an even number: 0a\n1b"},
        {"0a\n\n1b", "out_of_range: Byte string contains non-hexadecimal characters: 0a\n\n1b"},
        {"zz", "out_of_range: Byte string contains non-hexadecimal characters: zz"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decoded(c.text), c.expected) << c.text;

    // Empty input still hands out an array the caller can release.
    unsigned char* bytes = nullptr;
    EXPECT_EQ(API::ConvertStringToByteString("", &bytes), 0u);
    ASSERT_NE(bytes, nullptr);
    delete[] bytes;
}

TEST(Utilities, TextHelpers) {
    EXPECT_EQ(API::StringToLower("DIX"), "dix");
    // Only ASCII capitals change; the UTF-8 bytes of an umlaut and 0xff pass through untouched.
    EXPECT_EQ(API::StringToLower("MiXeD 42 \xc3\x84\xff"), "mixed 42 \xc3\x84\xff");

    EXPECT_TRUE(API::IsSpace(' '));
    EXPECT_TRUE(API::IsSpace('\t'));
    // Only space and tab count, unlike isspace, which fits the byte-string parser rejecting a
    // newline above.
    for (char c : {'\n', '\r', '\v', '\f', 'a', '\0'}) EXPECT_FALSE(API::IsSpace(c)) << int(c);
}

TEST(Utilities, SearchAndReplace) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    const std::vector<Case> cases = {
        {"a%sb%s", "%s", "xy", "axybxy"}, {"%s", "%s", "%s%s", "%s%s"}, {"aaaa", "aa", "a", "aa"},
        {"abc", "x", "y", "abc"},         {"abc", "abc", "", ""},       {"", "a", "b", ""},
        {"abc", "", "x", "abc"},
    };
    // Each case is copied because SearchAndReplace edits its first argument in place.
    for (Case c : cases) {
        // Matches are replaced left to right without rescanning inserted text: %s into %s%s ends
        // after one pass, aaaa with aa to a gives aa and not a, and an empty search changes
        // nothing.
        API::SearchAndReplace(c.text, c.search, c.replacement);
        EXPECT_EQ(c.text, c.expected) << c.search << " -> " << c.replacement;
    }
}

TEST(Utilities, Demangle) {
    EXPECT_EQ(API::Demangle(typeid(API::DataRate).name()), "API::DataRate");
    EXPECT_EQ(API::Demangle(typeid(std::vector<API::DataRate>*).name()),
              "std::vector<API::DataRate, std::allocator<API::DataRate> >*");
    EXPECT_EQ(API::Demangle("not a type name"), "not a type name");
}

TEST(Utilities, RegexHelper) {
    EXPECT_EQ(Outcome([] { RegexHelper r("^([0-9]+", REG_EXTENDED | REG_ICASE); }),
              "runtime_error: Failed to compile the regular expression.");

    const RegexHelper r("^([0-9]+)(s|m)$", REG_EXTENDED | REG_ICASE);
    using Texts = std::vector<std::string>;
    // The list is the whole match, then each group, capped at the slot count: two slots give the
    // match and the first group, and zero slots or no match give an empty list. REG_ICASE lets M
    // match m.
    EXPECT_EQ(r.getMatches("12m", 16), (Texts{"12m", "12", "m"}));
    EXPECT_EQ(r.getMatches("12M", 16), (Texts{"12M", "12", "M"}));
    EXPECT_EQ(r.getMatches("12m", 2), (Texts{"12m", "12"}));
    EXPECT_EQ(r.getMatches("12m", 0), Texts{});
    EXPECT_EQ(r.getMatches("x", 16), Texts{});
    EXPECT_TRUE(r.matches("12m"));
    EXPECT_FALSE(r.matches("x"));

    // The matcher reads a C string: a zero byte would hide the rest of the text.
    const std::string hidden("12m\0garbage", 11);
    // Though the part before the zero byte would match, a text with an embedded zero neither
    // matches nor yields groups.
    EXPECT_FALSE(r.matches(hidden));
    EXPECT_EQ(r.getMatches(hidden, 16), Texts{});

    // A group that took no part in the match ends the list.
    const RegexHelper optional("^(a)(b)?(c)$", REG_EXTENDED);
    // Group 2 is unset for ac, so group 3, c, is not listed either.
    EXPECT_EQ(optional.getMatches("ac", 16), (Texts{"ac", "a"}));
    EXPECT_EQ(optional.getMatches("abc", 16), (Texts{"abc", "a", "b", "c"}));

    EXPECT_EQ(Outcome([&] { r.getMatches("12m", RegexHelper::kMaxSlots + 1); }),
              "length_error: RegexHelper::getMatches: too many capture slots");
}

// Identification with the system calls replaced, and the process logger's
// lines captured.
class Identification : public ::testing::Test {
protected:
    using Logger = Morvanta::Logging::Logger;

    void SetUp() override {
        fSavedThreshold = Logger::Instance().getTreshold();
        // TRACE lets every line through to the capture, and the flush function appends each one to
        // fLines. fLookups starts as the real system lookups, which each test replaces member by
        // member.
        Logger::Instance().setTreshold(Morvanta::Logging::TRACE);
        Logger::Instance().setFlushFunction([this](const Logger::Line& line) { fLines.push_back(line); });
        fLookups = API::Detail::SystemIdentityLookups();
    }
    void TearDown() override {
        // The capturing function refers to this fixture, so it is replaced before the fixture is
        // destroyed; then the saved threshold comes back.
        Logger::Instance().setFlushFunction(Logger::Sink());
        Logger::Instance().setTreshold(fSavedThreshold);
    }

    // Fails as getlogin_r does, returning the error number instead of setting errno.
    static int LoginFails(char*, std::size_t) { return ENXIO; }
    static int LoginNamed(char* buffer, std::size_t size) {
        std::strncpy(buffer, "scripter", size);
        return 0;
    }
    // Succeeds as getpwuid_r does: the name lives in the caller's buffer and result points at the
    // filled entry.
    static int PasswdNamed(uid_t, struct passwd* entry, char* buffer, std::size_t size, struct passwd** result) {
        std::strncpy(buffer, "effective", size);
        entry->pw_name = buffer;
        *result = entry;
        return 0;
    }
    static int PasswdMissing(uid_t, struct passwd*, char*, std::size_t, struct passwd** result) {
        *result = nullptr;
        return 0;
    }
    static int PasswdFails(uid_t, struct passwd*, char*, std::size_t, struct passwd** result) {
        *result = nullptr;
        return EIO;
    }
    static int HostFails(char*, std::size_t) {
        errno = EFAULT;
        return -1;
    }

    std::string Errors(int error) { return std::strerror(error); }

    Morvanta::Logging::LogLevel fSavedThreshold = Morvanta::Logging::WARNING;
    std::vector<Logger::Line> fLines;
    API::Detail::IdentityLookups fLookups{};
};

TEST_F(Identification, LoginNameComesFirst) {
    fLookups.getLogin = &LoginNamed;
    fLookups.getPasswdByUid = &PasswdNamed;
    EXPECT_EQ(API::Detail::GetCurrentUserName(fLookups), "scripter");
    EXPECT_TRUE(fLines.empty());
}

TEST_F(Identification, FailedLoginFallsBackToTheUserDatabase) {
    fLookups.getLogin = &LoginFails;
    fLookups.getPasswdByUid = &PasswdNamed;
    testing::internal::CaptureStderr();
    EXPECT_EQ(API::Detail::GetCurrentUserName(fLookups), "effective");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The fallback is logged once at INFO, naming the login error, and nothing goes to stderr.
    ASSERT_EQ(fLines.size(), 1u);
    EXPECT_EQ(fLines[0].first, Morvanta::Logging::INFO);
    EXPECT_EQ(fLines[0].second,
              "::getlogin_r(): Could not get the username: " + Errors(ENXIO) + ", fall-back to '::getpwuid()'");
}

TEST_F(Identification, UnknownUser) {
    struct Case {
        int (*passwd)(uid_t, struct passwd*, char*, std::size_t, struct passwd**);
        int reported;  // the error number the message names
    };
    // A missing entry has no error of its own, so the message names the earlier login error ENXIO;
    // a failing lookup names its own EIO.
    for (const Case& c : {Case{&PasswdMissing, ENXIO}, Case{&PasswdFails, EIO}}) {
        fLines.clear();
        fLookups.getLogin = &LoginFails;
        fLookups.getPasswdByUid = c.passwd;
        testing::internal::CaptureStderr();
        EXPECT_EQ(API::Detail::GetCurrentUserName(fLookups), "<UNKNOWN_USER>");
        const std::string text = "Could not get the username: " + Errors(c.reported);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), text + "\n");
        // The INFO fallback line comes first; the ERROR line follows and is also written to stderr
        // with a newline.
        ASSERT_EQ(fLines.size(), 2u);
        EXPECT_EQ(fLines[1].first, Morvanta::Logging::ERROR);
        EXPECT_EQ(fLines[1].second, text);
    }
}

TEST_F(Identification, UnknownHost) {
    fLookups.getHostName = &HostFails;
    testing::internal::CaptureStderr();
    EXPECT_EQ(API::Detail::GetHostName(fLookups), "<UNKNOWN_HOST>");
    const std::string line =
        "::gethostname failed with error code=" + std::to_string(EFAULT) + " error message=" + Errors(EFAULT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line + "\n");
    ASSERT_EQ(fLines.size(), 1u);
    EXPECT_EQ(fLines[0].first, Morvanta::Logging::ERROR);
    EXPECT_EQ(fLines[0].second, line);
}

TEST_F(Identification, IdentifyUserJoinsUserAndHost) {
    char host[256] = {};
    // The zeroed array, with size minus one passed, keeps a terminating zero even if the name is
    // truncated.
    ASSERT_EQ(::gethostname(host, sizeof(host) - 1), 0);
    const std::string identity = API::IdentifyUser();
    EXPECT_EQ(identity, API::GetCurrentUserName() + "@" + host);
    EXPECT_EQ(identity.find("<UNKNOWN"), std::string::npos);
}
