#pragma once
// The settings of a port's HTTP server that a row describes
// (types/SettingTable.h); the listening port keeps its own code (the client
// checks its lower bound). Each row's Type is what travels: window scaling
// is set and read as INT32 (the script's flag, non-zero read as true), the
// congestion avoidance algorithm as its lower-case text. The history rows
// are the defaults the server gives the histories of sessions that start
// afterwards. Session storage has no getter command: the client answers what
// it last set.

#include <string>

#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {
namespace Setting {

// A TCP window scale shift count: 0 to 8 (InvalidConfig otherwise).
struct TcpWindowScale {};
// The text of a congestion avoidance algorithm, lower case:
// InvalidCongestionAvoider for any other text.
struct TcpCongestionAlgorithmText {};

}  // namespace Setting
}  // namespace Communication
}  // namespace Morvanta

// clang-format off
#define LS_HTTP_SERVER_SETTINGS(X, C) \
    X(C, MaximumSegmentSize, GetMaximumSegmentSize, SetMaximumSegmentSize, int, NotNegative, AskedOnce, 1460, "the TCP maximum segment size of new connections, in bytes") \
    X(C, ReceiveWindowInitialSize, GetInitialWindowSize, SetInitialWindowSize, int, NotNegative, AskedEveryTime, 65535, "the initial TCP receive window of new connections, in bytes") \
    X(C, ReceiveWindowScaling, GetWindowScaling, EnableWindowScaling, int, AnyValue, AskedEveryTime, 1, "whether new connections offer TCP window scaling") \
    X(C, ReceiveWindowScalingValue, GetReceiveWindowScale, SetReceiveWindowScale, int, TcpWindowScale, AskedEveryTime, 7, "the TCP receive window scale of new connections, a shift count from 0 to 8") \
    X(C, SlowStartThreshold, GetSlowStartThreshold, SetSlowStartThreshold, int, NotNegative, AskedEveryTime, 65535, "the TCP slow start threshold of new connections, in bytes") \
    X(C, TcpCongestionAvoidanceAlgorithm, GetCongestionAvoidanceAlgorithm, SetCongestionAvoidanceAlgorithm, std::string, TcpCongestionAlgorithmText, AskedEveryTime, std::string("newreno"), "the TCP congestion avoidance algorithm of new connections") \
    X(C, TcpPrague, IsPragueEnabled, SetPragueEnabled, bool, AnyValue, AskedUntilSet, false, "whether new connections use TCP Prague") \
    X(C, SessionStorage, NoGetter, StoreSessions, bool, AnyValue, KeptLocally, true, "whether the server keeps the sessions of the clients it serves") \
    X(C, HistorySamplingIntervalDuration, GetHistoryIntervalDuration, SetHistoryIntervalDuration, long long, NotNegative, AskedOnce, 1000000000LL, "the sampling interval of new sessions' HTTP histories, in nanoseconds") \
    X(C, HistorySamplingBufferLength, GetHistoryBufferLength, SetHistoryIntervalBufferLength, long long, NotNegative, AskedOnce, 10LL, "the number of samples new sessions' HTTP histories keep") \
    X(C, TcpHistorySamplingIntervalDuration, GetTcpHistoryIntervalDuration, SetTcpHistoryIntervalDuration, long long, NotNegative, AskedOnce, 1000000000LL, "the sampling interval of new sessions' TCP histories, in nanoseconds") \
    X(C, TcpHistorySamplingBufferLength, GetTcpHistoryBufferLength, SetTcpHistoryIntervalBufferLength, long long, NotNegative, AskedOnce, 10LL, "the number of samples new sessions' TCP histories keep")
// clang-format on
