#pragma once
// What an RTCP endpoint sent, as one refresh of the session information read it.

#include "api/core/AbstractObject.h"
#include "types/RTCPCommands.h"

namespace API {

class RTCPSessionInfo;

class RTCPOutboundResult : public AbstractObject {
public:
    RTCPOutboundResult(RTCPSessionInfo& info, const Morvanta::Communication::RTCP::OutboundResult& record);
    ~RTCPOutboundResult() override;

    /// Registers "PacketsSent".
    bool Initialize() override;
    bool Finalize() override;

    /// The reports sent.
    long long NumberOfPacketsSentGet() const;

private:
    const long long fPacketsSent;
};

}  // namespace API
