/*
 * Exposes one RTCP report block as read-only attributes. The constructor copies the block into a
 * const member, and Initialize registers one getter per field. Each getter returns its field as
 * the server sent it, without unit conversion. Nothing refreshes the copy, so the values stay as
 * they were when the owning inbound result was built.
 */
#include "api/rtp/RTCPInboundReceiverDetails.h"

#include "api/rtp/RTCPInboundResult.h"

namespace API {

RTCPInboundReceiverDetails::RTCPInboundReceiverDetails(RTCPInboundResult& result,
                                                       const Morvanta::Communication::RTCP::ReceiverDetails& block)
    : AbstractObject(result, "ReceiverDetails"), fBlock(block) {}

RTCPInboundReceiverDetails::~RTCPInboundReceiverDetails() = default;

bool RTCPInboundReceiverDetails::Initialize() {
    // Each attribute is bound to a member-function pointer, so its value is read from the stored
    // block each time the attribute is asked for.
    RegisterAttribute("SSRC", &RTCPInboundReceiverDetails::SSRCGet);
    RegisterAttribute("RemoteJitter", &RTCPInboundReceiverDetails::RemoteJitterGet);
    RegisterAttribute("RemotePacketLoss", &RTCPInboundReceiverDetails::RemotePacketLossGet);
    RegisterAttribute("RemoteFractionLoss", &RTCPInboundReceiverDetails::RemoteFractionLossGet);
    RegisterAttribute("RemoteExtendedHighestSequence", &RTCPInboundReceiverDetails::RemoteExtendedHighestSequenceGet);
    RegisterAttribute("RemoteLastSenderReport", &RTCPInboundReceiverDetails::RemoteLastSenderReportGet);
    RegisterAttribute("RemoteDelaySinceLastSenderReport",
                      &RTCPInboundReceiverDetails::RemoteDelaySinceLastSenderReportGet);
    RegisterAttribute("RemoteAverageTransmissionDelay", &RTCPInboundReceiverDetails::RemoteAverageTransmissionDelayGet);
    return AbstractObject::Initialize();
}

// Nothing of its own to release: the block is a plain member destroyed with the object.
bool RTCPInboundReceiverDetails::Finalize() { return AbstractObject::Finalize(); }

long long RTCPInboundReceiverDetails::SSRCGet() const { return fBlock.ssrc; }
long long RTCPInboundReceiverDetails::RemoteJitterGet() const { return fBlock.jitter; }
long long RTCPInboundReceiverDetails::RemotePacketLossGet() const { return fBlock.packetLoss; }
double RTCPInboundReceiverDetails::RemoteFractionLossGet() const { return fBlock.fractionLoss; }
long long RTCPInboundReceiverDetails::RemoteExtendedHighestSequenceGet() const {
    return fBlock.extendedHighestSequence;
}
long long RTCPInboundReceiverDetails::RemoteLastSenderReportGet() const { return fBlock.lastSenderReport; }
long long RTCPInboundReceiverDetails::RemoteDelaySinceLastSenderReportGet() const {
    return fBlock.delaySinceLastSenderReport;
}
double RTCPInboundReceiverDetails::RemoteAverageTransmissionDelayGet() const { return fBlock.averageTransmissionDelay; }

}  // namespace API
