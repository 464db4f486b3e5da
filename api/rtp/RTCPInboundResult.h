#pragma once
// What one remote source reported to an RTCP endpoint, as one refresh of the
// session information read it: its sender-report values, its source
// description items and one RTCPInboundReceiverDetails per report block.
// The values are those of the server, unconverted, and never change.

#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "types/RTCPCommands.h"

namespace API {

class RTCPInboundReceiverDetails;
class RTCPSessionInfo;

class RTCPInboundResult : public AbstractObject {
public:
    /// Copies the record and makes one child per report block.
    RTCPInboundResult(RTCPSessionInfo& info, const Morvanta::Communication::RTCP::InboundResult& record);
    ~RTCPInboundResult() override;

    /// Registers the sixteen attributes.
    bool Initialize() override;
    bool Finalize() override;

    /// The source's synchronisation source.
    long long SSRCGet() const;
    /// The packets received from the source.
    long long PacketsReceivedGet() const;
    /// The packets the source says it sent.
    long long RemotePacketsSentGet() const;
    /// The bytes the source says it sent.
    long long RemoteOctetsSentGet() const;
    /// The source's last sender report.
    long long LastSenderReportGet() const;
    /// When the last sender report arrived: seconds.
    long long LastSenderReportTimevalSecGet() const;
    /// When the last sender report arrived: microseconds.
    long long LastSenderReportTimevalUsecGet() const;
    /// The source's RTP time stamp increment.
    double RemoteRtpTimeStampIncrementGet() const;
    /// The source's description items: CNAME, NAME, EMAIL, PHONE, LOC, TOOL, NOTE, PRIV.
    std::string RemoteCNameGet() const;
    std::string RemoteNameGet() const;
    std::string RemoteEmailGet() const;
    std::string RemotePhoneGet() const;
    std::string RemoteLocationGet() const;
    std::string RemoteToolGet() const;
    std::string RemoteNoteGet() const;
    std::string RemotePrivGet() const;
    /// One pointer per report block, in record order.
    std::vector<RTCPInboundReceiverDetails*> ReceiverDetailsGet() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
