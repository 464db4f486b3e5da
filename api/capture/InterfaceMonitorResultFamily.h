#pragma once
// The results of an interface monitor as a result family (see
// api/core/ResultFamily.h): the counters of the frames its test interface
// received (Rx) and transmitted (Tx) through the monitor's filters
// ("InterfaceMonitor.GetCounters"), their history
// ("InterfaceMonitor.GetHistoryCounters") and the history's entries, all
// named by the monitor's remote id.
//
// Where it differs from the traffic families:
//   - a counter the server did not report reads as 0, never as an error;
//   - the frame sizes are the low 32 bits of their counters, read as signed;
//   - the snapshot shows the minimum frame size before the maximum, the
//     entries the maximum first; the history shows its sampling interval as
//     "Sampling.Interval" and its times in decimal;
//   - the history shares the sampling settings with the monitor (one copy,
//     kept once known) and setting them keeps its entries;
//   - the latest interval entry is the newest one, running or not;
//   - nothing completes a missing interval duration: it reads as 0;
//   - an entry's description shows its counters only (no "Snapshot.Type").

#include "api/core/CounterSource.h"
#include "api/core/ResultFamily.h"
#include "types/CounterIds.h"
#include "types/InterfaceMonitorCommands.h"

namespace API {

class AbstractObject;
class InterfaceMonitorResultData;
class InterfaceMonitorResultHistory;
class InterfaceMonitorResultSnapshot;

// The getters of a monitor's counters, for its snapshot and its entries.
class InterfaceMonitorCounters : public CounterSource<Morvanta::Communication::InterfaceMonitor::CounterId> {
public:
    using Id = Morvanta::Communication::InterfaceMonitor::CounterId;

    long long TimestampGet() const { return CounterGet(Id::Timestamp); }
    long long RxPacketCountGet() const { return CounterGet(Id::RxPacketCount); }
    long long RxByteCountGet() const { return CounterGet(Id::RxByteCount); }
    long long RxTimestampFirstGet() const { return CounterGet(Id::RxTimestampFirst); }
    long long RxTimestampLastGet() const { return CounterGet(Id::RxTimestampLast); }
    int RxFramesizeMinimumGet() const { return Framesize(Id::RxFramesizeMinimum); }
    int RxFramesizeMaximumGet() const { return Framesize(Id::RxFramesizeMaximum); }
    long long TxPacketCountGet() const { return CounterGet(Id::TxPacketCount); }
    long long TxByteCountGet() const { return CounterGet(Id::TxByteCount); }
    long long TxTimestampFirstGet() const { return CounterGet(Id::TxTimestampFirst); }
    long long TxTimestampLastGet() const { return CounterGet(Id::TxTimestampLast); }
    int TxFramesizeMinimumGet() const { return Framesize(Id::TxFramesizeMinimum); }
    int TxFramesizeMaximumGet() const { return Framesize(Id::TxFramesizeMaximum); }

private:
    int Framesize(Id id) const { return static_cast<int>(Detail::Low32(CounterGet(id))); }
};

struct InterfaceMonitorResultFamily : Morvanta::Communication::InterfaceMonitor::ResultCommands, MonitorHistory {
    using Id = Morvanta::Communication::InterfaceMonitor::CounterId;
    using Snapshot = InterfaceMonitorResultSnapshot;
    using History = InterfaceMonitorResultHistory;
    using Data = InterfaceMonitorResultData;
    using Counters = InterfaceMonitorCounters;
    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "InterfaceMonitorResultSnapshot";
    static constexpr const char* kHistoryName = "InterfaceMonitorResultHistory";
    static constexpr const char* kDataName = "InterfaceMonitorResultData";
    static constexpr CounterAttribute<Id> kSnapshotAttributes[] = {
        {"Timestamp", Id::Timestamp, TextForm::Duration},
        {"IntervalDuration", Id::IntervalDuration, TextForm::Duration},
        {"RxPacketCount", Id::RxPacketCount},
        {"RxByteCount", Id::RxByteCount, TextForm::DataSize},
        {"RxTimestampFirst", Id::RxTimestampFirst, TextForm::Duration},
        {"RxTimestampLast", Id::RxTimestampLast, TextForm::Duration},
        {"RxFramesizeMinimum", Id::RxFramesizeMinimum, TextForm::Decimal32},
        {"RxFramesizeMaximum", Id::RxFramesizeMaximum, TextForm::Decimal32},
        {"TxPacketCount", Id::TxPacketCount},
        {"TxByteCount", Id::TxByteCount, TextForm::DataSize},
        {"TxTimestampFirst", Id::TxTimestampFirst, TextForm::Duration},
        {"TxTimestampLast", Id::TxTimestampLast, TextForm::Duration},
        {"TxFramesizeMinimum", Id::TxFramesizeMinimum, TextForm::Decimal32},
        {"TxFramesizeMaximum", Id::TxFramesizeMaximum, TextForm::Decimal32},
    };
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {
        {"Timestamp", Id::Timestamp, TextForm::Duration},
        {"IntervalDuration", Id::IntervalDuration, TextForm::Duration},
        {"RxPacketCount", Id::RxPacketCount},
        {"RxByteCount", Id::RxByteCount, TextForm::DataSize},
        {"RxFramesizeMaximum", Id::RxFramesizeMaximum, TextForm::Decimal32},
        {"RxFramesizeMinimum", Id::RxFramesizeMinimum, TextForm::Decimal32},
        {"RxTimestampFirst", Id::RxTimestampFirst, TextForm::Duration},
        {"RxTimestampLast", Id::RxTimestampLast, TextForm::Duration},
        {"TxPacketCount", Id::TxPacketCount},
        {"TxByteCount", Id::TxByteCount, TextForm::DataSize},
        {"TxFramesizeMaximum", Id::TxFramesizeMaximum, TextForm::Decimal32},
        {"TxFramesizeMinimum", Id::TxFramesizeMinimum, TextForm::Decimal32},
        {"TxTimestampFirst", Id::TxTimestampFirst, TextForm::Duration},
        {"TxTimestampLast", Id::TxTimestampLast, TextForm::Duration},
    };
    // The monitor's settings (InterfaceMonitor::SamplingGet).
    static SamplingCache& SamplingOf(AbstractObject& owner);
};

}  // namespace API
