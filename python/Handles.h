#pragma once
// Script handles of API objects and their liveness.
//
// The binding hands scripts objects it does not own: the root, connections,
// interfaces, ports, users, ... all belong to the object tree and are
// released by their owners (a port by PortDestroy, the users by the next
// UsersGet, everything by ServerRemove or DestroyInstance). A script may keep
// its handle longer than that. To refuse such a handle instead of following a
// dangling pointer, each handle remembers the identity of its object when it
// was made: the address of the object's API::AbstractObject part and its
// object id. Before a handle is converted back into a native pointer the
// binding asks API::LeakChecker whether that pair is still alive; the address
// alone would not do, since a later object can take the same address.
//
// HandleRegistry keeps the identity of every tracked handle, keyed by the
// handle's generator object (its SwigPyObject), for exactly as long as that
// object exists. ObjectHandle<T> is the element of the object lists the
// binding hands out: a pointer together with its identity, so that a list
// taken before a release still tells which of its entries are gone.
//
// All of this runs with the interpreter lock held; no further locking.

#include <Python.h>

#include <cstdint>
#include <type_traits>
#include <unordered_map>

#include "api/core/AbstractObject.h"
#include "api/core/LeakChecker.h"

namespace loadspring {
namespace python {

// Which object a handle was made for. An identity without a part belongs to
// something that is not an API object (a value, an exception, a channel):
// nothing can be checked for it, and it always counts as alive.
struct ObjectIdentity {
    const void* part = nullptr;
    std::uint32_t id = 0;

    bool Tracked() const { return part != nullptr; }
    bool Alive() const { return part == nullptr || API::LeakChecker::Instance().IsAlive(part, id); }
};

namespace detail {

template <class T, class = void>
struct IsComplete : std::false_type {};
template <class T>
struct IsComplete<T, decltype(void(sizeof(T)))> : std::true_type {};

}  // namespace detail

// The identity of `object`, which must be alive (it was just handed out by
// the API). Classes derived from API::AbstractObject are found statically;
// other polymorphic classes (interfaces an API object implements) through a
// cross cast; anything else is not tracked.
template <class T>
ObjectIdentity IdentityOf(T* object) {
    using Plain = std::remove_cv_t<T>;
    if (object == nullptr) return {};
    if constexpr (!detail::IsComplete<Plain>::value) {
        return {};
    } else if constexpr (std::is_base_of<API::AbstractObject, Plain>::value) {
        const API::AbstractObject* part = object;
        return {part, part->ObjectIdGet()};
    } else if constexpr (std::is_polymorphic<Plain>::value) {
        const auto* part = dynamic_cast<const API::AbstractObject*>(object);
        if (part == nullptr) return {};
        return {part, part->ObjectIdGet()};
    } else {
        return {};
    }
}

// The identities of the tracked handles, keyed by their generator objects.
class HandleRegistry {
public:
    static HandleRegistry& Instance() {
        static HandleRegistry registry;
        return registry;
    }

    // Remembers the identity of a new handle; an untracked identity is not stored.
    void Track(const PyObject* handle, const ObjectIdentity& identity) {
        if (identity.Tracked()) fHandles[handle] = identity;
    }
    // Called when the handle object is deallocated.
    void Forget(const PyObject* handle) {
        if (!fHandles.empty()) fHandles.erase(handle);
    }
    // The identity of a tracked handle, or null.
    const ObjectIdentity* Find(const PyObject* handle) const {
        if (fHandles.empty()) return nullptr;
        const auto it = fHandles.find(handle);
        return it == fHandles.end() ? nullptr : &it->second;
    }
    std::size_t Size() const { return fHandles.size(); }

    // Whether the most recent pointer conversion failed because its handle
    // was released; lets the overload dispatch report that instead of a
    // plain type mismatch.
    void NoteConversion(bool released) { fLastConversionReleased = released; }
    bool LastConversionReleased() const { return fLastConversionReleased; }

private:
    HandleRegistry() = default;

    std::unordered_map<const PyObject*, ObjectIdentity> fHandles;
    bool fLastConversionReleased = false;
};

// An element of an object list: the pointer and the identity it had when it
// entered the list.
template <class T>
struct ObjectHandle {
    ObjectHandle() = default;
    explicit ObjectHandle(T* pointer) : object(pointer), identity(IdentityOf(pointer)) {}
    ObjectHandle(T* pointer, const ObjectIdentity& known) : object(pointer), identity(known) {}

    bool Alive() const { return identity.Alive(); }

    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
        return a.object == b.object && a.identity.part == b.identity.part && a.identity.id == b.identity.id;
    }
    friend bool operator!=(const ObjectHandle& a, const ObjectHandle& b) { return !(a == b); }

    T* object = nullptr;
    ObjectIdentity identity;
};

// The text every refusal of a released handle carries.
inline const char* ReleasedObjectText() {
    return "refers to an API object that has been released (its owner destroyed it)";
}

}  // namespace python
}  // namespace loadspring
