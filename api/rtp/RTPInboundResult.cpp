/*
 * Keeps a fixed copy of the counters the server reported for one remote RTP source and exposes
 * them as typed getters and attributes. Every getter goes through Counter, which looks the id up
 * in the copy, so a missing counter fails when it is read, not at construction. Several counters
 * are narrowed to int, and the jitter is converted from nanoseconds to seconds on each read.
 */
#include "api/rtp/RTPInboundResult.h"

#include "api/core/CounterSource.h"

namespace API {

using Id = Morvanta::Communication::RTP::InboundResultId;

class RTPInboundResult::Impl {
public:
    explicit Impl(const Morvanta::Communication::RTP::InboundResultMap& counters) : counters(counters) {}

    // Const so the values cannot change after construction; RefreshImpl has nothing to reload.
    const Morvanta::Communication::RTP::InboundResultMap counters;
};

RTPInboundResult::RTPInboundResult(AbstractObject& owner,
                                   const Morvanta::Communication::RTP::InboundResultMap& counters)
    : AbstractObject(owner, "Inbound"), fImpl(new Impl(counters)) {}

RTPInboundResult::~RTPInboundResult() = default;

// Attribute names follow the server's counter names rather than the getter names, for example
// MaxSeq for MaxSequenceNumberGet and BadSeq for LastBadSequenceNumberGet.
bool RTPInboundResult::Initialize() {
    RegisterAttribute("SSRC", &RTPInboundResult::SSRCGet);
    RegisterAttribute("MaxSeq", &RTPInboundResult::MaxSequenceNumberGet);
    RegisterAttribute("SeqCycleCount", &RTPInboundResult::NumberOfSequenceCyclesGet);
    RegisterAttribute("BaseSeq", &RTPInboundResult::BaseSequenceNumberGet);
    RegisterAttribute("BadSeq", &RTPInboundResult::LastBadSequenceNumberGet);
    RegisterAttribute("Probation", &RTPInboundResult::ProbationGet);
    RegisterAttribute("Received", &RTPInboundResult::PacketsReceivedGet);
    RegisterAttribute("BadReceived", &RTPInboundResult::BadPacketsReceivedGet);
    RegisterAttribute("Misordered", &RTPInboundResult::MisorderedPacketsReceivedGet);
    RegisterAttribute("ExpectedPrior", &RTPInboundResult::PriorExpectedGet);
    RegisterAttribute("ReceivedPrior", &RTPInboundResult::PriorRecievedGet);
    RegisterAttribute("InterArrivalJitter", &RTPInboundResult::InterArrivalJitterGet);
    RegisterAttribute("Transit", &RTPInboundResult::TransitGet);
    RegisterAttribute("TimestampWraparounds", &RTPInboundResult::TimestampWrapAroundsGet);
    RegisterAttribute("TimestampPrior", &RTPInboundResult::TimestampPriorGet);
    return AbstractObject::Initialize();
}

bool RTPInboundResult::Finalize() { return AbstractObject::Finalize(); }

void RTPInboundResult::RefreshImpl() {}

// RequireCounter raises when the id is absent from the map, so each getter either returns the
// reported value or throws; nothing is cached.
long long RTPInboundResult::Counter(Id id) const { return Detail::RequireCounter(fImpl->counters, id); }

long long RTPInboundResult::SSRCGet() const { return Counter(Id::ssrc); }
int RTPInboundResult::MaxSequenceNumberGet() const { return static_cast<int>(Counter(Id::max_seq)); }
long long RTPInboundResult::NumberOfSequenceCyclesGet() const { return Counter(Id::seq_cycles); }
int RTPInboundResult::BaseSequenceNumberGet() const { return static_cast<int>(Counter(Id::base_seq)); }
int RTPInboundResult::LastBadSequenceNumberGet() const { return static_cast<int>(Counter(Id::bad_seq)); }
int RTPInboundResult::ProbationGet() const { return static_cast<int>(Counter(Id::probation)); }
int RTPInboundResult::PacketsReceivedGet() const { return static_cast<int>(Counter(Id::received)); }
long long RTPInboundResult::PayloadBytesReceivedGet() const { return Counter(Id::payload_bytes_received); }
long long RTPInboundResult::BadPacketsReceivedGet() const { return Counter(Id::bad_packets_received); }
long long RTPInboundResult::MisorderedPacketsReceivedGet() const { return Counter(Id::misordered); }
int RTPInboundResult::PriorExpectedGet() const { return static_cast<int>(Counter(Id::expected_prior)); }
int RTPInboundResult::PriorRecievedGet() const { return static_cast<int>(Counter(Id::received_prior)); }
double RTPInboundResult::InterArrivalJitterGet() const {
    // Example: a counter of 2,500,000 nanoseconds reads as 0.0025 seconds; dividing as double
    // keeps the fraction that integer division would drop.
    return static_cast<double>(Counter(Id::inter_arrival_jitter)) / 1e9;
}
long long RTPInboundResult::TransitGet() const { return Counter(Id::transit); }
long long RTPInboundResult::TimestampWrapAroundsGet() const { return Counter(Id::timestamp_wraparounds); }
long long RTPInboundResult::TimestampPriorGet() const { return Counter(Id::timestamp_prior); }

}  // namespace API
