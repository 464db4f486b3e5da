#pragma once
// The results of a port's out-of-sequence checker as a result family (see
// api/core/ResultFamily.h): the checker's cumulative counters
// ("OutOfSequence.GetCounters"), its history
// ("OutOfSequence.GetHistoryCounters", "OutOfSequence.Get/SetIntervalDuration",
// "OutOfSequence.Get/SetIntervalBufferLength") and the history's entries, all
// named by the checker's remote id.
//
// The traffic counters of api/core/TrafficCounters.h and the sequence
// counters: frames out of sequence (170), with an invalid sequence tag (180),
// missing sequence numbers (200) and the longest run of them (210); the valid
// frames are the received ones less the invalid ones (wrapping, never
// clamped: a report with more invalid than received frames gives a negative
// count). The interval duration is 190.
//
// Where it differs from the traffic families:
//   - a snapshot's report lacking the interval duration takes the checker's
//     history's after each report, never on Clear();
//   - an entry lacking it asks its history on every read (OnRead);
//   - the snapshot describes the frame sizes by their low 32 bits read as
//     signed (its getters give all 64), the entries by the whole value;
//   - the history shows its sampling interval as "Sampling.Duration".

#include "api/core/ResultFamily.h"
#include "api/core/TrafficCounters.h"
#include "api/core/TrafficResultFamily.h"
#include "types/CounterIds.h"
#include "types/OutOfSequenceCommands.h"

namespace API {

class OutOfSequenceResultData;
class OutOfSequenceResultHistory;
class OutOfSequenceResultSnapshot;

// API::ResultOutOfSequence and the two sequence counters outside it.
template <class Id>
class OutOfSequenceCounters : public TrafficCounters<Id, ResultOutOfSequence> {
public:
    long long PacketCountOutOfSequenceGet() const override { return this->CounterGet(Id::OutOfSequenceCount); }
    long long PacketCountInvalidGet() const override { return this->CounterGet(Id::InvalidSequenceCount); }
    // The received frames less the invalid ones; the first absent counter
    // (PacketCount before InvalidSequenceCount) raises.
    long long PacketCountValidGet() const override {
        const auto received = static_cast<unsigned long long>(this->PacketCountGet());
        const auto invalid = static_cast<unsigned long long>(this->PacketCountInvalidGet());
        return static_cast<long long>(received - invalid);
    }
    // Sequence numbers that never arrived.
    long long PacketCountMissingGet() const { return this->CounterGet(Id::MissingPacketCount); }
    // The longest run of consecutive sequence numbers that never arrived.
    long long BiggestSequenceNumberGapGet() const { return this->CounterGet(Id::BiggestSequenceGap); }
};

struct OutOfSequenceResultFamily : Morvanta::Communication::OutOfSequence::ResultCommands, ReplacingHistory {
    using Id = Morvanta::Communication::OutOfSequence::CounterId;
    using Counters = OutOfSequenceCounters<Id>;
    using Snapshot = OutOfSequenceResultSnapshot;
    using History = OutOfSequenceResultHistory;
    using Data = OutOfSequenceResultData;

    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "OutOfSequenceResultSnapshot";
    static constexpr const char* kHistoryName = "OutOfSequenceBasicResultHistory";
    static constexpr const char* kHistoryClassName = "OutOfSequenceResultHistory";
    static constexpr const char* kDataName = "OutOfSequenceResultData";
    static constexpr const char* kSamplingIntervalName = "Sampling.Duration";

    static long long Valid(const CounterSource<Id>& counters) {
        return dynamic_cast<const ResultValidated&>(counters).PacketCountValidGet();
    }
    template <TextForm kFramesizeForm>
    static constexpr auto kAttributes = JoinAttributes(
        kTrafficAttributes<Id, kFramesizeForm>, {{"PacketCount.OutOfSequence", Id::OutOfSequenceCount},
                                                 {"PacketCount.Valid", Id::PacketCount, TextForm::Decimal, &Valid},
                                                 {"PacketCount.Invalid", Id::InvalidSequenceCount},
                                                 {"PacketCount.Missing", Id::MissingPacketCount},
                                                 {"BiggestSequenceNumberGap", Id::BiggestSequenceGap},
                                                 {"Interval.Duration", Id::IntervalDuration, TextForm::Duration}});
    static constexpr const auto& kCounterAttributes = kAttributes<TextForm::DataSize>;
    static constexpr const auto& kSnapshotAttributes = kAttributes<TextForm::DataSize32>;
};

}  // namespace API
