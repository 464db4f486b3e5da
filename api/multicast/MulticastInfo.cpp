/*
 * Holds one counter snapshot and exposes it. Count looks a counter up by id, and Register binds
 * "Refresh timestamp" and one attribute per row to lambdas that read the snapshot when called.
 */
#include "api/multicast/MulticastInfo.h"

#include <stdexcept>
#include <string>

namespace API {
namespace Detail {

std::int64_t CounterSnapshot::Count(int id) const {
    const auto found = fCounters.find(id);
    // A missing id raises rather than reading as zero.
    if (found == fCounters.end()) throw std::runtime_error("Key not found in stats: " + std::to_string(id));
    return found->second;
}

void CounterSnapshot::Register(MetaData& object, const CounterRow* rows, std::size_t count) const {
    object.RegisterAttribute("Refresh timestamp", [this] { return fTimestamp; });
    for (std::size_t i = 0; i < count; ++i) {
        // Copied out so each lambda captures its own id by value.
        const int id = rows[i].id;
        object.RegisterAttribute(rows[i].attribute, [this, id] { return Count(id); });
    }
}

}  // namespace Detail
}  // namespace API
