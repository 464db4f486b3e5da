// The meeting-server connection: connecting, the device registry, starting
// devices together, error translation, service information and users.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "EndpointTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/GatherwellServiceInfo.h"
#include "api/endpoint/LatencyBasicMobile.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/StreamMobile.h"
#include "api/endpoint/UserMobile.h"
#include "api/core/Utilities.h"
#include "rpc/CommandNames.h"
#include "rpc/MessageClient.h"
#include "rpc/Pack.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"

namespace {

using namespace endpointtest;
using Fault = SimServer::Fault;
using Morvanta::RPC::Pack;
using Morvanta::RPC::RemoteId;

// Renders a string argument the way request texts show it, for comparison with Request().
std::string Quoted(const std::string& text) { return "STRING[\"" + text + "\"]"; }

// ---- connecting -------------------------------------------------------------------------------

// A loopback socket that is bound and, when `listening`, listens but never
// answers; without it, connections are refused.
class Socket {
public:
    explicit Socket(bool listening) : fFd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ::bind(fFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(fFd, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
        if (listening) ::listen(fFd, 16);
    }
    // Closing the descriptor releases the port when the test ends.
    ~Socket() { ::close(fFd); }
    int port() const { return fPort; }

private:
    int fFd;
    int fPort = 0;
};

TEST_F(EndpointFixture, GatherwellAddSendsOnlyTheCommandListAndAppendsTheConnection) {
    // Adding connects and sends only the command-list request, and the new connection becomes the
    // root's only listed one. Its service info reports the host as given, the address and the
    // port.
    API::Gatherwell* gatherwell = fRoot->GatherwellAdd("127.0.0.1", Sim().port(), 5 * kSecond);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(Morvanta::RPC::Detail::CommandListName())}));
    EXPECT_EQ(fRoot->GatherwellGet(), (std::vector<API::Gatherwell*>{gatherwell}));
    API::GatherwellServiceInfo* info = gatherwell->ServiceInfoGet();
    EXPECT_EQ(info->ConnectionHostGet(), "127.0.0.1");
    EXPECT_EQ(info->ConnectionIPAddressGet(), "127.0.0.1");
    EXPECT_EQ(info->ConnectionPortNumberGet(), Sim().port());

    // A host name stays the name; the address is what it resolved to.
    API::GatherwellServiceInfo* named = fRoot->GatherwellAdd("localhost", Sim().port(), 5 * kSecond)->ServiceInfoGet();
    EXPECT_EQ(named->ConnectionHostGet(), "localhost");
    EXPECT_EQ(named->ConnectionIPAddressGet(), "127.0.0.1");
}

TEST(GatherwellConnect, EveryConnectionFailureIsGatherwellUnreachableAndAddsNothing) {
    struct Case {
        const char* what;
        std::string host;
        std::function<int()> port;
        std::int64_t timeout;
    };
    const Socket refusing(false);
    const Socket silent(true);  // connects, never sends the command list
    const Case cases[] = {
        {"refused", "127.0.0.1", [&] { return refusing.port(); }, 5 * kSecond},
        // 1.5 s give one whole second: the connect gives up long before the default 10 s.
        {"timed out", "127.0.0.1", [&] { return silent.port(); }, 1500000000LL},
        {"unresolvable", "no such host", [] { return 9101; }, 5 * kSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own root, so a failed add can only be seen there. A refusing port
        // fails at once, a silent listener fails when the timeout runs out, and an unknown name
        // fails to resolve; all three must raise GatherwellUnreachable naming host:port within 5 s
        // and leave the root with no connection.
        API::ChildObject<API::Loadspring> root = API::Detail::NewLoadspringRoot();
        // The port lambda is called here and again for GatherwellAdd, so the expected endpoint
        // text matches the endpoint that was tried.
        const std::string endpoint = c.host + ":" + std::to_string(c.port());
        const auto began = std::chrono::steady_clock::now();
        try {
            root->GatherwellAdd(c.host, c.port(), c.timeout);
            ADD_FAILURE() << "connected";
        } catch (const API::GatherwellUnreachable& e) {
            EXPECT_EQ(e.GetAdditionalInfo(), endpoint);
            EXPECT_EQ(std::string(e.what()), "Failed to connect with the Gatherwell: " + endpoint);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
        EXPECT_TRUE(root->GatherwellGet().empty());
    }
}

TEST_F(EndpointFixture, PortsAndTimeoutsTheClientCannotHoldAreRefusedBeforeConnecting) {
    struct Case {
        int port;
        std::int64_t timeout;
        const char* info;
    };
    // kSecond is one second in nanoseconds, so INT_MAX + 1 whole seconds is 2147483648 × 10^9 =
    // 2147483648000000000 ns. That value fits the int64 argument but exceeds the allowed
    // whole-second range shown in the expected text.
    const std::int64_t tooManySeconds = (static_cast<std::int64_t>(INT_MAX) + 1) * kSecond;
    const Case cases[] = {
        {-1, 5 * kSecond, "port -1 (allowed: 0 to 65535)"},
        {65536, 5 * kSecond, "port 65536 (allowed: 0 to 65535)"},
        {Sim().port(), tooManySeconds,
         "timeout 2147483648000000000 ns (whole seconds allowed: -2147483648 to 2147483647)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        try {
            fRoot->GatherwellAdd("127.0.0.1", c.port, c.timeout);
            ADD_FAILURE() << "added";
        } catch (const API::PrivateExceptions::OutOfRange& e) {
            EXPECT_EQ(e.GetAdditionalInfo(), c.info);
        }
    }
    // Refusal happens before any connection: the server journal stays empty and no connection is
    // listed.
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_TRUE(fRoot->GatherwellGet().empty());
}

TEST_F(EndpointFixture, AnErrorWhileConnectingArrivesUntranslated) {
    // Before Initialize the client has its default mapper: a server error
    // stays the RPC layer's error, and only connection errors are mapped by the root.
    Sim().inject(Morvanta::RPC::Detail::CommandListName(),
                 Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no list"), 1);
    // The catch order matters: an API::Exception would mean the error had already been translated,
    // so it is caught first and fails the test. The expected RPC exception carries the server's
    // own text.
    try {
        fRoot->GatherwellAdd("127.0.0.1", Sim().port(), 5 * kSecond);
        FAIL() << "connected";
    } catch (const API::Exception&) {
        FAIL() << "translated";
    } catch (const Morvanta::RPC::Exception& e) {
        EXPECT_EQ(e.getMessage(), "no list");
    }
    EXPECT_TRUE(fRoot->GatherwellGet().empty());
}

TEST_F(EndpointFixture, TimestampAsksTheServerOnEveryCallAndInEveryDescription) {
    // Advancing the sim clock by 7 shows the value comes from the server. DescriptionGet includes
    // the timestamp and costs a second request, so nothing is cached.
    Sim().clock().advance(7);
    EXPECT_EQ(Meeting()->TimestampGet(), loadspring::sim::SimClock::kStart + 7);
    EXPECT_EQ(Count("GWDaemon.GetCurrentTimestamp"), 1u);
    const std::string description = Meeting()->DescriptionGet();
    EXPECT_NE(description.find(std::to_string(loadspring::sim::SimClock::kStart + 7)), std::string::npos);
    EXPECT_EQ(Count("GWDaemon.GetCurrentTimestamp"), 2u);
}

TEST_F(EndpointFixture, RemovingAConnectionWhoseServerIsGoneReleasesEverythingBelowIt) {
    API::Roamlet* device = Device();
    device->PrepareAsync();
    Meeting()->UsersGet();
    // The connection is closed while the timestamp request is in flight. That call fails with the
    // message layer's ConnectionError, and the next one, on a connection now known to be down,
    // fails with GatherwellUnreachable.
    Sim().inject("GWDaemon.GetCurrentTimestamp", Fault::closeConnection(), 1);
    EXPECT_THROW(Meeting()->TimestampGet(), Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError);
    EXPECT_THROW(Meeting()->TimestampGet(), API::GatherwellUnreachable);
    // Removal still works with the server gone. The sim sessions close asynchronously, hence the
    // wait.
    fRoot->GatherwellRemove(*Meeting());
    EXPECT_TRUE(fRoot->GatherwellGet().empty());
    EXPECT_TRUE(WaitUntil([&] { return Sim().sessionCount() == 0; }));
}

TEST_F(EndpointFixture, RootReleasesTestServersThenMeetingServersInOrderOfAddition) {
    servertest::SimTestServer testServer;
    // TRACE level is needed to capture the Finalizing lines that reveal the release order.
    LogCapture log(Morvanta::Logging::TRACE);
    {
        API::ChildObject<API::Loadspring> root = API::Detail::NewLoadspringRoot();
        root->GatherwellAdd("127.0.0.1", Sim().port(), 5 * kSecond);
        root->ServerAdd("127.0.0.1", testServer.sim.port(), 5 * kSecond);
        API::Gatherwell* second = root->GatherwellAdd("127.0.0.1", Sim().port(), 5 * kSecond);
        // Removing the second connection finalizes it at once, which gives the first "meeting".
        // The closing brace then destroys the root, releasing the test server before the remaining
        // meeting connection.
        root->GatherwellRemove(*second);
        root->GatherwellRemove(*second);  // no longer listed: ignored
        EXPECT_EQ(root->GatherwellGet().size(), 1u);
    }
    std::vector<std::string> releases;
    for (const std::string& line : log.lines()) {
        if (line.find("Finalizing API::ChildObject<API::LoadspringServer>") != std::string::npos)
            releases.push_back("server");
        if (line.find("Finalizing API::ChildObject<API::Gatherwell>") != std::string::npos)
            releases.push_back("meeting");
    }
    EXPECT_EQ(releases, (std::vector<std::string>{"meeting", "server", "meeting"}));
}

// ---- the device registry ------------------------------------------------------------------------

TEST_F(EndpointFixture, DeviceGetCreatesOneProxyPerIdentifierComparedByteForByte) {
    // A second DeviceGet for the same identifier returns the same proxy without another Create.
    API::Roamlet* first = Meeting()->DeviceGet(DeviceId(0));
    API::Roamlet* again = Meeting()->DeviceGet(DeviceId(0));
    EXPECT_EQ(first, again);
    // Create carries the identifier and the user name from API::IdentifyUser.
    EXPECT_EQ(Calls(Sim()).front(), Request("MobileDevice.Create", {Quoted(DeviceId(0)), Quoted(API::IdentifyUser())}));
    EXPECT_EQ(Count("MobileDevice.Create"), 1u);

    // Letter case makes another key, which this server does not know.
    std::string upper = DeviceId(0);
    // The upper-cased identifier is looked up as a separate key: a new Create is sent, the sim
    // rejects it with UnknownMobileDevice, and listing afterwards still yields only the sim's
    // three devices.
    for (char& c : upper) c = static_cast<char>(toupper(c));
    EXPECT_THROW(Meeting()->DeviceGet(upper), API::PrivateExceptions::UnknownMobileDevice);
    EXPECT_EQ(Count("MobileDevice.Create"), 2u);
    EXPECT_EQ(Meeting()->DeviceListGet().size(), 3u);
}

TEST_F(EndpointFixture, DeviceListGetAddsProxiesForNewDevicesOnlyAndListsThemByIdentifier) {
    // Device 1 already has a proxy before the list is requested.
    API::Roamlet* held = Device(1);
    EndpointArea::Device early;
    early.identifier = "00000000-0000-4000-8000-000000000000";  // registered last, sorts first
    Area().addDevice(early);

    // Listing asks GetDevices once, then DeviceIdGet for each of the three ids that have no proxy
    // yet; the held device's id is recognised and its proxy reused, and no Create is sent. The
    // result is ordered by identifier, not by registration.
    const std::vector<API::Roamlet*> listed = Meeting()->DeviceListGet();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0]->DeviceIdentifierGet(), early.identifier);
    EXPECT_EQ(listed[1]->DeviceIdentifierGet(), DeviceId(0));
    EXPECT_EQ(listed[2], held);  // same remote id: no second proxy
    EXPECT_EQ(listed[3]->DeviceIdentifierGet(), DeviceId(2));
    EXPECT_EQ(Calls(Sim()).front(), Request("GWDaemon.GetDevices", {Quoted(API::IdentifyUser())}));
    EXPECT_EQ(Count("MobileDevice.DeviceIdGet"), 3u);
    EXPECT_EQ(Count("MobileDevice.Create"), 0u);

    // A device the server no longer lists keeps its proxy.
    Area().removeDevice(DeviceId(2));
    // After the sim forgets device 2, listing returns the same four proxies and asks for no
    // identifiers, because each id listed already has a proxy.
    Sim().clearJournal();
    EXPECT_EQ(Meeting()->DeviceListGet(), listed);
    EXPECT_EQ(Count("MobileDevice.DeviceIdGet"), 0u);
}

TEST_F(EndpointFixture, AListedIdOfAnIdentifierHeldAlreadyIsReleasedAgain) {
    Sim().hideCommand("MobileDevice.CapabilitiesGet");  // the sim does not know the made-up id
    API::Roamlet* held = Device(0);
    // The made-up id reports no interfaces.
    Sim().inject(
        "MobileDevice.NetworkInfoExtendGet",
        Fault::resultCode(100, Morvanta::RPC::RecursiveAttribute(std::vector<Morvanta::RPC::RecursiveAttribute>{})), 1);
    // The injected results make GetDevices list id 999, which then reports device 0's identifier.
    // As device 0 already has a proxy, that proxy is returned and remote id 999 is destroyed in
    // the background, hence the wait for the Destroy request.
    Sim().inject("GWDaemon.GetDevices", Fault::resultCode(100, Pack(std::vector<long long>{999})), 1);
    Sim().inject("MobileDevice.DeviceIdGet", Fault::resultCode(100, Pack(DeviceId(0))), 1);
    EXPECT_EQ(Meeting()->DeviceListGet(), (std::vector<API::Roamlet*>{held}));
    ASSERT_TRUE(Sim().waitFor("MobileDevice.Destroy", 1, 5s));
    EXPECT_EQ(Sim().requests("MobileDevice.Destroy").front().args.toString(), "[INT64[999]]");
}

TEST_F(EndpointFixture, DeviceDestroyReleasesOnlyThisConnectionsProxy) {
    // A second connection to the same sim gets its own proxy for the same identifier.
    API::Gatherwell* other = Connect();
    API::Roamlet* ours = Device(0);
    API::Roamlet* theirs = other->DeviceGet(DeviceId(0));
    Sim().clearJournal();

    Meeting()->DeviceDestroy(*theirs);  // same identifier, other connection: ignored
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(Meeting()->DeviceListGet().front(), ours);

    // The remote id text is taken before destruction, and the Destroy request is awaited because
    // it is sent asynchronously. The other connection's proxy is still listed afterwards.
    const std::string id = IdText(*ours);
    Sim().clearJournal();
    Meeting()->DeviceDestroy(*ours);
    ASSERT_TRUE(Sim().waitFor("MobileDevice.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("MobileDevice.Destroy", {id})}));
    EXPECT_EQ(other->DeviceListGet().front(), theirs);
}

TEST_F(EndpointFixture, DeviceListsWithNullOrForeignDevicesAreRefusedBeforeSending) {
    API::Roamlet* ours = Device(0);
    API::Roamlet* foreign = Connect()->DeviceGet(DeviceId(1));
    Sim().clearJournal();
    // Each of the seven device-list entry points, on the connection and on the root, must reject
    // the null entry with a NullPointerException naming Roamlet.
    const std::vector<API::Roamlet*> withNull{ours, nullptr};
    const std::vector<std::function<void()>> nullCalls{
        [&] { Meeting()->DevicesStart(withNull); },        [&] { Meeting()->DevicesPrepare(withNull); },
        [&] { Meeting()->DevicesPrepareAsync(withNull); }, [&] { fRoot->RoamletsPrepare(withNull); },
        [&] { fRoot->RoamletsPrepareAsync(withNull); },    [&] { fRoot->RoamletsStart(withNull); },
        [&] { fRoot->RoamletsStartAndWait(withNull); },
    };
    for (const auto& call : nullCalls) {
        try {
            call();
            ADD_FAILURE() << "accepted a null device";
        } catch (const API::PrivateExceptions::NullPointerException& e) {
            EXPECT_EQ(e.GetAdditionalInfo(), "Roamlet");
        }
    }
    // A proxy from another connection is refused with an InvalidArgumentException whose text names
    // its identifier, and across all these calls nothing reaches the server.
    try {
        Meeting()->DevicesStart({ours, foreign});
        FAIL() << "started a device of another connection";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_NE(e.GetAdditionalInfo().find(DeviceId(1)), std::string::npos);
    }
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(EndpointFixture, DevicesStartSendsTheIdsInListOrderAlsoWhenEmpty) {
    // An empty list still sends StartMobileDevices with an empty id list, and the start time
    // returned is the sim's start time.
    EXPECT_EQ(Meeting()->DevicesStart({}), loadspring::sim::SimClock::kStart);
    EXPECT_EQ(Meeting()->DevicesStartAll(), loadspring::sim::SimClock::kStart);
    const std::string empty = Request("GWDaemon.StartMobileDevices", {Pack(std::vector<RemoteId>{}).toString()});
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{empty, empty}));

    // Devices are locked in the order 2 then 0. The heartbeat is 0 during Prepare and one second
    // afterwards, so the start time becomes one second after the sim start. DevicesStartAll sends
    // the ids in creation order, first then second, not in identifier order.
    API::Roamlet* first = LockedDevice(2);
    API::Roamlet* second = LockedDevice(0);
    for (std::size_t index : {0u, 2u}) SetHeartbeat(index, 0);
    first->Prepare();
    second->Prepare();
    for (std::size_t index : {0u, 2u}) SetHeartbeat(index, kSecond);  // next contact: 1 s after registration
    Sim().clearJournal();
    const long long start = Meeting()->DevicesStartAll();  // creation order
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{
                  Request("GWDaemon.StartMobileDevices",
                          {Pack(std::vector<RemoteId>{first->getRemoteId(), second->getRemoteId()}).toString()})}));
    EXPECT_EQ(start, loadspring::sim::SimClock::kStart + kSecond);
    EXPECT_EQ(first->StatusGet(), API::DeviceStatus::Starting);
}

// Every result below the connection, however deep, is refreshed in one
// batch per class from the meeting server; the devices are asked nothing, and
// another connection's results are left alone.
TEST_F(EndpointFixture, ResultsRefreshAllBatchesEveryResultBelowTheConnectionOnly) {
    API::Roamlet* first = Device(0);
    API::Roamlet* second = Device(1);
    API::StreamMobile* stream = first->TxStreamAdd();
    API::StreamMobile* otherStream = second->TxStreamAdd();
    API::LatencyBasicMobile* latency = second->RxLatencyBasicAdd();
    API::NetworkInfoMonitor* monitor = first->DeviceInfoGet()->NetworkInfoMonitorAdd();
    stream->ResultGet();
    stream->ResultHistoryGet();
    otherStream->ResultGet();
    latency->ResultGet();
    API::Gatherwell* elsewhere = Connect();
    API::StreamMobile* foreign = elsewhere->DeviceGet(DeviceId(2))->TxStreamAdd();
    API::StreamResultSnapshot* untouched = foreign->ResultGet();
    const long long untouchedAt = untouched->RefreshTimestampGet();
    Sim().clock().advance(3 * kSecond);
    Sim().clearJournal();

    Meeting()->ResultsRefreshAll();

    // Packs a list of remote ids and brackets it the way batch requests print their argument.
    const auto ids = [](std::vector<RemoteId> list) { return "[" + Pack(list).toString() + "]"; };
    std::vector<std::string> expected = {
        "Stream.GetCounters/Batch " + ids({stream->getRemoteId(), otherStream->getRemoteId()}),
        "Stream.GetHistoryCounters/Batch " + ids({stream->getRemoteId()}),
        "Latency.Basic.GetCounters/Batch " + ids({latency->getRemoteId()}),
        "MobileDevice.NetworkInfoMonitorHistoryGet/Batch " + ids({monitor->getRemoteId()})};
    // Batches may go out in any order, so both lists are sorted before comparing. Because every
    // request arrived on one sim connection, nothing was sent through the other connection.
    std::vector<std::string> sent = Calls(Sim());
    std::sort(expected.begin(), expected.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, expected);
    std::set<std::uint64_t> connections;
    for (const SimServer::Request& request : Sim().journal()) connections.insert(request.connection);
    EXPECT_EQ(connections.size(), 1u);
    // Refreshed results carry the sim's current time, while the result under the other connection
    // keeps its earlier timestamp.
    EXPECT_EQ(stream->ResultGet()->RefreshTimestampGet(), Sim().clock().now());
    EXPECT_EQ(latency->ResultGet()->RefreshTimestampGet(), Sim().clock().now());
    EXPECT_EQ(untouched->RefreshTimestampGet(), untouchedAt);

    // Nothing below a connection: nothing sent.
    Sim().clearJournal();
    API::Gatherwell* bare = Connect();
    bare->ResultsRefreshAll();
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(EndpointFixture, DeviceListLengthIsTheLowThirtyTwoBitsAndIdentifiersComeInServerOrder) {
    EXPECT_EQ(Meeting()->DeviceListLengthGet(), 3);
    // A 64-bit count of 2^32 + 5 is cut to its low 32 bits, giving 5.
    Sim().inject("GWDaemon.GetDeviceListSize", Fault::resultCode(100, Pack((1LL << 32) + 5)), 1);
    EXPECT_EQ(Meeting()->DeviceListLengthGet(), 5);
    EXPECT_EQ(Meeting()->DeviceIdentifiersGet(), (std::vector<std::string>{DeviceId(0), DeviceId(1), DeviceId(2)}));
}

// ---- error translation ----------------------------------------------------------------------------

TEST_F(EndpointFixture, ServerErrorsMissingCommandsAndLostConnectionsBecomeApiExceptionsWithTheHost) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const std::type_info* type;
        const char* message;
    };
    // Builds a prepare step that makes the next timestamp request fail once with the given error
    // names, most general first, and the given text.
    const auto error = [this](std::vector<std::string> names, const char* text) {
        return [this, names, text] { Sim().inject("GWDaemon.GetCurrentTimestamp", Fault::error(names, text), 1); };
    };
    // The most derived name with a known type wins, and an unknown last name falls back to its
    // nearest known base. No known name gives TechnicalError plus a warning, and a hidden command
    // gives UnsupportedFeature. A null message leaves the text unchecked.
    const Case cases[] = {
        {"most derived known name", error({"DomainError", "ConfigError", "InvalidConfig"}, "-1"),
         &typeid(API::PrivateExceptions::InvalidConfig), "Invalid config: -1"},
        {"unknown name below a known base", error({"DomainError", "ConfigError", "Newer"}, "x"),
         &typeid(API::ConfigError), "Config error: x"},
        {"device lock", error({"DomainError", "ConfigError", "DeviceAlreadyLocked"}, "held by A"),
         &typeid(API::PrivateExceptions::DeviceAlreadyLocked), nullptr},
        {"unknown device", error({"DomainError", "ConfigError", "UnknownMobileDevice"}, "u"),
         &typeid(API::PrivateExceptions::UnknownMobileDevice), nullptr},
        {"nothing known", error({"Mystery"}, "boom"), &typeid(API::TechnicalError), nullptr},
        {"missing command", [this] { Sim().hideCommand("GWDaemon.GetCurrentTimestamp"); },
         &typeid(API::UnsupportedFeature),
         "Feature not supported by Loadspring server: GWDaemon.GetCurrentTimestamp. Please update your server."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no connection and reconnects after its fault is prepared. The log
        // capture begins after connecting, so only warnings from the failing call are counted.
        fRoot->GatherwellRemoveAll();
        c.prepare();
        API::Gatherwell* gatherwell = fRoot->GatherwellAdd("localhost", Sim().port(), 5 * kSecond);
        LogCapture log;
        try {
            gatherwell->TimestampGet();
            ADD_FAILURE() << "no error";
        } catch (const API::Exception& e) {
            EXPECT_EQ(typeid(e), *c.type);
            // Every translated exception names the host as it was given, here localhost.
            EXPECT_EQ(e.GetServer(), "localhost");
            if (c.message != nullptr) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
        const bool warned = *c.type == typeid(API::TechnicalError);
        EXPECT_EQ(log.lines("WARNING"),
                  warned ? std::vector<std::string>{"WARNING No exception dispatcher for name=Mystery value=boom"}
                         : std::vector<std::string>{});
    }
    fRoot->GatherwellRemoveAll();
    Sim().clearFaults();
    // Faults are cleared and a fresh connection is made, so no injection from the cases above
    // remains.
    API::Gatherwell* gatherwell = Connect();
    Sim().inject("GWDaemon.GetDeviceListSize", Fault::closeConnection(), 1);
    // The request in flight fails as the message layer saw it; later ones are translated.
    EXPECT_THROW(gatherwell->DeviceListLengthGet(), Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError);
    EXPECT_THROW(gatherwell->DeviceIdentifiersGet(), API::GatherwellUnreachable);
}

// ---- service information --------------------------------------------------------------------------

TEST_F(EndpointFixture, ServiceTypeIsSplitOnlyWithoutTheSeriesCommand) {
    struct Case {
        const char* what;
        bool seriesListed;
        const char* typeText;
        const char* type;
        const char* warning;
    };
    // With the series command listed, the type text is kept whole. Without it, the part after the
    // first run of blanks is the type; with no blank, or with blanks only at the end, the whole
    // text is kept and a warning is logged.
    const Case cases[] = {
        {"series listed", true, "GW  Big Box", "GW  Big Box", nullptr},
        {"split after the first run of blanks", false, "GW  Big Box", "Big Box", nullptr},
        {"no blank", false, "Gatherwell", "Gatherwell", "WARNING Unable to parse Server type and series 'Gatherwell'"},
        {"blanks only at the end", false, "GW  ", "GW  ", "WARNING Gatherwell type unavailable in type string 'GW  '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults, connections and sim state are reset per case, so the GetType count starts from
        // zero.
        Sim().clearFaults();
        fRoot->GatherwellRemoveAll();
        Sim().reset();
        if (!c.seriesListed) Sim().hideCommand("GWDaemon.GetSeries");
        Sim().inject("GWDaemon.GetType", Fault::resultCode(100, Pack(std::string(c.typeText))));
        API::GatherwellServiceInfo* info = Connect()->ServiceInfoGet();
        LogCapture log;
        // Asking twice sends one GetType: the type is fetched once and kept.
        EXPECT_EQ(info->TypeGet(), c.type);
        EXPECT_EQ(info->TypeGet(), c.type);
        EXPECT_EQ(Count("GWDaemon.GetType"), 1u);
        EXPECT_EQ(log.lines("WARNING"), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

TEST_F(EndpointFixture, SeriesAndServiceIdFallBackWithoutTheirCommands) {
    // With both commands hidden, the series is returned without any request, and the service id is
    // built from the type and the connection address after one GetType.
    Sim().hideCommand("GWDaemon.GetSeries");
    Sim().hideCommand("GWDaemon.GetServiceID");
    API::GatherwellServiceInfo* info = Meeting()->ServiceInfoGet();
    EXPECT_EQ(info->SeriesGet(), "1000");
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(info->ServiceIDGet(), "Gatherwell:127.0.0.1");  // fetches the type first
    EXPECT_EQ(Commands(), (std::vector<std::string>{"GWDaemon.GetType"}));

    Sim().clearJournal();
    // The version is requested once and then kept, while the management addresses are requested on
    // every call.
    EXPECT_EQ(info->VersionGet(), "2.24.0");
    EXPECT_EQ(info->VersionGet(), "2.24.0");
    EXPECT_EQ(info->MachineIDGet(), "sim-meeting-machine-1");
    EXPECT_EQ(info->ManagementIPAddressGet(), (std::vector<std::string>{"127.0.0.1"}));
    EXPECT_EQ(info->ManagementIPAddressGet(), (std::vector<std::string>{"127.0.0.1"}));
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{"GWDaemon.GetVersion", "GWDaemon.GetMachineId",
                                        "GWDaemon.GetManagementIPAddresses", "GWDaemon.GetManagementIPAddresses"}));
}

TEST_F(EndpointFixture, ListedSeriesAndServiceIdAreAsked) {
    // When both commands are listed, the type, series and service id each cost one request, in
    // that order.
    API::GatherwellServiceInfo* info = Meeting()->ServiceInfoGet();
    EXPECT_EQ(info->TypeGet(), "Gatherwell");
    EXPECT_EQ(info->SeriesGet(), "GW-1000");
    EXPECT_EQ(info->ServiceIDGet(), "sim-meeting-service-1");
    EXPECT_EQ(Commands(),
              (std::vector<std::string>{"GWDaemon.GetType", "GWDaemon.GetSeries", "GWDaemon.GetServiceID"}));
    const std::string description = info->DescriptionGet();
    EXPECT_NE(description.find("Connection.PortNumber"), std::string::npos);
}

// ---- users --------------------------------------------------------------------------------------------

TEST_F(EndpointFixture, UsersArePairsOfDeviceAndClientRebuiltOnEveryCall) {
    // There are no users before any device has a proxy. Afterwards three users appear, ordered by
    // UUID, two of them for device 0 from the two connections, each named after API::IdentifyUser.
    EXPECT_TRUE(Meeting()->UsersGet().empty());
    Device(1);
    Device(0);
    Connect()->DeviceGet(DeviceId(0));
    const std::vector<API::UserMobile*> users = Meeting()->UsersGet();
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[0]->UUIDGet(), DeviceId(0));
    EXPECT_EQ(users[1]->UUIDGet(), DeviceId(0));
    EXPECT_EQ(users[2]->UUIDGet(), DeviceId(1));
    for (API::UserMobile* user : users) EXPECT_EQ(user->NameGet(), API::IdentifyUser());

    // The injected reply pairs UUIDs with name lists: b has one name and a has none. Only b yields
    // a user, which shows that users are built per name and rebuilt from each reply rather than
    // kept.
    Sim().inject("GWDaemon.GetUsers",
                 Fault::resultCode(100, Pack(std::make_tuple(std::vector<std::string>{"b", "a"},
                                                             std::vector<std::vector<std::string>>{{"x"}, {}}))),
                 1);
    const std::vector<API::UserMobile*> rebuilt = Meeting()->UsersGet();
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0]->UUIDGet(), "b");
    EXPECT_EQ(rebuilt[0]->NameGet(), "x");
    EXPECT_NE(rebuilt[0]->DescriptionGet().find("Name"), std::string::npos);
}

}  // namespace
