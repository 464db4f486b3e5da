#pragma once
// The plain settings of an RTP endpoint, as rows (types/SettingTable.h): the
// server cannot read them back, so the client keeps what the server accepted
// and its getters never ask. The SSRC, the initial time stamp, the secrets,
// pads, contributing sources, payload blocks and buffer size have commands of
// their own (types/RTPCommands.h).

// clang-format off
#define LS_RTP_SETTINGS(X, C) \
    X(C, LocalPort, SetGet, NoGetter, SetLocalPort, int, AsIs, AnyValue, KeptLocally, 0, "the local UDP port") \
    X(C, RemoteAddress, SetGet, NoGetter, SetRemoteAddress, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the remote address (text)") \
    X(C, RemotePort, SetGet, NoGetter, SetRemotePort, int, AsIs, AnyValue, KeptLocally, 0, "the remote UDP port") \
    X(C, OutboundInterPacketGap, SetGet, NoGetter, SetOutboundInterPacketGap, long long, AsIs, AnyValue, KeptLocally, 0LL, "the gap between two sent packets, in nanoseconds") \
    X(C, OutboundMinimumPacketSize, SetGet, NoGetter, SetOutboundMinimumPacketSize, int, AsIs, AnyValue, KeptLocally, 0, "the smallest packet sent, in bytes") \
    X(C, OutboundEncryptionProtocol, SetGet, NoGetter, SetOutboundEncryptionProtocol, ::Morvanta::Communication::RTP::EncryptionProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::EncryptionProtocol(), "the encryption of sent packets") \
    X(C, OutboundAuthenticationProtocol, SetGet, NoGetter, SetOutboundAuthenticationProtocol, ::Morvanta::Communication::RTP::AuthenticationProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::AuthenticationProtocol(), "the authentication of sent packets") \
    X(C, OutboundLossFraction, SetGet, NoGetter, SetOutboundLossFraction, double, AsIs, AnyValue, KeptLocally, 0.0, "the fraction of packets left out on purpose, 0 to 1") \
    X(C, OutboundForceWrongMac, SetGet, NoGetter, SetOutboundForceWrongMac, bool, AsIs, AnyValue, KeptLocally, false, "whether sent packets carry a wrong authentication code") \
    X(C, InboundTimeStampUnits, SetGet, NoGetter, SetInboundTimeStampUnits, double, AsIs, AnyValue, KeptLocally, 0.0, "the time one time stamp unit of received packets stands for, in seconds") \
    X(C, InboundEncryptionProtocol, SetGet, NoGetter, SetInboundEncryptionProtocol, ::Morvanta::Communication::RTP::EncryptionProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::EncryptionProtocol(), "the encryption expected of received packets") \
    X(C, InboundAuthenticationProtocol, SetGet, NoGetter, SetInboundAuthenticationProtocol, ::Morvanta::Communication::RTP::AuthenticationProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTP::AuthenticationProtocol(), "the authentication expected of received packets")
// clang-format on
