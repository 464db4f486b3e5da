/*
 * Maps each TCP connection state to its enumerator name and back through one table, so converting
 * to text and parsing both use the same set of names. Printing a state writes the same text.
 */
#include "api/tcp/TCPConnectionState.h"

#include "api/core/EnumTexts.h"

namespace API {

namespace {

using State = TCPConnectionState;

// Match::Exact makes parsing compare names with their letter case, so "established" is rejected
// while "ESTABLISHED" is accepted.
const EnumTexts<State> kStates{{{State::CLOSED, "CLOSED"},
                                {State::LISTEN, "LISTEN"},
                                {State::SYN_RECEIVED, "SYN_RECEIVED"},
                                {State::SYN_SENT, "SYN_SENT"},
                                {State::ESTABLISHED, "ESTABLISHED"},
                                {State::FIN_WAIT_1, "FIN_WAIT_1"},
                                {State::FIN_WAIT_2, "FIN_WAIT_2"},
                                {State::CLOSING, "CLOSING"},
                                {State::CLOSE_WAIT, "CLOSE_WAIT"},
                                {State::LAST_ACK, "LAST_ACK"},
                                {State::TIME_WAIT, "TIME_WAIT"}},
                               "",
                               "",
                               EnumTexts<State>::Match::Exact};

}  // namespace

std::string ConvertTCPConnectionStateToString(TCPConnectionState state) { return kStates.ToText(state); }

TCPConnectionState ParseTCPConnectionStateFromString(const std::string& text) { return kStates.Parse(text); }

// Goes through ConvertTCPConnectionStateToString, so streaming a value outside 1 to 11 raises the
// same RuntimeError instead of printing a number.
std::ostream& operator<<(std::ostream& os, TCPConnectionState state) {
    return os << ConvertTCPConnectionStateToString(state);
}

}  // namespace API
