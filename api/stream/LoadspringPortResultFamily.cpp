/*
 * Defines the out-of-line members of the port receive-result types and the port's three result
 * entry points. Each counter set stores one counter map, and its getters read single entries
 * through Detail::RequireCounter; the attributes format those values as sizes or durations. The
 * port keeps its snapshot and history in its attached-children slots and hands the snapshot the
 * history's interval as a fallback. ResultClear empties whichever of the two exist before
 * resetting the server's counters.
 */
#include "api/stream/LoadspringPortResultFamily.h"

#include <utility>

#include "api/core/CounterSource.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/EnumTexts.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/LoadspringPortResultData.h"
#include "api/stream/LoadspringPortResultHistory.h"
#include "api/stream/LoadspringPortResultRxData.h"
#include "api/stream/LoadspringPortResultSnapshot.h"
#include "types/PortCommands.h"

namespace API {

LoadspringPortResultData::~LoadspringPortResultData() = default;

LoadspringPortResultHistory::LoadspringPortResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                         const Morvanta::RPC::RemoteId& portId)
    : ResultHistoryBase(owner, client, portId) {}
LoadspringPortResultHistory::~LoadspringPortResultHistory() = default;

LoadspringPortResultSnapshot::LoadspringPortResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                           const Morvanta::RPC::RemoteId& portId,
                                                           IntervalSource portInterval)
    : ResultSnapshotBase(owner, client, portId, std::move(portInterval)) {}
LoadspringPortResultSnapshot::~LoadspringPortResultSnapshot() = default;

using Id = Morvanta::Communication::Trigger::CounterId;

// The private constructor does the work. The two public ones only fix the owner type, so a set is
// parented to a snapshot or a history entry, or, for the friend PortReceiveSets, to any object.
LoadspringPortResultRxData::LoadspringPortResultRxData(AbstractObject& owner, CounterType type, CounterMap counters)
    : AbstractObject(&owner, "LoadspringPortResultRxData"), fType(type), fCounters(std::move(counters)) {}

LoadspringPortResultRxData::LoadspringPortResultRxData(LoadspringPortResultSnapshot& owner, CounterType type,
                                                       CounterMap counters)
    : LoadspringPortResultRxData(static_cast<AbstractObject&>(owner), type, std::move(counters)) {}

LoadspringPortResultRxData::LoadspringPortResultRxData(LoadspringPortResultData& owner, CounterType type,
                                                       CounterMap counters)
    : LoadspringPortResultRxData(static_cast<AbstractObject&>(owner), type, std::move(counters)) {}

LoadspringPortResultRxData::~LoadspringPortResultRxData() = default;

bool LoadspringPortResultRxData::Initialize() {
    // Each attribute calls its getter when it is read, so a missing counter raises then and not
    // during Initialize.
    RegisterAttribute("Counter.Type", [this] { return ConvertCounterType(fType); });
    RegisterAttribute("PacketCount", [this] { return PacketCountGet(); });
    RegisterAttribute("ByteCount", [this] { return DataSize(ByteCountGet()); });
    RegisterAttribute("ByteCount.WithCRC", [this] { return DataSize(ByteCountWithCRCGet()); });
    RegisterAttribute("Timestamp", [this] { return Duration(TimestampGet()); });
    RegisterAttribute("Timestamp.First", [this] { return Duration(TimestampFirstGet()); });
    RegisterAttribute("Timestamp.Last", [this] { return Duration(TimestampLastGet()); });
    RegisterAttribute("Framesize.Minimum", [this] { return DataSize(FramesizeMinimumGet()); });
    RegisterAttribute("Framesize.Maximum", [this] { return DataSize(FramesizeMaximumGet()); });
    RegisterAttribute("Interval.Duration", [this] { return Duration(IntervalDurationGet()); });
    return AbstractObject::Initialize();
}

bool LoadspringPortResultRxData::Finalize() { return AbstractObject::Finalize(); }

// Copies the whole map: a counter absent from the new report becomes unavailable even if the old
// report had it.
void LoadspringPortResultRxData::SetResults(const CounterMap& counters) { fCounters = counters; }

LoadspringPortResultRxData::CounterType LoadspringPortResultRxData::CounterTypeGet() const { return fType; }
const LoadspringPortResultRxData::CounterMap& LoadspringPortResultRxData::CountersGet() const { return fCounters; }

// Every getter goes through here, so each raises the same error for an unreported id.
long long LoadspringPortResultRxData::Counter(Id id) const { return Detail::RequireCounter(fCounters, id); }

long long LoadspringPortResultRxData::PacketCountGet() const { return Counter(Id::PacketCount); }
long long LoadspringPortResultRxData::ByteCountGet() const { return Counter(Id::ByteCount); }

// ByteCountGet is read before PacketCountGet, so when both counters are missing the byte count's
// error is the one raised. Example: 1000 bytes over 10 frames gives 1000 + 4 × 10 = 1040.
long long LoadspringPortResultRxData::ByteCountWithCRCGet() const {
    const long long bytes = ByteCountGet();
    const long long packets = PacketCountGet();
    // Wraps like the server's own 64-bit counters instead of overflowing.
    return static_cast<long long>(static_cast<unsigned long long>(bytes) +
                                  4ULL * static_cast<unsigned long long>(packets));
}

long long LoadspringPortResultRxData::TimestampGet() const { return Counter(Id::Timestamp); }
long long LoadspringPortResultRxData::TimestampFirstGet() const { return Counter(Id::TimestampFirst); }
long long LoadspringPortResultRxData::TimestampLastGet() const { return Counter(Id::TimestampLast); }

// Keeps the low 32 bits and reads them as signed: a counter of 1500 stays 1500, one of 4294967295
// reads as -1.
std::int32_t LoadspringPortResultRxData::FramesizeMinimumGet() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Counter(Id::FramesizeMinimum)));
}
std::int32_t LoadspringPortResultRxData::FramesizeMaximumGet() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Counter(Id::FramesizeMaximum)));
}

long long LoadspringPortResultRxData::IntervalDurationGet() const { return Counter(Id::IntervalDuration); }

namespace {

using CounterType = LoadspringPortResultRxData::CounterType;
// Lookup table behind ConvertCounterType and operator<<; a type missing from it converts to
// "UNKNOWN".
const EnumTexts<CounterType> kCounterTypes{
    {{CounterType::RxBroadcast, "RxBroadcast"}, {CounterType::RxUnicast, "RxUnicast"}, {CounterType::RxAll, "RxAll"}},
    "CounterType: "};

}  // namespace

std::string ConvertCounterType(CounterType type) {
    const char* text = kCounterTypes.Find(type);
    return text != nullptr ? text : "UNKNOWN";
}

std::ostream& operator<<(std::ostream& os, LoadspringPortResultRxData::CounterType type) {
    return os << ConvertCounterType(type);
}

// ---- the port's results -------------------------------------------------------------------------

namespace {

// Fills the port's slot for `row` and hands AttachedOnce a factory that builds T from the port,
// its client, its remote id and any `extra` constructor arguments.
template <class T, class... Extra>
T* PortResult(LoadspringPort& port, Detail::PortRow row, Extra... extra) {
    return Detail::AttachedOnce(Detail::PortAccess::Slots(port).Fill<Detail::AttachedOne<T>>(row),
                                [&] { return new T(port, port.getClient(), port.getRemoteId(), std::move(extra)...); });
}

// Looks without creating: a row whose slot was never filled gives nullptr.
template <class T>
T* PeekPortResult(LoadspringPort& port, Detail::PortRow row) {
    const Detail::AttachedOne<T>* slot = Detail::PortAccess::Slots(port).Find<Detail::AttachedOne<T>>(row);
    return slot ? slot->Peek() : nullptr;
}

}  // namespace

LoadspringPortResultSnapshot* LoadspringPort::ResultGet() {
    // The snapshot gets the history's interval source, so a report in which neither map holds the
    // interval duration can fall back on it.
    return PortResult<LoadspringPortResultSnapshot>(*this, Detail::PortRow::Result, HistoryIntervalOf(*this));
}

LoadspringPortResultHistory* LoadspringPort::ResultHistoryGet() {
    return PortResult<LoadspringPortResultHistory>(*this, Detail::PortRow::ResultHistory);
}

// Only result objects that already exist are cleared; peeking keeps ResultClear from building a
// snapshot or history just to empty it. The server reset is sent last, after the local copies are
// emptied.
void LoadspringPort::ResultClear() {
    if (auto* history = PeekPortResult<LoadspringPortResultHistory>(*this, Detail::PortRow::ResultHistory))
        history->Clear();
    if (auto* snapshot = PeekPortResult<LoadspringPortResultSnapshot>(*this, Detail::PortRow::Result))
        snapshot->Clear();
    Send<Morvanta::Communication::Port::ResetCounters>();
}

}  // namespace API
