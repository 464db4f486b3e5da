#pragma once
// Number formatting shared by the unit classes (internal).

#include <string>

namespace API {
namespace Detail {

// The value in fixed notation with exactly two decimals, followed by the unit;
// always in the classic locale, so a program-wide locale adds no grouping.
std::string TwoDecimals(double value, const char* unit);

}  // namespace Detail
}  // namespace API
