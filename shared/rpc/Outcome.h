#pragma once
// What a command handler answers with: its result, or the error that takes
// the result's place.

#include <exception>
#include <utility>

namespace Morvanta {
namespace RPC {

template <class T>
class Outcome {
public:
    // The result (implicit, so that a handler may answer `done(value)`).
    Outcome(T value) : fValue(std::move(value)) {}
    static Outcome Failed(std::exception_ptr error) {
        Outcome outcome{T()};
        outcome.fError = std::move(error);
        return outcome;
    }

    bool failed() const { return fError != nullptr; }
    // The result, or the error rethrown unchanged.
    T get() && {
        if (fError) std::rethrow_exception(fError);
        return std::move(fValue);
    }

private:
    T fValue;
    std::exception_ptr fError;
};

}  // namespace RPC
}  // namespace Morvanta
