/*
 * Derives a port sample's all-traffic counters from its unicast and broadcast maps, and keeps the
 * three receive sets filled. MergeAllTraffic runs one Merge step per counter id in a fixed order,
 * each step writing at most one entry into a fixed-size buffer, then sorts the buffer into a new
 * map. Create and Fill build or refill a set as a child of its owner; Fill reuses an existing set,
 * so its pointer stays the same.
 */
#include "api/stream/PortReceiveSets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "api/core/CounterSource.h"
#include "rpc/Logging.h"

namespace API {
namespace Detail {

namespace {

using Id = Morvanta::Communication::Trigger::CounterId;

const char* const kOldServer = "An old server version is detected! Please update your server!";
const char* const kOldServerTimestamp = "An old server version is detected!  Please update your server!";
const char* const kTimestampMismatch =
    "Invalid unicast/broadcast timestamp received, selecting unicast timestamp. Please update your server!";
const char* const kIntervalMismatch =
    "Invalid unicast/broadcast interval duration received, selecting unicast interval duration. Please update "
    "your server!";

// Sums without undefined behaviour: the server's counters wrap, so may we.
long long WrappingSum(long long a, long long b) {
    // Conversion to unsigned makes the addition wrap modulo 2^64, so on two's-complement targets
    // 9223372036854775807 + 1 gives -9223372036854775808 once converted back.
    return static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}

// Holds references to both input maps, so it must not outlive them; it is built and used within
// one MergeAllTraffic call.
class Merge {
public:
    Merge(const PortCounterMap& unicast, const PortCounterMap& broadcast) : fUnicast(unicast), fBroadcast(broadcast) {}

    void Sum(Id id) {
        if (Neither(id)) {
            LS_LOG(WARNING, kOldServer);
            Set(id, 0);
            return;
        }
        // Example: PacketCount 5 in unicast and absent in broadcast gives 5 + 0 = 5.
        Set(id, WrappingSum(U(id), B(id)));
    }

    void Timestamp() {
        const Id id = Id::Timestamp;
        if (Neither(id)) {
            LS_LOG(WARNING, kOldServer);
            Set(id, 0);
            return;
        }
        const long long u = U(id);
        const long long b = B(id);
        // A zero on one side is taken as a server that does not fill it: u 0 and b 42 gives 42
        // with the old-server warning, while two non-zero values pick u.
        if (u == 0 || b == 0) {
            LS_LOG(WARNING, kOldServerTimestamp);
            Set(id, u != 0 ? u : b);
        } else {
            if (u != b) LS_LOG(WARNING, kTimestampMismatch);
            Set(id, u);
        }
    }

    template <class Pick>
    void Extreme(Id id, Pick pick) {
        const long long* u = fUnicast.find(id);
        const long long* b = fBroadcast.find(id);
        // Unlike Sum, a missing side does not count as 0: a lone value is taken as is, and no
        // entry is written when neither map has the id. Example: u 64 and b 1518 with larger gives
        // 1518.
        if (u != nullptr && b != nullptr) {
            Set(id, pick(*u, *b));
        } else if (u != nullptr || b != nullptr) {
            Set(id, u != nullptr ? *u : *b);
        }
    }

    void Interval(const IntervalSource& interval) {
        const Id id = Id::IntervalDuration;
        if (Neither(id)) {
            Set(id, interval());
            return;
        }
        const long long u = U(id);
        const long long b = B(id);
        // Example: u 0 and b 1000 gives 1000 with no warning; u 1000 and b 2000 gives 1000 with
        // the mismatch warning.
        if (u != 0) {
            if (b != 0 && b != u) LS_LOG(WARNING, kIntervalMismatch);
            Set(id, u);
        } else if (b != 0) {
            Set(id, b);
        } else {
            LS_LOG(WARNING, kIntervalMismatch);
            Set(id, 0);
        }
    }

    // Ordered by id, as the server lists counters.
    PortCounterMap Result() {
        std::sort(fAll.begin(), fAll.begin() + fCount,
                  [](const Entry& a, const Entry& b) { return a.first < b.first; });
        PortCounterMap result;
        for (std::size_t i = 0; i < fCount; ++i) result[fAll[i].first] = fAll[i].second;
        return result;
    }

private:
    bool Neither(Id id) const { return !fUnicast.contains(id) && !fBroadcast.contains(id); }
    long long U(Id id) const { return Value(fUnicast, id); }
    long long B(Id id) const { return Value(fBroadcast, id); }
    static long long Value(const PortCounterMap& map, Id id) {
        const long long* value = map.find(id);
        return value != nullptr ? *value : 0;
    }

    // Each merge sets its own id once; kMerged is how many there are.
    void Set(Id id, long long value) {
        for (std::size_t i = 0; i < fCount; ++i) {
            if (fAll[i].first == id) {
                fAll[i].second = value;
                return;
            }
        }
        // fCount stays within kMerged only because each of the eight steps uses a different id.
        fAll[fCount++] = Entry(id, value);
    }

    using Entry = std::pair<Id, long long>;
    static constexpr std::size_t kMerged = 8;

    const PortCounterMap& fUnicast;
    const PortCounterMap& fBroadcast;
    std::array<Entry, kMerged> fAll{};
    std::size_t fCount = 0;
};

}  // namespace

PortCounterMap MergeAllTraffic(const PortCounterMap& unicast, const PortCounterMap& broadcast,
                               const IntervalSource& interval) {
    const auto smaller = [](long long a, long long b) { return std::min(a, b); };
    const auto larger = [](long long a, long long b) { return std::max(a, b); };
    Merge merge(unicast, broadcast);
    // The order of these steps does not shape the output, since Result sorts the entries by id.
    merge.Timestamp();
    merge.Sum(Id::ByteCount);
    merge.Sum(Id::PacketCount);
    merge.Extreme(Id::FramesizeMaximum, larger);
    merge.Extreme(Id::FramesizeMinimum, smaller);
    merge.Extreme(Id::TimestampLast, larger);
    merge.Extreme(Id::TimestampFirst, smaller);
    merge.Interval(interval);
    return merge.Result();
}

ChildObject<LoadspringPortResultRxData> PortReceiveSets::Create(AbstractObject& owner, Type type,
                                                                PortCounterMap counters) {
    ChildObject<RxData> handle(new RxData(owner, type, std::move(counters)));
    handle->Initialize();  // on failure the handle releases the set
    return handle;
}

void PortReceiveSets::Fill(AbstractObject& owner, ChildObject<RxData>& slot, Type type,
                           const PortCounterMap& counters) {
    // Refilling keeps the existing object; only an empty slot gets a new child set, and a failing
    // Initialize there propagates and leaves the slot empty.
    if (slot) {
        slot->SetResults(counters);
    } else {
        slot = Create(owner, type, counters);
    }
}

}  // namespace Detail
}  // namespace API
