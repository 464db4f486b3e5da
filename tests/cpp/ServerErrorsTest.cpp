/*
 * Checks the Morvanta::Communication error classes. A default-constructed error has an empty
 * message, getTypeNames lists its class names base first (the root Exception is not listed), and
 * what() gives the last, most derived name. The message constructors turn integers and strings
 * into message text without changing those names. An error thrown as a derived class is caught
 * through its bases with names and message intact. A base object built from a derived one keeps
 * the derived names, so the names travel with the object's data.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "types/ServerErrors.h"

namespace {

namespace C = Morvanta::Communication;

// Default-constructs E and checks two rules every class keeps: there is no message, and what()
// equals the most derived name, or the empty string when the list is empty, as for the root
// Exception. A failed EXPECT inside is recorded, but the names are still returned for the caller's
// own check.
template <class E>
std::vector<std::string> NamesOf() {
    const E error{};
    EXPECT_EQ(error.getMessage(), "");
    EXPECT_STREQ(error.what(), error.getTypeNames().empty() ? "" : error.getTypeNames().back().c_str());
    return error.getTypeNames();
}

// Splits on whitespace so that each expected chain can be written as one string; empty text gives
// an empty vector.
std::vector<std::string> Split(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> names;
    for (std::string w; words >> w;) names.push_back(w);
    return names;
}

TEST(ServerErrors, TypeNamesOfEveryClassRunBaseFirst) {
    struct Case {
        // A pointer to one NamesOf instantiation, so every class fits in one table of plain
        // function pointers.
        std::vector<std::string> (*names)();
        const char* expected;
    };
    const Case cases[] = {
        {NamesOf<C::TechnicalError>, "TechnicalError"},
        {NamesOf<C::DomainError>, "DomainError"},
        {NamesOf<C::ConfigError>, "DomainError ConfigError"},
        {NamesOf<C::InitializationError>, "DomainError InitializationError"},
        {NamesOf<C::InProgressError>, "DomainError InProgressError"},
        {NamesOf<C::TCPConnectionAborted>, "DomainError TCPConnectionAborted"},
        {NamesOf<C::TCPConnectionResetByPeer>, "DomainError TCPConnectionResetByPeer"},
        {NamesOf<C::AddressResolutionFailed>, "DomainError InitializationError AddressResolutionFailed"},
        {NamesOf<C::DHCPFailed>, "DomainError InitializationError DHCPFailed"},
        {NamesOf<C::RouterRequired>, "DomainError InitializationError RouterRequired"},
        {NamesOf<C::RouterSolicitationFailed>, "DomainError InitializationError RouterSolicitationFailed"},
        {NamesOf<C::TCPAlreadyConnected>, "DomainError InitializationError TCPAlreadyConnected"},
        {NamesOf<C::TCPConnectionRefused>, "DomainError InitializationError TCPConnectionRefused"},
        {NamesOf<C::TCPConnectionTimeout>, "DomainError InitializationError TCPConnectionTimeout"},
        {NamesOf<C::PPPoEDiscoveryTimeout>, "DomainError InitializationError PPPoEDiscoveryTimeout"},
        {NamesOf<C::ConfigAttemptedDuringRun>, "DomainError InProgressError ConfigAttemptedDuringRun"},
        {NamesOf<C::PortNumberAlreadyUsed>, "DomainError ConfigError PortNumberAlreadyUsed"},
        {NamesOf<C::BadIPAddress>, "DomainError ConfigError BadIPAddress"},
        {NamesOf<C::BadMACAddress>, "DomainError ConfigError BadMACAddress"},
        {NamesOf<C::IncompleteConfig>, "DomainError ConfigError IncompleteConfig"},
        {NamesOf<C::InvalidConfig>, "DomainError ConfigError InvalidConfig"},
        {NamesOf<C::UnsupportedConfig>, "DomainError ConfigError UnsupportedConfig"},
        {NamesOf<C::NotAllowed>, "DomainError ConfigError NotAllowed"},
        {NamesOf<C::ProtocolInUse>, "DomainError ConfigError ProtocolInUse"},
        {NamesOf<C::SessionAlreadyExists>, "DomainError ConfigError SessionAlreadyExists"},
        {NamesOf<C::HTTPRestartNotAllowed>, "DomainError ConfigError HTTPRestartNotAllowed"},
        {NamesOf<C::DuplicateAddressDetected>, "DomainError ConfigError DuplicateAddressDetected"},
        {NamesOf<C::SessionUnavailable>, "DomainError ConfigError SessionUnavailable"},
        {NamesOf<C::InvalidWindowScaleFactor>, "DomainError ConfigError InvalidWindowScaleFactor"},
        {NamesOf<C::InvalidRequestSize>, "DomainError ConfigError InvalidRequestSize"},
        {NamesOf<C::InvalidRequestURI>, "DomainError ConfigError InvalidRequestURI"},
        {NamesOf<C::InvalidPortNumber>, "DomainError ConfigError InvalidPortNumber"},
        {NamesOf<C::InvalidCongestionAvoider>, "DomainError ConfigError InvalidCongestionAvoider"},
        {NamesOf<C::InvalidRangeBoundaries>, "DomainError ConfigError InvalidRangeBoundaries"},
        {NamesOf<C::BadFilter>, "DomainError ConfigError BadFilter"},
        {NamesOf<C::UnsupportedRxCounter>, "DomainError ConfigError UnsupportedRxCounter"},
        {NamesOf<C::FrameSizeExceedsMDL>, "DomainError ConfigError FrameSizeExceedsMDL"},
        {NamesOf<C::FrameTooSmall>, "DomainError ConfigError FrameTooSmall"},
        {NamesOf<C::BadFrameLength>, "DomainError ConfigError BadFrameLength"},
        {NamesOf<C::InvalidDestination>, "DomainError ConfigError InvalidDestination"},
        {NamesOf<C::MaxVLANCountExceeded>, "DomainError ConfigError MaxVLANCountExceeded"},
        {NamesOf<C::PPPoEServiceNameError>, "DomainError ConfigError PPPoEServiceNameError"},
        {NamesOf<C::UnknownMobileDevice>, "DomainError ConfigError UnknownMobileDevice"},
        {NamesOf<C::OnlyOneFrameAllowed>, "DomainError ConfigError OnlyOneFrameAllowed"},
        {NamesOf<C::DeviceAlreadyLocked>, "DomainError ConfigError DeviceAlreadyLocked"},
        {NamesOf<C::DeviceNotLocked>, "DomainError ConfigError DeviceNotLocked"},
        {NamesOf<C::DeviceUnavailable>, "DomainError ConfigError DeviceUnavailable"},
        {NamesOf<C::MaxNumberOfDevicesLocked>, "DomainError ConfigError MaxNumberOfDevicesLocked"},
        {NamesOf<C::UnsupportedOSError>, "DomainError ConfigError UnsupportedOSError"},
        {NamesOf<C::SystemError>, "DomainError ConfigError SystemError"},
        {NamesOf<C::BadIPv4Address>, "DomainError ConfigError BadIPAddress BadIPv4Address"},
        {NamesOf<C::BadIPv6Address>, "DomainError ConfigError BadIPAddress BadIPv6Address"},
    };
    // Collects each class's most derived name. insert reports false on a repeat, so no two classes
    // in the table may share their last name.
    std::set<std::string> lastNames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto names = c.names();
        // The whole chain must match in order, from DomainError or TechnicalError down to the
        // class itself.
        EXPECT_EQ(names, Split(c.expected));
        EXPECT_TRUE(lastNames.insert(names.back()).second);
    }
    // The root Exception has no names, so NamesOf has already checked that its what() is the empty
    // string.
    EXPECT_TRUE(NamesOf<C::Exception>().empty());
}

TEST(ServerErrors, MessageConstructors) {
    struct Case {
        // Each error is stored by value as the root Exception; the checks below show that its
        // names and message survive that copy.
        C::Exception error;
        const char* message;
        const char* names;
    };
    // Integers of different types (0, -5LL and 2147483647, the largest 32-bit int) become their
    // decimal text; text given as a literal or a std::string is kept as written.
    const Case cases[] = {
        {C::InvalidConfig(0), "0", "DomainError ConfigError InvalidConfig"},
        {C::InvalidConfig(-5LL), "-5", "DomainError ConfigError InvalidConfig"},
        {C::InvalidConfig(2147483647), "2147483647", "DomainError ConfigError InvalidConfig"},
        {C::UnsupportedConfig("Multiple Frame Field Modifiers"), "Multiple Frame Field Modifiers",
         "DomainError ConfigError UnsupportedConfig"},
        {C::UnsupportedConfig(std::string("text")), "text", "DomainError ConfigError UnsupportedConfig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        EXPECT_EQ(c.error.getMessage(), c.message);
        EXPECT_EQ(c.error.getTypeNames(), Split(c.names));
        // what() returns the last type name, InvalidConfig or UnsupportedConfig, never the
        // message.
        EXPECT_EQ(c.error.what(), Split(c.names).back());
    }
}

TEST(ServerErrors, CaughtThroughTheirBases) {
    try {
        // BadIPv6Address sits under ConfigError through BadIPAddress, so the ConfigError handler
        // takes it, and what() still names the thrown class.
        throw C::BadIPv6Address("fe80::zz");
    } catch (const C::ConfigError& e) {
        EXPECT_STREQ(e.what(), "BadIPv6Address");
        EXPECT_EQ(e.getMessage(), "fe80::zz");
    }
    // Copying from a derived error copies; it does not take the error as a message.
    const C::DomainError copied{C::TCPConnectionRefused{}};
    EXPECT_EQ(copied.getTypeNames(), Split("DomainError InitializationError TCPConnectionRefused"));
    // The message stays empty: the derived error had none, and building the base from it does not
    // turn the error into message text.
    EXPECT_EQ(copied.getMessage(), "");
}

}  // namespace
