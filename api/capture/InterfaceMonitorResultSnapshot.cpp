/*
 * Binds a snapshot of an interface monitor's latest counters to that monitor, naming it on the
 * server by the monitor's remote id.
 */
#include "api/capture/InterfaceMonitorResultSnapshot.h"

#include "api/capture/InterfaceMonitor.h"

namespace API {

InterfaceMonitorResultSnapshot::InterfaceMonitorResultSnapshot(InterfaceMonitor& monitor)
    : ResultSnapshotBase(monitor, monitor.getRemoteId()) {}

InterfaceMonitorResultSnapshot::~InterfaceMonitorResultSnapshot() = default;

}  // namespace API
