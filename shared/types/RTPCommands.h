#pragma once
// The commands of the RTP endpoints of ports ("RTP." on the wire).
// "RTP.Create" carries the port's remote id; every other command carries the
// endpoint's remote id first. No command destroys an endpoint or stops its
// outbound half.
//
// The secrets and pads travel in clear; they are declared secret arguments,
// so that the server's journal masks them.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/CounterIds.h"
#include "types/CounterMap.h"
#include "types/RTPSettings.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {
namespace RTP {

// The protection of packets; the server defines the values, the client
// passes any integer through (0: none).
enum class EncryptionProtocol : std::int32_t { None = 0 };
enum class AuthenticationProtocol : std::int32_t { None = 0 };

// One outbound payload block: five parameters, then the bytes.
struct PayloadBlock {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
    std::int32_t fourth = 0;
    std::int32_t fifth = 0;
    std::vector<unsigned char> bytes;

    auto members() { return std::tie(first, second, third, fourth, fifth, bytes); }
    auto members() const { return std::tie(first, second, third, fourth, fifth, bytes); }
};

// One received packet, as the server reports it: eight 32-bit header fields,
// four 64-bit ones, then the payload. A member the server's record lacks
// keeps its value here (the version 2, everything else 0 or empty).
struct PacketInfo {
    std::int32_t version = 2;
    std::int32_t padding = 0;
    std::int32_t extension = 0;
    std::int32_t contributingSourceCount = 0;
    std::int32_t marker = 0;
    std::int32_t payloadType = 0;
    std::int32_t sequenceNumber = 0;
    std::int32_t headerSize = 0;
    long long timestamp = 0;
    long long ssrc = 0;
    long long receivedAt = 0;
    long long size = 0;
    std::vector<unsigned char> payload;

    auto members() {
        return std::tie(version, padding, extension, contributingSourceCount, marker, payloadType, sequenceNumber,
                        headerSize, timestamp, ssrc, receivedAt, size, payload);
    }
    auto members() const {
        return std::tie(version, padding, extension, contributingSourceCount, marker, payloadType, sequenceNumber,
                        headerSize, timestamp, ssrc, receivedAt, size, payload);
    }
};

// The counters of one inbound source and of the outbound half.
// clang-format off
#define LS_COUNTER_IDS_RTP_INBOUND(X)                                                                  \
    X(ssrc, 0) X(max_seq, 1) X(seq_cycles, 2) X(base_seq, 3) X(bad_seq, 4) X(probation, 5)             \
    X(received, 6) X(payload_bytes_received, 7) X(bad_packets_received, 8) X(misordered, 9)            \
    X(expected_prior, 10) X(received_prior, 11) X(inter_arrival_jitter, 12) X(transit, 13)             \
    X(timestamp_wraparounds, 14) X(timestamp_prior, 15)
#define LS_COUNTER_IDS_RTP_OUTBOUND(X)                                                                 \
    X(TimestampWrapArounds, 100) X(SequenceNumberWrapArounds, 110) X(NumberOfPacketsSent, 120)         \
    X(NumberOfOctetsSent, 130) X(NumberOfPacketsLost, 140)
// clang-format on
enum class InboundResultId : std::int32_t { LS_COUNTER_IDS_RTP_INBOUND(LS_COUNTER_ID_ENUMERATOR) };
enum class OutboundResultId : std::int32_t { LS_COUNTER_IDS_RTP_OUTBOUND(LS_COUNTER_ID_ENUMERATOR) };
using InboundResultMap = FastMap<InboundResultId, long long>;
using OutboundResultMap = FastMap<OutboundResultId, long long>;
// Unknown ids: "InboundResultId(n)" and "OutboundResultId(n)".
std::ostream& operator<<(std::ostream& os, InboundResultId id);
std::ostream& operator<<(std::ostream& os, OutboundResultId id);

// [port remote id] -> the endpoint's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);

// The plain settings (types/RTPSettings.h).
LS_SETTING_COMMANDS(Settings, LS_RTP_SETTINGS);

// The local synchronisation source, 0 to 2^32 - 1 as INT64.
LS_COMMAND(SetLocalSSRC, void, RPC::RemoteId, long long);
// The time stamp of the first packet sent, as INT64.
LS_COMMAND(SetOutboundInitialTimeStamp, void, RPC::RemoteId, long long);
// The keys and pads of both halves, as byte strings.
LS_COMMAND(SetOutboundSecret, void, RPC::RemoteId, std::vector<unsigned char>);
LS_SECRET_ARGUMENTS(SetOutboundSecret, 1);
LS_COMMAND(SetOutboundPad, void, RPC::RemoteId, std::vector<unsigned char>);
LS_SECRET_ARGUMENTS(SetOutboundPad, 1);
LS_COMMAND(SetInboundSecret, void, RPC::RemoteId, std::vector<unsigned char>);
LS_SECRET_ARGUMENTS(SetInboundSecret, 1);
LS_COMMAND(SetInboundPad, void, RPC::RemoteId, std::vector<unsigned char>);
LS_SECRET_ARGUMENTS(SetInboundPad, 1);
// The whole list of contributing sources, as one INT64 array.
LS_COMMAND(SetOutboundContributingSources, void, RPC::RemoteId, std::vector<long long>);
// The whole set of payload blocks.
LS_COMMAND(SetOutboundPayloadBlock, void, RPC::RemoteId, std::vector<PayloadBlock>);
// How many received payloads the server keeps for GetLastPackets.
LS_COMMAND(SetInboundPayloadBufferSize, void, RPC::RemoteId, std::int32_t);

// The inbound half receives while started; the outbound half sends to the
// remote address and port from its start on.
LS_COMMAND(StartInbound, void, RPC::RemoteId);
LS_COMMAND(StopInbound, void, RPC::RemoteId);
LS_COMMAND(StartOutbound, void, RPC::RemoteId);

// [id, count] -> the last packets received, oldest first.
LS_COMMAND(GetLastPackets, std::vector<PacketInfo>, RPC::RemoteId, std::int32_t);

// The results: one counter map per inbound source, and the outbound one.
LS_COMMAND(GetInboundResults, std::vector<InboundResultMap>, RPC::RemoteId);
LS_COMMAND(GetOutboundResult, OutboundResultMap, RPC::RemoteId);

}  // namespace RTP

template <>
const CounterIdTable<RTP::InboundResultId>& CounterIdNames<RTP::InboundResultId>();
template <>
const CounterIdTable<RTP::OutboundResultId>& CounterIdNames<RTP::OutboundResultId>();

// Every command of this file (see rpc/Command.h).
using RTPCommands = RPC::CommandList<RTP::Create LS_SETTING_LIST(RTP, LS_RTP_SETTINGS), RTP::SetLocalSSRC,
                                     RTP::SetOutboundInitialTimeStamp, RTP::SetOutboundSecret, RTP::SetOutboundPad,
                                     RTP::SetInboundSecret, RTP::SetInboundPad, RTP::SetOutboundContributingSources,
                                     RTP::SetOutboundPayloadBlock, RTP::SetInboundPayloadBufferSize, RTP::StartInbound,
                                     RTP::StopInbound, RTP::StartOutbound, RTP::GetLastPackets, RTP::GetInboundResults,
                                     RTP::GetOutboundResult>;

}  // namespace Communication
}  // namespace Morvanta
