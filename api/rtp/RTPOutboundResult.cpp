/*
 * Holds the outbound counters of one RTP endpoint and fetches them itself. Impl keeps the client
 * and the endpoint's remote id, fetches once while it is constructed and again on each refresh.
 * Getters look ids up in the last map through Counter and never contact the server.
 */
#include "api/rtp/RTPOutboundResult.h"

#include <utility>

#include "api/core/CounterSource.h"

namespace API {

using Id = Morvanta::Communication::RTP::OutboundResultId;

// Where the counters come from (the RTP endpoint's connection and id) and the last ones received.
class RTPOutboundResult::Impl {
public:
    // counters is initialised by Fetch, which reads client and protocolId; this works only because
    // both are declared, and so initialised, before counters.
    Impl(const Morvanta::RPC::Client& client, const Morvanta::RPC::RemoteId& protocolId)
        : client(client), protocolId(protocolId), counters(Fetch()) {}

    Morvanta::Communication::RTP::OutboundResultMap Fetch() const {
        return client.send<Morvanta::Communication::RTP::GetOutboundResult>(protocolId);
    }

    // A reference: the client must outlive this result.
    const Morvanta::RPC::Client& client;
    const Morvanta::RPC::RemoteId protocolId;
    Morvanta::Communication::RTP::OutboundResultMap counters;
};

RTPOutboundResult::RTPOutboundResult(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                     const Morvanta::RPC::RemoteId& protocolId)
    : AbstractObject(owner, "Outbound"), fImpl(new Impl(client, protocolId)) {}

RTPOutboundResult::~RTPOutboundResult() = default;

bool RTPOutboundResult::Initialize() {
    RegisterAttribute("SequenceNumberWrapArounds", &RTPOutboundResult::SequenceNumberWrapAroundsGet);
    RegisterAttribute("TimestampWrapArounds", &RTPOutboundResult::TimestampWrapAroundsGet);
    RegisterAttribute("PacketsSent", &RTPOutboundResult::NumberOfPacketsSentGet);
    RegisterAttribute("OctetsSent", &RTPOutboundResult::NumberOfOctetsSentGet);
    RegisterAttribute("PacketsLost", &RTPOutboundResult::NumberOfPacketsLostGet);
    return AbstractObject::Initialize();
}

bool RTPOutboundResult::Finalize() { return AbstractObject::Finalize(); }

// The map is replaced only after Fetch returns, so a thrown request leaves the previous counters
// readable.
void RTPOutboundResult::RefreshImpl() { fImpl->counters = fImpl->Fetch(); }

// Throws through RequireCounter when the last reply lacked the id.
long long RTPOutboundResult::Counter(Id id) const { return Detail::RequireCounter(fImpl->counters, id); }

long long RTPOutboundResult::TimestampWrapAroundsGet() const { return Counter(Id::TimestampWrapArounds); }
long long RTPOutboundResult::SequenceNumberWrapAroundsGet() const { return Counter(Id::SequenceNumberWrapArounds); }
long long RTPOutboundResult::NumberOfPacketsSentGet() const { return Counter(Id::NumberOfPacketsSent); }
long long RTPOutboundResult::NumberOfOctetsSentGet() const { return Counter(Id::NumberOfOctetsSent); }
long long RTPOutboundResult::NumberOfPacketsLostGet() const { return Counter(Id::NumberOfPacketsLost); }

}  // namespace API
