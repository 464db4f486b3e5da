#pragma once
// The settings of an HTTP multi-session server as rows (types/SettingTable.h):
// each is asked of the server once and then kept (a value set is kept
// without asking), except TCP Prague, which is asked until a set was
// accepted. The listening port keeps its own code (the client checks its
// lower bound). Flags travel as INT32 0 or 1, the congestion avoidance
// algorithm as its lower-case text; durations in nanoseconds.

// clang-format off
#define LS_HTTP_MULTI_SERVER_SETTINGS(X, C) \
    X(C, MaximumSegmentSize, SetGet, GetMaximumSegmentSize, SetMaximumSegmentSize, int, AsIs, NotNegative, AskedOnce, 1460, "the TCP maximum segment size of new connections, in bytes (the server starts at 1460)") \
    X(C, ReceiveWindowInitialSize, SetGet, GetInitialWindowSize, SetInitialWindowSize, int, AsIs, NotNegative, AskedOnce, 65535, "the initial TCP receive window of new connections, in bytes (the server starts at 65535)") \
    X(C, ReceiveWindowScaling, EnableIsEnabled, IsWindowScaleEnabled, SetWindowScaleEnabled, bool, AsIs, AnyValue, AskedOnce, true, "whether new connections use the TCP window scale option (the server starts with it on)") \
    X(C, ReceiveWindowScalingValue, SetGet, GetWindowScaleFactor, SetWindowScaleFactor, int, AsIs, WideWindowScale, AskedOnce, 7, "the TCP receive window scale of new connections, a shift count from 0 to 14 (the server starts at 7)") \
    X(C, SlowStartThreshold, SetGet, GetSlowStartThreshold, SetSlowStartThreshold, int, AsIs, NotNegative, AskedOnce, 65535, "the TCP slow start threshold of new connections, in bytes (the server starts at 65535)") \
    X(C, TcpCongestionAvoidanceAlgorithm, SetGet, GetCongestionAvoidanceAlgorithm, SetCongestionAvoidanceAlgorithm, API::TCPCongestionAvoidanceAlgorithm, Text, CongestionAvoider, AskedOnce, std::string("newreno"), "the TCP congestion avoidance algorithm of new connections, a TCPCongestionAvoidanceAlgorithm_ value that travels as its lower-case text (the server starts at newreno)") \
    X(C, TcpPrague, EnableIsEnabled, IsPragueEnabled, SetPragueEnabled, bool, AsIs, AnyValue, AskedUntilSet, false, "whether new connections use TCP Prague (the server starts with it off)") \
    X(C, SamplingIntervalDuration, SetGet, GetSnapshotInterval, SetSnapshotInterval, long long, AsIs, NotNegative, AskedOnce, 1000000000LL, "the duration of one history sample on the server, in nanoseconds (the server starts at 1 s)") \
    X(C, SamplingBufferLength, SetGet, GetSnapshotBufferLength, SetSnapshotBufferLength, long long, AsIs, NotNegative, AskedOnce, 10LL, "the number of history samples the server keeps before the oldest is overwritten (the server starts at 10)")
// clang-format on
