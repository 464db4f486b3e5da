#pragma once
// The latency distribution trigger of a port: the server measures the
// latency of each received frame that matches the trigger's filter (a BPF
// filter text; empty: every frame) and carries a time tag, and counts it in
// one of the equal buckets of the trigger's range [minimum, maximum[ or as
// below or above it. Created by the port's RxLatencyDistributionAdd
// ("Latency.Tracker.Create" with the port's remote id, then
// "Latency.Tracker.GetRange"), which then initializes it
// ("Latency.Tracker.SetFilter" with the empty text). Released by
// RxLatencyDistributionRemove or with the port.
//
// Kept locally: the filter and the range, each as the server last accepted
// it (the range as read at creation until a RangeSet succeeds). The bucket
// width and count and the tag settings are asked of the server on every
// call. The server resets the counts when the filter changes; the client
// clears nothing.
//
// Finalize sends "Latency.Tracker.Destroy" without waiting (every error
// dropped), then releases the receive tag; the history and then the snapshot
// go with the destructor, which follows at once.

#include <memory>
#include <string>
#include <utility>

#include "api/core/Proxy.h"
#include "api/rx/Latency.h"
#include "api/rx/ServerTagSettings.h"
#include "rpc/ClientObject.h"

namespace API {

class FrameTagTx;
class LoadspringPort;
class LatencyDistributionResultHistory;
class LatencyDistributionResultSnapshot;

class LatencyDistribution : public Latency,
                            public Morvanta::RPC::ClientObject<LatencyDistribution>,
                            public proxy::Proxiable<LatencyDistribution> {
public:
    /// Sends "Latency.Tracker.Create" [port remote id], then
    /// "Latency.Tracker.GetRange" and keeps the range. When the range cannot
    /// be read, the new tracker is destroyed ("Latency.Tracker.Destroy",
    /// not awaited) and the error propagates.
    explicit LatencyDistribution(LoadspringPort& port);
    ~LatencyDistribution() override;

    /// Registers "Filter", then sets the empty filter.
    bool Initialize() override;
    /// Sends "Latency.Tracker.Destroy" without waiting, then releases the
    /// receive tag; the history and the snapshot stay until the destructor.
    bool Finalize() override;

    /// Installs a BPF filter text on the server (empty: every frame) and keeps
    /// it once accepted; the server then counts afresh. A text the server
    /// refuses raises its error (ConfigError "Bad filter: ...") and changes nothing.
    void FilterSet(const std::string& filter) override;
    /// The filter the server accepted last; asks nothing.
    std::string FilterGet() const override;

    /// Sets the latencies counted in buckets on the server, from
    /// `minimum` (included) to `maximum` (excluded), in nanoseconds. The
    /// server divides the range into its buckets and refuses a minimum not
    /// below the maximum; a refused range changes nothing.
    void RangeSet(long long minimum, long long maximum);
    /// The range (minimum, maximum) in nanoseconds, as kept; asks nothing.
    std::pair<long long, long long> RangeGet() const;
    /// The lower bound of the range (included), in nanoseconds; asks nothing.
    long long RangeMinimumGet() const;
    /// The upper bound of the range (excluded), in nanoseconds; asks nothing.
    long long RangeMaximumGet() const;
    /// The width of one bucket in nanoseconds, asked of the server.
    long long BucketWidthGet() const;
    /// The number of buckets of the range, asked of the server.
    int BucketCountGet() const;

    /// Reads the tag where and as `tag`, a frame's time tag, writes it: its
    /// format, metrics and position are sent in this order, each even when
    /// unchanged, without comparing tag types (the server refuses a format of
    /// the other type). Stops at the first refusal.
    virtual void FrameTagSet(FrameTagTx& tag);

    /// Lets the server count afresh; the snapshot and
    /// the history keep their values until they are next refreshed.
    void ResultClear();
    /// A new snapshot of the cumulative counters, filled now. The snapshot
    /// returned before is released: handles to it become invalid.
    LatencyDistributionResultSnapshot* ResultGet();
    /// The history of the counters, made (and filled) on the first call.
    LatencyDistributionResultHistory* ResultHistoryGet();

#ifndef SWIG
    LS_SERVER_TAG_SETTINGS_OVERRIDES
#endif

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
