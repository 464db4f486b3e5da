/*
 * Holds the out-of-line parts of the result records: the stream status constructor and setters,
 * and readers that tighten generic unpacking for port samples and tracker histories. Port samples
 * are read map by map, so one unreadable map leaves the other intact. Tracker histories are read
 * whole, then refused when their map and bucket lists disagree in length.
 */
#include "types/ResultRecords.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <cstddef>
#include <utility>
#include <vector>

namespace Morvanta {
namespace Communication {
namespace Stream {

RuntimeStatusResult::RuntimeStatusResult()
    : timestamp(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count()),
      status{{RuntimeStatusId::TransmitStatus, static_cast<int>(TransmitStatus::Inactive)},
             {RuntimeStatusId::TransmitErrorStatus, static_cast<int>(TransmitErrorStatus::None)},
             {RuntimeStatusId::TransmitErrorSource, static_cast<int>(TransmitErrorSource::None)}} {}

void RuntimeStatusResult::setActive(bool active) {
    status[RuntimeStatusId::TransmitStatus] =
        static_cast<int>(active ? TransmitStatus::Active : TransmitStatus::Inactive);
}

void RuntimeStatusResult::setError(TransmitErrorStatus errorStatus, TransmitErrorSource errorSource) {
    status[RuntimeStatusId::TransmitErrorStatus] = static_cast<int>(errorStatus);
    status[RuntimeStatusId::TransmitErrorSource] = static_cast<int>(errorSource);
}

}  // namespace Stream

namespace Port {

namespace {

// One counter map of a sample. A map the sample lacks, shorter than [ids,
// values] or over capacity stays empty; other errors propagate.
void ReadSampleMap(const std::vector<RPC::RecursiveAttribute>& sample, std::size_t index, Trigger::CounterMap& map) {
    // A sample without this index leaves the map empty, e.g. an older server's one-element sample
    // read at index 1 for broadcast.
    if (index >= sample.size()) return;
    const std::vector<RPC::RecursiveAttribute>& nodes = sample[index].require<RPC::RecursiveAttribute>();
    if (nodes.size() < 2) return;
    std::vector<Trigger::CounterId> ids;
    std::vector<long long> values;
    RPC::Unpack(nodes[0], ids);
    RPC::Unpack(nodes[1], values);
    try {
        map.assign(ids, values);
    } catch (const CapacityExceeded&) {
        map.clear();
    }
}

}  // namespace

void Unpack(const RPC::RecursiveAttribute& source, Snapshot& snapshot) {
    const std::vector<RPC::RecursiveAttribute>& sample = source.require<RPC::RecursiveAttribute>();
    // Reading into a fresh record and moving it in only at the end leaves `snapshot` untouched
    // when an element throws.
    Snapshot read;
    // Wire order is [unicast, broadcast], so the broadcast map comes from index 1 and the unicast
    // map from index 0.
    ReadSampleMap(sample, 1, read.broadcast);
    ReadSampleMap(sample, 0, read.unicast);
    snapshot = std::move(read);
}

}  // namespace Port

namespace Latency {
namespace Tracker {

void Unpack(const RPC::RecursiveAttribute& source, ResultHistory& history) {
    ResultHistory read;
    RPC::Detail::UnpackStructImpl(source, read.members());
    const auto refuse = [](const char* list, std::size_t maps, std::size_t buckets) {
        throw std::runtime_error(std::string("Deserialization failed for Latency.Tracker.ResultHistory: ") + list +
                                 " holds " + std::to_string(maps) + " counter maps and " + std::to_string(buckets) +
                                 " bucket lists");
    };
    // Lengths must match pairwise, e.g. 3 interval maps with 2 bucket lists is refused with a
    // message naming both counts.
    if (read.interval.size() != read.intervalBucketCounts.size()) {
        refuse("the interval list", read.interval.size(), read.intervalBucketCounts.size());
    }
    if (read.cumulative.size() != read.cumulativeBucketCounts.size()) {
        refuse("the cumulative list", read.cumulative.size(), read.cumulativeBucketCounts.size());
    }
    // Only a history that passes both checks replaces the caller's one.
    history = std::move(read);
}

}  // namespace Tracker
}  // namespace Latency
}  // namespace Communication
}  // namespace Morvanta
