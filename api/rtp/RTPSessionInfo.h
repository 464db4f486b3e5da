#pragma once
// The results of an RTP endpoint (RTPProtocol): per inbound source the
// receive statistics the server keeps, and the send statistics. Plain
// objects outside the refreshable results: no snapshot, no history, no batch
// refresh (the root's ResultsRefresh leaves them alone).
//
// The inbound results are rebuilt on every fetch: InboundResultGet releases
// every result of the previous fetch (their pointers become invalid) before
// it asks the server, then makes one new result per source reported, in
// reply order. The outbound result is made on the first OutboundResultGet
// and refreshed in place. A Refresh of the session information (or of an
// object above it) fetches the inbound results, then the outbound result's
// counters once it exists.

#include <memory>
#include <vector>

#include "api/core/AbstractObject.h"

namespace API {

class RTPInboundResult;
class RTPOutboundResult;
class RTPProtocol;

class RTPSessionInfo : public AbstractObject {
public:
    /// Made by the protocol's Initialize; sends nothing.
    explicit RTPSessionInfo(RTPProtocol& protocol);
    ~RTPSessionInfo() override;

    bool Initialize() override;
    /// Releases the inbound results, first to last, then the outbound result.
    bool Finalize() override;
    /// InboundResultGet, its list dropped.
    void RefreshImpl() override;

    /// The RTP endpoint the results are of.
    RTPProtocol& GetRTPProtocol();
    const RTPProtocol& GetRTPProtocol() const;

    /// The outbound result: made and filled ("RTP.GetOutboundResult") on the
    /// first call, the same object afterwards; a failing first call keeps nothing.
    RTPOutboundResult* OutboundResultGet();
    /// Releases the previous inbound results, sends "RTP.GetInboundResults" and
    /// returns one new result per source reported, in reply order.
    std::vector<RTPInboundResult*> InboundResultGet();

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
