/*
 * Keeps the samples of one monitor in a ChildList, oldest first, and merges each reply into it.
 * Replies arrive either through RefreshImpl, which sends the history request itself, or through
 * AcceptResult in a batched refresh after AppendToBatch added the monitor's id. Both paths end in
 * Impl::merge. The sampling interval is cached in Impl and sent only when set; setting it, or
 * calling Clear, releases all samples.
 */
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"

#include <utility>

#include "api/core/ChildList.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/NetworkInfoMonitorResultData.h"
#include "api/endpoint/NetworkInterface.h"

namespace API {

namespace Wire = Morvanta::Communication::MobileDevice;

namespace {
// Marks a sampling interval not yet asked of the server; the server refuses values below 1, so a
// set value never equals it.
constexpr long long kNotRead = -1;
}  // namespace

class NetworkInfoMonitorResultHistory::Impl {
public:
    Impl(NetworkInfoMonitor& monitor, NetworkInfoMonitorResultHistory& owner) : monitor(monitor), owner(owner) {}

    // The reply is checked whole before any sample changes.
    void merge(Wire::NetworkInfoMonitorResultHistory history) {
        // This first pass only checks. A TechnicalError here leaves the refresh timestamp and
        // every sample unchanged.
        for (const Wire::NetworkInfoMonitorResultData& sample : history.samples) {
            Detail::CheckWifiLinks(sample.networkInfo.interfaces);
        }
        refreshTimestamp = history.refreshTimestamp;
        for (Wire::NetworkInfoMonitorResultData& sample : history.samples) {
            // Only the last held sample is compared. Example: held timestamps 10 and 20, reply 20
            // then 30; 20 updates the held object in place, then 30 is appended. A later record is
            // then compared against 30.
            if (!intervals.Empty() && intervals.At(intervals.Size() - 1)->TimestampGet() == sample.timestamp) {
                intervals.At(intervals.Size() - 1)->update(std::move(sample));
            } else {
                // The new sample takes its history as parent but unregisters itself from the
                // description children in its constructor.
                intervals.Create(owner, std::move(sample), ResultDataType::Interval);
            }
        }
    }

    NetworkInfoMonitor& monitor;
    NetworkInfoMonitorResultHistory& owner;
    long long refreshTimestamp = 0;
    // Filled lazily by SamplingIntervalDurationGet.
    long long samplingInterval = kNotRead;
    ChildList<NetworkInfoMonitorResultData> intervals;
};

// Impl keeps a reference to the monitor, so the monitor must outlive this history.
NetworkInfoMonitorResultHistory::NetworkInfoMonitorResultHistory(NetworkInfoMonitor& monitor)
    : AbstractRefreshableResult(monitor, "NetworkInfoMonitorResultHistory", &monitor.getClient()),
      fImpl(new Impl(monitor, *this)) {}

// The samples go while the history is still whole.
NetworkInfoMonitorResultHistory::~NetworkInfoMonitorResultHistory() { fImpl.reset(); }

bool NetworkInfoMonitorResultHistory::Initialize() {
    RegisterAttribute("Refresh.Timestamp", [this] { return Duration(RefreshTimestampGet()).toString(); });
    RegisterAttribute("Sampling.IntervalDuration",
                      [this] { return Duration(SamplingIntervalDurationGet()).toString(); });
    return AbstractRefreshableResult::Initialize();
}

bool NetworkInfoMonitorResultHistory::Finalize() { return AbstractRefreshableResult::Finalize(); }

void NetworkInfoMonitorResultHistory::RefreshImpl() {
    // Any exception from Send propagates before merge runs, so the samples held stay as they were.
    fImpl->merge(fImpl->monitor.Send<Wire::NetworkInfoMonitorHistoryGet>());
}

long long NetworkInfoMonitorResultHistory::RefreshTimestampGet() const { return fImpl->refreshTimestamp; }
std::size_t NetworkInfoMonitorResultHistory::IntervalLengthGet() const { return fImpl->intervals.Size(); }

std::vector<NetworkInfoMonitorResultData*> NetworkInfoMonitorResultHistory::IntervalGet() const {
    return fImpl->intervals.Items();
}

NetworkInfoMonitorResultData* NetworkInfoMonitorResultHistory::IntervalGetByIndex(unsigned int index) const {
    // index is unsigned, so this one comparison rejects every out-of-range value.
    if (index >= fImpl->intervals.Size()) throw PrivateExceptions::OutOfRange();
    return fImpl->intervals.At(index);
}

NetworkInfoMonitorResultData* NetworkInfoMonitorResultHistory::IntervalGetByTime(long long timestamp) const {
    // This is a linear scan. If several samples share a timestamp, the oldest is returned.
    for (NetworkInfoMonitorResultData* sample : fImpl->intervals.Items()) {
        if (sample->TimestampGet() == timestamp) return sample;
    }
    throw PrivateExceptions::OutOfRange();
}

NetworkInfoMonitorResultData* NetworkInfoMonitorResultHistory::IntervalLatestGet() const {
    const std::size_t held = fImpl->intervals.Size();
    if (held == 0) throw PrivateExceptions::OutOfRange();
    // Example: 3 held gives index 1, skipping the possibly running last sample; 1 held gives index
    // 0.
    return fImpl->intervals.At(held == 1 ? 0 : held - 2);
}

long long NetworkInfoMonitorResultHistory::SamplingIntervalDurationGet() const {
    // Writing through fImpl is allowed in a const method because const applies to the pointer, not
    // to the Impl it points to.
    if (fImpl->samplingInterval == kNotRead) {
        fImpl->samplingInterval = fImpl->monitor.Send<Wire::NetworkInfoMonitorIntervalDurationGet>();
    }
    return fImpl->samplingInterval;
}

void NetworkInfoMonitorResultHistory::SamplingIntervalDurationSet(long long duration) {
    // If Send raises, the lines below do not run, so the cached value and the samples stay.
    fImpl->monitor.Send<Wire::NetworkInfoMonitorIntervalDurationSet>(duration);
    fImpl->samplingInterval = duration;
    // Samples taken at the old interval are released together with the cache update.
    fImpl->intervals.Clear();
}

void NetworkInfoMonitorResultHistory::Clear() { fImpl->intervals.Clear(); }

void NetworkInfoMonitorResultHistory::AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const {
    batch.Append(fImpl->monitor.getRemoteId());
}

void NetworkInfoMonitorResultHistory::AcceptResult(const Wire::NetworkInfoMonitorResultHistory& history) {
    // merge takes its argument by value, so the const reply is copied here.
    fImpl->merge(history);
}

}  // namespace API
