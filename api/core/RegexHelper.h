#pragma once
// Owner of one compiled POSIX regular expression.

#include <memory>
#include <string>
#include <vector>

#include <regex.h>

class RegexHelper {
public:
    // Compiles the pattern with the given regcomp flags (callers pass
    // REG_EXTENDED | REG_ICASE); throws std::runtime_error
    // "Failed to compile the regular expression." when it does not compile.
    RegexHelper(const std::string& pattern, int flags);
    ~RegexHelper();

    RegexHelper(const RegexHelper&) = delete;
    RegexHelper& operator=(const RegexHelper&) = delete;

    // True only when the text matches. A matching error is no match, and so is
    // a text holding a zero byte (the matcher would only see the part before it).
    bool matches(const std::string& text) const;

    // The whole match and then each group's text, stopping at the first group
    // that took no part in the match or after `slots` entries; empty when the
    // text does not match. More than kMaxSlots slots throw std::length_error.
    std::vector<std::string> getMatches(const std::string& text, unsigned int slots) const;

    static constexpr unsigned int kMaxSlots = 268435455;

private:
    std::unique_ptr<regex_t> fRegex;
};
