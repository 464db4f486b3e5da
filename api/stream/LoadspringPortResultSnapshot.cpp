/*
 * Builds the port's snapshot and history from the port alone and gives the port its result
 * accessors. Each getter fills its row in the port's attached-children slots and lets AttachedOnce
 * build the object from the port. ResultClear empties the existing objects before the server's
 * counters are reset.
 */
#include "api/stream/LoadspringPortResultSnapshot.h"

#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/LoadspringPortResultHistory.h"
#include "types/PortCommands.h"

namespace API {

LoadspringPortResultSnapshot::LoadspringPortResultSnapshot(LoadspringPort& port)
    : ResultSnapshotBase(port, port.getRemoteId()) {}
LoadspringPortResultSnapshot::~LoadspringPortResultSnapshot() = default;

// ---- the port's results -------------------------------------------------------------------------

namespace {

template <class T>
T* PortResult(LoadspringPort& port, Detail::PortRow row) {
    // The factory captures only the port, so both result types are built by their one-argument
    // constructors.
    return Detail::AttachedOnce(Detail::PortAccess::Slots(port).Fill<Detail::AttachedOne<T>>(row),
                                [&port] { return new T(port); });
}

template <class T>
T* PeekPortResult(LoadspringPort& port, Detail::PortRow row) {
    const Detail::AttachedOne<T>* slot = Detail::PortAccess::Slots(port).Find<Detail::AttachedOne<T>>(row);
    return slot ? slot->Peek() : nullptr;
}

}  // namespace

LoadspringPortResultSnapshot* LoadspringPort::ResultGet() {
    return PortResult<LoadspringPortResultSnapshot>(*this, Detail::PortRow::Result);
}

LoadspringPortResultHistory* LoadspringPort::ResultHistoryGet() {
    return PortResult<LoadspringPortResultHistory>(*this, Detail::PortRow::ResultHistory);
}

// Peeks rather than gets, so clearing never creates a result object; the reset command goes out
// only after the local state is cleared.
void LoadspringPort::ResultClear() {
    if (auto* history = PeekPortResult<LoadspringPortResultHistory>(*this, Detail::PortRow::ResultHistory))
        history->Clear();
    if (auto* snapshot = PeekPortResult<LoadspringPortResultSnapshot>(*this, Detail::PortRow::Result))
        snapshot->Clear();
    Send<Morvanta::Communication::Port::ResetCounters>();
}

}  // namespace API
