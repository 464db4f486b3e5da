#pragma once
// The retransmission settings of the DHCPv6 client's messages Solicit,
// Request, Confirm, Renew and Inform, as rows (types/SettingTable.h): for
// each message InitialTimeout, MaxTimeout and MaxDuration (INT64
// nanoseconds) and MaxRetries (INT32, 0: no limit). The server refuses
// negative values; every getter asks it. The defaults are those of RFC 8415
// (section 7.6).

// clang-format off
#define LS_DHCPV6_RETRANSMISSION_SETTINGS(X, C) \
    X(C, SolicitInitialTimeout, SetGet, GetSolicitInitialTimeout, SetSolicitInitialTimeout, long long, AsIs, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Solicit messages, in nanoseconds") \
    X(C, SolicitMaxTimeout, SetGet, GetSolicitMaxTimeout, SetSolicitMaxTimeout, long long, AsIs, NotNegative, AskedEveryTime, 3600000000000LL, "the longest timeout of Solicit messages, in nanoseconds") \
    X(C, SolicitMaxRetries, SetGet, GetSolicitMaxRetries, SetSolicitMaxRetries, int, AsIs, NotNegative, AskedEveryTime, 0, "the most retries of Solicit messages, as a count (0: no limit)") \
    X(C, SolicitMaxDuration, SetGet, GetSolicitMaxDuration, SetSolicitMaxDuration, long long, AsIs, NotNegative, AskedEveryTime, 0LL, "the longest time Solicit messages are sent, in nanoseconds (0: no limit)") \
    X(C, RequestInitialTimeout, SetGet, GetRequestInitialTimeout, SetRequestInitialTimeout, long long, AsIs, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Request messages, in nanoseconds") \
    X(C, RequestMaxTimeout, SetGet, GetRequestMaxTimeout, SetRequestMaxTimeout, long long, AsIs, NotNegative, AskedEveryTime, 30000000000LL, "the longest timeout of Request messages, in nanoseconds") \
    X(C, RequestMaxRetries, SetGet, GetRequestMaxRetries, SetRequestMaxRetries, int, AsIs, NotNegative, AskedEveryTime, 10, "the most retries of Request messages, as a count (0: no limit)") \
    X(C, RequestMaxDuration, SetGet, GetRequestMaxDuration, SetRequestMaxDuration, long long, AsIs, NotNegative, AskedEveryTime, 0LL, "the longest time Request messages are sent, in nanoseconds (0: no limit)") \
    X(C, ConfirmInitialTimeout, SetGet, GetConfirmInitialTimeout, SetConfirmInitialTimeout, long long, AsIs, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Confirm messages, in nanoseconds") \
    X(C, ConfirmMaxTimeout, SetGet, GetConfirmMaxTimeout, SetConfirmMaxTimeout, long long, AsIs, NotNegative, AskedEveryTime, 4000000000LL, "the longest timeout of Confirm messages, in nanoseconds") \
    X(C, ConfirmMaxRetries, SetGet, GetConfirmMaxRetries, SetConfirmMaxRetries, int, AsIs, NotNegative, AskedEveryTime, 0, "the most retries of Confirm messages, as a count (0: no limit)") \
    X(C, ConfirmMaxDuration, SetGet, GetConfirmMaxDuration, SetConfirmMaxDuration, long long, AsIs, NotNegative, AskedEveryTime, 10000000000LL, "the longest time Confirm messages are sent, in nanoseconds (0: no limit)") \
    X(C, RenewInitialTimeout, SetGet, GetRenewInitialTimeout, SetRenewInitialTimeout, long long, AsIs, NotNegative, AskedEveryTime, 10000000000LL, "the initial timeout of Renew messages, in nanoseconds") \
    X(C, RenewMaxTimeout, SetGet, GetRenewMaxTimeout, SetRenewMaxTimeout, long long, AsIs, NotNegative, AskedEveryTime, 600000000000LL, "the longest timeout of Renew messages, in nanoseconds") \
    X(C, RenewMaxRetries, SetGet, GetRenewMaxRetries, SetRenewMaxRetries, int, AsIs, NotNegative, AskedEveryTime, 0, "the most retries of Renew messages, as a count (0: no limit)") \
    X(C, RenewMaxDuration, SetGet, GetRenewMaxDuration, SetRenewMaxDuration, long long, AsIs, NotNegative, AskedEveryTime, 0LL, "the longest time Renew messages are sent, in nanoseconds (0: no limit)") \
    X(C, InformInitialTimeout, SetGet, GetInformInitialTimeout, SetInformInitialTimeout, long long, AsIs, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Inform messages, in nanoseconds") \
    X(C, InformMaxTimeout, SetGet, GetInformMaxTimeout, SetInformMaxTimeout, long long, AsIs, NotNegative, AskedEveryTime, 3600000000000LL, "the longest timeout of Inform messages, in nanoseconds") \
    X(C, InformMaxRetries, SetGet, GetInformMaxRetries, SetInformMaxRetries, int, AsIs, NotNegative, AskedEveryTime, 0, "the most retries of Inform messages, as a count (0: no limit)") \
    X(C, InformMaxDuration, SetGet, GetInformMaxDuration, SetInformMaxDuration, long long, AsIs, NotNegative, AskedEveryTime, 0LL, "the longest time Inform messages are sent, in nanoseconds (0: no limit)")
// clang-format on
