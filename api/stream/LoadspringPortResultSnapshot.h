#pragma once
// The cumulative receive counters of one test port, as the server last
// reported them ("Port.GetCounters"), split into three counter sets: frames
// received as unicast, as broadcast, and both together (derived on the
// client). Built by the port's first ResultGet(); refreshed by Refresh() or
// the batched results refresh ("Port.GetCounters/Batch"). Clear() replaces
// the sets with empty ones. A report in which neither map holds the interval
// duration takes it from the port's result history (see
// LoadspringPortResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/stream/LoadspringPortResultFamily.h"

namespace API {

class LoadspringPortResultSnapshot : public ResultSnapshotBase<LoadspringPortResultFamily> {
public:
    explicit LoadspringPortResultSnapshot(LoadspringPort& port);
    ~LoadspringPortResultSnapshot() override;
};

}  // namespace API
