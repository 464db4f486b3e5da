/*
 * Defines the entry's destructor out of line, so its virtual table is emitted here.
 */
#include "api/rx/LatencyBasicResultData.h"

#include "api/rx/LatencyBasicResultHistory.h"

namespace API {

LatencyBasicResultData::~LatencyBasicResultData() = default;

}  // namespace API
