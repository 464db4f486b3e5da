#pragma once
// The request settings of an HTTP client that the server cannot read back,
// as rows (types/SettingTable.h): the client keeps what the server accepted
// and its getters never ask.

// clang-format off
#define LS_HTTP_CLIENT_REQUEST_SETTINGS(X, C) \
    X(C, RequestRateLimit, NoGetter, SetRateLimit, long long, AnyValue, KeptLocally, 0LL, "the rate limit of the request, in bytes per second (0: no limit)") \
    X(C, RequestPage, NoGetter, SetRequestPage, std::string, AnyValue, KeptLocally, std::string(), "the page the request asks for (a path; the server adds the client's server-client id)") \
    X(C, TypeOfService, NoGetter, SetTypeOfService, int, AnyValue, KeptLocally, 0, "the type of service byte of the IP header (IPv6: the traffic class), 0 to 255") \
    X(C, FlowLabel, NoGetter, SetFlowLabel, int, AnyValue, KeptLocally, 0, "the IPv6 flow label (ignored for IPv4)")
// clang-format on
