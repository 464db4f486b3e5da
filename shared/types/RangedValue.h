#pragma once
// An integer with a lower bound, tested when it is made: a value below Min
// raises InvalidConfig carrying the value. There is no test against Max
// beyond the type's own range. It travels as the plain integer.

#include "types/ServerErrors.h"

namespace Morvanta {
namespace Communication {

template <class T, T Min, T Max>
class RangedValue {
public:
    // Raises InvalidConfig with `value` in decimal when it is below Min.
    explicit RangedValue(T value) : fValue(value) {
        if (value < Min) throw InvalidConfig(value);
    }

    T get() const { return fValue; }
    operator T() const { return fValue; }

private:
    T fValue;
};

}  // namespace Communication
}  // namespace Morvanta
