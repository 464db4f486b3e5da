#pragma once
// Names of counter ids. Every result area has a table of (id, name) rows and
// its own text for an id without a row; one template looks names up for all
// of them, so an area is only its rows and that text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Morvanta {
namespace Communication {

template <class Id>
struct CounterIdRow {
    Id id;
    const char* name;
};

// The text of an id that has no row: either prefix, the id as a signed
// 32-bit decimal number and ")", or one fixed text.
struct UnknownCounterIdText {
    const char* text;
    bool withNumber;
};
constexpr UnknownCounterIdText NumberedUnknownId(const char* prefix) { return {prefix, true}; }
constexpr UnknownCounterIdText FixedUnknownId(const char* text) { return {text, false}; }

template <class Id>
class CounterIdTable {
public:
    template <std::size_t Size>
    constexpr CounterIdTable(const CounterIdRow<Id> (&rows)[Size], UnknownCounterIdText unknown)
        : fRows(rows), fSize(Size), fUnknown(unknown) {}

    // The name of the id's row, or null when the table has none.
    const char* find(Id id) const {
        for (std::size_t i = 0; i < fSize; ++i) {
            if (fRows[i].id == id) return fRows[i].name;
        }
        return nullptr;
    }

    std::string name(Id id) const {
        if (const char* found = find(id)) return found;
        if (!fUnknown.withNumber) return fUnknown.text;
        return fUnknown.text + std::to_string(static_cast<std::int32_t>(id)) + ")";
    }

    const CounterIdRow<Id>* begin() const { return fRows; }
    const CounterIdRow<Id>* end() const { return fRows + fSize; }
    std::size_t size() const { return fSize; }

private:
    const CounterIdRow<Id>* fRows;
    std::size_t fSize;
    UnknownCounterIdText fUnknown;
};

}  // namespace Communication
}  // namespace Morvanta
