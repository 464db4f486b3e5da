#pragma once
// The state of the TCP connection under an HTTP session. It travels as its
// own value (1 to 11), no value is 0, and its text is the enumerator's name.

#include <cstdint>
#include <ostream>
#include <string>

namespace API {

enum class TCPConnectionState : std::int32_t {
    CLOSED = 1,
    LISTEN = 2,
    SYN_RECEIVED = 3,
    SYN_SENT = 4,
    ESTABLISHED = 5,
    FIN_WAIT_1 = 6,
    FIN_WAIT_2 = 7,
    CLOSING = 8,
    CLOSE_WAIT = 9,
    LAST_ACK = 10,
    TIME_WAIT = 11,
};

/// The state's text, its name in upper case: "CLOSED", "LISTEN",
/// "SYN_RECEIVED", "SYN_SENT", "ESTABLISHED", "FIN_WAIT_1", "FIN_WAIT_2",
/// "CLOSING", "CLOSE_WAIT", "LAST_ACK" or "TIME_WAIT". Another value raises
/// RuntimeError "API::InvalidEnumException<API::TCPConnectionState>: ...".
std::string ConvertTCPConnectionStateToString(TCPConnectionState state);
/// The state whose text is exactly `text` (letter case counts, nothing is
/// trimmed: "established" is no state); any other text raises ConfigError
/// "Failed to parse enum string: <text>".
TCPConnectionState ParseTCPConnectionStateFromString(const std::string& text);
std::ostream& operator<<(std::ostream& os, TCPConnectionState state);

}  // namespace API
