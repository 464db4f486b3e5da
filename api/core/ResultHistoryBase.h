#pragma once
// The history of a result family F (see ResultFamily.h): a cumulative list
// and an interval list of data entries (F::Data), merged from the server's
// history records, and the two sampling settings of the owner.
//
// Merge rule: the server delivers the samples closed since its previous reply
// followed by the running sample, again with the same timestamp, on every
// reply. So, per list and in order, an incoming map whose Timestamp counter
// equals that of the list's last entry replaces that entry's counters;
// any other is appended. (A map without the Timestamp counter gets it as 0
// once the list holds an entry.) Entries are never reordered or dropped; only
// Clear() and a successful SamplingIntervalDurationSet() empty the lists.
//
// Data entries are not children in the description tree: the history's
// description and Refresh() do not visit them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/ClientHolder.h"
#include "api/core/CounterSource.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/core/ResultDataType.h"
#include "api/core/ResultFamily.h"
#include "api/core/ResultHistory.h"
#include "rpc/Client.h"
#include "rpc/RemoteId.h"
#include "types/Batch.h"

namespace API {

template <class F>
class ResultHistoryBase : public AbstractRefreshableResult,
                          private RefreshableResultImpl<typename F::History,
                                                        Morvanta::Communication::Bound<typename F::GetHistoryCounters>>,
                          public ResultHistory<typename F::Data>,
                          public proxy::Proxiable<typename F::History> {
public:
    using Family = F;
    using Data = typename F::Data;
    using Command = Morvanta::Communication::Bound<typename F::GetHistoryCounters>;
    using Record = typename F::GetHistoryCounters::result_type;
    using CounterMap = typename Detail::FamilyTypes<F>::CounterMap;

    bool Initialize() override {
        RegisterAttribute("Sampling.IntervalDuration", [this] { return SamplingIntervalDurationGet(); });
        RegisterAttribute("Sampling.BufferLength", [this] { return SamplingBufferLengthGet(); });
        RegisterAttribute("Refresh.Timestamp", [this] { return RefreshTimestampGet(); });
        return AbstractRefreshableResult::Initialize();
    }
    bool Finalize() override { return AbstractRefreshableResult::Finalize(); }

    // One blocking request with the owner's remote id; the record is merged.
    void RefreshImpl() override { Fill(); }

    // ---- sampling settings ---------------------------------------------------------------

    long long SamplingIntervalDurationGet() const override {
        if (fIntervalDuration == -1) fIntervalDuration = fClient->send<typename F::GetIntervalDuration>(fOwnerId);
        return fIntervalDuration;
    }
    void SamplingIntervalDurationSet(long long duration) override {
        fClient->send<typename F::SetIntervalDuration>(fOwnerId, duration);
        fIntervalDuration = duration;
        Clear();  // the collected samples no longer match the new interval
    }
    long long SamplingBufferLengthGet() const override {
        if (fBufferLength == -1) fBufferLength = fClient->send<typename F::GetIntervalBufferLength>(fOwnerId);
        return fBufferLength;
    }
    void SamplingBufferLengthSet(long long length) override {
        fClient->send<typename F::SetIntervalBufferLength>(fOwnerId, length);
        fBufferLength = length;
    }

    // ---- lists ---------------------------------------------------------------------------

    std::vector<Data*> CumulativeGet() const override { return fCumulative.Items(); }
    Data* CumulativeGetByIndex(std::uint32_t index) const override {
        return Detail::HistoryEntryAt(fCumulative, index);
    }
    Data* CumulativeGetByTime(long long timestamp) const override { return ByTime(fCumulative, timestamp); }
    Data* CumulativeLatestGet() const override { return Detail::HistoryLatestEntry(fCumulative); }
    std::size_t CumulativeLengthGet() const override { return fCumulative.Size(); }

    std::vector<Data*> IntervalGet() const override { return fInterval.Items(); }
    Data* IntervalGetByIndex(std::uint32_t index) const override { return Detail::HistoryEntryAt(fInterval, index); }
    Data* IntervalGetByTime(long long timestamp) const override { return ByTime(fInterval, timestamp); }
    Data* IntervalLatestGet() const override { return Detail::HistoryLatestClosedEntry(fInterval); }
    std::size_t IntervalLengthGet() const override { return fInterval.Size(); }

    long long RefreshTimestampGet() const override { return fRefreshTimestamp; }

    // Releases every entry of both lists, on the client side only.
    void Clear() {
        fCumulative.Clear();
        fInterval.Clear();
    }

    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const { batch.Append(fOwnerId); }

    // Merges one history record: the cumulative maps first, then the interval maps.
    void AcceptResult(const Record& record) {
        fRefreshTimestamp = record.timestamp;
        Merge(fCumulative, record.cumulative, ResultDataType::Cumulative);
        Merge(fInterval, record.interval, ResultDataType::Interval);
    }

protected:
    ResultHistoryBase(AbstractObject& owner, const Morvanta::RPC::RemoteId& ownerId)
        : AbstractRefreshableResult(&owner, F::kHistoryName),
          fClient(&Detail::ConnectionClientOf(*this)),
          fOwnerId(ownerId) {
        Fill();
    }
    ~ResultHistoryBase() override = default;

    const Morvanta::RPC::Client& ClientGet() const { return *fClient; }
    const Morvanta::RPC::RemoteId& OwnerIdGet() const { return fOwnerId; }

private:
    void Fill() { AcceptResult(fClient->send<typename F::GetHistoryCounters>(fOwnerId)); }

    static long long TimestampOf(const CounterMap& counters) {
        const auto* timestamp = Detail::FindCounter(counters, F::kTimestamp);
        return timestamp != nullptr ? *timestamp : 0;
    }

    void Merge(ChildList<Data>& list, const std::vector<CounterMap>& maps, ResultDataType type) {
        for (const CounterMap& incoming : maps) {
            if (list.Empty()) {
                list.template Create<Data>(this, incoming, type);
                continue;
            }
            CounterMap counters = incoming;
            const long long timestamp = counters[F::kTimestamp];  // inserted as 0 when absent
            Data* last = list.At(list.Size() - 1);
            if (TimestampOf(last->CountersGet()) == timestamp) {
                last->CountersSet(std::move(counters));
            } else {
                list.template Create<Data>(this, std::move(counters), type);
            }
        }
    }

    static Data* ByTime(const ChildList<Data>& list, long long timestamp) {
        return Detail::HistoryEntryAtTime(list, timestamp,
                                          [](const Data& entry) { return entry.CounterGet(F::kTimestamp); });
    }

    const Morvanta::RPC::Client* fClient;
    Morvanta::RPC::RemoteId fOwnerId;
    long long fRefreshTimestamp = 0;
    mutable long long fIntervalDuration = -1;  // -1: not known yet
    mutable long long fBufferLength = -1;      // -1: not known yet
    // Last members: released (first to last) before the rest of the history.
    ChildList<Data> fCumulative;
    ChildList<Data> fInterval;
};

}  // namespace API
