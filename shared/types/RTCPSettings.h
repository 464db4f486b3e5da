#pragma once
// The settings of an RTCP endpoint, as rows (types/SettingTable.h): the
// server cannot read them back, so the client keeps what the server accepted
// and its getters never ask. The secrets, pads and sequence numbers are sent
// and not kept (types/RTCPCommands.h).

// clang-format off
#define LS_RTCP_SETTINGS(X, C) \
    X(C, LocalPort, NoGetter, SetLocalPort, int, AnyValue, KeptLocally, 0, "the local UDP port") \
    X(C, RemotePort, NoGetter, SetRemotePort, int, AnyValue, KeptLocally, 0, "the remote UDP port") \
    X(C, RemoteAddress, NoGetter, SetRemoteIP, std::string, AnyValue, KeptLocally, std::string(), "the remote address (text)") \
    X(C, LocalSSRC, NoGetter, SetLocalSSRC, long long, AnyValue, KeptLocally, 0LL, "the local synchronisation source") \
    X(C, PacketizationPeriod, NoGetter, SetPacketizationPeriod, int, AnyValue, KeptLocally, 0, "the period between two reports, in milliseconds (the server's unit)") \
    X(C, SessionBandwidth, NoGetter, SetSessionBandwidth, int, AnyValue, KeptLocally, 0, "the session bandwidth (the server's unit)") \
    X(C, TimestampUnit, NoGetter, SetTimestampUnit, int, AnyValue, KeptLocally, 0, "the time stamp unit of the watched session") \
    X(C, ControlTrafficFrag, NoGetter, SetControlTrafficFrag, double, AnyValue, KeptLocally, 0.0, "the fraction of the bandwidth for control traffic") \
    X(C, SDESCName, NoGetter, SetSDESCName, std::string, AnyValue, KeptLocally, std::string(), "the CNAME item announced") \
    X(C, SDESName, NoGetter, SetSDESName, std::string, AnyValue, KeptLocally, std::string(), "the NAME item announced") \
    X(C, SDESEmail, NoGetter, SetSDESEmail, std::string, AnyValue, KeptLocally, std::string(), "the EMAIL item announced") \
    X(C, SDESPhone, NoGetter, SetSDESPhone, std::string, AnyValue, KeptLocally, std::string(), "the PHONE item announced") \
    X(C, SDESLoc, NoGetter, SetSDESLoc, std::string, AnyValue, KeptLocally, std::string(), "the LOC item announced") \
    X(C, SDESTool, NoGetter, SetSDESTool, std::string, AnyValue, KeptLocally, std::string(), "the TOOL item announced") \
    X(C, SDESNote, NoGetter, SetSDESNote, std::string, AnyValue, KeptLocally, std::string(), "the NOTE item announced") \
    X(C, SDESSendCName, NoGetter, SetSDESSendCName, bool, AnyValue, KeptLocally, false, "whether the CNAME item is sent") \
    X(C, SDESSendName, NoGetter, SetSDESSendName, bool, AnyValue, KeptLocally, false, "whether the NAME item is sent") \
    X(C, SDESSendEmail, NoGetter, SetSDESSendEmail, bool, AnyValue, KeptLocally, false, "whether the EMAIL item is sent") \
    X(C, SDESSendPhone, NoGetter, SetSDESSendPhone, bool, AnyValue, KeptLocally, false, "whether the PHONE item is sent") \
    X(C, SDESSendLoc, NoGetter, SetSDESSendLoc, bool, AnyValue, KeptLocally, false, "whether the LOC item is sent") \
    X(C, SDESSendNote, NoGetter, SetSDESSendNote, bool, AnyValue, KeptLocally, false, "whether the NOTE item is sent") \
    X(C, SDESSendTool, NoGetter, SetSDESSendTool, bool, AnyValue, KeptLocally, false, "whether the TOOL item is sent") \
    X(C, InboundEncryptionProtocol, NoGetter, SetInboundEncryptionProtocol, ::Morvanta::Communication::RTCP::EncryptionProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::EncryptionProtocol(), "the encryption expected of received reports") \
    X(C, OutboundEncryptionProtocol, NoGetter, SetOutboundEncryptionProtocol, ::Morvanta::Communication::RTCP::EncryptionProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::EncryptionProtocol(), "the encryption of sent reports") \
    X(C, InboundAuthenticationProtocol, NoGetter, SetInboundAuthenticationProtocol, ::Morvanta::Communication::RTCP::AuthenticationProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::AuthenticationProtocol(), "the authentication expected of received reports") \
    X(C, OutboundAuthenticationProtocol, NoGetter, SetOutboundAuthenticationProtocol, ::Morvanta::Communication::RTCP::AuthenticationProtocol, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::AuthenticationProtocol(), "the authentication of sent reports") \
    X(C, MinRtcpPacketSize, NoGetter, SetMinRtcpPacketSize, int, AnyValue, KeptLocally, 0, "the smallest report sent, in bytes") \
    X(C, DisableRtcpReports, NoGetter, SetDisableRtcpReports, bool, AnyValue, KeptLocally, false, "whether no reports are sent") \
    X(C, DisableRtcpBye, NoGetter, SetDisableRtcpBye, bool, AnyValue, KeptLocally, false, "whether no BYE is sent") \
    X(C, EnableRtcpXr, NoGetter, SetEnableRtcpXr, bool, AnyValue, KeptLocally, false, "whether extended reports are sent") \
    X(C, OutboundCaptureId, NoGetter, SetOutboundCaptureId, long long, AnyValue, KeptLocally, 0LL, "the id of the outbound capture on the server")
// clang-format on
