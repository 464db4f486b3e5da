/*
 * Wraps one latency distribution tracker on the device. The constructor creates it remotely and
 * reads its range, which Impl caches beside the result holders and the receive filter. Range
 * getters answer from that cache, while the bucket getters and ResultClear go to the device each
 * time. RangeSet updates the cache only after the device has accepted the new range.
 */
#include "api/endpoint/LatencyDistributionMobile.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/endpoint/Roamlet.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "types/EndpointReceiverCommands.h"
#include "types/LatencyTrackerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Latency::Tracker;

class LatencyDistributionMobile::Impl {
public:
    explicit Impl(const LatencyDistributionMobile& owner) : filter(owner) {}

    // Released last to first: the local copies, the history, then the snapshot.
    ResultHolder<LatencyDistributionResultSnapshot> result;
    ResultHolder<LatencyDistributionResultHistory> history;
    LatencyDistributionRange range;
    Detail::EndpointReceiveFilter<Command::EndpointFilterCommands> filter;
};

LatencyDistributionMobile::LatencyDistributionMobile(Roamlet& endpoint)
    : Latency(endpoint, "LatencyDistributionMobile"),
      ClientObject(endpoint.getClient(), endpoint.Send<Command::Create>()),
      fImpl(new Impl(*this)) {
    // The tracker already exists remotely at this point. Any exception from GetRange, of whatever
    // type, triggers the destroy below and is rethrown unchanged.
    try {
        fImpl->range = Send<Command::GetRange>();
    } catch (...) {
        SendNoWait<Command::Destroy>();  // leave no tracker behind on the device
        throw;
    }
}

LatencyDistributionMobile::~LatencyDistributionMobile() = default;

bool LatencyDistributionMobile::Initialize() {
    RegisterFilterAttributes();
    return Latency::Initialize();
}

// The record, with the results and the local copies, stays until the destructor.
bool LatencyDistributionMobile::Finalize() {
    SendNoWait<Command::Destroy>();
    return Latency::Finalize();
}

LatencyDistributionMobile::Impl& LatencyDistributionMobile::impl() const {
    if (!fImpl) throw std::logic_error("LatencyDistributionMobile used after it was finalized");
    return *fImpl;
}

LS_ENDPOINT_RECEIVE_FILTER(LatencyDistributionMobile)

void LatencyDistributionMobile::RangeSet(long long minimum, long long maximum) {
    // Send comes first, so a refused range throws and the cache is left as it was. For example,
    // RangeSet(0, 2000000) followed by RangeGet returns {0, 2000000} without a request.
    Send<Command::SetRange>(minimum, maximum);
    impl().range = {minimum, maximum};
}

LatencyDistributionRange LatencyDistributionMobile::RangeGet() const { return impl().range; }
long long LatencyDistributionMobile::RangeMinimumGet() const { return impl().range.first; }
long long LatencyDistributionMobile::RangeMaximumGet() const { return impl().range.second; }
// Bucket width and count are not cached, so each of these calls is one request to the device.
long long LatencyDistributionMobile::BucketWidthGet() const { return Send<Command::GetBucketWidth>(); }
int LatencyDistributionMobile::BucketCountGet() const { return Send<Command::GetBucketCount>(); }

void LatencyDistributionMobile::ResultClear() { Send<Command::Reset>(); }

LatencyDistributionResultSnapshot* LatencyDistributionMobile::ResultGet() {
    // Each call goes through Renew rather than the Get that ResultHistoryGet uses.
    return impl().result.Renew(*this, getClient(), getRemoteId());
}
LatencyDistributionResultHistory* LatencyDistributionMobile::ResultHistoryGet() {
    return impl().history.Get(*this, getClient(), getRemoteId());
}

LS_SERVER_TAG_SETTINGS(LatencyDistributionMobile, Command)

}  // namespace API
