#pragma once
// The latency distribution receiver of an endpoint device: the device
// measures the latency of each UDP frame it receives that matches the
// receiver's filter settings (see api/endpoint/EndpointReceiveFilter.h) and
// carries a time tag, and counts it in one of the equal buckets of the range
// [minimum, maximum[ or as below or above it. Created by the device's
// RxLatencyDistributionAdd ("Latency.Tracker.Create" with the device's remote
// id, then "Latency.Tracker.GetRange"; when the range cannot be read, the new
// tracker is destroyed, not awaited, before the error leaves), listed by
// RxLatencyDistributionGet, released by RxLatencyDistributionRemove or with
// the device.
//
// Kept locally: the range, as read at creation until a RangeSet succeeds, and
// the filter settings. The bucket width and count and the tag settings are
// asked of the device on every call. Every ResultGet makes a new snapshot and
// releases the previous one; ResultClear ("Latency.Tracker.Reset") touches no
// local result.
//
// Finalize sends "Latency.Tracker.Destroy" without waiting (every error
// dropped), then releases the receive tag; the history and then the snapshot
// go with the destructor, which follows at once.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/endpoint/EndpointReceiveFilter.h"
#include "api/rx/Latency.h"
#include "api/rx/LatencyDistributionRange.h"
#include "api/rx/ServerTagSettings.h"
#include "rpc/ClientObject.h"

namespace API {

class Roamlet;
class LatencyDistributionResultHistory;
class LatencyDistributionResultSnapshot;

class LatencyDistributionMobile : public Latency,
                                  public Morvanta::RPC::ClientObject<LatencyDistributionMobile>,
                                  public proxy::Proxiable<LatencyDistributionMobile> {
public:
    /// Sends "Latency.Tracker.Create" [device remote id], then
    /// "Latency.Tracker.GetRange" and keeps the range.
    explicit LatencyDistributionMobile(Roamlet& endpoint);
    ~LatencyDistributionMobile() override;
    LatencyDistributionMobile(const LatencyDistributionMobile&) = delete;
    LatencyDistributionMobile& operator=(const LatencyDistributionMobile&) = delete;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Sends "Latency.Tracker.Destroy" without waiting, then releases the
    /// receive tag; the history and the snapshot stay until the destructor.
    bool Finalize() override;

    LS_ENDPOINT_RECEIVE_FILTER_MEMBERS

    /// Sets the latencies counted in buckets, from `minimum` (included) to
    /// `maximum` (excluded), in nanoseconds; sent as given (the device
    /// refuses an invalid range, which then changes nothing). The default
    /// range is [0, 1 s[ in 1000 buckets; a bucket is at least 1 ns wide.
    void RangeSet(long long minimum, long long maximum);
    /// The range (minimum, maximum) in nanoseconds, the maximum excluded, as
    /// read at creation or last accepted by RangeSet; asks nothing.
    LatencyDistributionRange RangeGet() const;
    /// The lower bound of the range (included), in nanoseconds; asks nothing.
    long long RangeMinimumGet() const;
    /// The upper bound of the range (excluded), in nanoseconds; asks nothing.
    long long RangeMaximumGet() const;
    /// The width of one bucket in nanoseconds, asked of the device.
    long long BucketWidthGet() const;
    /// The number of buckets of the range, asked of the device.
    int BucketCountGet() const;

#ifndef SWIG
    LS_SERVER_TAG_SETTINGS_OVERRIDES
#endif

    /// A new snapshot of the cumulative counters, filled now. The snapshot
    /// returned before is released: handles to it become invalid.
    LatencyDistributionResultSnapshot* ResultGet();
    /// The history of the counters, made (and filled) on the first call.
    LatencyDistributionResultHistory* ResultHistoryGet();
    /// Lets the device count afresh; the snapshot and the history keep
    /// their values until they are next refreshed.
    void ResultClear();

private:
    class Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
