#pragma once
// An ordered list of owning handles of one child class: how a parent holds
// its children. Children are released (finalized, then deleted) first to
// last when the list is cleared or destroyed.
//
//     class Loadspring : public AbstractObject, ... {
//         ChildList<ScheduleGroup> fGroups;
//     };
//     ScheduleGroup* Loadspring::ScheduleGroupCreate() {
//         return fGroups.Create(*this);        // constructs, Initialize(), appends
//     }
//     fGroups.Remove(&group);                  // finalizes and deletes; absent: ignored
//
// The list is a member of the parent's class, so it is destroyed (releasing
// the children) before the parent's API object base.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "api/core/ChildObject.h"

namespace API {

template <class T>
class ChildList {
public:
    using Handle = ChildObject<T>;

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() { Clear(); }

    // Builds a U (T or a subclass of it) from `args`, wraps it in a handle,
    // calls its Initialize() and appends it; returns the plain pointer. When
    // the constructor throws, nothing is finalized; when Initialize() throws,
    // the child is released (finalized and deleted) and the error propagates.
    template <class U = T, class... Args>
    U* Create(Args&&... args) {
        U* child = new U(std::forward<Args>(args)...);
        Adopt(Handle(child));
        return child;
    }

    // Initializes the child held by `handle` and appends the handle; when
    // Initialize() throws, the handle releases the child and the error propagates.
    T* Adopt(Handle handle) {
        T* child = handle.Get();
        try {
            child->Initialize();
            fHandles.push_back(handle);
        } catch (...) {
            handle.Reset();
            throw;
        }
        return child;
    }

    // Appends a handle whose child is already initialized.
    T* Append(Handle handle) {
        T* child = handle.Get();
        fHandles.push_back(std::move(handle));
        return child;
    }

    // Releases the first entry holding `child`, keeping the order of the
    // others; returns false (and does nothing) when it is not listed.
    bool Remove(const T* child) {
        const auto it =
            std::find_if(fHandles.begin(), fHandles.end(), [child](const Handle& h) { return h.get() == child; });
        if (child == nullptr || it == fHandles.end()) return false;
        Handle released = std::move(*it);
        fHandles.erase(it);
        released.Reset();  // the child is no longer listed while it is finalized
        return true;
    }

    // Releases every child, first to last. The list is empty while they are
    // finalized, and children added meanwhile are kept.
    void Clear() noexcept {
        std::vector<Handle> released;
        released.swap(fHandles);
        for (Handle& handle : released) handle.Reset();
    }

    bool Contains(const T* child) const {
        return child != nullptr &&
               std::any_of(fHandles.begin(), fHandles.end(), [child](const Handle& h) { return h.get() == child; });
    }

    std::size_t Size() const { return fHandles.size(); }
    bool Empty() const { return fHandles.empty(); }
    // The child at `index`; throws std::out_of_range past the end.
    T* At(std::size_t index) const { return fHandles.at(index).Get(); }
    // The children in the order they were added.
    std::vector<T*> Items() const {
        std::vector<T*> items;
        items.reserve(fHandles.size());
        for (const Handle& h : fHandles) items.push_back(h.get());
        return items;
    }

    typename std::vector<Handle>::const_iterator begin() const { return fHandles.begin(); }
    typename std::vector<Handle>::const_iterator end() const { return fHandles.end(); }

private:
    std::vector<Handle> fHandles;
};

}  // namespace API
