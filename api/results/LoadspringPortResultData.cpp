/*
 * Holds one history entry's sample and turns it into three receive counter sets through
 * PortReceiveSets. When a newer report of the same sample arrives, it refills those sets. The
 * constructor and each UpdateCounters run Apply, which may ask the owning history for the sampling
 * interval. The timestamp and interval getters read the unicast set, so they depend on Apply
 * having created it.
 */
#include "api/results/LoadspringPortResultData.h"

#include "api/core/Duration.h"
#include "api/results/LoadspringPortResultHistory.h"

namespace API {

LoadspringPortResultData::LoadspringPortResultData(LoadspringPortResultHistory& history, const Sample& sample,
                                                   ResultDataType type)
    : AbstractObject(&history, "LoadspringPortResultData"), fHistory(history), fType(type), fSample(sample) {
    // The sets are built before the entry leaves the history's children, so the TimestampGet that
    // Insert calls right after construction finds a unicast set.
    Apply();
    history.UnregisterChild(this);
}

LoadspringPortResultData::~LoadspringPortResultData() = default;

bool LoadspringPortResultData::Initialize() {
    RegisterAttribute("Snapshot.Type", [this] { return fType; });
    RegisterAttribute("Timestamp", [this] { return Duration(TimestampGet()); });
    return AbstractObject::Initialize();
}

bool LoadspringPortResultData::Finalize() {
    fSets.Release();
    return AbstractObject::Finalize();
}

void LoadspringPortResultData::UpdateCounters(const Sample& sample) {
    fSample = sample;
    Apply();
}

// Copies only the other entry's sample; the data type and the history stay those of this entry.
void LoadspringPortResultData::UpdateCounters(const LoadspringPortResultData& other) { UpdateCounters(other.fSample); }

void LoadspringPortResultData::Apply() {
    LoadspringPortResultHistory& history = fHistory;
    fSets.Apply(*this, fSample, [&history] { return history.SamplingIntervalDurationGet(); });
}

LoadspringPortResultRxData* LoadspringPortResultData::RxUnicastGet() { return fSets.Unicast(); }
LoadspringPortResultRxData* LoadspringPortResultData::RxBroadcastGet() { return fSets.Broadcast(); }
LoadspringPortResultRxData* LoadspringPortResultData::RxAllGet() { return fSets.All(); }

long long LoadspringPortResultData::TimestampGet() const { return fSets.Unicast()->TimestampGet(); }
long long LoadspringPortResultData::IntervalDurationGet() const { return fSets.Unicast()->IntervalDurationGet(); }

}  // namespace API
