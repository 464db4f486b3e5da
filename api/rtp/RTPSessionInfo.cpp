/*
 * Holds the result objects of one RTP endpoint in a private Impl: an outbound result that is made
 * once on first request, and a list of inbound results that every fetch rebuilds from the server's
 * reply. Finalize moves the Impl out and releases everything. If Finalize never ran, the Impl's
 * destructor does the same release. Refresh reruns the inbound fetch.
 */
#include "api/rtp/RTPSessionInfo.h"

#include <utility>

#include "api/core/ChildObject.h"
#include "api/rtp/RTPInboundResult.h"
#include "api/rtp/RTPOutboundResult.h"
#include "api/rtp/RTPProtocol.h"

namespace API {

class RTPSessionInfo::Impl {
public:
    explicit Impl(RTPProtocol& protocol) : protocol(protocol) {}
    ~Impl() { releaseAll(); }

    // Each inbound result, first to last; then the list is empty.
    void releaseInbound() {
        // Each result is reset in list order before the holders themselves are erased.
        for (ChildObject<RTPInboundResult>& result : inbound) result.Reset();
        inbound.clear();
    }
    void releaseAll() {
        releaseInbound();
        outbound.Reset();
    }

    RTPProtocol& protocol;
    ChildObject<RTPOutboundResult> outbound;
    std::vector<ChildObject<RTPInboundResult>> inbound;
};

RTPSessionInfo::RTPSessionInfo(RTPProtocol& protocol)
    : AbstractObject(protocol, "SessionInfo"), fImpl(new Impl(protocol)) {}

RTPSessionInfo::~RTPSessionInfo() = default;

bool RTPSessionInfo::Initialize() { return AbstractObject::Initialize(); }

bool RTPSessionInfo::Finalize() {
    std::unique_ptr<Impl> state = std::move(fImpl);
    // Releases explicitly in the Impl's order before the state goes away; fImpl is already empty
    // at this point.
    state->releaseAll();
    state.reset();
    return AbstractObject::Finalize();
}

void RTPSessionInfo::RefreshImpl() { InboundResultGet(); }

RTPProtocol& RTPSessionInfo::GetRTPProtocol() { return fImpl->protocol; }
const RTPProtocol& RTPSessionInfo::GetRTPProtocol() const { return fImpl->protocol; }

RTPOutboundResult* RTPSessionInfo::OutboundResultGet() {
    // Built only while the holder is empty; if Initialize throws, the local holder goes out of
    // scope and nothing is kept.
    if (!fImpl->outbound) {
        ChildObject<RTPOutboundResult> made(
            new RTPOutboundResult(*this, fImpl->protocol.getClient(), fImpl->protocol.getRemoteId()));
        made->Initialize();
        fImpl->outbound = std::move(made);
    }
    return fImpl->outbound.Get();
}

std::vector<RTPInboundResult*> RTPSessionInfo::InboundResultGet() {
    // The old results go before the request, so a failing request leaves the list empty rather
    // than stale.
    fImpl->releaseInbound();
    const auto maps = fImpl->protocol.Send<Morvanta::Communication::RTP::GetInboundResults>();
    for (const auto& counters : maps) {
        // One result per reply entry, in reply order: three reported sources give three results.
        ChildObject<RTPInboundResult> made(new RTPInboundResult(*this, counters));
        made->Initialize();
        fImpl->inbound.push_back(std::move(made));
    }
    std::vector<RTPInboundResult*> results;
    results.reserve(fImpl->inbound.size());
    for (const ChildObject<RTPInboundResult>& result : fImpl->inbound) results.push_back(result.Get());
    return results;
}

}  // namespace API
