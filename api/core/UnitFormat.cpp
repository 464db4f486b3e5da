/*
 * Formats a value with exactly two fixed decimals and a unit suffix: 1.5 with "ms" gives "1.50ms".
 */
#include "api/core/UnitFormat.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace API {
namespace Detail {

std::string TwoDecimals(double value, const char* unit) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << std::fixed << std::setprecision(2) << value << unit;
    return os.str();
}

}  // namespace Detail
}  // namespace API
