// The TCP connection state and congestion avoidance algorithm: texts both
// ways, stream output and the errors of each direction, as one table.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EnumOutcome.h"
#include "api/core/Exceptions.h"
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "api/tcp/TCPConnectionState.h"

namespace {

using API::TCPCongestionAvoidanceAlgorithm;
using API::TCPConnectionState;

using enumtest::Outcome;

// The parsed value becomes its integer text, so successes and error outcomes compare as strings in
// one table.
template <class E>
std::string Number(E value) {
    return std::to_string(static_cast<int>(value));
}

// The ranges 1..11 for states and 0..4 for algorithms match the value tables spelled out in the
// next test.
TEST(TCPEnumerations, EveryTextParsesBackToItsValue) {
    for (int v = 1; v <= 11; ++v) {
        const auto state = static_cast<TCPConnectionState>(v);
        const std::string text = API::ConvertTCPConnectionStateToString(state);
        EXPECT_EQ(API::ParseTCPConnectionStateFromString(text), state) << text;
    }
    for (int v = 0; v <= 4; ++v) {
        const auto algorithm = static_cast<TCPCongestionAvoidanceAlgorithm>(v);
        const std::string text = API::ConvertTCPCongestionAvoidanceAlgorithmToString(algorithm);
        EXPECT_EQ(API::ParseTCPCongestionAvoidanceAlgorithmFromString(text), algorithm) << text;
    }
}

// Each case yields a string. As the expected texts show, an error appears as its code, a colon and
// its info, so success and failure share one table.
TEST(TCPEnumerations, TextsAndErrors) {
    using State = TCPConnectionState;
    using Algorithm = TCPCongestionAvoidanceAlgorithm;
    // Each pair holds a callable producing the outcome and the expected text.
    const std::vector<std::pair<std::function<std::string()>, std::string>> cases = {
        // Texts of each table: the values run from 1 in this order, not in
        // the order of the usual state list.
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(1)); }, "CLOSED"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(2)); }, "LISTEN"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(3)); }, "SYN_RECEIVED"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(4)); }, "SYN_SENT"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(5)); }, "ESTABLISHED"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(6)); }, "FIN_WAIT_1"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(7)); }, "FIN_WAIT_2"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(8)); }, "CLOSING"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(9)); }, "CLOSE_WAIT"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(10)); }, "LAST_ACK"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(11)); }, "TIME_WAIT"},
        {[] { return API::ConvertTCPCongestionAvoidanceAlgorithmToString(static_cast<Algorithm>(0)); }, "none"},
        {[] { return API::ConvertTCPCongestionAvoidanceAlgorithmToString(static_cast<Algorithm>(1)); }, "newreno"},
        {[] { return API::ConvertTCPCongestionAvoidanceAlgorithmToString(static_cast<Algorithm>(2)); },
         "newreno-with-cubic"},
        {[] { return API::ConvertTCPCongestionAvoidanceAlgorithmToString(static_cast<Algorithm>(3)); }, "sack"},
        {[] { return API::ConvertTCPCongestionAvoidanceAlgorithmToString(static_cast<Algorithm>(4)); },
         "sack-with-cubic"},
        // The state parse is exact: no letter case folding, no trimming.
        {[] { return Number(API::ParseTCPConnectionStateFromString("TIME_WAIT")); }, "11"},
        {[] { return Number(API::ParseTCPConnectionStateFromString("SYN_SENT")); }, "4"},
        {[] { return Number(API::ParseTCPConnectionStateFromString("time_wait")); }, "ParseEnumException: time_wait"},
        {[] { return Number(API::ParseTCPConnectionStateFromString("Established")); },
         "ParseEnumException: Established"},
        {[] { return Number(API::ParseTCPConnectionStateFromString(" ESTABLISHED")); },
         "ParseEnumException:  ESTABLISHED"},
        {[] { return Number(API::ParseTCPConnectionStateFromString("ESTABLISHED\n")); },
         "ParseEnumException: ESTABLISHED\n"},
        {[] { return Number(API::ParseTCPConnectionStateFromString("")); }, "ParseEnumException: "},
        // The algorithm parse ignores letter case and refuses with its own
        // error, carrying the text as given.
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("newreno")); }, "1"},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("NEWRENO")); }, "1"},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("NewReno")); }, "1"},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("Sack-With-CUBIC")); }, "4"},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("NONE")); }, "0"},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("cubic")); },
         "InvalidCongestionAvoider: cubic"},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("NewRenoWithCubic")); },
         "InvalidCongestionAvoider: NewRenoWithCubic"},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("sack ")); },
         "InvalidCongestionAvoider: sack "},
        {[] { return Number(API::ParseTCPCongestionAvoidanceAlgorithmFromString("")); }, "InvalidCongestionAvoider: "},
        // Values outside the tables, negative ones with their sign.
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(0)); },
         "InvalidEnumException: API::TCPConnectionState: 0"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(12)); },
         "InvalidEnumException: API::TCPConnectionState: 12"},
        {[] { return API::ConvertTCPConnectionStateToString(static_cast<State>(-1)); },
         "InvalidEnumException: API::TCPConnectionState: -1"},
        {[] { return API::ConvertTCPCongestionAvoidanceAlgorithmToString(static_cast<Algorithm>(5)); },
         "InvalidEnumException: API::TCPCongestionAvoidanceAlgorithm: 5"},
        {[] { return API::ConvertTCPCongestionAvoidanceAlgorithmToString(static_cast<Algorithm>(-1)); },
         "InvalidEnumException: API::TCPCongestionAvoidanceAlgorithm: -1"},
        // Stream output: the text, or the conversion's error with nothing written.
        {[] {
             // Stream output writes the same texts as the Convert functions.
             std::ostringstream os;
             os << State::ESTABLISHED << ' ' << Algorithm::NewRenoWithCubic;
             return os.str();
         },
         "ESTABLISHED newreno-with-cubic"},
        {[] {
             // The "<" written first shows that a failed conversion adds nothing of its own. Only
             // the caught codes follow, with no number from the value.
             std::ostringstream os;
             os << "<";
             try {
                 // 0 is outside the state table, which starts at 1.
                 os << static_cast<State>(0);
             } catch (const RemoteException& e) {
                 os << e.GetCode();
             }
             try {
                 // 7 is outside the algorithm table, which ends at 4.
                 os << static_cast<Algorithm>(7);
             } catch (const RemoteException& e) {
                 os << " " << e.GetCode();
             }
             return os.str();
         },
         "<InvalidEnumException InvalidEnumException"},
    };
    // The case index is printed on failure, because the callables have no names of their own.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Outcome(cases[i].first), cases[i].second) << "case " << i;
}

// What the algorithm's refusal presents to a handler: a configuration error
// with the table's message; the invalid value is no API::Exception at all.
TEST(TCPEnumerations, ErrorClassesAndMessages) {
    // Mixed case passes the case-insensitive algorithm parse, but "cubic" alone is no table entry.
    try {
        API::ParseTCPCongestionAvoidanceAlgorithmFromString("CuBiC");
        FAIL() << "no error";
    } catch (const API::ConfigError& e) {
        EXPECT_EQ(e.GetCode(), "InvalidCongestionAvoider");
        EXPECT_EQ(e.getInfo(), "CuBiC");
        EXPECT_NE(std::string(e.what()).find("Invalid TCP congestion avoidance algorithm: CuBiC"), std::string::npos)
            << e.what();
    }
    // Lower-case "listen" is refused, because the state parse compares exactly.
    try {
        API::ParseTCPConnectionStateFromString("listen");
        FAIL() << "no error";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        EXPECT_NE(std::string(e.what()).find("Failed to parse enum string: listen"), std::string::npos) << e.what();
    }
    // Both flags are set by catch clauses on the nested tries below.
    bool caughtAsApiException = false;
    bool caughtAsInvalidEnum = false;
    // The inner handler catches API::Exception and the outer one the enum's InvalidEnumException.
    // The expected result, where only the outer handler fires, shows the invalid value error is
    // not derived from API::Exception.
    try {
        try {
            // 0 is below the state table, which starts at 1.
            API::ConvertTCPConnectionStateToString(static_cast<TCPConnectionState>(0));
        } catch (const API::Exception&) {
            caughtAsApiException = true;
        }
    } catch (const API::InvalidEnumException<TCPConnectionState>&) {
        caughtAsInvalidEnum = true;
    }
    EXPECT_FALSE(caughtAsApiException);
    EXPECT_TRUE(caughtAsInvalidEnum);
}

}  // namespace
