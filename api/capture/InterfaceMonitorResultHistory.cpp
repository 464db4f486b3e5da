/*
 * Binds a counter history to its interface monitor and names it on the server by the monitor's
 * remote id.
 */
#include "api/capture/InterfaceMonitorResultHistory.h"

#include "api/capture/InterfaceMonitor.h"

namespace API {

InterfaceMonitorResultHistory::InterfaceMonitorResultHistory(InterfaceMonitor& monitor)
    : ResultHistoryBase(monitor, monitor.getRemoteId()) {}

InterfaceMonitorResultHistory::~InterfaceMonitorResultHistory() = default;

}  // namespace API
