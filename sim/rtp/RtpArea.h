#pragma once
// The simulated test server's RTP and RTCP endpoints:
//
//   "RTP.Create", "RTCP.Create"   [port id] -> new endpoint id (InvalidConfig
//                                 for an unknown port); endpoints go with their
//                                 port, no command destroys one
//   the settings, secrets, pads, sources, payload blocks, buffer size, SSRC,
//   initial time stamp, sequence numbers: stored as sent (types/RTPSettings.h,
//   types/RTCPSettings.h); the journal masks every secret and pad
//   "RTP.StartInbound", "RTP.StopInbound"   [id]: the inbound half receives
//                                 while started
//   "RTP.StartOutbound"           [id]: from now on, one packet per inter-packet
//                                 gap (ns; none while the gap is 0 or less)
//                                 to the remote address and port as they are
//                                 then; packet k (1, 2, ...) leaves at start +
//                                 k * gap and is lost on purpose when
//                                 floor(k * loss) > floor((k - 1) * loss). Its
//                                 size: the payload blocks' bytes, after a
//                                 12-byte header and 4 bytes per contributing
//                                 source, at least the minimum packet size
//   "RTP.GetOutboundResult"       [id] -> {100: 0, 110: sent / 65536,
//                                 120: sent, 130: sent * size, 140: lost}
//   "RTP.GetInboundResults"       [id] -> one map per source received, in the
//                                 order first received: ids 0 to 15
//   "RTP.GetLastPackets"          [id, n] -> the last n packets kept (at most
//                                 the payload buffer size, 16 at first), oldest first
//   "RTCP.StartOutbound"          [id]: from now on one report per
//                                 packetization period (ms; none while it is 0
//                                 or less, or reports are disabled)
//   "RTCP.WatchRTPSession"        [id, RTP id]: the session the reports are about
//   "RTCP.GetInboundCaptureId"    [id] -> a fixed id per endpoint (7001, 7002,
//                                 ... in creation order)
//   "RTCP.GetInboundResults"      [id] -> one record per remote source, in the
//                                 order first heard
//   "RTCP.GetOutboundResult"      [id] -> [reports sent]
//
// Delivery, on the sim's clock: a packet or report reaches the endpoint of the
// same kind whose port's IPv4 address is the remote address and whose local
// port is the remote port (the first such, in creation order); an RTP
// endpoint takes it only while its inbound half runs. An RTP packet whose
// sender's outbound secret, pad, protocols all equal the receiver's inbound
// ones (and whose sender does not force a wrong MAC) counts as received,
// any other as a bad packet. A report carries the sender's SSRC, what its
// watched RTP session had sent at the report's time, its SDES items whose
// send flag is on, and one block per source that session received.
//
// Test controls (on the server loop; an endpoint that does not live:
// std::invalid_argument). The pins replace what the server computes, so a
// test can send missing ids and odd orders; unpin() goes back:
//   rtp(id) / rtcp(id)           a copy of the endpoint's state
//   pinInboundResults(id, maps), pinOutboundResult(id, map),
//   pinLastPackets(id, packets)  for an RTP endpoint
//   pinReports(id, records), pinReportsSent(id, record)   for an RTCP endpoint
// and on the control endpoint: "rtp-settings ID", "rtcp-settings ID" (the
// stored settings as JSON, no secret among them), "rtp-inbound ID TREE",
// "rtp-outbound ID TREE", "rtcp-inbound ID TREE", "rtcp-outbound ID TREE"
// (a pin, from the reply's text form), "rtp-unpin ID".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SettingHandlers.h"
#include "sim/core/SimServer.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/PortArea.h"
#include "types/RTCPCommands.h"
#include "types/RTPCommands.h"

namespace loadspring {
namespace sim {

class RtpArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    using Bytes = std::vector<unsigned char>;

    // What one RTP endpoint received from one source.
    struct Source {
        long long ssrc = 0;
        long long received = 0;
        long long bad = 0;
        long long payloadBytes = 0;
        long long maxSequence = 0;  // of the last packet taken
        long long sequenceCycles = 0;
        long long lastTimestamp = 0;
    };

    struct Rtp {
        RemoteId id;
        RemoteId port;
        SettingValues<Morvanta::Communication::RTP::Settings> settings;
        long long ssrc = 0;
        long long initialTimestamp = 0;
        Bytes outboundSecret, outboundPad, inboundSecret, inboundPad;
        std::vector<long long> contributingSources;
        std::vector<Morvanta::Communication::RTP::PayloadBlock> payloadBlocks;
        int payloadBufferSize = 16;
        bool inboundRunning = false;
        // The outbound half: started at, with the gap and destination it had then.
        std::optional<std::int64_t> outboundStart;
        long long gap = 0;
        std::string toAddress;
        int toPort = 0;
        long long emitted = 0;  // packets due so far, lost ones included
        std::vector<Source> sources;
        std::vector<Morvanta::Communication::RTP::PacketInfo> lastPackets;
        std::optional<std::vector<Morvanta::Communication::RTP::InboundResultMap>> pinnedInbound;
        std::optional<Morvanta::Communication::RTP::OutboundResultMap> pinnedOutbound;
        std::optional<std::vector<Morvanta::Communication::RTP::PacketInfo>> pinnedPackets;
    };

    struct Rtcp {
        RemoteId id;
        RemoteId port;
        SettingValues<Morvanta::Communication::RTCP::Settings> settings;
        Bytes inboundSecret, inboundPad, outboundSecret, outboundPad;
        std::vector<int> sequenceNumbers;
        RemoteId watched;
        long long captureId = 0;
        std::optional<std::int64_t> outboundStart;
        long long period = 0;  // ns
        std::string toAddress;
        int toPort = 0;
        long long reportsDue = 0;
        long long reportsSent = 0;
        std::vector<Morvanta::Communication::RTCP::InboundResult> heard;
        std::optional<std::vector<Morvanta::Communication::RTCP::InboundResult>> pinnedInbound;
        std::optional<Morvanta::Communication::RTCP::OutboundResult> pinnedOutbound;
    };

    RtpArea(SimServer& sim, PortArea ports, IPv4Area ipv4);

    // ---- test controls ----------------------------------------------------------------------------
    Rtp rtp(const RemoteId& id) const;
    Rtcp rtcp(const RemoteId& id) const;
    void pinInboundResults(const RemoteId& id, std::vector<Morvanta::Communication::RTP::InboundResultMap> maps);
    void pinOutboundResult(const RemoteId& id, Morvanta::Communication::RTP::OutboundResultMap map);
    void pinLastPackets(const RemoteId& id, std::vector<Morvanta::Communication::RTP::PacketInfo> packets);
    void pinReports(const RemoteId& id, std::vector<Morvanta::Communication::RTCP::InboundResult> records);
    void pinReportsSent(const RemoteId& id, Morvanta::Communication::RTCP::OutboundResult record);
    void unpin(const RemoteId& id);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
