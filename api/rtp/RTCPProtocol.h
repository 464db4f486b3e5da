#pragma once
// One RTCP endpoint that the server runs on a test port (native interface
// only). The port's ProtocolRtcpAdd builds it ("RTCP.Create" with the port's
// remote id) and owns it; ProtocolRtcpRemove and the port's release take it
// away without a command (the server has none that destroys an endpoint).
//
// Every setting of types/RTCPSettings.h is sent at once and kept once the
// server accepted it; no getter asks the server. The secrets, pads and
// sequence numbers are sent and not kept: nothing reads them back, and the
// secrets and pads leave no copy, log line or attribute. The inbound capture
// id is asked of the server on every read (and so on every description).
//
// The wrong-MAC-bytes flag has no command: setting it on raises
// API::UnsupportedFeature and it stays off.
//
// Captures: InboundCaptureGet and OutboundCaptureGet make a raw packet
// capture on the port (RxCaptureBasicAdd) on first use; the port owns them.
// The endpoint refers to them weakly: one the port released in any way is
// never handed out again, the next call makes a new one.
//
// SessionInfo makes a new session information (which reads the results) on
// every call and releases the previous one; so does a refresh.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"
#include "types/RTCPCommands.h"

namespace API {

class CaptureRawPacket;
class LoadspringPort;
class RTCPSessionInfo;
class RTPProtocol;

class RTCPProtocol : public AbstractObject,
                     public proxy::Proxiable<RTCPProtocol>,
                     public Morvanta::RPC::ClientObject<RTCPProtocol> {
public:
    using EncryptionProtocol = Morvanta::Communication::RTCP::EncryptionProtocol;
    using AuthenticationProtocol = Morvanta::Communication::RTCP::AuthenticationProtocol;

    /// Sends "RTCP.Create" with the port's remote id and keeps the returned id;
    /// a failure propagates and leaves nothing behind.
    explicit RTCPProtocol(LoadspringPort& port);
    ~RTCPProtocol() override;

    /// Registers the description attributes.
    bool Initialize() override;
    /// Releases the session information and forgets the captures (they stay
    /// on the port); sends nothing.
    bool Finalize() override;
    /// Makes a new session information (SessionInfo).
    void RefreshImpl() override;

    // <Name>Set / <Name>Get of the rows of types/RTCPSettings.h.
    LS_RTCP_SETTINGS(LS_SETTING_DECLARE, _)

    /// No command carries this flag: true raises API::UnsupportedFeature
    /// ("WrongRtcpMacBytes") and the flag stays false; false is kept.
    void WrongRtcpMacBytesSet(bool wrong);
    /// False unless ever accepted (never, see WrongRtcpMacBytesSet).
    bool WrongRtcpMacBytesGet() const;

    /// The key of received reports ("RTCP.SetInboundSecret"): sent, never kept.
    void InboundSecretSet(const std::vector<unsigned char>& secret);
    /// The pad of received reports ("RTCP.SetInboundPad"): sent, never kept.
    void InboundPadSet(const std::vector<unsigned char>& pad);
    /// The key of sent reports ("RTCP.SetOutboundSecret"): sent, never kept.
    void OutboundSecretSet(const std::vector<unsigned char>& secret);
    /// The pad of sent reports ("RTCP.SetOutboundPad"): sent, never kept.
    void OutboundPadSet(const std::vector<unsigned char>& pad);
    /// The RTCP sequence numbers ("RTCP.SetSequenceNumbers"): sent, not kept.
    void RtcpSequenceNumbersSet(const std::vector<int>& numbers);

    /// RemoteAddressSet, RemotePortSet, then "RTCP.StartOutbound", each awaited;
    /// a failing step ends the sequence and the steps before it stay.
    void SessionAddDestination(const std::string& address, int port);
    /// The RTP session the reports are about ("RTCP.WatchRTPSession" with its remote id).
    void SessionWatchRtpSession(RTPProtocol& rtp);
    /// Nothing: an RTCP endpoint receives from its creation on.
    void SessionCreate();
    /// Nothing.
    void SessionDestroy();

    /// The inbound capture, made on the port on first use; the port owns it.
    CaptureRawPacket* InboundCaptureGet();
    /// The outbound capture, made on the port on first use; the port owns it.
    CaptureRawPacket* OutboundCaptureGet();
    /// Removes the capture from the port (RxCaptureBasicRemove) and forgets it
    /// when it is one of this endpoint's.
    void CaptureRemove(CaptureRawPacket& capture);
    /// Asked of the server on every call ("RTCP.GetInboundCaptureId").
    long long InboundCaptureIdGet() const;

    /// A new session information with freshly read results; the previous one
    /// is released (its pointers become invalid). A failure keeps the previous one.
    RTCPSessionInfo* SessionInfo();

private:
    class Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
