#pragma once
// A value or the error that replaces it; handed to reply callbacks.

#include <exception>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Morvanta {
namespace RPC {

template <class T>
class Expected {
public:
    Expected(const T& value) : fHasValue(true) { new (&fValue) T(value); }
    Expected(T&& value) : fHasValue(true) { new (&fValue) T(std::move(value)); }

    // From an exception object; refuses a sliced one (static type differs from dynamic type).
    template <class E, std::enable_if_t<std::is_base_of<std::exception, E>::value, int> = 0>
    static Expected fromException(const E& error) {
        if (typeid(error) != typeid(E)) throw std::invalid_argument("slicing detected");
        return Expected(std::make_exception_ptr(error));
    }
    static Expected fromException(std::exception_ptr error) { return Expected(std::move(error)); }

    Expected(const Expected& other) : fHasValue(other.fHasValue) {
        if (fHasValue)
            new (&fValue) T(other.fValue);
        else
            new (&fError) std::exception_ptr(other.fError);
    }
    Expected(Expected&& other) noexcept : fHasValue(other.fHasValue) {
        if (fHasValue)
            new (&fValue) T(std::move(other.fValue));
        else
            new (&fError) std::exception_ptr(std::move(other.fError));
    }
    Expected& operator=(const Expected&) = delete;
    ~Expected() {
        if (fHasValue)
            fValue.~T();
        else
            fError.~exception_ptr();
    }

    bool valid() const { return fHasValue; }
    const T& get() const {
        if (!fHasValue) std::rethrow_exception(fError);
        return fValue;
    }
    T& get() {
        if (!fHasValue) std::rethrow_exception(fError);
        return fValue;
    }
    std::exception_ptr error() const { return fHasValue ? std::exception_ptr() : fError; }
    // The error, moved out: this keeps no reference to it (nothing for a value).
    std::exception_ptr takeError() { return fHasValue ? std::exception_ptr() : std::move(fError); }

private:
    explicit Expected(std::exception_ptr error) : fHasValue(false) {
        new (&fError) std::exception_ptr(std::move(error));
    }

    bool fHasValue;
    union {
        T fValue;
        std::exception_ptr fError;
    };
};

}  // namespace RPC
}  // namespace Morvanta
