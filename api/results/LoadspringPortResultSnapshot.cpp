/*
 * Keeps a port's latest cumulative receive counters as three sets in PortReceiveSets. They are
 * filled from a "Port.GetCounters" reply through AcceptResult, reached from RefreshImpl (which the
 * constructor also runs) or from the batched refresh. The timestamp getters read the unicast set,
 * which exists only after a report has been applied.
 */
#include "api/results/LoadspringPortResultSnapshot.h"

#include "api/core/Duration.h"
#include "api/port/LoadspringPort.h"
#include "api/results/LoadspringPortResultHistory.h"
#include "rpc/Client.h"

namespace API {

LoadspringPortResultSnapshot::LoadspringPortResultSnapshot(LoadspringPort& port)
    : AbstractRefreshableResult(&port, "LoadspringPortResultSnapshot"), fPort(port) {
    RefreshImpl();
}

LoadspringPortResultSnapshot::~LoadspringPortResultSnapshot() = default;

bool LoadspringPortResultSnapshot::Initialize() {
    RegisterAttribute("Timestamp", [this] { return Duration(TimestampGet()); });
    RegisterAttribute("Refresh.Timestamp", [this] { return Duration(RefreshTimestampGet()); });
    return AbstractRefreshableResult::Initialize();
}

bool LoadspringPortResultSnapshot::Finalize() {
    fSets.Release();
    return AbstractRefreshableResult::Finalize();
}

void LoadspringPortResultSnapshot::RefreshImpl() {
    AcceptResult(fPort.getClient().send<Morvanta::Communication::Port::GetCounters>(fPort.getRemoteId()));
}

LoadspringPortResultRxData* LoadspringPortResultSnapshot::RxUnicastGet() { return fSets.Unicast(); }
LoadspringPortResultRxData* LoadspringPortResultSnapshot::RxBroadcastGet() { return fSets.Broadcast(); }
LoadspringPortResultRxData* LoadspringPortResultSnapshot::RxAllGet() { return fSets.All(); }

long long LoadspringPortResultSnapshot::TimestampGet() const { return fSets.Unicast()->TimestampGet(); }
long long LoadspringPortResultSnapshot::IntervalDurationGet() const { return fSets.Unicast()->IntervalDurationGet(); }
long long LoadspringPortResultSnapshot::RefreshTimestampGet() const { return fRefreshTimestamp; }

void LoadspringPortResultSnapshot::Clear() {
    fRefreshTimestamp = 0;
    // Unlike Apply, which refills the existing objects, this replaces all three sets with new
    // objects.
    fSets.Reset(*this);
}

void LoadspringPortResultSnapshot::AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const {
    batch.Append(fPort.getRemoteId());
}

void LoadspringPortResultSnapshot::AcceptResult(const Record& record) {
    // Stored before the sets are applied, so it already holds the new time if the interval request
    // below throws.
    fRefreshTimestamp = record.timestamp;
    LoadspringPort& port = fPort;
    // The callback goes through the port's result history. A report with no interval duration in
    // either map therefore costs one "Port.GetIntervalDuration" request.
    fSets.Apply(*this, record.snapshot, [&port] { return port.ResultHistoryGet()->SamplingIntervalDurationGet(); });
}

}  // namespace API
