#pragma once
// The commands of the RTCP endpoints of ports ("RTCP." on the wire).
// "RTCP.Create" carries the port's remote id; every other command carries
// the endpoint's remote id first. No command destroys an endpoint.
//
// The secrets and pads travel in clear; they are declared secret arguments,
// so that the server's journal masks them.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/RTCPSettings.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {
namespace RTCP {

// The protection of reports; the server defines the values, the client
// passes any integer through (0: none).
enum class EncryptionProtocol : std::int32_t { None = 0 };
enum class AuthenticationProtocol : std::int32_t { None = 0 };

// One report block a remote source sent about a source it receives.
struct ReceiverDetails {
    long long ssrc = 0;
    long long jitter = 0;
    long long packetLoss = 0;
    double fractionLoss = 0.0;
    long long extendedHighestSequence = 0;
    long long lastSenderReport = 0;
    long long delaySinceLastSenderReport = 0;
    double averageTransmissionDelay = 0.0;

    auto members() {
        return std::tie(ssrc, jitter, packetLoss, fractionLoss, extendedHighestSequence, lastSenderReport,
                        delaySinceLastSenderReport, averageTransmissionDelay);
    }
    auto members() const {
        return std::tie(ssrc, jitter, packetLoss, fractionLoss, extendedHighestSequence, lastSenderReport,
                        delaySinceLastSenderReport, averageTransmissionDelay);
    }
};

// What one remote source reported: its sender-report values, its source
// description items and its report blocks.
struct InboundResult {
    long long ssrc = 0;
    long long packetsReceived = 0;
    long long remotePacketsSent = 0;
    long long remoteOctetsSent = 0;
    long long lastSenderReport = 0;
    long long lastSenderReportSeconds = 0;
    long long lastSenderReportMicroseconds = 0;
    long long reserved = 0;  // reported, shown nowhere
    double remoteRtpTimeStampIncrement = 0.0;
    std::string cname;
    std::string name;
    std::string email;
    std::string phone;
    std::string location;
    std::string tool;
    std::string note;
    std::string priv;
    std::vector<ReceiverDetails> receivers;

    auto members() {
        return std::tie(ssrc, packetsReceived, remotePacketsSent, remoteOctetsSent, lastSenderReport,
                        lastSenderReportSeconds, lastSenderReportMicroseconds, reserved, remoteRtpTimeStampIncrement,
                        cname, name, email, phone, location, tool, note, priv, receivers);
    }
    auto members() const {
        return std::tie(ssrc, packetsReceived, remotePacketsSent, remoteOctetsSent, lastSenderReport,
                        lastSenderReportSeconds, lastSenderReportMicroseconds, reserved, remoteRtpTimeStampIncrement,
                        cname, name, email, phone, location, tool, note, priv, receivers);
    }
};

// What the endpoint sent.
struct OutboundResult {
    long long packetsSent = 0;

    auto members() { return std::tie(packetsSent); }
    auto members() const { return std::tie(packetsSent); }
};

}  // namespace RTCP

#define LS_RTCP_COMMANDS(X, C)                                                            \
    /* [port remote id] -> the endpoint's remote id. */                                   \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                            \
    /* The settings the client keeps (types/RTCPSettings.h). */                           \
    LS_SETTING_COMMANDS(X, C, Settings, LS_RTCP_SETTINGS)                                 \
    /* The keys and pads of both directions, as byte strings. */                          \
    X(C, SetInboundSecret, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>)  \
    X(C, SetInboundPad, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>)     \
    X(C, SetOutboundSecret, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>) \
    X(C, SetOutboundPad, void, RPC::RemoteId, RPC::Secret<std::vector<unsigned char>>)    \
    /* The RTCP sequence numbers, as one INT32 array. */                                  \
    X(C, SetSequenceNumbers, void, RPC::RemoteId, std::vector<int>)                       \
    /* Reports go to the remote address and port from the start on. */                    \
    X(C, StartOutbound, void, RPC::RemoteId)                                              \
    /* [id, RTP endpoint id]: the RTP session the reports are about. */                   \
    X(C, WatchRTPSession, void, RPC::RemoteId, RPC::RemoteId)                             \
    X(C, GetInboundCaptureId, long long, RPC::RemoteId)                                   \
    /* The results: one record per remote source, and the outbound one. */                \
    X(C, GetInboundResults, std::vector<InboundResult>, RPC::RemoteId)                    \
    X(C, GetOutboundResult, OutboundResult, RPC::RemoteId)

LS_COMMANDS(RTCPCommands, LS_RTCP_COMMANDS, RTCP);

}  // namespace Communication
}  // namespace Morvanta
