/*
 * Builds and owns the result objects of one RTCP endpoint. Impl asks the endpoint for the inbound
 * records, then the outbound record, and makes one initialised child per record with this session
 * information as parent. The constructor and every refresh run the same routine, and the getters
 * hand out raw pointers into the children Impl holds.
 */
#include "api/rtp/RTCPSessionInfo.h"

#include <utility>

#include "api/core/ChildObject.h"
#include "api/rtp/RTCPInboundResult.h"
#include "api/rtp/RTCPOutboundResult.h"
#include "api/rtp/RTCPProtocol.h"

namespace API {

namespace Command = Morvanta::Communication::RTCP;

class RTCPSessionInfo::Impl {
public:
    Impl(RTCPProtocol& protocol, RTCPSessionInfo& info) : protocol(protocol), info(info) {}
    // The outbound result first, then the inbound results in order.
    ~Impl() {
        outbound.Reset();
        releaseInbound();
    }

    void releaseInbound() {
        for (ChildObject<RTCPInboundResult>& result : inbound) result.Reset();
        inbound.clear();
    }

    // Example: a reply of three records yields three inbound children in that order; if the
    // outbound request then throws, those three stay beside the previous outbound result.
    void refresh() {
        releaseInbound();
        for (const Command::InboundResult& record : protocol.Send<Command::GetInboundResults>()) {
            ChildObject<RTCPInboundResult> made(new RTCPInboundResult(info, record));
            made->Initialize();
            inbound.push_back(std::move(made));
        }
        const Command::OutboundResult record = protocol.Send<Command::GetOutboundResult>();
        ChildObject<RTCPOutboundResult> made(new RTCPOutboundResult(info, record));
        made->Initialize();
        // The old outbound result is released only after the new one is in place, so the slot is
        // never empty between the two.
        ChildObject<RTCPOutboundResult> previous = std::move(outbound);
        outbound = std::move(made);
        previous.Reset();
    }

    RTCPProtocol& protocol;
    RTCPSessionInfo& info;
    std::vector<ChildObject<RTCPInboundResult>> inbound;
    ChildObject<RTCPOutboundResult> outbound;
};

RTCPSessionInfo::RTCPSessionInfo(RTCPProtocol& protocol)
    : AbstractObject(protocol, "RTCPSessionInfo"), fImpl(new Impl(protocol, *this)) {
    // The results are read in the constructor body, once fImpl exists, so a failed request aborts
    // construction.
    fImpl->refresh();
}

RTCPSessionInfo::~RTCPSessionInfo() = default;

bool RTCPSessionInfo::Initialize() { return AbstractObject::Initialize(); }

bool RTCPSessionInfo::Finalize() { return AbstractObject::Finalize(); }

void RTCPSessionInfo::RefreshImpl() { fImpl->refresh(); }

// The pointers are owned by Impl and stay valid only until the next refresh releases the inbound
// children.
std::vector<RTCPInboundResult*> RTCPSessionInfo::InboundResultsGet() {
    std::vector<RTCPInboundResult*> results;
    results.reserve(fImpl->inbound.size());
    for (const ChildObject<RTCPInboundResult>& result : fImpl->inbound) results.push_back(result.Get());
    return results;
}

RTCPOutboundResult* RTCPSessionInfo::OutboundResultsGet() { return fImpl->outbound.Get(); }

RTCPProtocol& RTCPSessionInfo::GetRTCPProtocol() { return fImpl->protocol; }
const RTCPProtocol& RTCPSessionInfo::GetRTCPProtocol() const { return fImpl->protocol; }

}  // namespace API
