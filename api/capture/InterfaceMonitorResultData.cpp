/*
 * Defines out of line the destructor of one history entry of an interface monitor's counters.
 */
#include "api/capture/InterfaceMonitorResultData.h"

#include "api/capture/InterfaceMonitorResultHistory.h"

namespace API {

InterfaceMonitorResultData::~InterfaceMonitorResultData() = default;

}  // namespace API
