/*
 * Keeps a port's cumulative and interval receive histories as two timestamp-ordered lists of
 * entries, merging each "Port.GetHistoryCounters" reply into them. RefreshImpl, which the
 * constructor also runs, and the batched refresh both end in AcceptResult. AcceptResult records
 * the reply time and hands each sample to Insert, interval samples first. Insert builds a
 * temporary entry to learn the sample's timestamp, then updates a stored entry, appends the new
 * one or drops it. The sampling settings are never cached: every getter and setter is a server
 * call over the port's connection.
 */
#include "api/results/LoadspringPortResultHistory.h"

#include <memory>

#include "api/core/Duration.h"
#include "api/port/LoadspringPort.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"

namespace API {

namespace PortWire = Morvanta::Communication::Port;

namespace {

using Data = LoadspringPortResultData;

// The key that the time lookup matches against when searching a list for a timestamp.
long long TimestampOf(const Data& entry) { return entry.TimestampGet(); }

}  // namespace

LoadspringPortResultHistory::LoadspringPortResultHistory(LoadspringPort& port)
    : AbstractRefreshableResult(&port, "LoadspringPortResultHistory"), fPort(port) {
    RefreshImpl();
}

LoadspringPortResultHistory::~LoadspringPortResultHistory() = default;

bool LoadspringPortResultHistory::Initialize() {
    RegisterAttribute("Refresh.Timestamp", [this] { return Duration(RefreshTimestampGet()); });
    RegisterAttribute("Sampling.IntervalDuration", [this] { return Duration(SamplingIntervalDurationGet()); });
    RegisterAttribute("Sampling.BufferLength", [this] { return SamplingBufferLengthGet(); });
    return AbstractRefreshableResult::Initialize();
}

bool LoadspringPortResultHistory::Finalize() {
    Clear();
    return AbstractRefreshableResult::Finalize();
}

void LoadspringPortResultHistory::RefreshImpl() {
    AcceptResult(fPort.getClient().send<PortWire::GetHistoryCounters>(fPort.getRemoteId()));
}

// ---- sampling settings -------------------------------------------------------------------

long long LoadspringPortResultHistory::SamplingIntervalDurationGet() const {
    return fPort.getClient().send<PortWire::GetIntervalDuration>(fPort.getRemoteId());
}

void LoadspringPortResultHistory::SamplingIntervalDurationSet(long long duration) {
    fPort.getClient().send<PortWire::SetIntervalDuration>(fPort.getRemoteId(), duration);
    // Runs only after the send returned, so a setting the server rejects leaves both lists as they
    // were.
    Clear();  // the samples no longer match the interval
}

long long LoadspringPortResultHistory::SamplingBufferLengthGet() const {
    return fPort.getClient().send<PortWire::GetIntervalCount>(fPort.getRemoteId());
}

void LoadspringPortResultHistory::SamplingBufferLengthSet(long long length) {
    fPort.getClient().send<PortWire::SetIntervalCount>(fPort.getRemoteId(), length);
}

// ---- lists -----------------------------------------------------------------------------------

std::vector<Data*> LoadspringPortResultHistory::CumulativeGet() const { return fCumulative.Items(); }
Data* LoadspringPortResultHistory::CumulativeGetByIndex(std::uint32_t index) const {
    return Detail::HistoryEntryAt(fCumulative, index);
}
Data* LoadspringPortResultHistory::CumulativeGetByTime(long long timestamp) const {
    return Detail::HistoryEntryAtTime(fCumulative, timestamp, TimestampOf);
}
Data* LoadspringPortResultHistory::CumulativeLatestGet() const { return Detail::HistoryLatestEntry(fCumulative); }
std::size_t LoadspringPortResultHistory::CumulativeLengthGet() const { return fCumulative.Size(); }

std::vector<Data*> LoadspringPortResultHistory::IntervalGet() const { return fInterval.Items(); }
Data* LoadspringPortResultHistory::IntervalGetByIndex(std::uint32_t index) const {
    return Detail::HistoryEntryAt(fInterval, index);
}
Data* LoadspringPortResultHistory::IntervalGetByTime(long long timestamp) const {
    return Detail::HistoryEntryAtTime(fInterval, timestamp, TimestampOf);
}
// Uses the closed-entry lookup rather than the newest entry, because the last interval entry is
// still running.
Data* LoadspringPortResultHistory::IntervalLatestGet() const { return Detail::HistoryLatestClosedEntry(fInterval); }
std::size_t LoadspringPortResultHistory::IntervalLengthGet() const { return fInterval.Size(); }

long long LoadspringPortResultHistory::RefreshTimestampGet() const { return fRefreshTimestamp; }

void LoadspringPortResultHistory::Clear() {
    fInterval.Clear();
    fCumulative.Clear();
}

// ---- merging -------------------------------------------------------------------------------

void LoadspringPortResultHistory::AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const {
    batch.Append(fPort.getRemoteId());
}

void LoadspringPortResultHistory::AcceptResult(const Record& record) {
    // Stored before merging, so it changes even when a later sample throws and the merge stops
    // part-way.
    fRefreshTimestamp = record.timestamp;
    for (const Data::Sample& sample : record.interval) Insert(fInterval, sample, ResultDataType::Interval);
    for (const Data::Sample& sample : record.cumulative) Insert(fCumulative, sample, ResultDataType::Cumulative);
}

void LoadspringPortResultHistory::Insert(ChildList<Data>& list, const Data::Sample& sample, ResultDataType type) {
    // Deleted, without Initialize or Finalize, unless the list adopts it.
    std::unique_ptr<Data> entry(new Data(*this, sample, type));
    // The timestamp comes from the built entry's unicast set; if the sample lacks it this throws,
    // and the unique_ptr deletes the entry.
    const long long t = entry->TimestampGet();

    // From the newest entry back to the first one not newer than the sample.
    std::size_t i = list.Size();
    while (i > 0 && list.At(i - 1)->TimestampGet() > t) --i;

    // Example: stored timestamps 10, 20, 30 and t = 20; the scan stops at i = 2, At(1) is 20, so
    // that entry takes the new counters and the temporary entry is deleted on return.
    if (i > 0 && list.At(i - 1)->TimestampGet() == t) {
        list.At(i - 1)->UpdateCounters(*entry);
    } else if (i == list.Size()) {
        // Reached when t is newer than every stored entry or the list is empty; only here does the
        // list take ownership of the entry.
        list.Adopt(ChildObject<Data>(entry.release()));
    } else if (i > 0) {
        // Example: t = 15 among 10, 20, 30 gives i = 1, so the warning names At(1) = 20 and the
        // sample is dropped with its temporary entry.
        LS_LOG(WARNING, "LoadspringPort History: Cannot insert received snapshot @ "
                            << t << "[ns] before stored snapshot @ " << list.At(i)->TimestampGet() << "[ns]");
    } else {
        // The case i = 0: t is older than every stored entry, so the sample is dropped and the
        // warning names the first entry.
        LS_LOG(WARNING, "LoadspringPort History: Cannot insert received snapshot @ "
                            << t << "[ns] before first stored snapshot @ " << list.At(0)->TimestampGet() << "[ns]");
    }
}

}  // namespace API
