/*
 * Presents one RTCP inbound record: a copy of the record kept in a private Impl, read by one
 * getter per field, plus one receiver-details child per report block. The constructor builds and
 * initializes those children in the record's order. ReceiverDetailsGet hands out raw pointers to
 * the children, while the handles stay with Impl. Impl's destructor sets the teardown order, since
 * the result's own destructor is defaulted.
 */
#include "api/rtp/RTCPInboundResult.h"

#include <utility>

#include "api/core/ChildObject.h"
#include "api/rtp/RTCPInboundReceiverDetails.h"
#include "api/rtp/RTCPSessionInfo.h"

namespace API {

class RTCPInboundResult::Impl {
public:
    Impl(RTCPInboundResult& result, RTCPSessionInfo& info, const Morvanta::Communication::RTCP::InboundResult& record)
        : result(result), info(info), record(record) {}
    // The record copy first, then the receiver details in order.
    ~Impl() {
        // The record is emptied before any child is released, and the children go in build order;
        // the vector's own destruction afterwards only meets handles already reset.
        record = Morvanta::Communication::RTCP::InboundResult();
        for (ChildObject<RTCPInboundReceiverDetails>& details : receivers) details.Reset();
    }

    RTCPInboundResult& result;
    RTCPSessionInfo& info;
    // One handle per report block, in the order of record.receivers.
    std::vector<ChildObject<RTCPInboundReceiverDetails>> receivers;
    Morvanta::Communication::RTCP::InboundResult record;
};

RTCPInboundResult::RTCPInboundResult(RTCPSessionInfo& info, const Morvanta::Communication::RTCP::InboundResult& record)
    : AbstractObject(info, "InboundResult"), fImpl(new Impl(*this, info, record)) {
    // The children are built here in the constructor, before Initialize registers this object's
    // attributes.
    for (const Morvanta::Communication::RTCP::ReceiverDetails& block : record.receivers) {
        ChildObject<RTCPInboundReceiverDetails> made(new RTCPInboundReceiverDetails(*this, block));
        // Initialized before the vector takes the handle, so every stored child has been
        // initialized.
        made->Initialize();
        fImpl->receivers.push_back(std::move(made));
    }
}

RTCPInboundResult::~RTCPInboundResult() = default;

bool RTCPInboundResult::Initialize() {
    // Sixteen attributes, each bound to a getter over the stored record copy.
    RegisterAttribute("SSRC", &RTCPInboundResult::SSRCGet);
    RegisterAttribute("PacketsReceived", &RTCPInboundResult::PacketsReceivedGet);
    RegisterAttribute("RemotePacketsSent", &RTCPInboundResult::RemotePacketsSentGet);
    RegisterAttribute("RemoteOctetsSent", &RTCPInboundResult::RemoteOctetsSentGet);
    RegisterAttribute("LastSenderReport", &RTCPInboundResult::LastSenderReportGet);
    RegisterAttribute("LastSenderReportTimevalSec", &RTCPInboundResult::LastSenderReportTimevalSecGet);
    RegisterAttribute("LastSenderReportTimevalUsec", &RTCPInboundResult::LastSenderReportTimevalUsecGet);
    RegisterAttribute("RemoteCName", &RTCPInboundResult::RemoteCNameGet);
    RegisterAttribute("RemoteName", &RTCPInboundResult::RemoteNameGet);
    RegisterAttribute("RemoteEmail", &RTCPInboundResult::RemoteEmailGet);
    RegisterAttribute("RemotePhone", &RTCPInboundResult::RemotePhoneGet);
    RegisterAttribute("RemoteLocation", &RTCPInboundResult::RemoteLocationGet);
    RegisterAttribute("RemoteTool", &RTCPInboundResult::RemoteToolGet);
    RegisterAttribute("RemoteNote", &RTCPInboundResult::RemoteNoteGet);
    RegisterAttribute("RemotePriv", &RTCPInboundResult::RemotePrivGet);
    RegisterAttribute("RemoteRtpTimeStampIncrement", &RTCPInboundResult::RemoteRtpTimeStampIncrementGet);
    return AbstractObject::Initialize();
}

// Releases nothing itself: the children are released in Impl's destructor.
bool RTCPInboundResult::Finalize() { return AbstractObject::Finalize(); }

long long RTCPInboundResult::SSRCGet() const { return fImpl->record.ssrc; }
long long RTCPInboundResult::PacketsReceivedGet() const { return fImpl->record.packetsReceived; }
long long RTCPInboundResult::RemotePacketsSentGet() const { return fImpl->record.remotePacketsSent; }
long long RTCPInboundResult::RemoteOctetsSentGet() const { return fImpl->record.remoteOctetsSent; }
long long RTCPInboundResult::LastSenderReportGet() const { return fImpl->record.lastSenderReport; }
long long RTCPInboundResult::LastSenderReportTimevalSecGet() const { return fImpl->record.lastSenderReportSeconds; }
long long RTCPInboundResult::LastSenderReportTimevalUsecGet() const {
    return fImpl->record.lastSenderReportMicroseconds;
}
double RTCPInboundResult::RemoteRtpTimeStampIncrementGet() const { return fImpl->record.remoteRtpTimeStampIncrement; }
// The strings are returned by value, so each caller gets its own copy of the record's text.
std::string RTCPInboundResult::RemoteCNameGet() const { return fImpl->record.cname; }
std::string RTCPInboundResult::RemoteNameGet() const { return fImpl->record.name; }
std::string RTCPInboundResult::RemoteEmailGet() const { return fImpl->record.email; }
std::string RTCPInboundResult::RemotePhoneGet() const { return fImpl->record.phone; }
std::string RTCPInboundResult::RemoteLocationGet() const { return fImpl->record.location; }
std::string RTCPInboundResult::RemoteToolGet() const { return fImpl->record.tool; }
std::string RTCPInboundResult::RemoteNoteGet() const { return fImpl->record.note; }
std::string RTCPInboundResult::RemotePrivGet() const { return fImpl->record.priv; }

// Builds a new vector of non-owning pointers on each call, in block order; the pointers stay valid
// only while this result keeps its children.
std::vector<RTCPInboundReceiverDetails*> RTCPInboundResult::ReceiverDetailsGet() const {
    std::vector<RTCPInboundReceiverDetails*> details;
    details.reserve(fImpl->receivers.size());
    for (const ChildObject<RTCPInboundReceiverDetails>& block : fImpl->receivers) details.push_back(block.Get());
    return details;
}

}  // namespace API
