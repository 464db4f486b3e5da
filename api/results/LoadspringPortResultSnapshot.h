#pragma once
// The cumulative receive counters of one test port, as the server last
// reported them ("Port.GetCounters"), split into three counter sets: frames
// received as unicast, as broadcast, and both together (derived on the
// client). The snapshot has no server object of its own: it asks with the
// port's remote id over the port's connection.
//
// Built by the port's first ResultGet(), which fills it once; refreshed by
// Refresh() (its own or an ancestor's) or by the batched results refresh,
// one "Port.GetCounters/Batch" per connection when the server lists it.
// The three sets are updated in place; Clear() replaces them with empty ones.
//
// A report in which neither map holds the interval duration takes it from the
// port's result history (creating that history when the script has not asked
// for it yet). An error there propagates after the refresh timestamp and the
// unicast and broadcast sets were updated.

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/results/PortReceiveSets.h"
#include "types/PortCommands.h"
#include "types/Batch.h"

namespace API {

class LoadspringPort;

class LoadspringPortResultSnapshot
    : public AbstractRefreshableResult,
      private RefreshableResultImpl<LoadspringPortResultSnapshot,
                                    Morvanta::Communication::Bound<Morvanta::Communication::Port::GetCounters>>,
      public proxy::Proxiable<LoadspringPortResultSnapshot> {
public:
    using Command = Morvanta::Communication::Bound<Morvanta::Communication::Port::GetCounters>;
    using Record = Morvanta::Communication::Port::Result;

    /// Sends "Port.GetCounters" and waits; an error propagates and nothing remains.
    explicit LoadspringPortResultSnapshot(LoadspringPort& port);
    ~LoadspringPortResultSnapshot() override;

    bool Initialize() override;
    bool Finalize() override;
    /// One blocking "Port.GetCounters".
    void RefreshImpl() override;

    /// The unicast set. The three sets are the same objects until Clear(); not
    /// owned by the caller.
    LoadspringPortResultRxData* RxUnicastGet();
    /// The broadcast set.
    LoadspringPortResultRxData* RxBroadcastGet();
    /// Unicast and broadcast together.
    LoadspringPortResultRxData* RxAllGet();

    /// The unicast set's Timestamp counter: when the sample was taken
    /// (nanoseconds since the epoch).
    long long TimestampGet() const;
    /// The sampling interval of the report, in nanoseconds.
    long long IntervalDurationGet() const;
    /// The server time of the last report applied (nanoseconds since the epoch; 0 after Clear()).
    long long RefreshTimestampGet() const;

    /// Forgets the counters on the client: refresh timestamp 0 and three new
    /// empty sets (pointers to the old ones become invalid). Sends nothing.
    void Clear();

    /// For the batched refresh.
    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const;
    void AcceptResult(const Record& record);

private:
    LoadspringPort& fPort;
    long long fRefreshTimestamp = 0;
    Detail::PortReceiveSets fSets;
};

}  // namespace API
