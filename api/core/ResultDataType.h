#pragma once
// The kind of a history data entry: one of the cumulative list or one of the
// interval list.

#include <iosfwd>

namespace API {

enum class ResultDataType { Cumulative = 0, Interval = 1 };

// "Cumulative", "Interval"; any other value "ResultDataType(<n>)".
std::ostream& operator<<(std::ostream& os, ResultDataType type);

}  // namespace API
