#pragma once
// The settings of an HTTP multi-session client as rows (types/SettingTable.h),
// by how the client's getter reads them:
//   - the flow's destination, sizes, durations and limits: kept locally (the
//     server cannot read them back; the getter answers what was accepted);
//   - the connection attempt limit, the window scale, the sampling settings
//     and the request method: asked once, then kept; the maximum segment
//     size: asked while it reads 0 (a server that has none yet says 0);
//   - TCP Prague: asked until a set was accepted, then the value set;
//   - the receive window, window scaling, slow start threshold and congestion
//     avoidance algorithm: asked on every call.
// Flags travel as INT32 0 or 1; the method as its upper-case text, the
// algorithm as its lower-case text; sizes in bytes, durations in nanoseconds.
// The local port range has two values and its own commands
// (types/HTTPMultiClientCommands.h).

// clang-format off
#define LS_HTTP_MULTI_CLIENT_SETTINGS(X, C) \
    X(C, RemoteAddress, SetGet, NoGetter, SetRemoteAddress, std::string, AsIs, AnyValue, KeptLocally, std::string(), "the address the requests go to (IPv4 or IPv6 text; empty at first)") \
    X(C, RemotePort, SetGet, NoGetter, SetRemotePort, int, AsIs, TcpPort, KeptLocally, 0, "the TCP port the requests go to (0 at first: none)") \
    X(C, Duration, SetGet, NoGetter, SetTotalDuration, long long, AsIs, NotNegative, KeptLocally, 0LL, "the longest the flow runs, in nanoseconds (0: no limit)") \
    X(C, Size, SetGet, NoGetter, SetTotalSize, long long, AsIs, NotNegative, KeptLocally, 0LL, "the most payload the flow moves, in bytes (0: no limit)") \
    X(C, SessionDuration, SetGet, NoGetter, SetSessionDuration, long long, AsIs, NotNegative, KeptLocally, 0LL, "the duration of each request, in nanoseconds (0: no limit)") \
    X(C, SessionSize, SetGet, NoGetter, SetSessionSize, long long, AsIs, NotNegative, KeptLocally, 0LL, "the payload of each request, in bytes (0: no limit)") \
    X(C, SessionRateLimit, SetGet, NoGetter, SetSessionRateLimit, long long, AsIs, NotNegative, KeptLocally, 0LL, "the rate limit of each request, in bytes per second (0: none)") \
    X(C, MaximumConcurrentRequests, SetGet, NoGetter, SetMaximumConcurrentRequests, int, AsIs, NotNegative, KeptLocally, 1, "the number of requests kept in flight (1 at first)") \
    X(C, CumulativeConnectionLimit, SetGet, NoGetter, SetCumulativeConnectionLimit, int, AsIs, NotNegative, KeptLocally, 0, "the number of connections the flow may open in all (0: no limit)") \
    X(C, TypeOfService, SetGet, NoGetter, SetTypeOfService, int, AsIs, Byte, KeptLocally, 0, "the type of service byte of the IP header (IPv6: the traffic class), 0 to 255") \
    X(C, FlowLabel, SetGet, NoGetter, SetFlowLabel, int, AsIs, AnyValue, KeptLocally, 0, "the IPv6 flow label (ignored for IPv4)") \
    X(C, InitialTimeToWait, SetGet, NoGetter, SetInitialTimeToWait, long long, AsIs, NotNegative, KeptLocally, 0LL, "the delay before the flow starts, in nanoseconds") \
    X(C, MaximumConcurrentConnectionAttempts, SetGet, GetMaximumConcurrentConnectionAttempts, SetMaximumConcurrentConnectionAttempts, int, AsIs, NotNegative, AskedOnce, 100, "the number of connections allowed in TCP SYN-SENT at once (the server starts at 100)") \
    X(C, ReceiveWindowScalingValue, SetGet, GetReceiveWindowScale, SetReceiveWindowScale, int, AsIs, WideWindowScale, AskedOnce, 7, "the TCP receive window scale, a shift count from 0 to 14 (the server starts at 7)") \
    X(C, MaximumSegmentSize, SetGet, GetMaximumSegmentSize, SetMaximumSegmentSize, int, AsIs, NotNegative, AskedWhileZero, 0, "the TCP maximum segment size, in bytes (the server says 0 until one is set)") \
    X(C, SamplingIntervalDuration, SetGet, GetSnapshotInterval, SetSnapshotInterval, long long, AsIs, NotNegative, AskedOnce, 1000000000LL, "the duration of one history sample on the server, in nanoseconds (the server starts at 1 s)") \
    X(C, SamplingBufferLength, SetGet, GetSnapshotBufferLength, SetSnapshotBufferLength, long long, AsIs, NotNegative, AskedOnce, 10LL, "the number of history samples the server keeps before the oldest is overwritten (the server starts at 10)") \
    X(C, HttpMethod, SetGet, GetHTTPMethod, SetHTTPMethod, API::HTTPRequestMethod, Text, HttpMethod, AskedOnce, std::string("GET"), "the request method, an HTTPRequestMethod_ value (GET moves data from the server to the client, PUT back; the server starts at GET)") \
    X(C, TcpPrague, EnableIsEnabled, IsPragueEnabled, SetPragueEnabled, bool, AsIs, AnyValue, AskedUntilSet, false, "whether the connections run TCP Prague (the server starts with it off)") \
    X(C, ReceiveWindowInitialSize, SetGet, GetInitialWindowSize, SetInitialWindowSize, int, AsIs, NotNegative, AskedEveryTime, 65535, "the initial TCP receive window, in bytes (the server starts at 65535)") \
    X(C, ReceiveWindowScaling, EnableIsEnabled, IsWindowScaleEnabled, SetWindowScaleEnabled, bool, AsIs, AnyValue, AskedEveryTime, true, "whether the TCP window scale option is used (the server starts with it on)") \
    X(C, SlowStartThreshold, SetGet, GetSlowStartThreshold, SetSlowStartThreshold, int, AsIs, NotNegative, AskedEveryTime, 65535, "the TCP slow start threshold, in bytes (the server starts at 65535)") \
    X(C, TcpCongestionAvoidanceAlgorithm, SetGet, GetCongestionAvoidanceAlgorithm, SetCongestionAvoidanceAlgorithm, API::TCPCongestionAvoidanceAlgorithm, Text, CongestionAvoider, AskedEveryTime, std::string("newreno"), "the TCP congestion avoidance algorithm, a TCPCongestionAvoidanceAlgorithm_ value that travels as its lower-case text (the server starts at newreno)")
// clang-format on
