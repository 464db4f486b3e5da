#pragma once
// One entry of a port's receive history: the counters of one sample,
// cumulative since the start or for one sampling interval, split into
// unicast, broadcast and all-traffic sets. The entry never talks to the
// server; deriving its all-traffic set may ask the history for the sampling
// interval (when neither map of the sample holds it).
//
// Its parent is the history, but it takes itself out of the history's
// children when it is built: the history's description and Refresh() never
// reach it. The history owns it in one of its two lists.

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/ResultDataType.h"
#include "api/results/PortReceiveSets.h"
#include "types/ResultRecords.h"

namespace API {

class LoadspringPortResultHistory;

class LoadspringPortResultData : public AbstractObject, public proxy::Proxiable<LoadspringPortResultData> {
public:
    using Sample = Morvanta::Communication::Port::Snapshot;

    /// Builds the three sets from `sample`; an error (of the history's sampling
    /// interval request) leaves nothing behind.
    LoadspringPortResultData(LoadspringPortResultHistory& history, const Sample& sample, ResultDataType type);
    ~LoadspringPortResultData() override;

    bool Initialize() override;
    bool Finalize() override;

    /// Takes over the counters of a newer report of the same sample; the sets
    /// are refilled in place, so pointers to them stay valid.
    void UpdateCounters(const Sample& sample);
    void UpdateCounters(const LoadspringPortResultData& other);

    /// The counters of frames received as unicast (owned by the entry).
    LoadspringPortResultRxData* RxUnicastGet();
    /// The counters of frames received as broadcast (owned by the entry).
    LoadspringPortResultRxData* RxBroadcastGet();
    /// The counters of all frames received (owned by the entry).
    LoadspringPortResultRxData* RxAllGet();

    /// The unicast set's Timestamp counter: identifies the sample in its list.
    long long TimestampGet() const;
    /// The unicast set's IntervalDuration counter; no fallback.
    long long IntervalDurationGet() const;
    ResultDataType DataTypeGet() const { return fType; }

private:
    void Apply();

    LoadspringPortResultHistory& fHistory;
    const ResultDataType fType;
    Sample fSample;
    Detail::PortReceiveSets fSets;
};

}  // namespace API
