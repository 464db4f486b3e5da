#pragma once
// The retransmission settings of the DHCPv4 client's Discover and Request
// messages, as rows (types/SettingTable.h): for each message the initial
// timeout (INT64 nanoseconds) and the most retries (INT32). The server
// refuses negative values; every getter asks it. The server starts at 4 s
// and 5 retries for both.

// clang-format off
#define LS_DHCPV4_RETRANSMISSION_SETTINGS(X, C) \
    X(C, DiscoverInitialTimeout, SetGet, GetInitialDiscoverTimeout, SetInitialDiscoverTimeout, long long, AsIs, NotNegative, AskedEveryTime, 4000000000LL, "the time after which an unanswered Discover is sent again, in nanoseconds") \
    X(C, DiscoverMaxRetries, SetGet, GetMaximumDiscoverRetries, SetMaximumDiscoverRetries, int, AsIs, NotNegative, AskedEveryTime, 5, "how many times the Discover is sent again, as a count") \
    X(C, RequestInitialTimeout, SetGet, GetInitialRequestTimeout, SetInitialRequestTimeout, long long, AsIs, NotNegative, AskedEveryTime, 4000000000LL, "the time after which an unanswered Request is sent again, in nanoseconds") \
    X(C, RequestMaxRetries, SetGet, GetMaximumRequestRetries, SetMaximumRequestRetries, int, AsIs, NotNegative, AskedEveryTime, 5, "how many times the Request is sent again, as a count")
// clang-format on
