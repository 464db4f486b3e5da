#pragma once
// The owner's side of a result object: an owning handle that is empty until
// the result is first asked for.
//
//     class Stream : ... {
//         ResultHolder<StreamResultSnapshot> fResult;
//     };
//     StreamResultSnapshot* Stream::ResultGet() { return fResult.Get(*this); }
//
// The first Get() builds the result from its arguments, calls its
// Initialize() (the result fills itself with one request in one of the two)
// and keeps it; later calls return the
// same object and send nothing. When building or initializing fails, the
// error propagates, nothing is kept, and the next call tries again.
//
// As a member of the owner's class, the holder releases the result (finalize,
// then delete) before the owner's object base goes.

#include <utility>

#include "api/core/ChildObject.h"

namespace API {

template <class T>
class ResultHolder {
public:
    ResultHolder() = default;
    ResultHolder(const ResultHolder&) = delete;
    ResultHolder& operator=(const ResultHolder&) = delete;

    template <class... Args>
    T* Get(Args&&... args) {
        if (!fHandle) {
            ChildObject<T> handle(new T(std::forward<Args>(args)...));
            handle->Initialize();  // on failure the local handle releases the result
            fHandle = std::move(handle);
        }
        return fHandle.get();
    }

    // Get() for a result that `make()` builds (a factory returning a new T,
    // for result classes made through one).
    template <class Make>
    T* GetMade(Make&& make) {
        if (!fHandle) {
            ChildObject<T> handle(make());
            handle->Initialize();
            fHandle = std::move(handle);
        }
        return fHandle.get();
    }

    // Builds a new result as the first Get() does and keeps it in place of
    // the one kept before, which is then released (handles to it become
    // invalid). When building or initializing fails, the error propagates
    // and the kept result stays.
    template <class... Args>
    T* Renew(Args&&... args) {
        ChildObject<T> handle(new T(std::forward<Args>(args)...));
        handle->Initialize();
        fHandle = std::move(handle);
        return fHandle.get();
    }

    // The result, or null before the first Get().
    T* Peek() const { return fHandle.get(); }
    bool IsSet() const { return fHandle.IsSet(); }

    // Releases the result (finalize, then delete); the next Get() builds a new one.
    void Reset() { fHandle.Reset(); }

private:
    ChildObject<T> fHandle;
};

}  // namespace API
