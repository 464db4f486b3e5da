#pragma once
// What the server counted of one remote RTP source, as one fetch of the
// session information reported it: a copy that never changes. Each getter
// reads its counter from that copy; a counter the server left out raises
// API::PrivateExceptions::CounterUnavailable naming it ("transit", ...), and
// the description shows it as unavailable.

#include <memory>

#include "api/core/AbstractObject.h"
#include "types/RTPCommands.h"

namespace API {

class RTPInboundResult : public AbstractObject {
public:
    /// Made by the session information's fetch (`owner`); keeps a copy of `counters`.
    RTPInboundResult(AbstractObject& owner, const Morvanta::Communication::RTP::InboundResultMap& counters);
    ~RTPInboundResult() override;

    /// Registers the fifteen attributes (all counters but the payload bytes).
    bool Initialize() override;
    bool Finalize() override;
    /// Nothing: the values stay those of the fetch.
    void RefreshImpl() override;

    /// The source's synchronisation source ("ssrc").
    long long SSRCGet() const;
    /// The highest sequence number seen ("max_seq").
    int MaxSequenceNumberGet() const;
    /// How often the sequence numbers wrapped ("seq_cycles").
    long long NumberOfSequenceCyclesGet() const;
    /// The first sequence number ("base_seq").
    int BaseSequenceNumberGet() const;
    /// The last bad sequence number ("bad_seq").
    int LastBadSequenceNumberGet() const;
    /// The packets still to see before the source counts as valid ("probation").
    int ProbationGet() const;
    /// The packets received ("received").
    int PacketsReceivedGet() const;
    /// The payload bytes received ("payload_bytes_received").
    long long PayloadBytesReceivedGet() const;
    /// The packets refused: bad authentication or decryption ("bad_packets_received").
    long long BadPacketsReceivedGet() const;
    /// The packets received out of order ("misordered").
    long long MisorderedPacketsReceivedGet() const;
    /// The packets expected at the last report ("expected_prior").
    int PriorExpectedGet() const;
    /// The packets received at the last report ("received_prior").
    int PriorRecievedGet() const;
    /// The inter-arrival jitter in seconds (the counter is in nanoseconds).
    double InterArrivalJitterGet() const;
    /// The relative transit time of the last packet ("transit").
    long long TransitGet() const;
    /// How often the time stamps wrapped ("timestamp_wraparounds").
    long long TimestampWrapAroundsGet() const;
    /// The time stamp of the last packet ("timestamp_prior").
    long long TimestampPriorGet() const;

private:
    long long Counter(Morvanta::Communication::RTP::InboundResultId id) const;

    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
