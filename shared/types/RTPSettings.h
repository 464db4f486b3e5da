#pragma once
// The plain settings of an RTP endpoint, as rows (types/SettingTable.h): the
// server cannot read them back, so the client keeps what the server accepted
// and its getters never ask. The SSRC, the initial time stamp, the secrets,
// pads, contributing sources, payload blocks and buffer size have commands of
// their own (types/RTPCommands.h).

// clang-format off
#define LS_RTP_SETTINGS(X, C) \
    X(C, LocalPort, NoGetter, SetLocalPort, int, AnyValue, KeptLocally, 0, "the local UDP port") \
    X(C, RemoteAddress, NoGetter, SetRemoteAddress, std::string, AnyValue, KeptLocally, std::string(), "the remote address (text)") \
    X(C, RemotePort, NoGetter, SetRemotePort, int, AnyValue, KeptLocally, 0, "the remote UDP port") \
    X(C, OutboundInterPacketGap, NoGetter, SetOutboundInterPacketGap, long long, AnyValue, KeptLocally, 0LL, "the gap between two sent packets, in nanoseconds") \
    X(C, OutboundMinimumPacketSize, NoGetter, SetOutboundMinimumPacketSize, int, AnyValue, KeptLocally, 0, "the smallest packet sent, in bytes") \
    X(C, OutboundEncryptionProtocol, NoGetter, SetOutboundEncryptionProtocol, ::Morvanta::Communication::RTP::EncryptionProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::EncryptionProtocol(), "the encryption of sent packets") \
    X(C, OutboundAuthenticationProtocol, NoGetter, SetOutboundAuthenticationProtocol, ::Morvanta::Communication::RTP::AuthenticationProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::AuthenticationProtocol(), "the authentication of sent packets") \
    X(C, OutboundLossFraction, NoGetter, SetOutboundLossFraction, double, AnyValue, KeptLocally, 0.0, "the fraction of packets left out on purpose, 0 to 1") \
    X(C, OutboundForceWrongMac, NoGetter, SetOutboundForceWrongMac, bool, AnyValue, KeptLocally, false, "whether sent packets carry a wrong authentication code") \
    X(C, InboundTimeStampUnits, NoGetter, SetInboundTimeStampUnits, double, AnyValue, KeptLocally, 0.0, "the time one time stamp unit of received packets stands for, in seconds") \
    X(C, InboundEncryptionProtocol, NoGetter, SetInboundEncryptionProtocol, ::Morvanta::Communication::RTP::EncryptionProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::EncryptionProtocol(), "the encryption expected of received packets") \
    X(C, InboundAuthenticationProtocol, NoGetter, SetInboundAuthenticationProtocol, ::Morvanta::Communication::RTP::AuthenticationProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::AuthenticationProtocol(), "the authentication expected of received packets")
// clang-format on
