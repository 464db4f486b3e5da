/*
 * Holds the count of reports an RTCP endpoint sent, copied once from one outbound record;
 * Initialize exposes it as PacketsSent.
 */
#include "api/rtp/RTCPOutboundResult.h"

#include "api/rtp/RTCPSessionInfo.h"

namespace API {

RTCPOutboundResult::RTCPOutboundResult(RTCPSessionInfo& info,
                                       const Morvanta::Communication::RTCP::OutboundResult& record)
    : AbstractObject(info, "Outbound"), fPacketsSent(record.packetsSent) {}

RTCPOutboundResult::~RTCPOutboundResult() = default;

bool RTCPOutboundResult::Initialize() {
    RegisterAttribute("PacketsSent", &RTCPOutboundResult::NumberOfPacketsSentGet);
    return AbstractObject::Initialize();
}

bool RTCPOutboundResult::Finalize() { return AbstractObject::Finalize(); }

// Returns the copy taken at construction; the server is not asked again.
long long RTCPOutboundResult::NumberOfPacketsSentGet() const { return fPacketsSent; }

}  // namespace API
