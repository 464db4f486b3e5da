#pragma once
// The text table of an enumeration: one entry per value, read both ways.
//
//     const EnumTexts<LinkType> kLinkTypes{{{LinkType::Ethernet, "Ethernet"}, {LinkType::USB, "USB"}}, "LinkType: "};
//     kLinkTypes.ToText(LinkType::USB);   // "USB"
//     kLinkTypes.Parse("usb");            // LinkType::USB
//
// ToText of a value without an entry throws API::InvalidEnumException<E>;
// Parse of a text that names no entry throws
// API::PrivateExceptions::ParseEnumException with the table's prefix, the
// text as given and the table's suffix. Parse ignores letter case unless
// the table asks for exact matches; the first matching entry wins.

#include <initializer_list>
#include <string>
#include <vector>

#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"

namespace API {

template <class E>
class EnumTexts {
public:
    struct Entry {
        E value;
        const char* text;
    };
    enum class Match { IgnoreCase, Exact };

    EnumTexts(std::initializer_list<Entry> entries, std::string parsePrefix, std::string parseSuffix = std::string(),
              Match match = Match::IgnoreCase)
        : fEntries(entries), fPrefix(std::move(parsePrefix)), fSuffix(std::move(parseSuffix)), fMatch(match) {}

    std::string ToText(E value) const {
        if (const char* text = Find(value)) return text;
        throw InvalidEnumException<E>(value);
    }
    // The text of the value; null when it has no entry.
    const char* Find(E value) const {
        for (const Entry& entry : fEntries)
            if (entry.value == value) return entry.text;
        return nullptr;
    }

    E Parse(const std::string& text) const {
        const std::string wanted = fMatch == Match::Exact ? text : StringToLower(text);
        for (const Entry& entry : fEntries) {
            if ((fMatch == Match::Exact ? std::string(entry.text) : StringToLower(entry.text)) == wanted)
                return entry.value;
        }
        throw PrivateExceptions::ParseEnumException(fPrefix + text + fSuffix);
    }

    const std::vector<Entry>& Entries() const { return fEntries; }

private:
    std::vector<Entry> fEntries;
    std::string fPrefix;
    std::string fSuffix;
    Match fMatch;
};

}  // namespace API
