#pragma once
// Reading one counter out of a family's counter map, and the getter every
// counter interface implementation is built on.

#include <map>

#include "api/core/Exceptions.h"
#include "types/CounterIds.h"
#include "types/CounterMap.h"

namespace API {

namespace Detail {

// The value stored under `id`, or null. One overload per kind of counter map.
template <class KeyStore, class ValueStore, class Id>
const typename ValueStore::value_type* FindCounter(
    const Morvanta::Communication::Detail::ParallelMap<KeyStore, ValueStore>& counters, Id id) {
    return counters.find(id);
}
template <class K, class V, class Id>
const V* FindCounter(const std::map<K, V>& counters, Id id) {
    const auto found = counters.find(id);
    return found == counters.end() ? nullptr : &found->second;
}

// a + b and a - b as the server's 64-bit counters wrap, with no undefined
// behaviour whatever the server reports.
inline long long WrappingSum(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}
inline long long WrappingDifference(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
}

// The value stored under `id`; CounterUnavailable naming the counter when absent.
template <class Map, class Id>
long long RequireCounter(const Map& counters, Id id) {
    if (const auto* value = FindCounter(counters, id)) return *value;
    throw PrivateExceptions::CounterUnavailable(Morvanta::Communication::CounterIdName(id));
}

}  // namespace Detail

// The value of counter `id` in `counters` (the first occurrence in a counter
// map that may hold an id twice); CounterUnavailable naming it when absent.
template <class Map, class Id>
long long GetCounter(const Map& counters, Id id) {
    return Detail::RequireCounter(counters, id);
}
// The same, `otherwise` when absent; never raises.
template <class Map, class Id>
long long GetCounterOr(const Map& counters, Id id, long long otherwise) {
    const auto* value = Detail::FindCounter(counters, id);
    return value == nullptr ? otherwise : *value;
}

// A counter of the last record by id; implemented by snapshots and data entries.
template <class Id>
class CounterSource {
public:
    virtual ~CounterSource() = default;
    // Raises API::PrivateExceptions::CounterUnavailable when the counter is absent.
    virtual long long CounterGet(Id id) const = 0;

protected:
    // The two counters summed as they wrap; raises for the first one missing.
    long long CounterSum(Id first, Id second) const {
        const long long a = CounterGet(first);
        return Detail::WrappingSum(a, CounterGet(second));
    }
};

}  // namespace API
