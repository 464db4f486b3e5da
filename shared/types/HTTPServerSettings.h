#pragma once
// The settings of a port's HTTP server as rows (types/SettingTable.h); the
// listening port keeps its own code (the client checks its lower bound).
// Flags travel as INT32 (window scaling reads any value but 0 as on), the
// congestion avoidance algorithm as its lower-case text. The history rows
// are the defaults the server gives the histories of sessions that start
// afterwards. Session storage has no getter command: the client answers what
// it last set.

// clang-format off
#define LS_HTTP_SERVER_SETTINGS(X, C) \
    X(C, MaximumSegmentSize, SetGet, GetMaximumSegmentSize, SetMaximumSegmentSize, int, AsIs, NotNegative, AskedOnce, 1460, "the TCP maximum segment size of new connections, in bytes (the server starts at 1460)") \
    X(C, ReceiveWindowInitialSize, SetGet, GetInitialWindowSize, SetInitialWindowSize, int, AsIs, NotNegative, AskedEveryTime, 65535, "the initial TCP receive window of new connections, in bytes (the server starts at 65535)") \
    X(C, ReceiveWindowScaling, EnableIsEnabled, GetWindowScaling, EnableWindowScaling, bool, AsIs, AnyValue, AskedEveryTime, true, "whether new connections use the TCP window scale option (the server starts with it on)") \
    X(C, ReceiveWindowScalingValue, SetGet, GetReceiveWindowScale, SetReceiveWindowScale, int, AsIs, WindowScale, AskedEveryTime, 7, "the TCP receive window scale of new connections, a shift count from 0 to 8 (the server starts at 7)") \
    X(C, SlowStartThreshold, SetGet, GetSlowStartThreshold, SetSlowStartThreshold, int, AsIs, NotNegative, AskedEveryTime, 65535, "the TCP slow start threshold of new connections, in bytes (the server starts at 65535)") \
    X(C, TcpCongestionAvoidanceAlgorithm, SetGet, GetCongestionAvoidanceAlgorithm, SetCongestionAvoidanceAlgorithm, API::TCPCongestionAvoidanceAlgorithm, Text, CongestionAvoider, AskedEveryTime, std::string("newreno"), "the TCP congestion avoidance algorithm of new connections, a TCPCongestionAvoidanceAlgorithm_ value that travels as its lower-case text (the server starts at newreno)") \
    X(C, TcpPrague, EnableIsEnabled, IsPragueEnabled, SetPragueEnabled, bool, AsIs, AnyValue, AskedUntilSet, false, "whether new connections use TCP Prague: the value last set, else asked (the server starts with it off)") \
    X(C, SessionStorage, EnableIsEnabled, NoGetter, StoreSessions, bool, AsIs, AnyValue, KeptLocally, true, "whether the server keeps the sessions of the clients it serves (on at first)") \
    X(C, HistorySamplingIntervalDuration, SetGet, GetHistoryIntervalDuration, SetHistoryIntervalDuration, long long, AsIs, NotNegative, AskedOnce, 1000000000LL, "the sampling interval the HTTP histories of new sessions start with, in nanoseconds (the server starts at 1 s)") \
    X(C, HistorySamplingBufferLength, SetGet, GetHistoryBufferLength, SetHistoryIntervalBufferLength, long long, AsIs, NotNegative, AskedOnce, 10LL, "the number of samples the HTTP histories of new sessions start keeping (the server starts at 10)") \
    X(C, TcpHistorySamplingIntervalDuration, SetGet, GetTcpHistoryIntervalDuration, SetTcpHistoryIntervalDuration, long long, AsIs, NotNegative, AskedOnce, 1000000000LL, "the sampling interval the TCP histories of new sessions start with, in nanoseconds (the server starts at 1 s)") \
    X(C, TcpHistorySamplingBufferLength, SetGet, GetTcpHistoryBufferLength, SetTcpHistoryIntervalBufferLength, long long, AsIs, NotNegative, AskedOnce, 10LL, "the number of samples the TCP histories of new sessions start keeping (the server starts at 10)")
// clang-format on
