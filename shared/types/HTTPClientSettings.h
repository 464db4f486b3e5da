#pragma once
// The settings of an HTTP client as rows (types/SettingTable.h).
//
// The request settings that the server cannot read back: the client keeps
// what the server accepted and its getters never ask.

// clang-format off
#define LS_HTTP_CLIENT_REQUEST_SETTINGS(X, C) \
    X(C, RequestRateLimit, SetGet, NoGetter, SetRateLimit, long long, AsIs, AnyValue, KeptLocally, 0LL, "the rate limit of the request, in bytes per second (0: no limit)") \
    X(C, RequestPage, SetGet, NoGetter, SetRequestPage, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the page the request asks for (a path; the server adds the client's server-client id)") \
    X(C, TypeOfService, SetGet, NoGetter, SetTypeOfService, int, AsIs, AnyValue, KeptLocally, 0, "the type of service byte of the IP header (IPv6: the traffic class), 0 to 255") \
    X(C, FlowLabel, SetGet, NoGetter, SetFlowLabel, int, AsIs, AnyValue, KeptLocally, 0, "the IPv6 flow label (ignored for IPv4)")
// clang-format on

// How the server runs the client's TCP connection, what it records of it,
// and the sampling its session's histories start with. Flags travel as INT32
// 0 or 1; the congestion avoidance algorithm as its lower-case text. The
// defaults are the server's; the server refuses a window scale outside 0 to 8,
// an algorithm it does not know, and every setting while the request runs.

// clang-format off
#define LS_HTTP_CLIENT_TCP_SETTINGS(X, C) \
    X(C, MaximumSegmentSize, SetGet, GetMaximumSegmentSize, SetMaximumSegmentSize, int, AsIs, AnyValue, AskedOnce, 65535, "the TCP maximum segment size, in bytes (1 to 65535; the server starts at 65535)") \
    X(C, ReceiveWindowInitialSize, SetGet, GetInitialWindowSize, SetInitialWindowSize, int, AsIs, AnyValue, AskedEveryTime, 65535, "the initial TCP receive window, in bytes (the server starts at 65535)") \
    X(C, ReceiveWindowScaling, EnableIsEnabled, IsWindowScaleEnabled, SetWindowScaleEnabled, bool, AsIs, AnyValue, AskedEveryTime, true, "whether the TCP window scale option is used (the server starts with it on)") \
    X(C, ReceiveWindowScalingValue, SetGet, GetReceiveWindowScale, SetReceiveWindowScale, int, AsIs, WindowScale, AskedOnce, 3, "the TCP receive window scale, as a shift count from 0 to 8 (the server starts at 3)") \
    X(C, SlowStartThreshold, SetGet, GetSlowStartThreshold, SetSlowStartThreshold, int, AsIs, AnyValue, AskedEveryTime, 65535, "the TCP slow start threshold, in bytes (the server starts at 65535)") \
    X(C, TcpCongestionAvoidanceAlgorithm, SetGet, GetCongestionAvoidanceAlgorithm, SetCongestionAvoidanceAlgorithm, API::TCPCongestionAvoidanceAlgorithm, Text, CongestionAvoider, AskedEveryTime, std::string("none"), "the TCP congestion avoidance algorithm, a TCPCongestionAvoidanceAlgorithm_ value that travels as its lower-case text (the server starts at none)") \
    X(C, TcpPrague, EnableIsEnabled, IsPragueEnabled, SetPragueEnabled, bool, AsIs, AnyValue, AskedUntilSet, false, "whether the TCP connection runs TCP Prague (the server starts with it off)") \
    X(C, Capture, EnablePrefixed, NoGetter, SetCaptureEnabled, bool, AsIs, AnyValue, KeptLocally, false, "whether the server captures the HTTP data the client receives (off at first; CaptureGet fetches it)") \
    X(C, Latency, EnablePrefixed, NoGetter, SetLatencyEnabled, bool, AsIs, AnyValue, KeptLocally, false, "whether the one-way latency of the HTTP data is measured (off at first; the session's HTTP results report it)") \
    X(C, HistorySamplingIntervalDuration, SetGet, GetHistoryIntervalDuration, SetHistoryIntervalDuration, long long, AsIs, AnyValue, AskedOnce, 1000000000LL, "the sampling interval the session's HTTP history starts with, in nanoseconds (the server starts at 1 s)") \
    X(C, HistorySamplingBufferLength, SetGet, GetHistoryBufferLength, SetHistoryIntervalBufferLength, long long, AsIs, AnyValue, AskedOnce, 10LL, "the number of samples the session's HTTP history starts keeping (the server starts at 10)") \
    X(C, TcpHistorySamplingIntervalDuration, SetGet, GetTcpHistoryIntervalDuration, SetTcpHistoryIntervalDuration, long long, AsIs, AnyValue, AskedOnce, 1000000000LL, "the sampling interval the session's TCP history starts with, in nanoseconds (the server starts at 1 s)") \
    X(C, TcpHistorySamplingBufferLength, SetGet, GetTcpHistoryBufferLength, SetTcpHistoryIntervalBufferLength, long long, AsIs, AnyValue, AskedOnce, 10LL, "the number of samples the session's TCP history starts keeping (the server starts at 10)")
// clang-format on

// The settings only an endpoint device's HTTP client has: the client keeps
// what the server accepted and its getters never ask.

// clang-format off
#define LS_HTTP_CLIENT_ENDPOINT_SETTINGS(X, C) \
    X(C, Restart, EnableIsEnabled, NoGetter, EnableTcpRestart, bool, AsIs, AnyValue, KeptLocally, false, "whether the TCP connection is opened again after it failed (off at first)") \
    X(C, RequestInitialTimeToWait, SetGet, NoGetter, SetRequestInitialTimeToWait, long long, AsIs, AnyValue, KeptLocally, 0LL, "the time the request waits after the device's scenario started, in nanoseconds (0 at first)")
// clang-format on
