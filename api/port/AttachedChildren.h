#pragma once
// How an area attaches its children to an owner that does not know their
// classes: the port (its child lists and results) and the layer 3
// configurations (their protocols).
//
// The owner declares one row per kind of child in its header (the port's
// LS_PORT_LAYER25_LISTS and LS_PORT_CHILD_LISTS, a configuration's
// LS_IPV4_PROTOCOLS or LS_IPV6_PROTOCOLS) and holds an AttachedSlots table
// with one slot per row. The area that the row's class belongs to defines
// the owner's operations for that row in its own .cpp with one macro:
//
//     // api/stream/Stream.cpp
//     LS_PORT_CHILD_OPERATIONS(Stream, TxStream)
//     // api/multicast/IGMPProtocol.cpp
//     LS_CONFIGURATION_PROTOCOL(IPv4Configuration, IGMPProtocol, Igmp, new IGMPProtocol(*this))
//
// A slot is made, typed by the area, on the first operation that needs it;
// the owner releases the slots in the order of its rows
// (api/core/AttachedSlots.h), so its own source includes none of the areas.

#include <cstddef>
#include <vector>

#include "api/core/AttachedSlots.h"
#include "api/port/LoadspringPort.h"

namespace API {
namespace Detail {

// The port's rows: the layer 2.5 lists, the child lists, then its results.
enum class PortRow : std::size_t {
#define LS_PORT_ROW(TYPE, NAME) NAME,
    LS_PORT_LAYER25_LISTS(LS_PORT_ROW) LS_PORT_CHILD_LISTS(LS_PORT_ROW)
#undef LS_PORT_ROW
        Result,
    ResultHistory,
    Count
};

// The first child list row (the end of the layer 2.5 rows).
constexpr PortRow kFirstPortChildRow = PortRow(0
#define LS_PORT_ROW_COUNT(TYPE, NAME) +1
                                               LS_PORT_LAYER25_LISTS(LS_PORT_ROW_COUNT)
#undef LS_PORT_ROW_COUNT
);

// What the areas' operations reach of the port (defined with it).
struct PortAccess {
    // The port's slots; a finalized port throws std::logic_error.
    static AttachedSlots& Slots(LoadspringPort& port);
    // The port's slots, or null once it is finalized.
    static AttachedSlots* SlotsIfAny(const LoadspringPort& port);
    // Layer2NotSet when the port has no layer 2 configuration.
    static void RequireLayer2(const LoadspringPort& port);
    // Initializes the child and keeps it with the port's attached children.
    static AbstractObject* Attach(LoadspringPort& port, ChildObject<AbstractObject> child);
};

// The child list of a port's row. Add builds the child on the port and
// appends it (layer 2.5 rows first need a layer 2: Layer2NotSet, nothing
// sent); Items lists the children in creation order; Remove releases the first
// entry holding the child. A finalized port has no lists any more: Items is
// empty, and a child that gives itself back afterwards is already released.
template <class T>
struct PortChildren {
    static T* Add(LoadspringPort& port, PortRow row) {
        AttachedSlots& slots = PortAccess::Slots(port);
        if (row < kFirstPortChildRow) PortAccess::RequireLayer2(port);
        return slots.Fill<AttachedList<T>>(row).list.Create(port);
    }
    static std::vector<T*> Items(const LoadspringPort& port, PortRow row) {
        return AttachedItems<T>(PortAccess::SlotsIfAny(port), row);
    }
    static void Remove(LoadspringPort& port, PortRow row, T& child) {
        AttachedRemove(PortAccess::SlotsIfAny(port), row, child);
    }
};

}  // namespace Detail
}  // namespace API

// Defines the port's NAME##Add, NAME##Get and NAME##Remove for the row
// X(TYPE, NAME) of LS_PORT_LAYER25_LISTS or LS_PORT_CHILD_LISTS; written in
// the .cpp of the area TYPE belongs to, inside namespace API.
#define LS_PORT_CHILD_OPERATIONS(TYPE, NAME)                                                                    \
    TYPE* LoadspringPort::NAME##Add() { return Detail::PortChildren<TYPE>::Add(*this, Detail::PortRow::NAME); } \
    std::vector<TYPE*> LoadspringPort::NAME##Get() const {                                                      \
        return Detail::PortChildren<TYPE>::Items(*this, Detail::PortRow::NAME);                                 \
    }                                                                                                           \
    void LoadspringPort::NAME##Remove(TYPE& child) {                                                            \
        Detail::PortChildren<TYPE>::Remove(*this, Detail::PortRow::NAME, child);                                \
    }

// Defines CONFIG::Protocol##NAME##Get for the row X(TYPE, NAME) of the
// configuration's protocol table: the configuration's TYPE, built on the
// first call by the expression MAKE (a new TYPE; `this` is the configuration)
// and the same object afterwards; a failing first call keeps nothing and the
// next call tries again. Written in the .cpp of the area TYPE belongs to,
// inside namespace API.
#define LS_CONFIGURATION_PROTOCOL(CONFIG, TYPE, NAME, ...)                                              \
    TYPE* CONFIG::Protocol##NAME##Get() {                                                               \
        return Detail::AttachedOnce(ProtocolSlots().Fill<Detail::AttachedOne<TYPE>>(ProtocolRow::NAME), \
                                    [this] { return __VA_ARGS__; });                                    \
    }
