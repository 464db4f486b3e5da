#pragma once
// The text table of an enumeration: one entry per value, read both ways.
// Beside it, EnumWire: the table of the values an enumeration has on the wire.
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
#include <type_traits>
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
        if (const E* value = FindText(text)) return *value;
        throw PrivateExceptions::ParseEnumException(fPrefix + text + fSuffix);
    }
    // The value the text names, as Parse matches it; null when none does (for
    // a caller whose refusal differs).
    const E* FindText(const std::string& text) const {
        const std::string wanted = fMatch == Match::Exact ? text : StringToLower(text);
        for (const Entry& entry : fEntries) {
            if ((fMatch == Match::Exact ? std::string(entry.text) : StringToLower(entry.text)) == wanted)
                return &entry.value;
        }
        return nullptr;
    }

    const std::vector<Entry>& Entries() const { return fEntries; }

private:
    std::vector<Entry> fEntries;
    std::string fPrefix;
    std::string fSuffix;
    Match fMatch;
};

// The wire table of an enumeration: the value each entry travels as on the
// wire (a number, or the wire's own enumeration), read both ways.
//
//     const EnumWire<RetransmissionPolicy, std::int32_t> kPolicyWire{
//         {{RetransmissionPolicy::RfcSuggested, 110}, {RetransmissionPolicy::FixedTiming, 120}}};
//     kPolicyWire.ToWire(RetransmissionPolicy::FixedTiming);     // 120
//     kPolicyWire.FromWire(110);                                 // RetransmissionPolicy::RfcSuggested
//     kPolicyWire.FromWire(7, RetransmissionPolicy::Unknown);    // the fallback
//
// ToWire of a value without an entry throws API::InvalidEnumException<E>;
// FromWire of a wire value without an entry throws
// API::InvalidEnumException<W> (W an enumeration), or answers the fallback
// when one is given. A caller whose refusal differs asks FindWire or
// FindValue, which answer null instead of throwing. The first matching entry
// wins both ways.
template <class E, class W>
class EnumWire {
    static_assert(std::is_enum<E>::value, "EnumWire maps an enumeration");

public:
    struct Entry {
        E value;
        W wire;
    };

    EnumWire(std::initializer_list<Entry> entries) : fEntries(entries) {}

    // The wire value of `value`; null when it has no entry.
    const W* FindWire(E value) const {
        for (const Entry& entry : fEntries)
            if (entry.value == value) return &entry.wire;
        return nullptr;
    }
    // The value that `wire` stands for; null when no entry has it.
    const E* FindValue(W wire) const {
        for (const Entry& entry : fEntries)
            if (entry.wire == wire) return &entry.value;
        return nullptr;
    }

    W ToWire(E value) const {
        if (const W* wire = FindWire(value)) return *wire;
        throw InvalidEnumException<E>(value);
    }
    E FromWire(W wire) const {
        if (const E* value = FindValue(wire)) return *value;
        throw InvalidEnumException<W>(wire);
    }
    E FromWire(W wire, E fallback) const {
        const E* value = FindValue(wire);
        return value ? *value : fallback;
    }

    const std::vector<Entry>& Entries() const { return fEntries; }

private:
    std::vector<Entry> fEntries;
};

}  // namespace API
