#pragma once
// The latest counters of an interface monitor, as the server last reported
// them ("InterfaceMonitor.GetCounters"): what its test interface received
// and transmitted through the monitor's filters. Built by the monitor's
// first ResultGet(); refreshed by Refresh() or the batched results refresh
// ("InterfaceMonitor.GetCounters/Batch"); emptied by the monitor's Start()
// and ResultClear(). A counter the report lacks reads as 0 (see
// InterfaceMonitorResultFamily.h).

#include "api/capture/InterfaceMonitorResultFamily.h"
#include "api/core/ResultSnapshotBase.h"

namespace API {

class InterfaceMonitor;

class InterfaceMonitorResultSnapshot : public ResultSnapshotBase<InterfaceMonitorResultFamily> {
public:
    explicit InterfaceMonitorResultSnapshot(InterfaceMonitor& monitor);
    ~InterfaceMonitorResultSnapshot() override;
};

}  // namespace API
