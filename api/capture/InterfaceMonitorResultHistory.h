#pragma once
// The counter history of an interface monitor: a cumulative and an interval
// list of entries (InterfaceMonitorResultData) merged from the server's
// "InterfaceMonitor.GetHistoryCounters" replies, and the monitor's two
// sampling settings, kept in the monitor's one copy (see
// InterfaceMonitorResultFamily.h).

#include "api/capture/InterfaceMonitorResultData.h"
#include "api/capture/InterfaceMonitorResultFamily.h"
#include "api/core/ResultHistoryBase.h"

namespace API {

class InterfaceMonitor;

class InterfaceMonitorResultHistory : public ResultHistoryBase<InterfaceMonitorResultFamily> {
public:
    explicit InterfaceMonitorResultHistory(InterfaceMonitor& monitor);
    ~InterfaceMonitorResultHistory() override;
};

}  // namespace API
