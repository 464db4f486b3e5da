#pragma once
// The samples of one network information monitor, oldest first, as fetched
// from the meeting server ("MobileDevice.NetworkInfoMonitorHistoryGet" with
// the monitor's remote id; the batched results refresh sends one
// "MobileDevice.NetworkInfoMonitorHistoryGet/Batch" per connection with the
// monitors' ids in list order, or single requests where the server lacks it).
//
// A fetch answers the samples the device closed since the previous fetch,
// then its running sample with its same timestamp. Merging a reply: the
// refresh timestamp takes the reply's; each sample record whose timestamp is
// that of the last sample held updates that sample in place (the same
// object), any other is appended. Nothing is dropped or reordered. A reply is
// checked whole first: one whose Wi-Fi link records lack a key raises
// TechnicalError and changes nothing.
//
// The sampling interval duration is read once from the server and kept;
// setting it (after the server accepted) releases every sample, as Clear()
// does. Lookups answer from the samples held and raise OutOfRange (a
// DomainError) when they find nothing.

#include <cstddef>
#include <memory>
#include <vector>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "types/Batch.h"
#include "types/NetworkInfoCommands.h"

namespace API {

class NetworkInfoMonitor;
class NetworkInfoMonitorResultData;

class NetworkInfoMonitorResultHistory
    : public AbstractRefreshableResult,
      private RefreshableResultImpl<
          NetworkInfoMonitorResultHistory,
          Morvanta::Communication::Bound<Morvanta::Communication::MobileDevice::NetworkInfoMonitorHistoryGet>>,
      public proxy::Proxiable<NetworkInfoMonitorResultHistory> {
public:
    using Command = Morvanta::Communication::Bound<Morvanta::Communication::MobileDevice::NetworkInfoMonitorHistoryGet>;

    /// Empty until the first refresh.
    explicit NetworkInfoMonitorResultHistory(NetworkInfoMonitor& monitor);
    ~NetworkInfoMonitorResultHistory() override;

    /// Registers "Refresh.Timestamp" and "Sampling.IntervalDuration".
    bool Initialize() override;
    bool Finalize() override;
    /// Fetches the new samples and merges them.
    void RefreshImpl() override;

    /// When the device produced the last reply merged, nanoseconds since the
    /// epoch; 0 before the first refresh.
    long long RefreshTimestampGet() const;
    /// The number of samples held.
    std::size_t IntervalLengthGet() const;
    /// Every sample held, oldest first.
    std::vector<NetworkInfoMonitorResultData*> IntervalGet() const;
    /// The sample at `index` (0: the oldest held); an index at or past
    /// IntervalLengthGet() raises DomainError.
    NetworkInfoMonitorResultData* IntervalGetByIndex(unsigned int index) const;
    /// The first sample taken at exactly `timestamp` (nanoseconds since the
    /// epoch, as the samples' TimestampGet gives it); none raises DomainError.
    NetworkInfoMonitorResultData* IntervalGetByTime(long long timestamp) const;
    /// The latest complete sample: the one before the last (which may still
    /// be running) when two or more are held, else the only one; none raises
    /// DomainError.
    NetworkInfoMonitorResultData* IntervalLatestGet() const;
    /// The monitor's sampling interval in nanoseconds (default 1 s), asked of
    /// the server once and then kept.
    long long SamplingIntervalDurationGet() const;
    /// Sets the sampling interval in nanoseconds; once the server accepted,
    /// every sample held is released. The server refuses a value below 1
    /// (ConfigError).
    void SamplingIntervalDurationSet(long long duration);
    /// Releases every sample held; sends nothing. The refresh timestamp and
    /// the sampling interval stay.
    void Clear();

    // The batched refresh: the monitor's id, and its record of the reply.
    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const;
    void AcceptResult(const Morvanta::Communication::MobileDevice::NetworkInfoMonitorResultHistory& history);

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
