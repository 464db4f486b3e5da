/*
 * Owns one regex_t compiled by regcomp and freed by regfree. Both matching methods refuse texts
 * holding a zero byte, since regexec reads a C string.
 */
#include "api/core/RegexHelper.h"

#include <cstring>
#include <stdexcept>

RegexHelper::RegexHelper(const std::string& pattern, int flags) : fRegex(new regex_t) {
    std::memset(fRegex.get(), 0, sizeof(regex_t));
    if (regcomp(fRegex.get(), pattern.c_str(), flags) != 0) {
        // A failed regcomp leaves nothing to free, so the pointer is cleared and regfree is never
        // called on it.
        fRegex.reset();
        throw std::runtime_error("Failed to compile the regular expression.");
    }
}

RegexHelper::~RegexHelper() {
    if (fRegex) regfree(fRegex.get());
}

bool RegexHelper::matches(const std::string& text) const {
    if (text.find('\0') != std::string::npos) return false;
    return regexec(fRegex.get(), text.c_str(), 0, nullptr, 0) == 0;
}

std::vector<std::string> RegexHelper::getMatches(const std::string& text, unsigned int slots) const {
    if (slots > kMaxSlots) throw std::length_error("RegexHelper::getMatches: too many capture slots");
    std::vector<std::string> result;
    if (text.find('\0') != std::string::npos) return result;

    // With zero slots no array is passed, and a match then yields an empty vector.
    std::vector<regmatch_t> match(slots);
    for (regmatch_t& m : match) {
        m.rm_so = 0;
        m.rm_eo = 0;
    }
    if (regexec(fRegex.get(), text.c_str(), slots, slots ? match.data() : nullptr, 0) != 0) return result;

    for (const regmatch_t& m : match) {
        // regexec sets rm_so to -1 for a group that took no part. For example, "(a)|(b)" on "b"
        // with three slots yields only "b".
        if (m.rm_eo == -1 || m.rm_so < 0) break;
        result.push_back(text.substr(static_cast<std::size_t>(m.rm_so), static_cast<std::size_t>(m.rm_eo - m.rm_so)));
    }
    return result;
}
