/*
 * Drives one server-side RTCP endpoint through the port's client. Settings, keys and pads go out
 * as commands, and the settings the server accepted are kept in Impl. Results are read through a
 * session information that is rebuilt on each SessionInfo call or refresh. Impl also holds weak
 * references to the two raw packet captures, which the port creates and owns. Finalize drops Impl,
 * so every member that goes through impl() needs the endpoint not yet finalized.
 */
#include "api/rtp/RTCPProtocol.h"

#include <utility>

#include "api/capture/CaptureRawPacket.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rtp/RTCPSessionInfo.h"
#include "api/rtp/RTPProtocol.h"

namespace API {

namespace Command = Morvanta::Communication::RTCP;

class RTCPProtocol::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    LoadspringPort& port;
    ChildObject<RTCPSessionInfo> sessionInfo;
    // Expands to one stored field per settings row; the generated setters write it and the getters
    // read it, so a read needs no server round trip.
    LS_RTCP_SETTINGS(LS_SETTING_STATE, Command)
    bool wrongMacBytes = false;
    // The port owns the captures; a released one reads null here.
    proxy::Proxy<CaptureRawPacket> inboundCapture;
    proxy::Proxy<CaptureRawPacket> outboundCapture;
};

// The Create command is sent while the ClientObject base is built, before Impl is allocated, so a
// rejected Create throws before any local state exists.
RTCPProtocol::RTCPProtocol(LoadspringPort& port)
    : AbstractObject(port, "RTCPProtocol"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl(port)) {}

RTCPProtocol::~RTCPProtocol() = default;

RTCPProtocol::Impl& RTCPProtocol::impl() const { return *fImpl; }

bool RTCPProtocol::Initialize() {
    RegisterAttribute("LocalPort", &RTCPProtocol::LocalPortGet);
    RegisterAttribute("RemotePort", &RTCPProtocol::RemotePortGet);
    RegisterAttribute("RemoteAddress", &RTCPProtocol::RemoteAddressGet);
    RegisterAttribute("LocalSSRC", &RTCPProtocol::LocalSSRCGet);
    RegisterAttribute("PacketizationPeriod", &RTCPProtocol::PacketizationPeriodGet);
    RegisterAttribute("SessionBandwidth", &RTCPProtocol::SessionBandwidthGet);
    RegisterAttribute("TimestampUnit", &RTCPProtocol::TimestampUnitGet);
    RegisterAttribute("ControlTrafficFrag", &RTCPProtocol::ControlTrafficFragGet);
    RegisterAttribute("SDESCCName", &RTCPProtocol::SDESCNameGet);
    RegisterAttribute("SDESCName", &RTCPProtocol::SDESCNameGet);
    RegisterAttribute("SDESName", &RTCPProtocol::SDESNameGet);
    RegisterAttribute("SDESEmail", &RTCPProtocol::SDESEmailGet);
    RegisterAttribute("SDESPhone", &RTCPProtocol::SDESPhoneGet);
    RegisterAttribute("SDESLoc", &RTCPProtocol::SDESLocGet);
    RegisterAttribute("SDESTool", &RTCPProtocol::SDESToolGet);
    RegisterAttribute("SDESNote", &RTCPProtocol::SDESNoteGet);
    RegisterAttribute("SDESSendCName", &RTCPProtocol::SDESSendCNameGet);
    RegisterAttribute("SDESSendName", &RTCPProtocol::SDESSendNameGet);
    RegisterAttribute("SDESSendEmail", &RTCPProtocol::SDESSendEmailGet);
    RegisterAttribute("SDESSendPhone", &RTCPProtocol::SDESSendPhoneGet);
    RegisterAttribute("SDESSendLoc", &RTCPProtocol::SDESSendLocGet);
    RegisterAttribute("SDESSendNote", &RTCPProtocol::SDESSendNoteGet);
    RegisterAttribute("SDESSendTool", &RTCPProtocol::SDESSendToolGet);
    RegisterAttribute("MinRtcpPacketSize", &RTCPProtocol::MinRtcpPacketSizeGet);
    RegisterAttribute("WrongRtcpMacBytes", &RTCPProtocol::WrongRtcpMacBytesGet);
    RegisterAttribute("DisableRtcpReports", &RTCPProtocol::DisableRtcpReportsGet);
    RegisterAttribute("DisableRtcpBye", &RTCPProtocol::DisableRtcpByeGet);
    RegisterAttribute("InboundCaptureId", &RTCPProtocol::InboundCaptureIdGet);
    RegisterAttribute("OutboundCaptureId", &RTCPProtocol::OutboundCaptureIdGet);
    RegisterAttribute("EnableRtcpXr", &RTCPProtocol::EnableRtcpXrGet);
    return AbstractObject::Initialize();
}

// Moving fImpl into a local and resetting it destroys the session information child and drops the
// capture references before the base Finalize runs; afterwards impl() has nothing to point at.
bool RTCPProtocol::Finalize() {
    std::unique_ptr<Impl> state = std::move(fImpl);
    state.reset();
    return AbstractObject::Finalize();
}

void RTCPProtocol::RefreshImpl() { SessionInfo(); }

// Expands to the Set and Get pair of each settings row, reaching the stored values through impl().
LS_RTCP_SETTINGS(LS_SETTING_DEFINE, (RTCPProtocol, Command, impl()))

void RTCPProtocol::WrongRtcpMacBytesSet(bool wrong) {
    // Rejects before touching state, so the stored flag can only ever be false.
    if (wrong) throw UnsupportedFeature("WrongRtcpMacBytes");
    impl().wrongMacBytes = false;
}

bool RTCPProtocol::WrongRtcpMacBytesGet() const { return impl().wrongMacBytes; }

void RTCPProtocol::InboundSecretSet(const std::vector<unsigned char>& secret) {
    Send<Command::SetInboundSecret>(secret);
}

void RTCPProtocol::InboundPadSet(const std::vector<unsigned char>& pad) { Send<Command::SetInboundPad>(pad); }

void RTCPProtocol::OutboundSecretSet(const std::vector<unsigned char>& secret) {
    Send<Command::SetOutboundSecret>(secret);
}

void RTCPProtocol::OutboundPadSet(const std::vector<unsigned char>& pad) { Send<Command::SetOutboundPad>(pad); }

void RTCPProtocol::RtcpSequenceNumbersSet(const std::vector<int>& numbers) {
    Send<Command::SetSequenceNumbers>(numbers);
}

// The address and port are stored through their setters first, so StartOutbound begins with them
// in place; if StartOutbound throws, the new address and port remain set.
void RTCPProtocol::SessionAddDestination(const std::string& address, int port) {
    RemoteAddressSet(address);
    RemotePortSet(port);
    Send<Command::StartOutbound>();
}

void RTCPProtocol::SessionWatchRtpSession(RTPProtocol& rtp) { Send<Command::WatchRTPSession>(rtp.getRemoteId()); }

void RTCPProtocol::SessionCreate() {}

void RTCPProtocol::SessionDestroy() {}

namespace {

// The capture `held` refers to, made on the port when there is none (or the
// port released it).
CaptureRawPacket* CaptureOf(LoadspringPort& port, proxy::Proxy<CaptureRawPacket>& held) {
    // A null proxy means either none was made yet or the port released it; both cases make a fresh
    // capture on the port.
    if (held.get() == nullptr) held = port.RxCaptureBasicAdd();
    return held.get();
}

}  // namespace

CaptureRawPacket* RTCPProtocol::InboundCaptureGet() { return CaptureOf(impl().port, impl().inboundCapture); }

CaptureRawPacket* RTCPProtocol::OutboundCaptureGet() { return CaptureOf(impl().port, impl().outboundCapture); }

void RTCPProtocol::CaptureRemove(CaptureRawPacket& capture) {
    // Both matches are taken before the port removal because a released capture reads null through
    // its proxy afterwards, so a later comparison would never match. The capture is removed from
    // the port even when it belongs to neither slot.
    const bool inbound = impl().inboundCapture.get() == &capture;
    const bool outbound = !inbound && impl().outboundCapture.get() == &capture;
    impl().port.RxCaptureBasicRemove(capture);
    if (inbound) impl().inboundCapture.reset();
    if (outbound) impl().outboundCapture.reset();
}

long long RTCPProtocol::InboundCaptureIdGet() const { return Send<Command::GetInboundCaptureId>(); }

RTCPSessionInfo* RTCPProtocol::SessionInfo() {
    // The new session information is built and initialised before the old one is touched, so a
    // throwing read leaves the previous one current; the old one is released only after the swap.
    ChildObject<RTCPSessionInfo> made(new RTCPSessionInfo(*this));
    made->Initialize();
    ChildObject<RTCPSessionInfo> previous = std::move(impl().sessionInfo);
    impl().sessionInfo = std::move(made);
    previous.Reset();
    return impl().sessionInfo.Get();
}

// The port's ProtocolRtcpAdd, ProtocolRtcpGet and ProtocolRtcpRemove.
LS_PORT_CHILD_OPERATIONS(RTCPProtocol, ProtocolRtcp)

}  // namespace API
