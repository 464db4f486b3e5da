// The batched results refresh of 1,000 endpoint stream snapshots of one
// endpoint device (one "Stream.GetCounters/Batch" request on the
// meeting-server connection) against refreshing each snapshot on its own.
// Before timing, one batched refresh must have sent exactly that one request,
// naming every stream; else the benchmark reports what it sent and skips. The
// counters show the time per result.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "MeetingRefreshSetup.h"
#include "Ratios.h"
#include "RefreshPairs.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/StreamMobile.h"
#include "api/stream/StreamResultSnapshot.h"
#include "types/Batch.h"

namespace {

class EndpointStreamSnapshots : public lsbench::MeetingRefreshSetup {
public:
    static constexpr int kStreams = 1000;
    using StreamBatch =
        Morvanta::Communication::Batch<Morvanta::Communication::Bound<API::StreamResultFamily::GetCounters>>;

    EndpointStreamSnapshots() {
        for (int i = 0; i < kStreams; ++i) {
            API::StreamMobile* stream = Device().TxStreamAdd();
            Keep(stream->ResultGet());
            fStreams.Append(stream->getRemoteId());
        }
        Forget();
    }

    // One "/Batch" request naming every stream in order.
    std::string CheckOneRequestPerClass() {
        return CheckOneRequest([this](const Request& request) {
            return request.command == StreamBatch::Name() && request.args == fStreams.Pack();
        });
    }

private:
    StreamBatch fStreams;
};

void BM_EndpointStreamsRefreshBatched(benchmark::State& state) {
    lsbench::RefreshBatched<EndpointStreamSnapshots>(state);
}
void BM_EndpointStreamsRefreshSingle(benchmark::State& state) {
    lsbench::RefreshEachAlone<EndpointStreamSnapshots>(state);
}

BENCHMARK(BM_EndpointStreamsRefreshBatched)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndpointStreamsRefreshSingle)->UseRealTime()->Unit(benchmark::kMillisecond);

lsbench::RegisterRatio endpointStreamRefreshRatio(
    {"refresh of 1,000 endpoint stream snapshots on a meeting-server connection, batched vs singly",
     "BM_EndpointStreamsRefreshBatched/real_time", "BM_EndpointStreamsRefreshSingle/real_time", 0.5, true});

}  // namespace
