/*
 * Defines the entry's destructor out of line, so its virtual table is emitted here.
 */
#include "api/rx/LatencyDistributionResultData.h"

#include "api/rx/LatencyDistributionResultHistory.h"

namespace API {

LatencyDistributionResultData::~LatencyDistributionResultData() = default;

}  // namespace API
