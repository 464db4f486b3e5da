#pragma once
// The receive counters of one kind of traffic of a port at one moment:
// unicast frames, broadcast frames, or all frames. Every port result snapshot
// and every entry of a port result history owns one set of each kind. A set
// never talks to the server: its owner fills it from the counter maps of a
// reply and refills it in place (SetResults) on every refresh.
//
// Getters read one counter each and raise API::PrivateExceptions::
// CounterUnavailable when the last report lacked it (a port that has received
// nothing reports no first/last timestamps and no frame sizes).

#include <cstdint>
#include <ostream>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "types/CounterIds.h"

namespace API {

class LoadspringPortResultData;
class LoadspringPortResultSnapshot;
namespace Detail {
class PortReceiveSets;
}

class LoadspringPortResultRxData : public AbstractObject, public proxy::Proxiable<LoadspringPortResultRxData> {
public:
    using CounterMap = Morvanta::Communication::Trigger::CounterMap;

    enum class CounterType : std::int32_t { RxBroadcast = 0, RxUnicast = 1, RxAll = 2 };

    /// A child of its owner holding a copy of `counters`; nothing is sent.
    LoadspringPortResultRxData(LoadspringPortResultSnapshot& owner, CounterType type, CounterMap counters);
    LoadspringPortResultRxData(LoadspringPortResultData& owner, CounterType type, CounterMap counters);
    ~LoadspringPortResultRxData() override;

    bool Initialize() override;
    bool Finalize() override;

    /// Replaces the counters; the kind stays.
    void SetResults(const CounterMap& counters);

    CounterType CounterTypeGet() const;
    const CounterMap& CountersGet() const;

    /// Frames received. A counter the server did not report raises DomainError
    /// "The counter ... is unavailable" (so do the other getters).
    long long PacketCountGet() const;
    /// Bytes without the 4-byte frame check sequence of each frame.
    long long ByteCountGet() const;
    /// ByteCountGet() plus 4 bytes per frame (the byte count is read first).
    long long ByteCountWithCRCGet() const;
    /// When the sample was taken (nanoseconds since the epoch).
    long long TimestampGet() const;
    /// When the first counted frame arrived (nanoseconds since the epoch).
    long long TimestampFirstGet() const;
    /// When the last counted frame arrived (nanoseconds since the epoch).
    long long TimestampLastGet() const;
    /// The smallest frame received, in bytes (low 32 bits of the counter).
    std::int32_t FramesizeMinimumGet() const;
    /// The largest frame received, in bytes (low 32 bits of the counter).
    std::int32_t FramesizeMaximumGet() const;
    /// The duration of the sample, in nanoseconds.
    long long IntervalDurationGet() const;

private:
    friend class Detail::PortReceiveSets;  // builds the sets while their owner is being built
    LoadspringPortResultRxData(AbstractObject& owner, CounterType type, CounterMap counters);
    long long Counter(Morvanta::Communication::Trigger::CounterId id) const;

    const CounterType fType;
    CounterMap fCounters;
};

/// "RxBroadcast", "RxUnicast", "RxAll"; any other value "UNKNOWN".
std::string ConvertCounterType(LoadspringPortResultRxData::CounterType type);
std::ostream& operator<<(std::ostream& os, LoadspringPortResultRxData::CounterType type);

}  // namespace API
