#pragma once
// The retransmission settings of the DHCPv6 client's messages Solicit,
// Request, Confirm, Renew and Inform, as rows (types/SettingTable.h): for
// each message InitialTimeout, MaxTimeout and MaxDuration (INT64
// nanoseconds) and MaxRetries (INT32, 0: no limit). The server refuses
// negative values; every getter asks it. The defaults are those of RFC 8415
// (section 7.6).

// clang-format off
#define LS_DHCPV6_RETRANSMISSION_SETTINGS(X, C) \
    X(C, SolicitInitialTimeout, GetSolicitInitialTimeout, SetSolicitInitialTimeout, long long, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Solicit messages, in nanoseconds") \
    X(C, SolicitMaxTimeout, GetSolicitMaxTimeout, SetSolicitMaxTimeout, long long, NotNegative, AskedEveryTime, 3600000000000LL, "the longest timeout of Solicit messages, in nanoseconds") \
    X(C, SolicitMaxRetries, GetSolicitMaxRetries, SetSolicitMaxRetries, int, NotNegative, AskedEveryTime, 0, "the most retries of Solicit messages, as a count (0: no limit)") \
    X(C, SolicitMaxDuration, GetSolicitMaxDuration, SetSolicitMaxDuration, long long, NotNegative, AskedEveryTime, 0LL, "the longest time Solicit messages are sent, in nanoseconds (0: no limit)") \
    X(C, RequestInitialTimeout, GetRequestInitialTimeout, SetRequestInitialTimeout, long long, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Request messages, in nanoseconds") \
    X(C, RequestMaxTimeout, GetRequestMaxTimeout, SetRequestMaxTimeout, long long, NotNegative, AskedEveryTime, 30000000000LL, "the longest timeout of Request messages, in nanoseconds") \
    X(C, RequestMaxRetries, GetRequestMaxRetries, SetRequestMaxRetries, int, NotNegative, AskedEveryTime, 10, "the most retries of Request messages, as a count (0: no limit)") \
    X(C, RequestMaxDuration, GetRequestMaxDuration, SetRequestMaxDuration, long long, NotNegative, AskedEveryTime, 0LL, "the longest time Request messages are sent, in nanoseconds (0: no limit)") \
    X(C, ConfirmInitialTimeout, GetConfirmInitialTimeout, SetConfirmInitialTimeout, long long, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Confirm messages, in nanoseconds") \
    X(C, ConfirmMaxTimeout, GetConfirmMaxTimeout, SetConfirmMaxTimeout, long long, NotNegative, AskedEveryTime, 4000000000LL, "the longest timeout of Confirm messages, in nanoseconds") \
    X(C, ConfirmMaxRetries, GetConfirmMaxRetries, SetConfirmMaxRetries, int, NotNegative, AskedEveryTime, 0, "the most retries of Confirm messages, as a count (0: no limit)") \
    X(C, ConfirmMaxDuration, GetConfirmMaxDuration, SetConfirmMaxDuration, long long, NotNegative, AskedEveryTime, 10000000000LL, "the longest time Confirm messages are sent, in nanoseconds (0: no limit)") \
    X(C, RenewInitialTimeout, GetRenewInitialTimeout, SetRenewInitialTimeout, long long, NotNegative, AskedEveryTime, 10000000000LL, "the initial timeout of Renew messages, in nanoseconds") \
    X(C, RenewMaxTimeout, GetRenewMaxTimeout, SetRenewMaxTimeout, long long, NotNegative, AskedEveryTime, 600000000000LL, "the longest timeout of Renew messages, in nanoseconds") \
    X(C, RenewMaxRetries, GetRenewMaxRetries, SetRenewMaxRetries, int, NotNegative, AskedEveryTime, 0, "the most retries of Renew messages, as a count (0: no limit)") \
    X(C, RenewMaxDuration, GetRenewMaxDuration, SetRenewMaxDuration, long long, NotNegative, AskedEveryTime, 0LL, "the longest time Renew messages are sent, in nanoseconds (0: no limit)") \
    X(C, InformInitialTimeout, GetInformInitialTimeout, SetInformInitialTimeout, long long, NotNegative, AskedEveryTime, 1000000000LL, "the initial timeout of Inform messages, in nanoseconds") \
    X(C, InformMaxTimeout, GetInformMaxTimeout, SetInformMaxTimeout, long long, NotNegative, AskedEveryTime, 3600000000000LL, "the longest timeout of Inform messages, in nanoseconds") \
    X(C, InformMaxRetries, GetInformMaxRetries, SetInformMaxRetries, int, NotNegative, AskedEveryTime, 0, "the most retries of Inform messages, as a count (0: no limit)") \
    X(C, InformMaxDuration, GetInformMaxDuration, SetInformMaxDuration, long long, NotNegative, AskedEveryTime, 0LL, "the longest time Inform messages are sent, in nanoseconds (0: no limit)")
// clang-format on
