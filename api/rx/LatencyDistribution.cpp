/*
 * Implements the latency distribution trigger as a client of the server's Latency.Tracker object.
 * Setters send their request first and update the local copy in Impl only once it returns, so a
 * refused value leaves the cached filter or range untouched. Filter and range getters read that
 * cache, while bucket width, bucket count and tag settings are asked of the server each time.
 * ResultGet renews the snapshot on every call; ResultHistoryGet makes the history once. All local
 * state is reached through impl(), which throws when fImpl is null.
 */
#include "api/rx/LatencyDistribution.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/stream/FrameTag.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"
#include "api/stream/FrameTagTx.h"
#include "types/LatencyTrackerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Latency::Tracker;

// Local state of the trigger: the two result holders and the cached filter and range.
class LatencyDistribution::Impl {
public:
    // Released last to first: the history, then the snapshot.
    ResultHolder<LatencyDistributionResultSnapshot> result;
    ResultHolder<LatencyDistributionResultHistory> history;
    // The range is (minimum, maximum) in nanoseconds. The constructor reads it from the server,
    // and each accepted RangeSet replaces it.
    std::pair<long long, long long> range;
    // The filter starts empty and afterwards holds the last text the server accepted.
    std::string filter;
};

// The ClientObject base sends Create before this body runs, so Send below already targets the new
// tracker.
LatencyDistribution::LatencyDistribution(LoadspringPort& port)
    : Latency(port, "LatencyDistribution"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl) {
    // If GetRange throws, the tracker already exists on the server. A throwing constructor never
    // runs this object's destructor and no Finalize follows, so it must be destroyed here before
    // rethrowing.
    try {
        fImpl->range = Send<Command::GetRange>();
    } catch (...) {
        SendNoWait<Command::Destroy>();  // leave no tracker behind on the server
        throw;
    }
}

// Releases the history, then the snapshot (the members' order). Without
// Finalize the server object stays: nothing is sent from here.
LatencyDistribution::~LatencyDistribution() = default;

bool LatencyDistribution::Initialize() {
    // The lambda captures this and reads the cached filter at each call, asking the server
    // nothing.
    RegisterAttribute("Filter", [this] { return FilterGet(); });
    return Latency::Initialize();
}

// The snapshot and the history stay until the destructor.
bool LatencyDistribution::Finalize() {
    // The request is not awaited, so a failing server cannot keep the base from releasing the
    // receive tag.
    SendNoWait<Command::Destroy>();
    return Latency::Finalize();
}

LatencyDistribution::Impl& LatencyDistribution::impl() const {
    // Every state accessor passes through this check, so a null fImpl becomes a logic_error
    // instead of a null dereference.
    if (!fImpl) throw std::logic_error("LatencyDistribution used after it was finalized");
    return *fImpl;
}

// Sending first means a refused filter throws before the cache is touched.
void LatencyDistribution::FilterSet(const std::string& filter) {
    Send<Command::SetFilter>(filter);
    impl().filter = filter;
}

std::string LatencyDistribution::FilterGet() const { return impl().filter; }

// If the server refuses, for example RangeSet(1000, 500), the exception leaves the previous range
// in place.
void LatencyDistribution::RangeSet(long long minimum, long long maximum) {
    Send<Command::SetRange>(minimum, maximum);
    impl().range = {minimum, maximum};
}

std::pair<long long, long long> LatencyDistribution::RangeGet() const { return impl().range; }
long long LatencyDistribution::RangeMinimumGet() const { return impl().range.first; }
long long LatencyDistribution::RangeMaximumGet() const { return impl().range.second; }
// The width and the count are not cached because the server derives both from the range.
long long LatencyDistribution::BucketWidthGet() const { return Send<Command::GetBucketWidth>(); }
int LatencyDistribution::BucketCountGet() const { return Send<Command::GetBucketCount>(); }

// The three settings are three separate requests. A refusal throws and skips the ones after it.
void LatencyDistribution::FrameTagSet(FrameTagTx& tag) {
    SetTagFormat(tag.FormatGet()->GetPacketTagFormat());
    SetTagMetrics(tag.MetricsGet()->GetPacketTagMetrics());
    SetTagPosition(tag.PositionGet());
}

// Reset takes no arguments and changes nothing in Impl, so the cached filter and range survive it.
void LatencyDistribution::ResultClear() { Send<Command::Reset>(); }

// Renew replaces the held snapshot, whereas Get in ResultHistoryGet makes the history only when
// none is held. Both use this client and remote id, so the results name the same tracker.
LatencyDistributionResultSnapshot* LatencyDistribution::ResultGet() {
    return impl().result.Renew(*this, getClient(), getRemoteId());
}
LatencyDistributionResultHistory* LatencyDistribution::ResultHistoryGet() {
    return impl().history.Get(*this, getClient(), getRemoteId());
}

// The tag settings use the Tracker command namespace.
LS_SERVER_TAG_SETTINGS(LatencyDistribution, Command)

// The port's RxLatencyDistributionAdd, RxLatencyDistributionGet and RxLatencyDistributionRemove.
LS_PORT_CHILD_OPERATIONS(LatencyDistribution, RxLatencyDistribution)

}  // namespace API
