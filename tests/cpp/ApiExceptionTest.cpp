// The API exception family: the message table, RemoteException and
// API::Exception fields and messages, and the naming of every class.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "api/core/ErrorMessages.h"
#include "api/core/Exception.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "types/CounterIds.h"

namespace {

using API::Detail::DefaultServerText;
namespace PE = API::PrivateExceptions;

// ---------------------------------------------------------------- message table

struct MessageCase {
    // Message key looked up in the table; the same text is used as the SCOPED_TRACE label, so a
    // failure names the row it came from.
    const char* code;
    // Expected result when the info string is passed; the info holds a space and angle brackets so
    // that any escaping or trimming would show up.
    const char* withInfo;     // info "7 <x>"
    // Expected result for an empty info: most rows drop the info part entirely, while templates
    // with the placeholder inside the sentence print "(null)" in its place.
    const char* withoutInfo;  // empty info
};

// Every row of the table: the template filled with an info, and without one.
const std::vector<MessageCase> kMessageCases = {
    {"TechnicalError", "Technical error: 7 <x>", "Technical error"},
    {"DomainError", "Domain error: 7 <x>", "Domain error"},
    {"ConfigError", "Config error: 7 <x>", "Config error"},
    {"InitializationError", "Initialization error: 7 <x>", "Initialization error"},
    {"InProgressError", "In Progress error: 7 <x>", "In Progress error"},
    {"AddressResolutionFailed", "Address resolution failed: 7 <x>", "Address resolution failed"},
    {"DHCPFailed", "DHCP failed: 7 <x>", "DHCP failed"},
    {"RouterRequired", "A router is required to reach 7 <x>", "A router is required to reach (null)"},
    {"RouterSolicitationFailed", "Router solicitation failed. Info: 7 <x>", "Router solicitation failed"},
    {"TCPAlreadyConnected", "TCP connection already exists. Info: 7 <x>", "TCP connection already exists"},
    {"TCPConnectionRefused", "TCP connection refused. Info: 7 <x>", "TCP connection refused"},
    {"TCPConnectionTimeout", "TCP connection attempt timed out. Info: 7 <x>", "TCP connection attempt timed out"},
    {"TCPConnectionResetByPeer", "TCP connection was reset by peer. Info: 7 <x>", "TCP connection was reset by peer"},
    {"TCPConnectionAborted", "TCP connection was aborted. Info: 7 <x>", "TCP connection was aborted"},
    {"PortNumberAlreadyUsed", "Port number already in use: 7 <x>", "Port number already in use"},
    {"BadIPAddress", "Bad IP address: 7 <x>", "Bad IP address"},
    {"BadIPv4Address", "Bad IPv4 address: 7 <x>", "Bad IPv4 address"},
    {"BadIPv6Address", "Bad IPv6 address: 7 <x>", "Bad IPv6 address"},
    {"BadMACAddress", "Bad MAC address: 7 <x>", "Bad MAC address"},
    {"IncompleteConfig", "Incomplete config: 7 <x>", "Incomplete config"},
    {"InvalidConfig", "Invalid config: 7 <x>", "Invalid config"},
    {"UnsupportedConfig", "Unsupported config: 7 <x>", "Unsupported config"},
    {"NotAllowed", "Not allowed: 7 <x>", "Not allowed"},
    {"ProtocolInUse", "Not allowed: Protocol 7 <x> is in use", "Not allowed: Protocol (null) is in use"},
    {"SessionAlreadyExists", "Session already exists. Info: 7 <x>", "Session already exists"},
    {"ConfigAttemptedDuringRun", "Config attempted during run. Info: 7 <x>", "Config attempted during run"},
    {"HTTPRestartNotAllowed", "HTTP restart is not allowed. Info: 7 <x>", "HTTP restart is not allowed"},
    {"DuplicateAddressDetected", "Duplicate address detected: 7 <x>", "Duplicate address detected"},
    {"SessionUnavailable", "Session is not available: 7 <x>", "Session is not available"},
    {"InvalidWindowScaleFactor", "Invalid TCP receive window scale factor: 7 <x>",
     "Invalid TCP receive window scale factor"},
    {"InvalidRequestSize", "Invalid request size. Minimum request size is 7 <x>.",
     "Invalid request size. Minimum request size is (null)."},
    {"InvalidRequestURI", "Invalid request URI: 7 <x>", "Invalid request URI"},
    {"InvalidPortNumber", "Invalid port number 7 <x>", "Invalid port number (null)"},
    {"InvalidCongestionAvoider", "Invalid TCP congestion avoidance algorithm: 7 <x>",
     "Invalid TCP congestion avoidance algorithm"},
    {"InvalidRangeBoundaries", "Invalid range boundaries.. Info: 7 <x>", "Invalid range boundaries."},
    {"BadFilter", "Bad filter: 7 <x>", "Bad filter"},
    {"UnsupportedRxCounter", "Unsupported RX Counter: 7 <x>", "Unsupported RX Counter"},
    {"FrameSizeExceedsMDL", "Frame size exceeds MDL of 7 <x>", "Frame size exceeds MDL of (null)"},
    {"FrameTooSmall", "Frame too small: 7 <x>", "Frame too small"},
    {"BadFrameLength", "Bad frame length: 7 <x>", "Bad frame length"},
    {"InvalidDestination", "Invalid destination: 7 <x>", "Invalid destination"},
    {"MaxVLANCountExceeded", "Too many VLAN tags. Maximum allowed number of VLAN tags is 7 <x>.",
     "Too many VLAN tags. Maximum allowed number of VLAN tags is (null)."},
    {"PPPoEDiscoveryTimeout", "PPPoE discovery timed out. Info: 7 <x>", "PPPoE discovery timed out"},
    {"PPPoEServiceNameError", "PPPoE service name error: 7 <x>", "PPPoE service name error"},
    {"UnknownMobileDevice", "No mobile device known by the identifier 7 <x>",
     "No mobile device known by the identifier (null)"},
    {"OnlyOneFrameAllowed", "Only one frame per stream is supported on a mobile device. Info: 7 <x>",
     "Only one frame per stream is supported on a mobile device"},
    {"DeviceAlreadyLocked", "Mobile device already locked by 7 <x>", "Mobile device already locked by (null)"},
    {"DeviceNotLocked", "Mobile device not locked. Info: 7 <x>", "Mobile device not locked"},
    {"DeviceUnavailable", "Mobile Device is unavailable, check if it is registered. Info: 7 <x>",
     "Mobile Device is unavailable, check if it is registered"},
    {"MaxNumberOfDevicesLocked", "Maximum number of devices locked already. Info: 7 <x>",
     "Maximum number of devices locked already"},
    {"UnsupportedOSError", "Unsupported OS on device: 7 <x>", "Unsupported OS on device"},
    {"SystemError", "System error: 7 <x>", "System error"},
    {"LoadspringServerUnreachable", "Failed to connect with the Loadspring server: 7 <x>",
     "Failed to connect with the Loadspring server"},
    {"GatherwellUnreachable", "Failed to connect with the Gatherwell: 7 <x>", "Failed to connect with the Gatherwell"},
    {"LoadspringServerIncompatible",
     "Loadspring server 1.x is not compatible with 2.x client. Please update your server to 2.x.. Info: 7 <x>",
     "Loadspring server 1.x is not compatible with 2.x client. Please update your server to 2.x."},
    {"UnsupportedFeature", "Feature not supported by Loadspring server: 7 <x>",
     "Feature not supported by Loadspring server"},
    {"ResponseTimeout", "Timeout exceeded while waiting for client response: 7 <x>",
     "Timeout exceeded while waiting for client response"},
    {"NotImplemented", "Not implemented: 7 <x>", "Not implemented"},
    {"BadCastException", "BadCastException: 7 <x>", "BadCastException"},
    {"UnknownLoadspringInterface", "Loadspring interface not found: 7 <x>", "Loadspring interface not found"},
    {"Layer2NotSet", "Layer 2 not set: 7 <x>", "Layer 2 not set"},
    {"Layer2EthIINotSet", "Layer 2 set, but is not EthII. Info: 7 <x>", "Layer 2 set, but is not EthII"},
    {"Layer2AlreadySet", "Layer 2 already set: 7 <x>", "Layer 2 already set"},
    {"Layer3NotSet", "Layer 3 not set: 7 <x>", "Layer 3 not set"},
    {"Layer3AlreadySet", "Layer 3 already set: 7 <x>", "Layer 3 already set"},
    {"InvalidArgumentException", "Invalid argument: 7 <x>", "Invalid argument"},
    {"InvalidActionForState", "Invalid action for state: 7 <x>", "Invalid action for state"},
    {"NullPointerException", "NullPointerException: 7 <x>", "NullPointerException"},
    {"OutOfRange", "Value outside of allowed range: 7 <x>", "Value outside of allowed range"},
    {"ParseEnumException", "Failed to parse enum string: 7 <x>", "Failed to parse enum string"},
    {"CounterUnavailable", "The counter 7 <x> is unavailable", "The counter (null) is unavailable"},
    {"Unrefreshable", "This object cannot be refreshed. Info: 7 <x>", "This object cannot be refreshed"},
    {"ScheduleNotPrepared", "You must prepare the ScheduleGroup before trying to start it. Info: 7 <x>",
     "You must prepare the ScheduleGroup before trying to start it"},
    {"ScheduleNotRunning", "ScheduleGroup is not scheduled at the moment and can't thus be stopped. Info: 7 <x>",
     "ScheduleGroup is not scheduled at the moment and can't thus be stopped"},
    {"ScheduleAlreadyRunning", "ScheduleGroup is already running, can't add a scheduleObject. Info: 7 <x>",
     "ScheduleGroup is already running, can't add a scheduleObject"},
};

// Checks every row of kMessageCases in both forms through the two-argument GetErrorMessage
// overload.
TEST(ApiExceptionMessages, EveryCodeWithAndWithoutInfo) {
    for (const MessageCase& c : kMessageCases) {
        // Without the trace, a mismatch in a 75-row loop would not say which code failed.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(API::GetErrorMessage(c.code, "7 <x>"), c.withInfo);
        EXPECT_EQ(API::GetErrorMessage(c.code, ""), c.withoutInfo);
    }
    // Pins the row count so that a row removed from or added to kMessageCases without updating
    // this number fails here rather than passing unnoticed.
    EXPECT_EQ(kMessageCases.size(), 75u);
}

// Covers codes that have no table row, where GetErrorMessage falls back to using the code itself
// as the template, plus the raw-template overload and placeholder detection.
TEST(ApiExceptionMessages, TemplateLookupAndCodesWithoutARow) {
    // Uses std::string rather than const char* so the trace label can be built by concatenation.
    struct Case {
        std::string code, info, expected;
    };
    // Worked example for a code with no row: "NoSuchCode" plus info "v" gives "NoSuchCode. Info:
    // v", and an empty code with an empty info gives an empty string.
    const std::vector<Case> cases = {
        {"NoSuchCode", "", "NoSuchCode"},
        {"NoSuchCode", "v", "NoSuchCode. Info: v"},
        {"", "v", ". Info: v"},
        {"", "", ""},
        {"technicalerror", "v", "technicalerror. Info: v"},       // codes are case-sensitive
        {"TechnicalError", "a %s b", "Technical error: a %s b"},  // the info is inserted once, unchanged
        {"Odd %s code: %s", "", "Odd (null) code"},               // a code without a row is its own template
        {"InvalidRequestSize", "", "Invalid request size. Minimum request size is (null)."},
    };
    // Each case is checked independently; EXPECT_EQ keeps going after a failure, so all mismatches
    // are reported.
    for (const Case& c : cases) {
        // Joins code and info because the same code appears with different infos, as "NoSuchCode"
        // does.
        SCOPED_TRACE(c.code + " / " + c.info);
        EXPECT_EQ(API::GetErrorMessage(c.code, c.info), c.expected);
    }
    // The one-argument overload returns the template unfilled, with its "%s" still in place.
    EXPECT_EQ(API::GetErrorMessage("RouterRequired"), "A router is required to reach %s");
    // A code without a row comes back unchanged from the one-argument overload, matching the
    // fallback the two-argument calls use.
    EXPECT_EQ(API::GetErrorMessage("NoSuchCode"), "NoSuchCode");
    // Only a literal "%s" counts as a placeholder; a percent sign followed by a space is not one.
    EXPECT_TRUE(API::ErrorMessageHasArgument("x %s"));
    EXPECT_FALSE(API::ErrorMessageHasArgument("x % s"));
}

// ---------------------------------------------------------------- RemoteException

TEST(ApiExceptionRemote, MessageIsServerCodeAndInfoJoinedByTabs) {
    // All four fields are strings so each can be compared with EXPECT_EQ and shown in the trace.
    struct Case {
        std::string text, code, info, message;
    };
    // RemoteException(server, text): the text splits at its first tab.
    const std::vector<Case> fromText = {
        {"A\tB\tC", "A", "B\tC", "h\tA\tB\tC"},
        {"A", "A", "", "h\tA"},
        {"", "", "", "h"},
        {"\tx", "", "x", "h\tx"},
        {"A\t", "A", "", "h\tA"},
    };
    // The expected message is the server, then the code, then the info, with a tab before each
    // part that is not empty. Example: "A\t" gives code "A" and an empty info, so the message is
    // "h\tA" with no trailing tab.
    for (const Case& c : fromText) {
        SCOPED_TRACE(c.text);
        // The two-argument constructor splits at the first tab only, so "A\tB\tC" keeps "B\tC"
        // whole as the info.
        const RemoteException e("h", c.text);
        EXPECT_EQ(e.GetServer(), "h");
        EXPECT_EQ(e.GetCode(), c.code);
        EXPECT_EQ(e.GetAdditionalInfo(), c.info);
        // EXPECT_STREQ compares C strings by content; EXPECT_EQ on two char pointers would only
        // compare the addresses.
        EXPECT_STREQ(e.what(), c.message.c_str());
    }
    // RemoteException(server, code, info): empty parts add no tab.
    EXPECT_STREQ(RemoteException("h", "", "x").what(), "h\tx");
    EXPECT_STREQ(RemoteException("h", "C", "").what(), "h\tC");
    // Tabs inside the info are kept as they are and are not treated as separators.
    EXPECT_STREQ(RemoteException("h", "C", "x\ty").what(), "h\tC\tx\ty");
    // The static string builder returns an empty result when all three parts are empty; the
    // tab-joining rule adds no stray tabs.
    EXPECT_EQ(RemoteException::CreateExceptionString("", "", ""), "");
    // The runtime error base never shows through.
    const std::runtime_error& base = RemoteException("h", "C", "i");
    EXPECT_STREQ(base.what(), "h\tC\ti");
}

// ---------------------------------------------------------------- API::Exception

TEST(ApiExceptionBase, DefaultAndValueConstructedExceptionKeepTheTabForm) {
    // A default-constructed API::Exception has only a server set, from DefaultServerText(), and
    // its message is that server text alone.
    const API::Exception plain;
    EXPECT_EQ(plain.GetServer(), DefaultServerText());
    EXPECT_EQ(plain.GetCode(), "");
    EXPECT_EQ(plain.getInfo(), "");
    EXPECT_EQ(plain.getPublicName(), "");
    // With no code there is no template to fill, so getMessage falls back to the tab form, which
    // here is just the server.
    EXPECT_EQ(plain.getMessage(), DefaultServerText());

    // A numeric argument becomes the info in text form while the code stays empty.
    const API::Exception valued(42);
    EXPECT_EQ(valued.getInfo(), "42");
    EXPECT_EQ(valued.GetCode(), "");
    // Because the code is empty, no tab is written for it: the result is the server, one tab, then
    // "42".
    EXPECT_STREQ(valued.what(), (DefaultServerText() + "\t42").c_str());
}

// Walks one ParseEnumException through each setter and checks that the message is rebuilt from the
// current code and info after every change.
TEST(ApiExceptionBase, SettersRecomputeTheMessageAndNeverShowTheServer) {
    // A private class starts with its own code for the message and a public name of "ConfigError".
    PE::ParseEnumException e(std::string("foo"));
    EXPECT_EQ(e.getMessage(), "Failed to parse enum string: foo");
    EXPECT_EQ(e.getPublicName(), "ConfigError");

    // Changing the server leaves the message alone; once a code is set, the server never appears
    // in the message.
    e.setServer("10.0.0.7");
    EXPECT_EQ(e.GetServer(), "10.0.0.7");
    EXPECT_EQ(e.getMessage(), "Failed to parse enum string: foo");

    // An empty info removes the ": foo" tail rather than leaving a dangling colon.
    e.setInfo("");
    EXPECT_EQ(e.getMessage(), "Failed to parse enum string");

    e.setInfo("bar");
    EXPECT_EQ(e.getMessage(), "Failed to parse enum string: bar");

    // A public name set after the private one takes the code back.
    e.setPublicName("ConfigError");
    // Setting the public name also sets the code, so the message switches to the "ConfigError"
    // template.
    EXPECT_EQ(e.GetCode(), "ConfigError");
    EXPECT_EQ(e.getMessage(), "Config error: bar");

    // Setting the private name afterwards takes the code back, while the public name set earlier
    // is kept.
    e.setPrivateName("OutOfRange");
    EXPECT_EQ(e.GetCode(), "OutOfRange");
    EXPECT_EQ(e.getPublicName(), "ConfigError");
    // Example: code "OutOfRange" with info "bar" gives "Value outside of allowed range: bar".
    EXPECT_EQ(e.getMessage(), "Value outside of allowed range: bar");
}

// Checks that a copy and a slicing copy to the base keep server, code, info, message and public
// name.
TEST(ApiExceptionBase, CopyKeepsAllFiveFields) {
    PE::BadIPv4Address original(std::string("1.2.3"));
    // The server is changed from its default before copying, so that a copy which simply rebuilt
    // the default server would fail.
    original.setServer("ls-host");

    const PE::BadIPv4Address copy(original);
    // Copying into a plain API::Exception keeps only the base part; all five fields live there, so
    // nothing that is checked is lost.
    const API::Exception sliced(original);  // what a catch site by base copies
    // The braced list needs a common element type, hence the cast of the first pointer to the
    // base.
    for (const API::Exception* e : {static_cast<const API::Exception*>(&copy), &sliced}) {
        EXPECT_EQ(e->GetServer(), "ls-host");
        EXPECT_EQ(e->GetCode(), "BadIPv4Address");
        EXPECT_EQ(e->getInfo(), "1.2.3");
        EXPECT_EQ(e->getMessage(), "Bad IPv4 address: 1.2.3");
        EXPECT_EQ(e->getPublicName(), "ConfigError");
    }
    // Assignment through a base reference copies the fields into an object of a different derived
    // class.
    API::ConfigError assigned;
    static_cast<API::Exception&>(assigned) = original;
    EXPECT_EQ(assigned.GetServer(), "ls-host");
    // The message is copied, not rebuilt from the target's own class, so it still reads as the
    // IPv4 one.
    EXPECT_EQ(assigned.getMessage(), "Bad IPv4 address: 1.2.3");
}

// ---------------------------------------------------------------- the classes

template <class T>
bool IsA(const API::Exception& e) {
    // The pointer form of dynamic_cast returns null on a mismatch instead of throwing, which lets
    // the test compare the result with a bool.
    return dynamic_cast<const T*>(&e) != nullptr;
}

// One row for each exception class, with everything the class test checks.
struct ClassCase {
    const char* code;
    const char* publicName;
    // Throws the class built with no argument; the test expects an empty info from it.
    std::function<void()> throwPlain;
    // Throws the class built with "i"; the test expects exactly that info.
    std::function<void()> throwWithInfo;  // info "i"
    // Function pointer to an IsA instance for the class the exception must derive from; for the
    // IPv4 and IPv6 rows that class is the private BadIPAddress.
    bool (*isPublicClass)(const API::Exception&);
    // The class test requires every exception to be exactly one of DomainError or TechnicalError,
    // so this flag fixes both answers.
    bool isDomainError;
};

// Expands to one ClassCase initializer; the lambdas capture nothing, so they fit into
// std::function, and &IsA<PUBLIC_TYPE> picks the template instance as a plain function pointer.
#define CLASS_CASE(TYPE, CODE, PUBLIC, PUBLIC_TYPE, DOMAIN)                                    \
    {                                                                                          \
        CODE, PUBLIC, [] { throw TYPE(); }, [] { throw TYPE("i"); }, &IsA<PUBLIC_TYPE>, DOMAIN \
    }

// The row count is pinned at 72 in the test below; the public classes list their own name as the
// public name.
const std::vector<ClassCase> kClassCases = {
    CLASS_CASE(API::DomainError, "DomainError", "DomainError", API::DomainError, true),
    CLASS_CASE(API::TechnicalError, "TechnicalError", "TechnicalError", API::TechnicalError, false),
    CLASS_CASE(API::ConfigError, "ConfigError", "ConfigError", API::ConfigError, true),
    CLASS_CASE(API::InitializationError, "InitializationError", "InitializationError", API::InitializationError, true),
    CLASS_CASE(API::InProgressError, "InProgressError", "InProgressError", API::InProgressError, true),
    CLASS_CASE(API::UnsupportedFeature, "UnsupportedFeature", "UnsupportedFeature", API::UnsupportedFeature, true),
    CLASS_CASE(API::LoadspringServerIncompatible, "LoadspringServerIncompatible", "LoadspringServerIncompatible",
               API::LoadspringServerIncompatible, true),
    CLASS_CASE(API::LoadspringServerUnreachable, "LoadspringServerUnreachable", "LoadspringServerUnreachable",
               API::LoadspringServerUnreachable, true),
    CLASS_CASE(API::GatherwellUnreachable, "GatherwellUnreachable", "GatherwellUnreachable", API::GatherwellUnreachable,
               true),
    CLASS_CASE(API::ResponseTimeout, "ResponseTimeout", "ResponseTimeout", API::ResponseTimeout, true),
    CLASS_CASE(API::TCPConnectionAborted, "TCPConnectionAborted", "TCPConnectionAborted", API::TCPConnectionAborted,
               true),
    CLASS_CASE(API::TCPConnectionResetByPeer, "TCPConnectionResetByPeer", "TCPConnectionResetByPeer",
               API::TCPConnectionResetByPeer, true),
    CLASS_CASE(API::PortNumberAlreadyUsed, "PortNumberAlreadyUsed", "PortNumberAlreadyUsed", API::ConfigError, true),
    CLASS_CASE(API::AddressResolutionFailed, "AddressResolutionFailed", "AddressResolutionFailed",
               API::InitializationError, true),
    CLASS_CASE(API::DHCPFailed, "DHCPFailed", "DHCPFailed", API::InitializationError, true),
    CLASS_CASE(API::RouterRequired, "RouterRequired", "RouterRequired", API::InitializationError, true),
    CLASS_CASE(API::RouterSolicitationFailed, "RouterSolicitationFailed", "RouterSolicitationFailed",
               API::InitializationError, true),
    CLASS_CASE(API::TCPAlreadyConnected, "TCPAlreadyConnected", "TCPAlreadyConnected", API::InitializationError, true),
    CLASS_CASE(API::TCPConnectionRefused, "TCPConnectionRefused", "TCPConnectionRefused", API::InitializationError,
               true),
    CLASS_CASE(API::TCPConnectionTimeout, "TCPConnectionTimeout", "TCPConnectionTimeout", API::InitializationError,
               true),
    CLASS_CASE(PE::BadCastException, "BadCastException", "TechnicalError", API::TechnicalError, false),
    CLASS_CASE(PE::NotImplemented, "NotImplemented", "TechnicalError", API::TechnicalError, false),
    CLASS_CASE(PE::CounterUnavailable, "CounterUnavailable", "DomainError", API::DomainError, true),
    CLASS_CASE(PE::BadFilter, "BadFilter", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::BadFrameLength, "BadFrameLength", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::BadIPAddress, "BadIPAddress", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::BadMACAddress, "BadMACAddress", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::DeviceAlreadyLocked, "DeviceAlreadyLocked", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::DeviceNotLocked, "DeviceNotLocked", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::DeviceUnavailable, "DeviceUnavailable", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::DuplicateAddressDetected, "DuplicateAddressDetected", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::FrameSizeExceedsMDL, "FrameSizeExceedsMDL", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::FrameTooSmall, "FrameTooSmall", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::HTTPRestartNotAllowed, "HTTPRestartNotAllowed", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::IncompleteConfig, "IncompleteConfig", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidActionForState, "InvalidActionForState", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidArgumentException, "InvalidArgumentException", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidConfig, "InvalidConfig", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidCongestionAvoider, "InvalidCongestionAvoider", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidDestination, "InvalidDestination", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidPortNumber, "InvalidPortNumber", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidRangeBoundaries, "InvalidRangeBoundaries", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidRequestSize, "InvalidRequestSize", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidRequestURI, "InvalidRequestURI", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::InvalidWindowScaleFactor, "InvalidWindowScaleFactor", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::Layer2AlreadySet, "Layer2AlreadySet", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::Layer2EthIINotSet, "Layer2EthIINotSet", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::Layer2NotSet, "Layer2NotSet", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::Layer3AlreadySet, "Layer3AlreadySet", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::Layer3NotSet, "Layer3NotSet", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::MaxNumberOfDevicesLocked, "MaxNumberOfDevicesLocked", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::MaxVLANCountExceeded, "MaxVLANCountExceeded", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::NotAllowed, "NotAllowed", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::NullPointerException, "NullPointerException", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::OnlyOneFrameAllowed, "OnlyOneFrameAllowed", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::OutOfRange, "OutOfRange", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::PPPoEServiceNameError, "PPPoEServiceNameError", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::ParseEnumException, "ParseEnumException", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::ProtocolInUse, "ProtocolInUse", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::ScheduleNotPrepared, "ScheduleNotPrepared", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::SessionAlreadyExists, "SessionAlreadyExists", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::SessionUnavailable, "SessionUnavailable", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::SystemError, "SystemError", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::UnknownLoadspringInterface, "UnknownLoadspringInterface", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::UnknownMobileDevice, "UnknownMobileDevice", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::UnsupportedConfig, "UnsupportedConfig", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::UnsupportedOSError, "UnsupportedOSError", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::UnsupportedRxCounter, "UnsupportedRxCounter", "ConfigError", API::ConfigError, true),
    CLASS_CASE(PE::BadIPv4Address, "BadIPv4Address", "ConfigError", PE::BadIPAddress, true),
    CLASS_CASE(PE::BadIPv6Address, "BadIPv6Address", "ConfigError", PE::BadIPAddress, true),
    CLASS_CASE(PE::PPPoEDiscoveryTimeout, "PPPoEDiscoveryTimeout", "InitializationError", API::InitializationError,
               true),
    CLASS_CASE(PE::ConfigAttemptedDuringRun, "ConfigAttemptedDuringRun", "InProgressError", API::InProgressError, true),
};

#undef CLASS_CASE

// Throws each class with and without an info, catches it as API::Exception, and checks code,
// public name, info, server, message and place in the hierarchy.
TEST(ApiExceptionClasses, EveryClassCarriesItsCodePublicNameAndPlace) {
    // ASSERT rather than EXPECT stops the test at once if the table size is off.
    ASSERT_EQ(kClassCases.size(), 72u);
    for (const ClassCase& c : kClassCases) {
        SCOPED_TRACE(c.code);
        // The string is built fresh on each pass; an empty info selects the no-argument thrower.
        for (const std::string info : {"", "i"}) {
            try {
                (info.empty() ? c.throwPlain : c.throwWithInfo)();
                // Reached only if the lambda returned without throwing.
                ADD_FAILURE() << "nothing thrown";
            } catch (const API::Exception& e) {
                EXPECT_EQ(e.GetCode(), c.code);
                EXPECT_EQ(e.getPublicName(), c.publicName);
                EXPECT_EQ(e.getInfo(), info);
                // A newly thrown exception carries the default server text until setServer is
                // called.
                EXPECT_EQ(e.GetServer(), DefaultServerText());
                // Ties each class to the message table: its message is the table lookup for its
                // own code and info.
                EXPECT_EQ(e.getMessage(), API::GetErrorMessage(c.code, info));
                // Unlike a bare API::Exception with no code, a class with a code makes what()
                // match the template message rather than the tab form.
                EXPECT_STREQ(e.what(), e.getMessage().c_str());
                EXPECT_TRUE(c.isPublicClass(e));
                EXPECT_EQ(IsA<API::DomainError>(e), c.isDomainError);
                // Together with the line above, this proves that no class derives from both
                // DomainError and TechnicalError, and that none derives from neither.
                EXPECT_EQ(IsA<API::TechnicalError>(e), !c.isDomainError);
            }
        }
    }
}

// Checks that numeric, pointer and string arguments become the info as their stream-formatted
// text.
TEST(ApiExceptionClasses, InfoValuesTakeTheirStreamForm) {
    struct Case {
        std::function<void()> raise;
        std::string info, message;
    };
    // Example: the largest unsigned long long is written out in full as decimal digits, and a
    // negative long long keeps its minus sign.
    const std::vector<Case> cases = {
        {[] { throw API::ConfigError(static_cast<long long>(-60)); }, "-60", "Config error: -60"},
        {[] { throw PE::OutOfRange(std::numeric_limits<unsigned long long>::max()); }, "18446744073709551615",
         "Value outside of allowed range: 18446744073709551615"},
        {[] { throw PE::InvalidConfig(static_cast<long long>(-5)); }, "-5", "Invalid config: -5"},
        {[] { throw PE::ParseEnumException(static_cast<std::int32_t>(12)); }, "12", "Failed to parse enum string: 12"},
        {[] { throw PE::NotImplemented("Port.Foo"); }, "Port.Foo", "Not implemented: Port.Foo"},
        {[] { throw PE::SystemError(static_cast<const char*>(nullptr)); }, "", "System error"},
        {[] { throw API::TechnicalError(std::string("a\tb")); }, "a\tb", "Technical error: a\tb"},
        {[] { throw PE::FrameTooSmall(static_cast<std::uint64_t>(59)); }, "59", "Frame too small: 59"},
    };
    // Each case reports its expected message as the trace label.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.raise();
            // Reached only if the lambda returned without throwing.
            ADD_FAILURE() << "nothing thrown";
        } catch (const API::Exception& e) {
            EXPECT_EQ(e.getInfo(), c.info);
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }
}

// The counter constructor stores the counter's name from ConvertCounterId as the info, not its
// number.
TEST(ApiExceptionClasses, CounterUnavailableNamesTheCounter) {
    using Morvanta::Communication::Stream::CounterId;
    // IntervalDuration is an arbitrary counter id; the expected name is computed instead of
    // written out, so a change to the name table does not break this test.
    const PE::CounterUnavailable e(CounterId::IntervalDuration);
    const std::string name = Morvanta::Communication::Stream::ConvertCounterId(CounterId::IntervalDuration);
    EXPECT_EQ(e.getInfo(), name);
    EXPECT_EQ(e.getMessage(), "The counter " + name + " is unavailable");
    // The private counter class is published as a DomainError.
    EXPECT_EQ(e.getPublicName(), "DomainError");
}

// A BadIPv4Address must be caught by every class above it, up to std::exception.
TEST(ApiExceptionClasses, NestedPrivateClassIsCaughtByEveryClassOnItsPath) {
    const auto raise = [] { throw PE::BadIPv4Address(std::string("1.2.3")); };
    EXPECT_THROW(raise(), PE::BadIPv4Address);
    EXPECT_THROW(raise(), PE::BadIPAddress);
    EXPECT_THROW(raise(), API::ConfigError);
    EXPECT_THROW(raise(), API::DomainError);
    EXPECT_THROW(raise(), API::Exception);
    // API::Exception derives from RemoteException, which in turn derives from std::runtime_error,
    // so each handler on that path matches.
    EXPECT_THROW(raise(), RemoteException);
    EXPECT_THROW(raise(), std::runtime_error);
    EXPECT_THROW(raise(), std::exception);
}

// Uses a fixed underlying type so that 200 can be cast in even though it names no enumerator.
enum class Shade : std::uint8_t { Light = 1, Dark = 2 };

// InvalidEnumException derives from RemoteException but is not an API::Exception.
TEST(ApiExceptionClasses, InvalidEnumExceptionIsNoApiException) {
    // 200 is not one of Light or Dark, so this is the out-of-range case the class reports.
    const API::InvalidEnumException<Shade> e(static_cast<Shade>(200));
    EXPECT_EQ(e.GetCode(), "InvalidEnumException");
    // The info is the enum's qualified type name, then ": ", then the value as a number; a uint8_t
    // value is printed as the digits 200 and not as a character.
    EXPECT_EQ(e.GetAdditionalInfo(), "(anonymous namespace)::Shade: 200");
    // With no template to fill, what() keeps the tab-joined form of server, code and info.
    EXPECT_STREQ(e.what(), (DefaultServerText() + "\tInvalidEnumException\t(anonymous namespace)::Shade: 200").c_str());
    bool caughtAsApi = false;
    try {
        // Throws a copy of e; the handlers below then decide which class it is.
        throw e;
    } catch (const API::Exception&) {
        // The API::Exception handler comes first, so it would win if InvalidEnumException derived
        // from it.
        caughtAsApi = true;
    } catch (const RemoteException&) {
    }
    EXPECT_FALSE(caughtAsApi);
}

}  // namespace
