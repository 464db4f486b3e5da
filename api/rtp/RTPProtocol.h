#pragma once
// One RTP endpoint that the server runs on a test port (native interface
// only). The port's ProtocolRtpAdd builds it ("RTP.Create" with the port's
// remote id) and owns it; ProtocolRtpRemove and the port's release take it
// away without a command: the server has none that destroys an endpoint, so
// the endpoint stays on the server.
//
// Every setter sends one command and, once the server accepted it, keeps the
// value for its getter; no getter asks the server. The secrets, pads, payload
// blocks and the payload buffer size are sent and not kept: nothing reads
// them back, and the secrets and pads leave no copy, log line or attribute.
// The object checks no value: the server judges them.
//
// The inbound half is started and stopped here (started only once, stopped
// only when started); the outbound half has no local state: each
// SessionAddDestination sets the remote address and port and starts it.
//
// The session information (RTPSessionInfo) is made by Initialize and lives
// as long as the endpoint; it reads the endpoint's results.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"
#include "types/RTPCommands.h"

namespace API {

class LoadspringPort;
class RTPSessionInfo;

// One outbound payload block: its bytes and five parameters that the server
// interprets.
struct RTPPayloadBlock {
    std::vector<unsigned char> bytes;
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
    std::int32_t fourth = 0;
    std::int32_t fifth = 0;
};

class RTPProtocol : public AbstractObject,
                    public proxy::Proxiable<RTPProtocol>,
                    public Morvanta::RPC::ClientObject<RTPProtocol> {
public:
    using EncryptionProtocol = Morvanta::Communication::RTP::EncryptionProtocol;
    using AuthenticationProtocol = Morvanta::Communication::RTP::AuthenticationProtocol;
    using PacketInfo = Morvanta::Communication::RTP::PacketInfo;

    /// Sends "RTP.Create" with the port's remote id and keeps the returned id;
    /// a failure propagates and leaves nothing behind.
    explicit RTPProtocol(LoadspringPort& port);
    ~RTPProtocol() override;

    /// Registers "LocalPort", "RemoteAddress", "RemotePort" and "LocalSSRC",
    /// then makes the session information.
    bool Initialize() override;
    /// Releases the session information; sends nothing.
    bool Finalize() override;
    /// Nothing: a refresh reaches the session information as a child.
    void RefreshImpl() override;

    /// The port the endpoint runs on.
    LoadspringPort* PortGet();
    /// The session information; std::runtime_error before Initialize and after Finalize.
    RTPSessionInfo* SessionInfo();

    /// Starts the inbound half ("RTP.StartInbound"); nothing when it runs.
    void SessionCreate();
    /// Stops the inbound half ("RTP.StopInbound"); nothing when it does not run.
    void SessionDestroy();
    /// RemoteAddressSet, RemotePortSet, then "RTP.StartOutbound", each awaited;
    /// a failing step ends the sequence and the steps before it stay.
    void SessionAddDestination(const std::string& address, int port);

    // <Name>Set / <Name>Get of the rows of types/RTPSettings.h: LocalPort,
    // RemoteAddress, RemotePort, OutboundInterPacketGap (ns),
    // OutboundMinimumPacketSize (bytes), Outbound/Inbound Encryption- and
    // AuthenticationProtocol, OutboundLossFraction, OutboundForceWrongMac,
    // InboundTimeStampUnits.
    LS_RTP_SETTINGS(LS_SETTING_DECLARE, _)

    /// The local synchronisation source: sent as the 64-bit value 0 to 2^32 - 1.
    void LocalSSRCSet(unsigned int ssrc);
    /// The low 32 bits of the SSRC set, signed (2^32 - 1 reads -1).
    int LocalSSRCGet() const;
    /// The time stamp of the first packet sent, sent as it is.
    void OutboundInitialTimeStampSet(long long timestamp);
    /// The low 32 bits of the time stamp set, unsigned.
    std::uint32_t OutboundInitialTimeStampGet() const;

    /// The key of sent packets ("RTP.SetOutboundSecret"): sent, never kept.
    void OutboundSecretSet(const std::vector<unsigned char>& secret);
    /// The pad of sent packets ("RTP.SetOutboundPad"): sent, never kept.
    void OutboundPadSet(const std::vector<unsigned char>& pad);
    /// The key of received packets ("RTP.SetInboundSecret"): sent, never kept.
    void InboundSecretSet(const std::vector<unsigned char>& secret);
    /// The pad of received packets ("RTP.SetInboundPad"): sent, never kept.
    void InboundPadSet(const std::vector<unsigned char>& pad);

    /// Appends a contributing source, or with -1 empties the list; the whole
    /// new list is sent ("RTP.SetOutboundContributingSources") and kept once accepted.
    void OutboundContribSourceAdd(long long source);
    /// The contributing sources accepted, in order.
    std::vector<long long> OutboundContribSourceGet() const;
    /// Sends the complete set of payload blocks ("RTP.SetOutboundPayloadBlock"); nothing is kept.
    void OutboundPayloadBlockSet(const std::vector<RTPPayloadBlock>& blocks);
    /// How many received payloads the server keeps ("RTP.SetInboundPayloadBufferSize"); not kept.
    void InboundPayloadBufferSizeSet(int size);

    /// The last `count` packets received ("RTP.GetLastPackets"), as the server reports them.
    std::vector<PacketInfo> InboundGetLastPackets(int count);
    /// The payloads of InboundGetLastPackets(count), in the same order.
    std::vector<std::vector<unsigned char>> InboundGetLastPayload(int count);

private:
    class Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
