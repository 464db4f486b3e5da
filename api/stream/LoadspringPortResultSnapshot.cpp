#include "api/stream/LoadspringPortResultSnapshot.h"

#include "api/port/LoadspringPort.h"
#include "api/stream/LoadspringPortResultHistory.h"

namespace API {

LoadspringPortResultSnapshot::LoadspringPortResultSnapshot(LoadspringPort& port)
    : ResultSnapshotBase(port, port.getRemoteId()) {}
LoadspringPortResultSnapshot::~LoadspringPortResultSnapshot() = default;

}  // namespace API
