/*
 * Simulates RTP and RTCP endpoints on ports. The client creates endpoints, sets them up and starts
 * their outbound halves; the area then works out from the clock, lazily, what would have been sent
 * and received. Command handlers on an existing endpoint read it through rtp or rtcp, which call
 * settle first, so every packet and report due up to the clock's now is delivered before a result
 * is read. settle takes the RTCP reports in time order and runs settleRtp up to each report's
 * time, so each report counts the RTP packets sent before it. Tests can pin results, which then
 * replace the computed ones until unpinned.
 */
#include "sim/rtp/RtpArea.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SettingsJson.h"

namespace loadspring {
namespace sim {

using RemoteId = RtpArea::RemoteId;
namespace RtpCmd = Morvanta::Communication::RTP;
namespace RtcpCmd = Morvanta::Communication::RTCP;
using Rtp = RtpArea::Rtp;
using Rtcp = RtpArea::Rtcp;

namespace {

// Capture ids count up from here, one per RTCP endpoint created, and start again from here after a
// server reset.
constexpr long long kFirstCaptureId = 7001;
constexpr long long kHeaderBytes = 12;
constexpr long long kBytesPerSource = 4;
constexpr long long kNanosecondsPerMillisecond = 1000000;
constexpr long long kNanosecondsPerSecond = 1000000000;
// Seconds from 1900 (the NTP epoch) to 1970.
constexpr long long kNtpEpochOffset = 2208988800LL;

// The packets of 1..n that the loss fraction drops.
long long LostUpTo(long long n, double loss) {
    // The loss fraction is clamped to 0..1, and loss is deterministic: of packets 1..n, floor(n *
    // loss) are lost. For example, with loss 0.25, LostUpTo(3) is 0 and LostUpTo(4) is 1.
    const double fraction = std::min(1.0, std::max(0.0, loss));
    return static_cast<long long>(std::floor(static_cast<double>(n) * fraction));
}

// Packet k is lost exactly when the floor count steps up at k; with loss 0.25, packets 4, 8, 12
// and so on are lost.
bool Lost(long long k, double loss) { return LostUpTo(k, loss) > LostUpTo(k - 1, loss); }

// Whole periods from `start` to `to`; none before the start or without a period.
long long PeriodsUntil(std::int64_t start, long long period, std::int64_t to) {
    // For example, with start 0, period 20 ms and to 65 ms, 3 periods are due. The first packet or
    // report therefore leaves one period after the start.
    if (period <= 0 || to < start) return 0;
    return (to - start) / period;
}

}  // namespace

struct RtpArea::State {
    State(SimServer& sim, PortArea ports, IPv4Area ipv4) : sim(sim), ports(std::move(ports)), ipv4(std::move(ipv4)) {}

    SimServer& sim;
    PortArea ports;
    IPv4Area ipv4;
    ObjectStore<Rtp> rtps{"RTP endpoint"};
    ObjectStore<Rtcp> rtcps{"RTCP endpoint"};
    long long nextCaptureId = kFirstCaptureId;
    // What each RTP sender sent in all (across restarts of its outbound half).
    struct Sent {
        long long packets = 0;
        long long lost = 0;
        long long octets = 0;
    };
    // Kept by RTP endpoint id. StartOutbound resets emitted but leaves these totals, so they keep
    // growing across restarts; a server reset clears them.
    std::map<RemoteId, Sent> sent;

    // ---- helpers --------------------------------------------------------------------------------

    std::string addressOf(const RemoteId& port) {
        std::string address;
        // The address comes from the ip of the port's IPv4 protocol, as the IPv4 area holds it.
        ipv4.editProtocolOf(port, [&address](IPv4Area::Protocol& protocol) { address = protocol.ip; });
        return address;
    }

    // The first endpoint of `store` at that address and local port.
    template <class T, class LocalPortRow>
    T* endpointAt(ObjectStore<T>& store, const std::string& address, int port) {
        // A linear scan that returns the first match forEach reaches.
        T* found = nullptr;
        store.forEach([&](const RemoteId&, T& candidate) {
            // forEach cannot stop early, so once a match is found, the remaining candidates are
            // skipped here.
            if (found != nullptr) return;
            if (candidate.settings.template get<LocalPortRow>() != port) return;
            if (addressOf(candidate.port) == address) found = &candidate;
        });
        return found;
    }

    static long long PacketSize(const Rtp& rtp) {
        // The size is the header plus 4 bytes per contributing source plus the payload, raised to
        // the minimum packet size setting. For example, 2 sources and 160 payload bytes give 12 +
        // 8 + 160 = 180, or 200 if the minimum is 200.
        long long payload = 0;
        for (const RtpCmd::PayloadBlock& block : rtp.payloadBlocks)
            payload += static_cast<long long>(block.bytes.size());
        const long long size =
            kHeaderBytes + kBytesPerSource * static_cast<long long>(rtp.contributingSources.size()) + payload;
        return std::max<long long>(size, rtp.settings.get<RtpCmd::OutboundMinimumPacketSizeSetting>());
    }

    static bool Matches(const Rtp& from, const Rtp& to) {
        // The receiver accepts the packets only if secrets, pads and both protocols agree and the
        // sender does not force a wrong MAC; otherwise deliver counts them as bad.
        return from.outboundSecret == to.inboundSecret && from.outboundPad == to.inboundPad &&
               from.settings.get<RtpCmd::OutboundEncryptionProtocolSetting>() ==
                   to.settings.get<RtpCmd::InboundEncryptionProtocolSetting>() &&
               from.settings.get<RtpCmd::OutboundAuthenticationProtocolSetting>() ==
                   to.settings.get<RtpCmd::InboundAuthenticationProtocolSetting>() &&
               !from.settings.get<RtpCmd::OutboundForceWrongMacSetting>();
    }

    // Finds the receiver's record for this SSRC, or appends a new zeroed one the first time that
    // SSRC is heard.
    static RtpArea::Source& SourceOf(Rtp& rtp, long long ssrc) {
        for (RtpArea::Source& source : rtp.sources) {
            if (source.ssrc == ssrc) return source;
        }
        rtp.sources.push_back(RtpArea::Source{});
        rtp.sources.back().ssrc = ssrc;
        return rtp.sources.back();
    }

    RtpCmd::PacketInfo PacketOf(const Rtp& from, long long k, std::int64_t at) const {
        RtpCmd::PacketInfo packet;
        packet.contributingSourceCount = static_cast<std::int32_t>(from.contributingSources.size());
        // Packet 1 has sequence 0, and the number wraps at 16 bits, so packet 65537 has sequence 0
        // again.
        packet.sequenceNumber = static_cast<std::int32_t>((k - 1) & 0xFFFF);
        packet.headerSize = static_cast<std::int32_t>(kHeaderBytes + kBytesPerSource * packet.contributingSourceCount);
        // The RTP timestamp advances by one per packet from initialTimestamp and is kept to 32
        // bits.
        packet.timestamp = static_cast<long long>(static_cast<std::uint32_t>(from.initialTimestamp + k - 1));
        packet.ssrc = from.ssrc;
        packet.receivedAt = at;
        packet.size = PacketSize(from);
        for (const RtpCmd::PayloadBlock& block : from.payloadBlocks)
            packet.payload.insert(packet.payload.end(), block.bytes.begin(), block.bytes.end());
        return packet;
    }

    // Packets (n1, n2] of `from`; the last one leaves at `lastAt`.
    void deliver(Rtp& from, long long n1, long long n2) {
        const double loss = from.settings.get<RtpCmd::OutboundLossFractionSetting>();
        // Loss is taken as a difference of floor counts, so splitting a range across several
        // settles gives the same totals as one settle over the whole range.
        const long long lost = LostUpTo(n2, loss) - LostUpTo(n1, loss);
        const long long packets = n2 - n1 - lost;
        const long long size = PacketSize(from);
        // The sender's totals grow even when no receiver exists, because they describe what was
        // sent.
        Sent& total = sent[from.id];
        total.packets += packets;
        total.lost += lost;
        total.octets += packets * size;
        if (packets == 0) return;
        Rtp* to = endpointAt<Rtp, RtpCmd::LocalPortSetting>(rtps, from.toAddress, from.toPort);
        // Without a receiver at the target, or with the receiver's inbound half stopped, the
        // packets are only counted as sent.
        if (to == nullptr || !to->inboundRunning) return;
        RtpArea::Source& source = SourceOf(*to, from.ssrc);
        if (!Matches(from, *to)) {
            // A mismatch counts the packets as bad for the source and leaves its sequence, payload
            // and tail unchanged.
            source.bad += packets;
            return;
        }
        // The last packet that arrived is found by stepping back past lost ones. For example, with
        // n1 = 0, n2 = 4 and loss 0.25, last is 3.
        long long last = n2;
        while (last > n1 && Lost(last, loss)) --last;
        source.received += packets;
        // Payload bytes are the packet size minus the header and source bytes, so padding up to
        // the minimum size counts as payload.
        source.payloadBytes +=
            packets * (size - kHeaderBytes - kBytesPerSource * static_cast<long long>(from.contributingSources.size()));
        // Both values come from the last packet that arrived. For example, last = 70000 gives a
        // maximum sequence of 69999 & 0xFFFF = 4463 and 1 cycle.
        source.maxSequence = (last - 1) & 0xFFFF;
        source.sequenceCycles = (last - 1) >> 16;
        source.lastTimestamp = static_cast<long long>(static_cast<std::uint32_t>(from.initialTimestamp + last - 1));
        // The tail the receiver keeps, oldest first.
        const std::size_t keep = static_cast<std::size_t>(std::max(0, to->payloadBufferSize));
        std::vector<RtpCmd::PacketInfo> tail;
        // Walks back from last and collects up to `keep` packets that arrived, newest first.
        // Packet k is stamped as received at the outbound start plus k gaps.
        for (long long k = last; k > n1 && tail.size() < keep; --k) {
            if (!Lost(k, loss)) tail.push_back(PacketOf(from, k, *from.outboundStart + k * from.gap));
        }
        // The tail is appended oldest first and the buffer is then trimmed from the front, so it
        // holds the newest `keep` packets across settles.
        to->lastPackets.insert(to->lastPackets.end(), tail.rbegin(), tail.rend());
        if (to->lastPackets.size() > keep)
            to->lastPackets.erase(to->lastPackets.begin(),
                                  to->lastPackets.begin() + static_cast<std::ptrdiff_t>(to->lastPackets.size() - keep));
    }

    // Every RTP packet due up to `to`.
    void settleRtp(std::int64_t to) {
        rtps.forEach([&](const RemoteId&, Rtp& from) {
            if (!from.outboundStart) return;
            const long long due = PeriodsUntil(*from.outboundStart, from.gap, to);
            // emitted counts the packets already delivered, so a range is delivered once only.
            if (due <= from.emitted) return;
            const long long before = from.emitted;
            from.emitted = due;
            deliver(from, before, due);
        });
    }

    RtcpCmd::InboundResult reportOf(const Rtcp& from, std::int64_t at) {
        RtcpCmd::InboundResult report;
        report.ssrc = from.settings.get<RtcpCmd::LocalSSRCSetting>();
        // at is read as nanoseconds since 1970; the offset below moves the seconds to the NTP
        // epoch.
        report.lastSenderReportSeconds = at / kNanosecondsPerSecond;
        report.lastSenderReportMicroseconds = (at % kNanosecondsPerSecond) / 1000;
        const long long ntpSeconds = report.lastSenderReportSeconds + kNtpEpochOffset;
        // The compact NTP form is the low 16 bits of the seconds, followed by the fraction in
        // units of 1/65536 s. For example, 500000 microseconds gives 32768.
        report.lastSenderReport =
            ((ntpSeconds & 0xFFFF) << 16) | ((report.lastSenderReportMicroseconds * 65536) / 1000000);
        // If no RTP session is watched, or it is gone, the report carries no sender totals or
        // receiver blocks.
        if (const Rtp* watched = rtps.find(from.watched)) {
            // operator[] adds zero totals for a watched sender that has not sent yet.
            const Sent& total = sent[watched->id];
            report.remotePacketsSent = total.packets;
            report.remoteOctetsSent = total.octets;
            report.remoteRtpTimeStampIncrement = 1.0;
            for (const RtpArea::Source& source : watched->sources) {
                RtcpCmd::ReceiverDetails block;
                block.ssrc = source.ssrc;
                block.extendedHighestSequence = (source.sequenceCycles << 16) | source.maxSequence;
                // Sequences start at 0, so expected is the extended highest plus 1. For example, a
                // highest of 99 with 95 received gives a loss of 5 and a fraction of 0.05.
                const long long expected = block.extendedHighestSequence + 1;
                block.packetLoss = std::max<long long>(0, expected - source.received);
                block.fractionLoss = expected > 0 ? static_cast<double>(block.packetLoss) / expected : 0.0;
                report.receivers.push_back(block);
            }
        }
        // Gives an SDES item's text only while its send flag is set, and an empty text otherwise.
        const auto item = [&from](auto send, auto text) {
            return from.settings.template get<decltype(send)>() ? from.settings.template get<decltype(text)>()
                                                                : std::string();
        };
        report.cname = item(RtcpCmd::SDESSendCNameSetting(), RtcpCmd::SDESCNameSetting());
        report.name = item(RtcpCmd::SDESSendNameSetting(), RtcpCmd::SDESNameSetting());
        report.email = item(RtcpCmd::SDESSendEmailSetting(), RtcpCmd::SDESEmailSetting());
        report.phone = item(RtcpCmd::SDESSendPhoneSetting(), RtcpCmd::SDESPhoneSetting());
        report.location = item(RtcpCmd::SDESSendLocSetting(), RtcpCmd::SDESLocSetting());
        report.tool = item(RtcpCmd::SDESSendToolSetting(), RtcpCmd::SDESToolSetting());
        report.note = item(RtcpCmd::SDESSendNoteSetting(), RtcpCmd::SDESNoteSetting());
        return report;
    }

    // Every packet and report due up to the clock's now, in time order: the
    // RTP packets up to each report's time first, so that it reports them.
    void settle() {
        const std::int64_t now = sim.clock().now();
        std::vector<std::pair<std::int64_t, RemoteId>> reports;
        rtcps.forEach([&](const RemoteId& id, Rtcp& from) {
            if (!from.outboundStart) return;
            const long long due = PeriodsUntil(*from.outboundStart, from.period, now);
            // Only each endpoint's latest due report time is scheduled; the count below covers any
            // earlier ones. For example, with start 0, period 100 ms and now 350 ms, the report at
            // 300 ms stands for 3 reports.
            if (due > from.reportsDue) reports.emplace_back(*from.outboundStart + due * from.period, id);
        });
        // Sorted by time, with the id breaking ties, so reports and the RTP packets before them
        // are settled in time order.
        std::sort(reports.begin(), reports.end());
        for (const auto& [at, id] : reports) {
            // RTP packets up to this report's time are delivered first, so the report counts them.
            settleRtp(at);
            Rtcp& from = rtcps.require(id);
            const long long due = PeriodsUntil(*from.outboundStart, from.period, at);
            const long long count = due - from.reportsDue;
            from.reportsDue = due;
            // reportsDue has already advanced, so a disabled period is never reported later.
            if (from.settings.get<RtcpCmd::DisableRtcpReportsSetting>()) continue;
            from.reportsSent += count;
            // Without a receiver at the target, the reports still count as sent.
            Rtcp* to = endpointAt<Rtcp, RtcpCmd::LocalPortSetting>(rtcps, from.toAddress, from.toPort);
            if (to == nullptr) continue;
            RtcpCmd::InboundResult report = reportOf(from, at);
            // The receiver keeps one record per sender SSRC. Each report replaces that record,
            // while packetsReceived adds up across reports.
            auto heard = std::find_if(to->heard.begin(), to->heard.end(),
                                      [&report](const RtcpCmd::InboundResult& r) { return r.ssrc == report.ssrc; });
            if (heard == to->heard.end()) heard = to->heard.insert(to->heard.end(), RtcpCmd::InboundResult());
            report.packetsReceived = heard->packetsReceived + count;
            *heard = std::move(report);
        }
        // Packets after the last report's time, up to now, are delivered last.
        settleRtp(now);
    }

    // The endpoint, with everything due up to now delivered first.
    Rtp& rtp(const RemoteId& id) {
        settle();
        return rtps.require(id);
    }
    Rtcp& rtcp(const RemoteId& id) {
        settle();
        return rtcps.require(id);
    }

    // Fields this simulation does not model are reported as 0.
    static RtpCmd::InboundResultMap MapOf(const RtpArea::Source& source) {
        using Id = RtpCmd::InboundResultId;
        RtpCmd::InboundResultMap map;
        map[Id::ssrc] = source.ssrc;
        map[Id::max_seq] = source.maxSequence;
        map[Id::seq_cycles] = source.sequenceCycles;
        map[Id::base_seq] = 0;
        map[Id::bad_seq] = 0;
        map[Id::probation] = 0;
        map[Id::received] = source.received;
        map[Id::payload_bytes_received] = source.payloadBytes;
        map[Id::bad_packets_received] = source.bad;
        map[Id::misordered] = 0;
        // expected_prior is the extended highest sequence plus 1, or 0 while nothing has arrived.
        map[Id::expected_prior] = source.received > 0 ? (source.sequenceCycles << 16) + source.maxSequence + 1 : 0;
        map[Id::received_prior] = source.received;
        map[Id::inter_arrival_jitter] = 0;
        map[Id::transit] = 0;
        map[Id::timestamp_wraparounds] = 0;
        map[Id::timestamp_prior] = source.lastTimestamp;
        return map;
    }

    // live and liveRtcp do not settle; the pin controls use them to set results directly.
    Rtp& live(const RemoteId& id) {
        Rtp* found = rtps.find(id);
        if (found == nullptr) throw std::invalid_argument("RtpArea: no live RTP endpoint " + id.toString());
        return *found;
    }
    Rtcp& liveRtcp(const RemoteId& id) {
        Rtcp* found = rtcps.find(id);
        if (found == nullptr) throw std::invalid_argument("RtpArea: no live RTCP endpoint " + id.toString());
        return *found;
    }
};

namespace {

void HandleRtp(SimServer& sim, const std::shared_ptr<RtpArea::State>& state) {
    using State = RtpArea::State;
    const auto rtp = [state](const RemoteId& id) -> Rtp& { return state->rtp(id); };
    HandleCreate<RtpCmd::Create>(
        sim, state, &State::rtps, [state](const RemoteId& port) { state->ports.require(port); },
        MakeWithIds(&Rtp::port));
    HandleSettings(sim, rtp, &Rtp::settings);
    sim.handle<RtpCmd::SetLocalSSRC>(
        [rtp](SimServer::Call&, const RemoteId& id, long long ssrc) { rtp(id).ssrc = ssrc; });
    sim.handle<RtpCmd::SetOutboundInitialTimeStamp>(
        [rtp](SimServer::Call&, const RemoteId& id, long long timestamp) { rtp(id).initialTimestamp = timestamp; });
    using Bytes = RtpArea::Bytes;
    sim.handle<RtpCmd::SetOutboundSecret>(
        [rtp](SimServer::Call&, const RemoteId& id, const Bytes& secret) { rtp(id).outboundSecret = secret; });
    sim.handle<RtpCmd::SetOutboundPad>(
        [rtp](SimServer::Call&, const RemoteId& id, const Bytes& pad) { rtp(id).outboundPad = pad; });
    sim.handle<RtpCmd::SetInboundSecret>(
        [rtp](SimServer::Call&, const RemoteId& id, const Bytes& secret) { rtp(id).inboundSecret = secret; });
    sim.handle<RtpCmd::SetInboundPad>(
        [rtp](SimServer::Call&, const RemoteId& id, const Bytes& pad) { rtp(id).inboundPad = pad; });
    sim.handle<RtpCmd::SetOutboundContributingSources>(
        [rtp](SimServer::Call&, const RemoteId& id, const std::vector<long long>& sources) {
            rtp(id).contributingSources = sources;
        });
    sim.handle<RtpCmd::SetOutboundPayloadBlock>(
        [rtp](SimServer::Call&, const RemoteId& id, const std::vector<RtpCmd::PayloadBlock>& blocks) {
            rtp(id).payloadBlocks = blocks;
        });
    sim.handle<RtpCmd::SetInboundPayloadBufferSize>(
        [rtp](SimServer::Call&, const RemoteId& id, std::int32_t size) { rtp(id).payloadBufferSize = size; });
    sim.handle<RtpCmd::StartInbound>([rtp](SimServer::Call&, const RemoteId& id) { rtp(id).inboundRunning = true; });
    sim.handle<RtpCmd::StopInbound>([rtp](SimServer::Call&, const RemoteId& id) { rtp(id).inboundRunning = false; });
    // The gap and target are copied from the settings at start, so later changes to those settings
    // only take effect at the next StartOutbound. Resetting emitted makes the sequence start again
    // at packet 1, while the totals in sent continue.
    sim.handle<RtpCmd::StartOutbound>([rtp](SimServer::Call& call, const RemoteId& id) {
        Rtp& target = rtp(id);
        target.outboundStart = call.sim.clock().now();
        target.gap = target.settings.get<RtpCmd::OutboundInterPacketGapSetting>();
        target.toAddress = target.settings.get<RtpCmd::RemoteAddressSetting>();
        target.toPort = target.settings.get<RtpCmd::RemotePortSetting>();
        target.emitted = 0;
    });
    sim.handle<RtpCmd::GetLastPackets>([rtp](SimServer::Call&, const RemoteId& id, std::int32_t count) {
        const Rtp& target = rtp(id);
        const std::vector<RtpCmd::PacketInfo>& packets =
            target.pinnedPackets ? *target.pinnedPackets : target.lastPackets;
        // The count is clamped to 0..size, and the result is the newest n packets, oldest first; a
        // negative count gives an empty list.
        const std::size_t n = std::min(packets.size(), static_cast<std::size_t>(std::max(0, count)));
        return std::vector<RtpCmd::PacketInfo>(packets.end() - static_cast<std::ptrdiff_t>(n), packets.end());
    });
    sim.handle<RtpCmd::GetInboundResults>([rtp](SimServer::Call&, const RemoteId& id) {
        const Rtp& target = rtp(id);
        if (target.pinnedInbound) return *target.pinnedInbound;
        std::vector<RtpCmd::InboundResultMap> maps;
        for (const RtpArea::Source& source : target.sources) maps.push_back(State::MapOf(source));
        return maps;
    });
    sim.handle<RtpCmd::GetOutboundResult>([state, rtp](SimServer::Call&, const RemoteId& id) {
        const Rtp& target = rtp(id);
        if (target.pinnedOutbound) return *target.pinnedOutbound;
        using Id = RtpCmd::OutboundResultId;
        const State::Sent& total = state->sent[id];
        RtpCmd::OutboundResultMap map;
        // Counts every packet, lost ones included, from the 32-bit initial timestamp. For example,
        // 0xFFFFFFF0 plus 32 packets gives 1 wrap.
        map[Id::TimestampWrapArounds] = (static_cast<long long>(static_cast<std::uint32_t>(target.initialTimestamp)) +
                                         total.packets + total.lost) >>
                                        32;
        // Sequence numbers wrap once every 65536 packets, lost ones included.
        map[Id::SequenceNumberWrapArounds] = (total.packets + total.lost) >> 16;
        map[Id::NumberOfPacketsSent] = total.packets;
        map[Id::NumberOfOctetsSent] = total.octets;
        map[Id::NumberOfPacketsLost] = total.lost;
        return map;
    });
}

void HandleRtcp(SimServer& sim, const std::shared_ptr<RtpArea::State>& state) {
    using State = RtpArea::State;
    const auto rtcp = [state](const RemoteId& id) -> Rtcp& { return state->rtcp(id); };
    HandleCreate<RtcpCmd::Create>(
        sim, state, &State::rtcps, [state](const RemoteId& port) { state->ports.require(port); },
        [state](const RemoteId& id, const RemoteId& port) {
            Rtcp made;
            made.id = id;
            made.port = port;
            // Capture ids go 7001, 7002 and so on, in creation order.
            made.captureId = state->nextCaptureId++;
            return made;
        });
    HandleSettings(sim, rtcp, &Rtcp::settings);
    using Bytes = RtpArea::Bytes;
    sim.handle<RtcpCmd::SetInboundSecret>(
        [rtcp](SimServer::Call&, const RemoteId& id, const Bytes& secret) { rtcp(id).inboundSecret = secret; });
    sim.handle<RtcpCmd::SetInboundPad>(
        [rtcp](SimServer::Call&, const RemoteId& id, const Bytes& pad) { rtcp(id).inboundPad = pad; });
    sim.handle<RtcpCmd::SetOutboundSecret>(
        [rtcp](SimServer::Call&, const RemoteId& id, const Bytes& secret) { rtcp(id).outboundSecret = secret; });
    sim.handle<RtcpCmd::SetOutboundPad>(
        [rtcp](SimServer::Call&, const RemoteId& id, const Bytes& pad) { rtcp(id).outboundPad = pad; });
    sim.handle<RtcpCmd::SetSequenceNumbers>(
        [rtcp](SimServer::Call&, const RemoteId& id, const std::vector<int>& numbers) {
            rtcp(id).sequenceNumbers = numbers;
        });
    sim.handle<RtcpCmd::StartOutbound>([rtcp](SimServer::Call& call, const RemoteId& id) {
        Rtcp& target = rtcp(id);
        target.outboundStart = call.sim.clock().now();
        // The packetization period setting is in milliseconds; it is kept here in nanoseconds.
        target.period = static_cast<long long>(target.settings.get<RtcpCmd::PacketizationPeriodSetting>()) *
                        kNanosecondsPerMillisecond;
        target.toAddress = target.settings.get<RtcpCmd::RemoteAddressSetting>();
        target.toPort = target.settings.get<RtcpCmd::RemotePortSetting>();
        target.reportsDue = 0;
    });
    sim.handle<RtcpCmd::WatchRTPSession>([state, rtcp](SimServer::Call&, const RemoteId& id, const RemoteId& rtp) {
        Rtcp& target = rtcp(id);
        // The RTCP endpoint is read first, so an unknown RTCP id fails before the RTP id is
        // checked.
        state->rtps.require(rtp);
        target.watched = rtp;
    });
    sim.handle<RtcpCmd::GetInboundCaptureId>(
        [rtcp](SimServer::Call&, const RemoteId& id) { return rtcp(id).captureId; });
    sim.handle<RtcpCmd::GetInboundResults>([rtcp](SimServer::Call&, const RemoteId& id) {
        const Rtcp& target = rtcp(id);
        return target.pinnedInbound ? *target.pinnedInbound : target.heard;
    });
    sim.handle<RtcpCmd::GetOutboundResult>([rtcp](SimServer::Call&, const RemoteId& id) {
        const Rtcp& target = rtcp(id);
        if (target.pinnedOutbound) return *target.pinnedOutbound;
        RtcpCmd::OutboundResult result;
        result.packetsSent = target.reportsSent;
        return result;
    });
}

// Parses the remaining control words as one text tree into a value of type T.
template <class T>
T TreeValue(control::Words& words) {
    using Morvanta::RPC::Unpack;
    T value;
    Unpack(control::ParseTree(words.rest()), value);
    return value;
}

// The settings controls settle and reply with the endpoint's settings as JSON; the pin controls
// set a result that then replaces the computed one.
void InstallControls(SimServer& sim, RtpArea area) {
    sim.addControlVerb("rtp-settings", [area](control::Words& words) {
        const RemoteId id = control::IdOf(words.next("RTP endpoint id"));
        words.end();
        control::JsonObject json;
        AddSettingsJson(json, area.rtp(id).settings);
        return json.text();
    });
    sim.addControlVerb("rtcp-settings", [area](control::Words& words) {
        const RemoteId id = control::IdOf(words.next("RTCP endpoint id"));
        words.end();
        control::JsonObject json;
        AddSettingsJson(json, area.rtcp(id).settings);
        return json.text();
    });
    sim.addControlVerb("rtp-inbound", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("RTP endpoint id"));
        area.pinInboundResults(id, TreeValue<std::vector<RtpCmd::InboundResultMap>>(words));
        return std::string();
    });
    sim.addControlVerb("rtp-outbound", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("RTP endpoint id"));
        area.pinOutboundResult(id, TreeValue<RtpCmd::OutboundResultMap>(words));
        return std::string();
    });
    sim.addControlVerb("rtcp-inbound", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("RTCP endpoint id"));
        area.pinReports(id, TreeValue<std::vector<RtcpCmd::InboundResult>>(words));
        return std::string();
    });
    sim.addControlVerb("rtcp-outbound", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("RTCP endpoint id"));
        area.pinReportsSent(id, TreeValue<RtcpCmd::OutboundResult>(words));
        return std::string();
    });
    sim.addControlVerb("rtp-unpin", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("endpoint id"));
        words.end();
        area.unpin(id);
        return std::string();
    });
}

}  // namespace

// ports is copied into the state, and this copy then gets the cascades; copies of a port area
// share their state.
RtpArea::RtpArea(SimServer& sim, PortArea ports, IPv4Area ipv4)
    : fState(std::make_shared<State>(sim, ports, std::move(ipv4))) {
    const std::shared_ptr<State> state = fState;
    HandleRtp(sim, state);
    HandleRtcp(sim, state);
    ports.cascadeTo(Held(state, &State::rtps));
    ports.cascadeTo(Held(state, &State::rtcps));
    // A server reset clears both kinds of endpoint and the send totals; the next line restarts the
    // capture ids.
    sim.clearOnReset(state, &State::rtps, &State::rtcps, &State::sent);
    sim.onReset([state] { state->nextCaptureId = kFirstCaptureId; });
    InstallControls(sim, *this);
}

// Settles before copying, so a test sees every packet and report due up to now.
RtpArea::Rtp RtpArea::rtp(const RemoteId& id) const {
    return fState->sim.onLoop([&] {
        fState->settle();
        return fState->live(id);
    });
}

RtpArea::Rtcp RtpArea::rtcp(const RemoteId& id) const {
    return fState->sim.onLoop([&] {
        fState->settle();
        return fState->liveRtcp(id);
    });
}

void RtpArea::pinInboundResults(const RemoteId& id, std::vector<RtpCmd::InboundResultMap> maps) {
    fState->sim.onLoop([&] { fState->live(id).pinnedInbound = std::move(maps); });
}

void RtpArea::pinOutboundResult(const RemoteId& id, RtpCmd::OutboundResultMap map) {
    fState->sim.onLoop([&] { fState->live(id).pinnedOutbound = std::move(map); });
}

void RtpArea::pinLastPackets(const RemoteId& id, std::vector<RtpCmd::PacketInfo> packets) {
    fState->sim.onLoop([&] { fState->live(id).pinnedPackets = std::move(packets); });
}

void RtpArea::pinReports(const RemoteId& id, std::vector<RtcpCmd::InboundResult> records) {
    fState->sim.onLoop([&] { fState->liveRtcp(id).pinnedInbound = std::move(records); });
}

void RtpArea::pinReportsSent(const RemoteId& id, RtcpCmd::OutboundResult record) {
    fState->sim.onLoop([&] { fState->liveRtcp(id).pinnedOutbound = record; });
}

// The id is looked up as an RTP endpoint first and then as an RTCP endpoint; an id that is neither
// gets std::invalid_argument.
void RtpArea::unpin(const RemoteId& id) {
    fState->sim.onLoop([&] {
        if (Rtp* rtp = fState->rtps.find(id)) {
            rtp->pinnedInbound.reset();
            rtp->pinnedOutbound.reset();
            rtp->pinnedPackets.reset();
        } else {
            Rtcp& rtcp = fState->liveRtcp(id);
            rtcp.pinnedInbound.reset();
            rtcp.pinnedOutbound.reset();
        }
    });
}

}  // namespace sim
}  // namespace loadspring
