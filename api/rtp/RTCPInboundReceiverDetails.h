#pragma once
// One report block that a remote source sent to an RTCP endpoint, as the
// server reported it: unconverted, never changing.

#include "api/core/AbstractObject.h"
#include "types/RTCPCommands.h"

namespace API {

class RTCPInboundResult;

class RTCPInboundReceiverDetails : public AbstractObject {
public:
    /// Copies the block.
    RTCPInboundReceiverDetails(RTCPInboundResult& result, const Morvanta::Communication::RTCP::ReceiverDetails& block);
    ~RTCPInboundReceiverDetails() override;

    /// Registers the eight attributes.
    bool Initialize() override;
    bool Finalize() override;

    /// The source the block is about.
    long long SSRCGet() const;
    /// The inter-arrival jitter the remote end measured.
    long long RemoteJitterGet() const;
    /// The packets the remote end lost in all.
    long long RemotePacketLossGet() const;
    /// The fraction lost since the previous report.
    double RemoteFractionLossGet() const;
    /// The extended highest sequence number received.
    long long RemoteExtendedHighestSequenceGet() const;
    /// The last sender report's time stamp.
    long long RemoteLastSenderReportGet() const;
    /// The delay since the last sender report.
    long long RemoteDelaySinceLastSenderReportGet() const;
    /// The average transmission delay.
    double RemoteAverageTransmissionDelayGet() const;

private:
    const Morvanta::Communication::RTCP::ReceiverDetails fBlock;
};

}  // namespace API
