/*
 * Defines the history entry's destructor out of line, as the defaulted one.
 */
#include "api/stream/LoadspringPortResultData.h"

namespace API {

LoadspringPortResultData::~LoadspringPortResultData() = default;

}  // namespace API
