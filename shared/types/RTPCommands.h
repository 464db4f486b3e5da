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

}  // namespace RTP

template <>
const CounterIdTable<RTP::InboundResultId>& CounterIdNames<RTP::InboundResultId>();
template <>
const CounterIdTable<RTP::OutboundResultId>& CounterIdNames<RTP::OutboundResultId>();

#define LS_RTP_COMMANDS(X, C)                                                             \
    /* [port remote id] -> the endpoint's remote id. */                                   \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                            \
    /* The plain settings (types/RTPSettings.h). */                                       \
    LS_SETTING_COMMANDS(X, C, Settings, LS_RTP_SETTINGS)                                  \
    /* The local synchronisation source, 0 to 2^32 - 1 as INT64. */                       \
    X(C, SetLocalSSRC, void, RPC::RemoteId, long long)                                    \
    /* The time stamp of the first packet sent, as INT64. */                              \
    X(C, SetOutboundInitialTimeStamp, void, RPC::RemoteId, long long)                     \
    /* The keys and pads of both halves, as byte strings. */                              \
    X(C, SetOutboundSecret, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>) \
    X(C, SetOutboundPad, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>)    \
    X(C, SetInboundSecret, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>)  \
    X(C, SetInboundPad, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>)     \
    /* The whole list of contributing sources, as one INT64 array. */                     \
    X(C, SetOutboundContributingSources, void, RPC::RemoteId, std::vector<long long>)     \
    /* The whole set of payload blocks. */                                                \
    X(C, SetOutboundPayloadBlock, void, RPC::RemoteId, std::vector<PayloadBlock>)         \
    /* How many received payloads the server keeps for GetLastPackets. */                 \
    X(C, SetInboundPayloadBufferSize, void, RPC::RemoteId, std::int32_t)                  \
    /* The inbound half receives while started; the outbound half sends to the */         \
    /* remote address and port from its start on. */                                      \
    X(C, StartInbound, void, RPC::RemoteId)                                               \
    X(C, StopInbound, void, RPC::RemoteId)                                                \
    X(C, StartOutbound, void, RPC::RemoteId)                                              \
    /* [id, count] -> the last packets received, oldest first. */                         \
    X(C, GetLastPackets, std::vector<PacketInfo>, RPC::RemoteId, std::int32_t)            \
    /* The results: one counter map per inbound source, and the outbound one. */          \
    X(C, GetInboundResults, std::vector<InboundResultMap>, RPC::RemoteId)                 \
    X(C, GetOutboundResult, OutboundResultMap, RPC::RemoteId)

LS_COMMANDS(RTPCommands, LS_RTP_COMMANDS, RTP);

}  // namespace Communication
}  // namespace Morvanta
