#pragma once
// Slots in which the areas keep the children of an owner that does not know
// their classes. The owner declares one row per kind of child and holds an
// AttachedSlots table with one slot per row; the area of a row's class fills
// the slot with its typed list or single child on the first operation that
// needs it, and the owner releases the slots through their untyped base in
// the order of its rows. The handles inside stay typed: a released child
// logs its own handle type ("Finalizing API::ChildObject<API::Stream>*").
//
// Owners: the test interface (api/server/InterfaceChildren.h), the port and
// the layer 3 configurations (api/port/AttachedChildren.h).

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"

namespace API {
namespace Detail {

// One slot of an owner's table; the owner releases it without knowing its class.
class AttachedSlot {
public:
    virtual ~AttachedSlot() = default;
    // Releases what the slot holds (finalized, then deleted); never throws.
    virtual void Release() noexcept = 0;
};

// A row of children of one class, kept in creation order.
template <class T>
class AttachedList : public AttachedSlot {
public:
    void Release() noexcept override { list.Clear(); }
    ChildList<T> list;
};

// A row of at most one child (a protocol or a result), built on first use.
template <class T>
class AttachedOne : public AttachedSlot {
public:
    void Release() noexcept override { handle.Reset(); }
    // The child, or null before it is built.
    T* Peek() const noexcept { return handle.get(); }
    ChildObject<T> handle;
};

// The slots of one owner, one per row of its table, each empty until an
// area's operation fills it.
class AttachedSlots {
public:
    explicit AttachedSlots(std::size_t rows) : fSlots(rows) {}
    AttachedSlots(const AttachedSlots&) = delete;
    AttachedSlots& operator=(const AttachedSlots&) = delete;

    // The slot of `row`, made empty on first use.
    template <class Slot, class Row>
    Slot& Fill(Row row) {
        std::unique_ptr<AttachedSlot>& slot = fSlots.at(static_cast<std::size_t>(row));
        if (!slot) slot.reset(new Slot());
        return Checked<Slot>(*slot);
    }

    // The slot of `row`, or null while no operation has filled it.
    template <class Slot, class Row>
    Slot* Find(Row row) const {
        const std::unique_ptr<AttachedSlot>& slot = fSlots.at(static_cast<std::size_t>(row));
        return slot ? &Checked<Slot>(*slot) : nullptr;
    }

    // Releases the rows [first, last), first to last or last first.
    template <class Row>
    void Release(Row first, Row last, bool lastFirst) noexcept {
        const std::size_t begin = static_cast<std::size_t>(first);
        const std::size_t end = static_cast<std::size_t>(last);
        for (std::size_t i = begin; i < end; ++i) {
            const std::unique_ptr<AttachedSlot>& slot = fSlots[lastFirst ? end - 1 - (i - begin) : i];
            if (slot) slot->Release();
        }
    }

    // Releases every row, first to last.
    void ReleaseAll() noexcept {
        for (const std::unique_ptr<AttachedSlot>& slot : fSlots)
            if (slot) slot->Release();
    }

private:
    // A row is always filled with the class of its table entry; another
    // class is a fault of the operation that asks.
    template <class Slot>
    static Slot& Checked(AttachedSlot& slot) {
        auto* typed = dynamic_cast<Slot*>(&slot);
        if (typed == nullptr) throw std::logic_error("AttachedSlots: a row asked for with another class");
        return *typed;
    }

    std::vector<std::unique_ptr<AttachedSlot>> fSlots;
};

// The children of the list row `row` in creation order: none while no
// operation has filled the row, or without slots (an owner already released).
template <class T, class Row>
std::vector<T*> AttachedItems(const AttachedSlots* slots, Row row) {
    const AttachedList<T>* slot = slots ? slots->Find<AttachedList<T>>(row) : nullptr;
    return slot ? slot->list.Items() : std::vector<T*>();
}

// Releases the first entry of the list row `row` holding `child`; a child not
// listed there, or an owner without slots, is ignored.
template <class T, class Row>
void AttachedRemove(AttachedSlots* slots, Row row, T& child) {
    if (AttachedList<T>* slot = slots ? slots->Find<AttachedList<T>>(row) : nullptr) slot->list.Remove(&child);
}

// The child built once in `slot`: `make()` returns a new T, which is
// initialized and kept; a failing build or Initialize keeps nothing, so the
// next call builds again.
template <class T, class Make>
T* AttachedOnce(AttachedOne<T>& slot, Make&& make) {
    if (slot.handle) return slot.handle.get();
    ChildObject<T> handle(std::forward<Make>(make)());
    handle->Initialize();  // on failure the local handle releases the child
    slot.handle = std::move(handle);
    return slot.handle.get();
}

}  // namespace Detail
}  // namespace API
