#pragma once
// What an RTP endpoint sent, as the server counts it: filled when made
// ("RTP.GetOutboundResult") and on every refresh, whose reply replaces all
// counters (a failing refresh keeps the previous ones). A counter the server
// left out raises API::PrivateExceptions::CounterUnavailable naming it.

#include <memory>

#include "api/core/AbstractObject.h"
#include "rpc/Client.h"
#include "rpc/RemoteId.h"
#include "types/RTPCommands.h"

namespace API {

class RTPOutboundResult : public AbstractObject {
public:
    /// The counters of the RTP endpoint `protocolId` on `client`, owned by
    /// `owner` (its session information). Sends "RTP.GetOutboundResult" and
    /// keeps the counters; a failure propagates.
    RTPOutboundResult(AbstractObject& owner, const Morvanta::RPC::Client& client,
                      const Morvanta::RPC::RemoteId& protocolId);
    ~RTPOutboundResult() override;

    /// Registers "SequenceNumberWrapArounds", "TimestampWrapArounds",
    /// "PacketsSent", "OctetsSent" and "PacketsLost".
    bool Initialize() override;
    bool Finalize() override;
    /// Fetches the counters anew.
    void RefreshImpl() override;

    /// How often the time stamps wrapped.
    long long TimestampWrapAroundsGet() const;
    /// How often the sequence numbers wrapped.
    long long SequenceNumberWrapAroundsGet() const;
    /// The packets sent.
    long long NumberOfPacketsSentGet() const;
    /// The bytes sent.
    long long NumberOfOctetsSentGet() const;
    /// The packets left out (the loss fraction).
    long long NumberOfPacketsLostGet() const;

private:
    long long Counter(Morvanta::Communication::RTP::OutboundResultId id) const;

    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
