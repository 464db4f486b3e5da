#include "api/rtp/RTPOutboundResult.h"

#include "api/core/CounterSource.h"
#include "api/rtp/RTPProtocol.h"
#include "api/rtp/RTPSessionInfo.h"

namespace API {

using Id = Morvanta::Communication::RTP::OutboundResultId;

class RTPOutboundResult::Impl {
public:
    Impl(RTPSessionInfo& info, Morvanta::Communication::RTP::OutboundResultMap counters)
        : info(info), protocol(info.GetRTPProtocol()), counters(std::move(counters)) {}

    RTPSessionInfo& info;
    RTPProtocol& protocol;
    Morvanta::Communication::RTP::OutboundResultMap counters;
};

RTPOutboundResult::RTPOutboundResult(RTPSessionInfo& info)
    : AbstractObject(info, "Outbound"),
      fImpl(new Impl(info, info.GetRTPProtocol().Send<Morvanta::Communication::RTP::GetOutboundResult>())) {}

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

void RTPOutboundResult::RefreshImpl() {
    fImpl->counters = fImpl->protocol.Send<Morvanta::Communication::RTP::GetOutboundResult>();
}

long long RTPOutboundResult::Counter(Id id) const { return Detail::RequireCounter(fImpl->counters, id); }

long long RTPOutboundResult::TimestampWrapAroundsGet() const { return Counter(Id::TimestampWrapArounds); }
long long RTPOutboundResult::SequenceNumberWrapAroundsGet() const { return Counter(Id::SequenceNumberWrapArounds); }
long long RTPOutboundResult::NumberOfPacketsSentGet() const { return Counter(Id::NumberOfPacketsSent); }
long long RTPOutboundResult::NumberOfOctetsSentGet() const { return Counter(Id::NumberOfOctetsSent); }
long long RTPOutboundResult::NumberOfPacketsLostGet() const { return Counter(Id::NumberOfPacketsLost); }

}  // namespace API
