#pragma once
// The settings of an RTCP endpoint, as rows (types/SettingTable.h): the
// server cannot read them back, so the client keeps what the server accepted
// and its getters never ask. The secrets, pads and sequence numbers are sent
// and not kept (types/RTCPCommands.h).

// clang-format off
#define LS_RTCP_SETTINGS(X, C) \
    X(C, LocalPort, SetGet, NoGetter, SetLocalPort, int, AsIs, AnyValue, KeptLocally, 0, "the local UDP port") \
    X(C, RemotePort, SetGet, NoGetter, SetRemotePort, int, AsIs, AnyValue, KeptLocally, 0, "the remote UDP port") \
    X(C, RemoteAddress, SetGet, NoGetter, SetRemoteIP, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the remote address (text)") \
    X(C, LocalSSRC, SetGet, NoGetter, SetLocalSSRC, long long, AsIs, AnyValue, KeptLocally, 0LL, "the local synchronisation source") \
    X(C, PacketizationPeriod, SetGet, NoGetter, SetPacketizationPeriod, int, AsIs, AnyValue, KeptLocally, 0, "the period between two reports, in milliseconds (the server's unit)") \
    X(C, SessionBandwidth, SetGet, NoGetter, SetSessionBandwidth, int, AsIs, AnyValue, KeptLocally, 0, "the session bandwidth (the server's unit)") \
    X(C, TimestampUnit, SetGet, NoGetter, SetTimestampUnit, int, AsIs, AnyValue, KeptLocally, 0, "the time stamp unit of the watched session") \
    X(C, ControlTrafficFrag, SetGet, NoGetter, SetControlTrafficFrag, double, AsIs, AnyValue, KeptLocally, 0.0, "the fraction of the bandwidth for control traffic") \
    X(C, SDESCName, SetGet, NoGetter, SetSDESCName, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the CNAME item announced") \
    X(C, SDESName, SetGet, NoGetter, SetSDESName, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the NAME item announced") \
    X(C, SDESEmail, SetGet, NoGetter, SetSDESEmail, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the EMAIL item announced") \
    X(C, SDESPhone, SetGet, NoGetter, SetSDESPhone, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the PHONE item announced") \
    X(C, SDESLoc, SetGet, NoGetter, SetSDESLoc, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the LOC item announced") \
    X(C, SDESTool, SetGet, NoGetter, SetSDESTool, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the TOOL item announced") \
    X(C, SDESNote, SetGet, NoGetter, SetSDESNote, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the NOTE item announced") \
    X(C, SDESSendCName, SetGet, NoGetter, SetSDESSendCName, bool, AsIs, AnyValue, KeptLocally, false, "whether the CNAME item is sent") \
    X(C, SDESSendName, SetGet, NoGetter, SetSDESSendName, bool, AsIs, AnyValue, KeptLocally, false, "whether the NAME item is sent") \
    X(C, SDESSendEmail, SetGet, NoGetter, SetSDESSendEmail, bool, AsIs, AnyValue, KeptLocally, false, "whether the EMAIL item is sent") \
    X(C, SDESSendPhone, SetGet, NoGetter, SetSDESSendPhone, bool, AsIs, AnyValue, KeptLocally, false, "whether the PHONE item is sent") \
    X(C, SDESSendLoc, SetGet, NoGetter, SetSDESSendLoc, bool, AsIs, AnyValue, KeptLocally, false, "whether the LOC item is sent") \
    X(C, SDESSendNote, SetGet, NoGetter, SetSDESSendNote, bool, AsIs, AnyValue, KeptLocally, false, "whether the NOTE item is sent") \
    X(C, SDESSendTool, SetGet, NoGetter, SetSDESSendTool, bool, AsIs, AnyValue, KeptLocally, false, "whether the TOOL item is sent") \
    X(C, InboundEncryptionProtocol, SetGet, NoGetter, SetInboundEncryptionProtocol, ::Morvanta::Communication::RTCP::EncryptionProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::EncryptionProtocol(), "the encryption expected of received reports") \
    X(C, OutboundEncryptionProtocol, SetGet, NoGetter, SetOutboundEncryptionProtocol, ::Morvanta::Communication::RTCP::EncryptionProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::EncryptionProtocol(), "the encryption of sent reports") \
    X(C, InboundAuthenticationProtocol, SetGet, NoGetter, SetInboundAuthenticationProtocol, ::Morvanta::Communication::RTCP::AuthenticationProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::AuthenticationProtocol(), "the authentication expected of received reports") \
    X(C, OutboundAuthenticationProtocol, SetGet, NoGetter, SetOutboundAuthenticationProtocol, ::Morvanta::Communication::RTCP::AuthenticationProtocol, AsIs, AnyValue, KeptLocally, ::Morvanta::Communication::RTCP::AuthenticationProtocol(), "the authentication of sent reports") \
    X(C, MinRtcpPacketSize, SetGet, NoGetter, SetMinRtcpPacketSize, int, AsIs, AnyValue, KeptLocally, 0, "the smallest report sent, in bytes") \
    X(C, DisableRtcpReports, SetGet, NoGetter, SetDisableRtcpReports, bool, AsIs, AnyValue, KeptLocally, false, "whether no reports are sent") \
    X(C, DisableRtcpBye, SetGet, NoGetter, SetDisableRtcpBye, bool, AsIs, AnyValue, KeptLocally, false, "whether no BYE is sent") \
    X(C, EnableRtcpXr, SetGet, NoGetter, SetEnableRtcpXr, bool, AsIs, AnyValue, KeptLocally, false, "whether extended reports are sent") \
    X(C, OutboundCaptureId, SetGet, NoGetter, SetOutboundCaptureId, long long, AsIs, AnyValue, KeptLocally, 0LL, "the id of the outbound capture on the server")
// clang-format on
