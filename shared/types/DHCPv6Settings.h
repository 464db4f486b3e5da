#pragma once
// The retransmission settings of the client messages, for the code that
// handles all twenty alike: X(message, setting, value type), messages in the
// order Solicit, Request, Confirm, Renew, Inform and, within one, the settings
// in the order InitialTimeout, MaxTimeout, MaxRetries, MaxDuration.
#define LS_DHCPV6_MESSAGE_SETTINGS(X, MESSAGE) \
    X(MESSAGE, InitialTimeout, long long)      \
    X(MESSAGE, MaxTimeout, long long)          \
    X(MESSAGE, MaxRetries, int)                \
    X(MESSAGE, MaxDuration, long long)
#define LS_DHCPV6_RETRANSMISSION_SETTINGS(X) \
    LS_DHCPV6_MESSAGE_SETTINGS(X, Solicit)   \
    LS_DHCPV6_MESSAGE_SETTINGS(X, Request)   \
    LS_DHCPV6_MESSAGE_SETTINGS(X, Confirm)   \
    LS_DHCPV6_MESSAGE_SETTINGS(X, Renew)     \
    LS_DHCPV6_MESSAGE_SETTINGS(X, Inform)
