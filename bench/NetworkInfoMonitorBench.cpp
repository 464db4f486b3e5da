// The batched results refresh of 1,000 network information monitor histories
// of one endpoint device (one "MobileDevice.NetworkInfoMonitorHistoryGet/Batch"
// request on the meeting-server connection) against refreshing each history
// on its own. The sim's clock does not move, so every fetch answers each
// monitor's running sample again and the histories keep one sample each. The
// counters show the time per result.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MeetingRefreshSetup.h"
#include "RefreshPairs.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/Roamlet.h"

namespace {

class MonitorHistories : public lsbench::MeetingRefreshSetup {
public:
    static constexpr int kMonitors = 1000;

    MonitorHistories() {
        API::DeviceInfo* info = Device().DeviceInfoGet();
        for (int i = 0; i < kMonitors; ++i) Keep(info->NetworkInfoMonitorAdd()->ResultHistoryGet());
        Forget();
    }

    // One "/Batch" request.
    std::string CheckOneRequestPerClass() {
        return CheckOneRequest([](const Request& request) {
            return request.command == "MobileDevice.NetworkInfoMonitorHistoryGet/Batch";
        });
    }
};

void BM_MonitorHistoriesRefreshBatched(benchmark::State& state) { lsbench::RefreshBatched<MonitorHistories>(state); }
void BM_MonitorHistoriesRefreshSingle(benchmark::State& state) { lsbench::RefreshEachAlone<MonitorHistories>(state); }

BENCHMARK(BM_MonitorHistoriesRefreshBatched)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitorHistoriesRefreshSingle)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
