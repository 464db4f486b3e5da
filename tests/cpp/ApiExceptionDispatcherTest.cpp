// Translation of server errors, connection errors and unknown commands into
// API exceptions: the registry on its own, then over TCP with a real client
// against the simulated server.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "api/core/ErrorMessages.h"
#include "api/core/ExceptionDispatcher.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
#include "rpc/MessageClient.h"
#include "rpc/Pack.h"
#include "sim/core/SimServer.h"
#include "types/ServerErrors.h"

namespace Morvanta {
namespace Communication {
namespace ApiExceptionTest {
// A command type for client->send with one int argument and no result; the server sees it as
// "ApiExceptionTest.Fail", and the tests inject error replies into it.
struct Fail {
    using argument_type = std::tuple<int>;
    using result_type = void;
};
// The server closes the connection for this command instead of replying.
struct Drop {
    using argument_type = std::tuple<int>;
    using result_type = void;
};
// Registered on the server but hidden from its command list, so the client never sends it.
struct Missing {
    using argument_type = std::tuple<int>;
    using result_type = void;
};
}  // namespace ApiExceptionTest
}  // namespace Communication
}  // namespace Morvanta

namespace {

using API::Detail::ExceptionDispatcher;
using Morvanta::Logging::Logger;
namespace PE = API::PrivateExceptions;
namespace Cmd = Morvanta::Communication::ApiExceptionTest;

// Collects the lines of the process logger; restores threshold WARNING and no sink.
class LogCapture {
public:
    // Sets the threshold and installs a sink that stores each line under the mutex, so lines may
    // arrive from any thread.
    explicit LogCapture(Morvanta::Logging::LogLevel threshold = Morvanta::Logging::WARNING) {
        Logger::Instance().setTreshold(threshold);
        Logger::Instance().setFlushFunction([this](const Logger::Line& line) {
            std::lock_guard<std::mutex> lock(fMutex);
            fLines.push_back(line);
        });
    }
    // Restores threshold WARNING and no sink rather than the earlier settings, so a test must not
    // count on other logger settings surviving.
    ~LogCapture() {
        Logger::Instance().setFlushFunction(Logger::Sink());
        Logger::Instance().setTreshold(Morvanta::Logging::WARNING);
    }
    // Returns a copy taken under the lock, so the caller reads a stable snapshot.
    std::vector<Logger::Line> lines() const {
        std::lock_guard<std::mutex> lock(fMutex);
        return fLines;
    }

private:
    mutable std::mutex fMutex;
    std::vector<Logger::Line> fLines;
};

// What an API exception looked like when it was caught.
struct Caught {
    // Stays null unless an API::Exception was caught, which is why the tests assert it is non-null
    // before comparing.
    const std::type_info* type = nullptr;
    std::string code, publicName, info, server, message;
    bool isConfigError = false;
};

// Rethrows to recover the concrete class and its fields; an exception that is not an
// API::Exception is swallowed and yields an empty Caught.
Caught Inspect(const std::exception_ptr& error) {
    Caught caught;
    try {
        std::rethrow_exception(error);
    } catch (const API::Exception& e) {
        caught.type = &typeid(e);
        caught.code = e.GetCode();
        caught.publicName = e.getPublicName();
        caught.info = e.getInfo();
        caught.server = e.GetServer();
        caught.message = e.getMessage();
        // Tests the class hierarchy, not the public name, so private subclasses of ConfigError
        // count.
        caught.isConfigError = dynamic_cast<const API::ConfigError*>(&e) != nullptr;
    } catch (...) {
    }
    return caught;
}

// Runs the installed mapper the way the client does: inside the handling of an error.
std::exception_ptr ThroughMapper(const ExceptionDispatcher& dispatcher, const Morvanta::RPC::Exception& error) {
    const auto mapper = dispatcher.mapper();
    try {
        // The mapper works on the exception currently being handled, so the error is thrown and
        // the mapper is called inside its catch block.
        throw error;
    } catch (...) {
        try {
            mapper();
        } catch (...) {
            // Whatever the mapper throws is the translated error.
            return std::current_exception();
        }
        return std::current_exception();  // a mapper that returns leaves the error as it was
    }
}

std::vector<std::string> Path(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// typeNames runs base first and most derived last; type is the expected concrete class; publicName
// is the expected getPublicName(). Private classes report their public base's name, e.g.
// BadIPv4Address reports "ConfigError".
struct MappingCase {
    std::vector<std::string> typeNames;  // base first, as on the wire
    const std::type_info* type;
    const char* publicName;
};

// The trailing arguments become the wire path, base first, and the last one is the registered key.
#define MAP_CASE(TYPE, PUBLIC, ...) \
    { Path({__VA_ARGS__}), &typeid(TYPE), PUBLIC }

// Every registered server error, in registration order, with its wire type names.
const std::vector<MappingCase> kServerErrors = {
    MAP_CASE(API::TechnicalError, "TechnicalError", "TechnicalError"),
    MAP_CASE(API::DomainError, "DomainError", "DomainError"),
    MAP_CASE(API::ConfigError, "ConfigError", "DomainError", "ConfigError"),
    MAP_CASE(API::InitializationError, "InitializationError", "DomainError", "InitializationError"),
    MAP_CASE(API::InProgressError, "InProgressError", "DomainError", "InProgressError"),
    MAP_CASE(API::AddressResolutionFailed, "AddressResolutionFailed", "DomainError", "InitializationError",
             "AddressResolutionFailed"),
    MAP_CASE(API::DHCPFailed, "DHCPFailed", "DomainError", "InitializationError", "DHCPFailed"),
    MAP_CASE(API::RouterRequired, "RouterRequired", "DomainError", "InitializationError", "RouterRequired"),
    MAP_CASE(API::RouterSolicitationFailed, "RouterSolicitationFailed", "DomainError", "InitializationError",
             "RouterSolicitationFailed"),
    MAP_CASE(API::TCPAlreadyConnected, "TCPAlreadyConnected", "DomainError", "InitializationError",
             "TCPAlreadyConnected"),
    MAP_CASE(API::TCPConnectionRefused, "TCPConnectionRefused", "DomainError", "InitializationError",
             "TCPConnectionRefused"),
    MAP_CASE(API::TCPConnectionTimeout, "TCPConnectionTimeout", "DomainError", "InitializationError",
             "TCPConnectionTimeout"),
    MAP_CASE(API::TCPConnectionResetByPeer, "TCPConnectionResetByPeer", "DomainError", "TCPConnectionResetByPeer"),
    MAP_CASE(API::TCPConnectionAborted, "TCPConnectionAborted", "DomainError", "TCPConnectionAborted"),
    MAP_CASE(API::PortNumberAlreadyUsed, "PortNumberAlreadyUsed", "DomainError", "ConfigError",
             "PortNumberAlreadyUsed"),
    MAP_CASE(PE::BadIPAddress, "ConfigError", "DomainError", "ConfigError", "BadIPAddress"),
    MAP_CASE(PE::BadIPv4Address, "ConfigError", "DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"),
    MAP_CASE(PE::BadIPv6Address, "ConfigError", "DomainError", "ConfigError", "BadIPAddress", "BadIPv6Address"),
    MAP_CASE(PE::BadMACAddress, "ConfigError", "DomainError", "ConfigError", "BadMACAddress"),
    MAP_CASE(PE::IncompleteConfig, "ConfigError", "DomainError", "ConfigError", "IncompleteConfig"),
    MAP_CASE(PE::InvalidConfig, "ConfigError", "DomainError", "ConfigError", "InvalidConfig"),
    MAP_CASE(PE::UnsupportedConfig, "ConfigError", "DomainError", "ConfigError", "UnsupportedConfig"),
    MAP_CASE(PE::NotAllowed, "ConfigError", "DomainError", "ConfigError", "NotAllowed"),
    MAP_CASE(PE::ProtocolInUse, "ConfigError", "DomainError", "ConfigError", "ProtocolInUse"),
    MAP_CASE(PE::SessionAlreadyExists, "ConfigError", "DomainError", "ConfigError", "SessionAlreadyExists"),
    MAP_CASE(PE::ConfigAttemptedDuringRun, "InProgressError", "DomainError", "InProgressError",
             "ConfigAttemptedDuringRun"),
    MAP_CASE(PE::HTTPRestartNotAllowed, "ConfigError", "DomainError", "ConfigError", "HTTPRestartNotAllowed"),
    MAP_CASE(PE::DuplicateAddressDetected, "ConfigError", "DomainError", "ConfigError", "DuplicateAddressDetected"),
    MAP_CASE(PE::SessionUnavailable, "ConfigError", "DomainError", "ConfigError", "SessionUnavailable"),
    MAP_CASE(PE::InvalidWindowScaleFactor, "ConfigError", "DomainError", "ConfigError", "InvalidWindowScaleFactor"),
    MAP_CASE(PE::InvalidRequestSize, "ConfigError", "DomainError", "ConfigError", "InvalidRequestSize"),
    MAP_CASE(PE::InvalidRequestURI, "ConfigError", "DomainError", "ConfigError", "InvalidRequestURI"),
    MAP_CASE(PE::InvalidPortNumber, "ConfigError", "DomainError", "ConfigError", "InvalidPortNumber"),
    MAP_CASE(PE::InvalidCongestionAvoider, "ConfigError", "DomainError", "ConfigError", "InvalidCongestionAvoider"),
    MAP_CASE(PE::InvalidRangeBoundaries, "ConfigError", "DomainError", "ConfigError", "InvalidRangeBoundaries"),
    MAP_CASE(PE::BadFilter, "ConfigError", "DomainError", "ConfigError", "BadFilter"),
    MAP_CASE(PE::UnsupportedRxCounter, "ConfigError", "DomainError", "ConfigError", "UnsupportedRxCounter"),
    MAP_CASE(PE::FrameSizeExceedsMDL, "ConfigError", "DomainError", "ConfigError", "FrameSizeExceedsMDL"),
    MAP_CASE(PE::FrameTooSmall, "ConfigError", "DomainError", "ConfigError", "FrameTooSmall"),
    MAP_CASE(PE::BadFrameLength, "ConfigError", "DomainError", "ConfigError", "BadFrameLength"),
    MAP_CASE(PE::InvalidDestination, "ConfigError", "DomainError", "ConfigError", "InvalidDestination"),
    MAP_CASE(PE::MaxVLANCountExceeded, "ConfigError", "DomainError", "ConfigError", "MaxVLANCountExceeded"),
    MAP_CASE(PE::PPPoEDiscoveryTimeout, "InitializationError", "DomainError", "InitializationError",
             "PPPoEDiscoveryTimeout"),
    MAP_CASE(PE::PPPoEServiceNameError, "ConfigError", "DomainError", "ConfigError", "PPPoEServiceNameError"),
    MAP_CASE(PE::UnknownMobileDevice, "ConfigError", "DomainError", "ConfigError", "UnknownMobileDevice"),
    MAP_CASE(PE::OnlyOneFrameAllowed, "ConfigError", "DomainError", "ConfigError", "OnlyOneFrameAllowed"),
    MAP_CASE(PE::DeviceAlreadyLocked, "ConfigError", "DomainError", "ConfigError", "DeviceAlreadyLocked"),
    MAP_CASE(PE::DeviceNotLocked, "ConfigError", "DomainError", "ConfigError", "DeviceNotLocked"),
    MAP_CASE(PE::DeviceUnavailable, "ConfigError", "DomainError", "ConfigError", "DeviceUnavailable"),
    MAP_CASE(PE::MaxNumberOfDevicesLocked, "ConfigError", "DomainError", "ConfigError", "MaxNumberOfDevicesLocked"),
    MAP_CASE(PE::UnsupportedOSError, "ConfigError", "DomainError", "ConfigError", "UnsupportedOSError"),
    MAP_CASE(PE::SystemError, "ConfigError", "DomainError", "ConfigError", "SystemError"),
};

#undef MAP_CASE

// The host each dispatcher is built with; every translated error must report it through GetServer.
const char* const kHost = "ls-7.example";

TEST(ApiExceptionDispatcher, EveryServerErrorBecomesItsApiClassWithTheHost) {
    LogCapture log;
    const ExceptionDispatcher dispatcher(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    // Pins the count, so any change to the registered errors must also change this table.
    ASSERT_EQ(kServerErrors.size(), 52u);
    for (const MappingCase& c : kServerErrors) {
        SCOPED_TRACE(c.typeNames.back());
        // The code must be the most derived wire name, and the message must be GetErrorMessage of
        // that name with the server text. A known name must log nothing.
        const Caught caught = Inspect(ThroughMapper(dispatcher, Morvanta::RPC::Exception("srv text", c.typeNames)));
        ASSERT_NE(caught.type, nullptr);
        EXPECT_EQ(*caught.type, *c.type);
        EXPECT_EQ(caught.code, c.typeNames.back());
        EXPECT_EQ(caught.publicName, c.publicName);
        EXPECT_EQ(caught.info, "srv text");
        EXPECT_EQ(caught.server, kHost);
        EXPECT_EQ(caught.message, API::GetErrorMessage(c.typeNames.back(), "srv text"));
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(ApiExceptionDispatcher, RegistersTheServerErrorsThenConnectionErrorAndUnknownCommand) {
    const ExceptionDispatcher dispatcher(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    std::vector<std::string> expected;
    for (const MappingCase& c : kServerErrors) expected.push_back(c.typeNames.back());
    expected.push_back("ConnectionError");
    expected.push_back("UnknownCommand");
    // names() lists every server error in registration order, then ConnectionError, then
    // UnknownCommand.
    EXPECT_EQ(dispatcher.names(), expected);
}

TEST(ApiExceptionDispatcher, KeysMatchTheNamesTheWireClassesReport) {
    const ExceptionDispatcher dispatcher(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    // A default-constructed wire class must report the same type names the dispatcher is keyed on;
    // otherwise it would translate to another class.
    const Morvanta::Communication::BadIPv6Address wire;
    const Caught caught = Inspect(ThroughMapper(dispatcher, wire));
    ASSERT_NE(caught.type, nullptr);
    EXPECT_EQ(*caught.type, typeid(PE::BadIPv6Address));

    // A locally detected wire error handed to the translation directly.
    Caught local;
    try {
        // translate_and_rethrow_rpc_exception throws the translation itself; the value -5 comes
        // back as the info text "-5".
        dispatcher.translate_and_rethrow_rpc_exception(
            Morvanta::Communication::InvalidConfig(static_cast<long long>(-5)));
    } catch (...) {
        local = Inspect(std::current_exception());
    }
    ASSERT_NE(local.type, nullptr);
    EXPECT_EQ(*local.type, typeid(PE::InvalidConfig));
    EXPECT_EQ(local.info, "-5");
    EXPECT_EQ(local.server, kHost);
}

TEST(ApiExceptionDispatcher, UnknownSubclassBecomesItsNearestKnownBase) {
    LogCapture log;
    const ExceptionDispatcher dispatcher(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    // An unknown most-derived name falls back along the path to the nearest registered name.
    // BrandNewError gives ConfigError. BadIPv9Address gives the private BadIPAddress, whose public
    // name is ConfigError. Two unknown levels give InitializationError. None of these logs a
    // warning.
    const std::vector<MappingCase> cases = {
        {Path({"DomainError", "ConfigError", "BrandNewError"}), &typeid(API::ConfigError), "ConfigError"},
        {Path({"DomainError", "ConfigError", "BadIPAddress", "BadIPv9Address"}), &typeid(PE::BadIPAddress),
         "ConfigError"},
        {Path({"DomainError", "InitializationError", "NewInit", "NewerInit"}), &typeid(API::InitializationError),
         "InitializationError"},
        {Path({"DomainError", "Unheard"}), &typeid(API::DomainError), "DomainError"},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.typeNames.back());
        const Caught caught = Inspect(ThroughMapper(dispatcher, Morvanta::RPC::Exception("m", c.typeNames)));
        ASSERT_NE(caught.type, nullptr);
        EXPECT_EQ(*caught.type, *c.type);
        EXPECT_EQ(caught.publicName, c.publicName);
        EXPECT_EQ(caught.info, "m");
        EXPECT_EQ(caught.server, kHost);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(ApiExceptionDispatcher, WhollyUnknownNameLogsAWarningAndRaisesTechnicalError) {
    const ExceptionDispatcher dispatcher(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    struct Case {
        std::vector<std::string> typeNames;
        std::string line, info;
    };
    // When no name in the path is known, the result is TechnicalError with info "<last name>
    // (<server text>)" and one warning naming the last name; an empty path gives "(boom)" with no
    // leading blank.
    const std::vector<Case> cases = {
        {Path({"Mystery"}), "No exception dispatcher for name=Mystery value=boom", "Mystery (boom)"},
        {Path({"Outer", "Inner"}), "No exception dispatcher for name=Inner value=boom", "Inner (boom)"},
        {Path({}), "No exception dispatcher for name= value=boom", "(boom)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh capture for each case, so each sees only its own warning line.
        LogCapture log;
        const Caught caught = Inspect(ThroughMapper(dispatcher, Morvanta::RPC::Exception("boom", c.typeNames)));
        ASSERT_NE(caught.type, nullptr);
        EXPECT_EQ(*caught.type, typeid(API::TechnicalError));
        EXPECT_EQ(caught.info, c.info);
        EXPECT_EQ(caught.message, "Technical error: " + c.info);
        EXPECT_EQ(caught.server, kHost);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, Morvanta::Logging::WARNING);
        EXPECT_EQ(lines[0].second, c.line);
    }
    // Above the threshold nothing is logged; the error is the same.
    LogCapture quiet(Morvanta::Logging::ERROR);
    const Caught caught = Inspect(ThroughMapper(dispatcher, Morvanta::RPC::Exception("boom", Path({"Mystery"}))));
    ASSERT_NE(caught.type, nullptr);
    EXPECT_EQ(*caught.type, typeid(API::TechnicalError));
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(ApiExceptionDispatcher, ClientErrorsBecomeTheOwnersErrors) {
    // The two dispatchers differ only in their Unreachable owner. Connection failures become that
    // owner's unreachable error, while an unknown command becomes UnsupportedFeature for both.
    const ExceptionDispatcher server(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    const ExceptionDispatcher meeting(kHost, ExceptionDispatcher::Unreachable::Gatherwell);
    const Morvanta::RPC::Client::ConnectionError lost("10.1.1.1", 9002);
    const Morvanta::RPC::Client::ConnectionTimeout timedOut("10.1.1.1", 9101);
    const Morvanta::RPC::UnknownCommand unknown("Port.Frobnicate");
    struct Case {
        const ExceptionDispatcher* dispatcher;
        const Morvanta::RPC::Exception* error;
        const std::type_info* type;
        std::string info;
    };
    // The info of a connection error is host:port of the failed connection, while GetServer still
    // gives the dispatcher's host.
    const std::vector<Case> cases = {
        // A test-server connection's mapper stands only once it is connected:
        // LoadspringServerUnreachable saying the connection was lost.
        {&server, &lost, &typeid(API::PrivateExceptions::ConnectionLost), "10.1.1.1:9002"},
        {&server, &timedOut, &typeid(API::PrivateExceptions::ConnectionLost), "10.1.1.1:9101"},
        {&meeting, &lost, &typeid(API::GatherwellUnreachable), "10.1.1.1:9002"},
        {&meeting, &timedOut, &typeid(API::GatherwellUnreachable), "10.1.1.1:9101"},
        {&server, &unknown, &typeid(API::UnsupportedFeature), "Port.Frobnicate. Please update your server."},
        {&meeting, &unknown, &typeid(API::UnsupportedFeature), "Port.Frobnicate. Please update your server."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        const Caught caught = Inspect(ThroughMapper(*c.dispatcher, *c.error));
        ASSERT_NE(caught.type, nullptr);
        EXPECT_EQ(*caught.type, *c.type);
        EXPECT_EQ(caught.info, c.info);
        EXPECT_EQ(caught.server, kHost);
    }
    // The message adds a fixed prefix naming the test server before the info.
    EXPECT_EQ(Inspect(ThroughMapper(server, unknown)).message,
              "Feature not supported by Loadspring server: Port.Frobnicate. Please update your server.");
}

TEST(ApiExceptionDispatcher, OtherErrorsPassTheMapperUnchanged) {
    const ExceptionDispatcher dispatcher(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    const auto mapper = dispatcher.mapper();
    try {
        try {
            throw std::out_of_range("index 3");
        } catch (...) {
            // The mapper must rethrow a non-RPC error itself; if it only returned, the catch would
            // end normally and the FAIL below would run.
            mapper();
        }
        FAIL() << "the mapper swallowed the error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "index 3");
    }
}

TEST(ApiExceptionDispatcher, RegistrationAfterTheMapperIsHandedOutIsRefused) {
    ExceptionDispatcher dispatcher(kHost, ExceptionDispatcher::Unreachable::LoadspringServer);
    // Registration works until mapper() hands out the mapper; after that register_exception throws
    // std::logic_error and adds nothing.
    dispatcher.register_exception<API::ResponseTimeout>("SlowDevice");
    EXPECT_TRUE(dispatcher.hasDispatcher("SlowDevice"));
    const auto mapper = dispatcher.mapper();
    EXPECT_THROW(dispatcher.register_exception<API::ResponseTimeout>("Other"), std::logic_error);
    EXPECT_FALSE(dispatcher.hasDispatcher("Other"));
}

// ---------------------------------------------------------------- over TCP

class ApiExceptionDispatcherOverTcp : public ::testing::Test {
protected:
    // Every command answers 0 unless a fault is injected. Missing is hidden before start, so the
    // client sees it as absent, and the client is made only after start so that sim.port() is
    // known. The dispatcher is installed on the client, so its mapper translates each failed send.
    void SetUp() override {
        const auto ok = [](loadspring::sim::SimServer::Call&) { return Morvanta::RPC::Pack(0); };
        sim.on("ApiExceptionTest.Fail", ok);
        sim.on("ApiExceptionTest.Drop", ok);
        sim.on("ApiExceptionTest.Missing", ok);
        sim.hideCommand("ApiExceptionTest.Missing");
        sim.start();
        client = std::make_unique<Morvanta::RPC::Client>("127.0.0.1", sim.port(), 5);
        dispatcher =
            std::make_unique<ExceptionDispatcher>("127.0.0.1", ExceptionDispatcher::Unreachable::LoadspringServer);
        dispatcher->install(*client);
    }

    // Returns the exception a send threw, or null if the send succeeded.
    template <class C>
    std::exception_ptr Send(int value) {
        try {
            client->send<C>(value);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the dispatcher and client go before the server
    // they talk to.
    loadspring::sim::SimServer sim;
    std::unique_ptr<Morvanta::RPC::Client> client;
    std::unique_ptr<ExceptionDispatcher> dispatcher;
};

TEST_F(ApiExceptionDispatcherOverTcp, ErrorReplyBecomesTheApiClassOfItsMostDerivedKnownName) {
    LogCapture log;
    // Each fault applies to one call, and the test expects them to be used in injection order by
    // the next three Fail sends.
    sim.inject("ApiExceptionTest.Fail",
               loadspring::sim::SimServer::Fault::error(
                   Path({"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"}), "1.2.3"),
               1);
    sim.inject(
        "ApiExceptionTest.Fail",
        loadspring::sim::SimServer::Fault::error(Path({"DomainError", "InProgressError", "SomethingNew"}), "busy"), 1);
    sim.inject("ApiExceptionTest.Fail", loadspring::sim::SimServer::Fault::error(Path({"Mystery"}), "boom"), 1);

    // A known path gives its most derived class, still a ConfigError, with the message built for
    // BadIPv4Address.
    const Caught first = Inspect(Send<Cmd::Fail>(7));
    ASSERT_NE(first.type, nullptr);
    EXPECT_EQ(*first.type, typeid(PE::BadIPv4Address));
    EXPECT_TRUE(first.isConfigError);
    EXPECT_EQ(first.message, "Bad IPv4 address: 1.2.3");
    EXPECT_EQ(first.server, "127.0.0.1");
    EXPECT_TRUE(log.lines().empty());

    // The unknown SomethingNew falls back to its base InProgressError.
    const Caught second = Inspect(Send<Cmd::Fail>(8));
    ASSERT_NE(second.type, nullptr);
    EXPECT_EQ(*second.type, typeid(API::InProgressError));
    EXPECT_EQ(second.message, "In Progress error: busy");

    // A wholly unknown name gives TechnicalError and exactly one warning, the first line logged in
    // this test.
    const Caught third = Inspect(Send<Cmd::Fail>(9));
    ASSERT_NE(third.type, nullptr);
    EXPECT_EQ(*third.type, typeid(API::TechnicalError));
    EXPECT_EQ(third.info, "Mystery (boom)");
    EXPECT_EQ(third.server, "127.0.0.1");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "No exception dispatcher for name=Mystery value=boom");

    // All three sends reached the server with their arguments, even though each was answered with
    // an error.
    const auto received = sim.requests("ApiExceptionTest.Fail");
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].args.toString(), "[INT32[7]]");
    EXPECT_EQ(received[2].args.toString(), "[INT32[9]]");
}

TEST_F(ApiExceptionDispatcherOverTcp, UnlistedCommandIsNotSentAndBecomesUnsupportedFeature) {
    // The client refuses the hidden command locally, and the resulting unknown command becomes
    // UnsupportedFeature; the server records no request.
    const Caught caught = Inspect(Send<Cmd::Missing>(1));
    ASSERT_NE(caught.type, nullptr);
    EXPECT_EQ(*caught.type, typeid(API::UnsupportedFeature));
    EXPECT_EQ(caught.message,
              "Feature not supported by Loadspring server: ApiExceptionTest.Missing. Please update your server.");
    EXPECT_EQ(caught.server, "127.0.0.1");
    EXPECT_TRUE(sim.requests("ApiExceptionTest.Missing").empty());
}

TEST_F(ApiExceptionDispatcherOverTcp, DroppedConnectionFailsThePendingRequestThenNewOnesAreUnreachable) {
    // The next Drop call makes the server close the connection instead of replying.
    sim.inject("ApiExceptionTest.Drop", loadspring::sim::SimServer::Fault::closeConnection(), 1);

    // The request in flight fails with the message layer's own error, untranslated.
    EXPECT_THROW(client->send<Cmd::Drop>(1), Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError);

    // After the drop, a new send fails before reaching the server with ConnectionLost; its info is
    // the server's host:port.
    const Caught later = Inspect(Send<Cmd::Fail>(2));
    ASSERT_NE(later.type, nullptr);
    // A LoadspringServerUnreachable whose text says the connection was lost.
    EXPECT_EQ(*later.type, typeid(API::PrivateExceptions::ConnectionLost));
    EXPECT_EQ(later.info, "127.0.0.1:" + std::to_string(sim.port()));
    EXPECT_EQ(later.message, "Connection with the Loadspring server lost: 127.0.0.1:" + std::to_string(sim.port()));
    EXPECT_EQ(later.server, "127.0.0.1");
    EXPECT_TRUE(sim.requests("ApiExceptionTest.Fail").empty());
}

TEST_F(ApiExceptionDispatcherOverTcp, WithTheDefaultMapperBackErrorsAreNotTranslated) {
    // Puts back the default mapper in place of the dispatcher's, so errors arrive as raw RPC
    // exceptions.
    client->setDefaultExceptionMapper();
    sim.inject("ApiExceptionTest.Fail",
               loadspring::sim::SimServer::Fault::error(Path({"DomainError", "ConfigError", "InvalidConfig"}), "-1"),
               1);
    try {
        client->send<Cmd::Fail>(3);
        FAIL() << "no error";
    } catch (const API::Exception& e) {
        FAIL() << "translated: " << e.what();
    } catch (const Morvanta::RPC::Exception& e) {
        // The raw error keeps the wire path, with the most derived name last, and the server's
        // text as its message.
        EXPECT_EQ(e.getTypeNames().back(), "InvalidConfig");
        EXPECT_EQ(e.getMessage(), "-1");
    }
}

}  // namespace
