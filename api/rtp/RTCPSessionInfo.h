#pragma once
// What an RTCP endpoint (RTCPProtocol) saw: one RTCPInboundResult per remote
// source the server reports (with one RTCPInboundReceiverDetails per report
// block it sent) and one RTCPOutboundResult. Plain objects outside the
// refreshable results (no batch refresh); the values of a result never change.
//
// Made only by the endpoint's SessionInfo; its constructor reads the results
// ("RTCP.GetInboundResults", then "RTCP.GetOutboundResult"), and a failure
// there aborts the construction. Every refresh releases the inbound results
// before it asks, and builds new ones in reply order; the outbound result is
// replaced once its request succeeded. When a request fails the inbound
// results built so far stay, and so does the previous outbound result.

#include <memory>
#include <vector>

#include "api/core/AbstractObject.h"

namespace API {

class RTCPInboundResult;
class RTCPOutboundResult;
class RTCPProtocol;

class RTCPSessionInfo : public AbstractObject {
public:
    /// Reads the results once; a failing request propagates.
    explicit RTCPSessionInfo(RTCPProtocol& protocol);
    ~RTCPSessionInfo() override;

    bool Initialize() override;
    bool Finalize() override;
    /// Reads the results anew (see above).
    void RefreshImpl() override;

    /// One pointer per inbound result, in reply order.
    std::vector<RTCPInboundResult*> InboundResultsGet();
    /// The outbound result of the last refresh.
    RTCPOutboundResult* OutboundResultsGet();
    /// The endpoint the results are of.
    RTCPProtocol& GetRTCPProtocol();
    const RTCPProtocol& GetRTCPProtocol() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
