/*
 * Defines out of line the constructors and destructors of an interface monitor's result types. The
 * history and the snapshot are each bound to the monitor they describe, passing on the monitor
 * itself, its client and its remote id, which name them on the server. The data entry's destructor
 * is defined here too.
 */
#include "api/capture/InterfaceMonitorResultFamily.h"

#include "api/capture/InterfaceMonitor.h"
#include "api/capture/InterfaceMonitorResultData.h"
#include "api/capture/InterfaceMonitorResultHistory.h"
#include "api/capture/InterfaceMonitorResultSnapshot.h"

namespace API {

InterfaceMonitorResultData::~InterfaceMonitorResultData() = default;

InterfaceMonitorResultHistory::InterfaceMonitorResultHistory(InterfaceMonitor& monitor)
    : ResultHistoryBase(monitor, monitor.getClient(), monitor.getRemoteId()) {}

InterfaceMonitorResultHistory::~InterfaceMonitorResultHistory() = default;

InterfaceMonitorResultSnapshot::InterfaceMonitorResultSnapshot(InterfaceMonitor& monitor)
    : ResultSnapshotBase(monitor, monitor.getClient(), monitor.getRemoteId()) {}

InterfaceMonitorResultSnapshot::~InterfaceMonitorResultSnapshot() = default;

}  // namespace API
