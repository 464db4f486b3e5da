#pragma once
// How an area keeps what it creates on a test interface: the interface holds
// one slot per row of LS_INTERFACE_CHILD_LISTS (api/server/LoadspringInterface.h)
// and releases them in row order; the area of a row's class defines the
// interface's operations for that row (and the server's, which forward to the
// interface) in its own .cpp with these helpers:
//
//     // api/capture/PacketDump.cpp
//     PacketDump* LoadspringInterface::PacketDumpCreate() {
//         return Detail::InterfaceChildren<PacketDump>::Create(*this, Detail::InterfaceRow::PacketDumps, *this);
//     }

#include <cstddef>
#include <utility>
#include <vector>

#include "api/core/AttachedSlots.h"
#include "api/server/LoadspringInterface.h"

namespace API {
namespace Detail {

// The interface's rows.
enum class InterfaceRow : std::size_t {
#define LS_INTERFACE_ROW(TYPE, NAME) NAME,
    LS_INTERFACE_CHILD_LISTS(LS_INTERFACE_ROW)
#undef LS_INTERFACE_ROW
        Count
};

// What the areas' operations reach of the interface (defined with it).
struct InterfaceAccess {
    // The interface's slots; a finalized interface throws std::logic_error.
    static AttachedSlots& Slots(LoadspringInterface& interface);
    // The interface's slots, or null once it is finalized.
    static AttachedSlots* SlotsIfAny(const LoadspringInterface& interface);
};

// The child list of an interface's row. Create builds a T from `args`,
// initializes it and appends it (a failing Initialize releases it); Items
// lists the children in creation order (none once the interface is
// finalized); Remove releases the first entry holding the child (one not on
// this interface is ignored).
template <class T>
struct InterfaceChildren {
    template <class... Args>
    static T* Create(LoadspringInterface& interface, InterfaceRow row, Args&&... args) {
        return InterfaceAccess::Slots(interface).Fill<AttachedList<T>>(row).list.Create(std::forward<Args>(args)...);
    }
    static std::vector<T*> Items(const LoadspringInterface& interface, InterfaceRow row) {
        return AttachedItems<T>(InterfaceAccess::SlotsIfAny(interface), row);
    }
    static void Remove(LoadspringInterface& interface, InterfaceRow row, T& child) {
        AttachedRemove(InterfaceAccess::SlotsIfAny(interface), row, child);
    }
};

}  // namespace Detail
}  // namespace API
