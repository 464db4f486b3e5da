#include "types/ResultRecords.h"

#include <chrono>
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
    Snapshot read;
    ReadSampleMap(sample, 1, read.broadcast);
    ReadSampleMap(sample, 0, read.unicast);
    snapshot = std::move(read);
}

}  // namespace Port
}  // namespace Communication
}  // namespace Morvanta
