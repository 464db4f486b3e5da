#pragma once
// The owning handle of a child API object. Releasing the last handle of a
// child logs "Finalizing <handle type>" at TRACE, calls the child's
// Finalize() (an error there is logged at WARNING or ERROR and dropped) and
// deletes the child. Handles can be copied; copies share the child, which is
// released when the last of them goes. Parents hold exactly one handle per
// child, singly or in a ChildList.
//
// The handle's type name, "API::ChildObject<API::LoadspringServer>*" for
// example, names the handle's class T, never the child's dynamic class.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "api/core/AbstractObject.h"

namespace API {

namespace Detail {

// The readable name of a compiler type name.
std::string HandleTypeName(const std::type_info& handlePointerType);
// The release sequence; never throws. `handlePointerType` is typeid(ChildObject<T>*).
void ReleaseChild(AbstractObject* child, const std::type_info& handlePointerType) noexcept;

}  // namespace Detail

// T may be incomplete where a handle is only declared, held, reset or
// destroyed (an owner's header can hold the handle of a class it only
// forward-declares); taking a child needs T complete.
template <class T>
class ChildObject {
public:
    ChildObject() noexcept = default;
    // Takes ownership of a newly created child (null gives an empty handle).
    explicit ChildObject(T* child) : fChild(child, &ChildObject::destroy) {
        static_assert(std::is_base_of<AbstractObject, T>::value, "ChildObject<T> needs T to be an API object");
    }

    // The child; an empty handle throws std::runtime_error "<handle name>: value not set.".
    T* Get() const {
        if (!fChild) throw std::runtime_error(HandleName() + ": value not set.");
        return fChild.get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // The child, or null for an empty handle.
    T* get() const noexcept { return fChild.get(); }
    bool IsSet() const noexcept { return static_cast<bool>(fChild); }
    explicit operator bool() const noexcept { return IsSet(); }

    // Drops this handle; the child is released when it was the last one.
    void Reset() noexcept { fChild.reset(); }

    // The release sequence for one child; nothing for null.
    static void destroy(T* child) noexcept { Detail::ReleaseChild(child, typeid(ChildObject<T>*)); }

    // "API::ChildObject<T>*", as written in the source.
    static std::string HandleName() { return Detail::HandleTypeName(typeid(ChildObject<T>*)); }

private:
    std::shared_ptr<T> fChild;
};

}  // namespace API
