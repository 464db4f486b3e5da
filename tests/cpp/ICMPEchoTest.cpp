// The ICMP and ICMPv6 echo protocols, sessions and statistics end to end
// against the simulated server: what adding a session sends, the identifiers,
// the settings and their refusals, the release orders, and pings answered,
// lost and delayed on the sim's clock. Both families run every shared case.

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "MulticastTestSupport.h"
#include "api/access/DHCPv4Protocol.h"
#include "api/access/DHCPv6Protocol.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/MLDProtocol.h"
#include "api/port/EthernetConfiguration.h"
#include "api/session/EchoIdentifiers.h"
#include "api/session/ICMPEchoSession.h"
#include "api/session/ICMPEchoSessionInfo.h"
#include "api/session/ICMPProtocol.h"
#include "api/session/ICMPv6EchoSession.h"
#include "api/session/ICMPv6EchoSessionInfo.h"
#include "api/session/ICMPv6Protocol.h"
#include "sim/session/EchoArea.h"

namespace {

using namespace multicasttest;
using Strings = std::vector<std::string>;
using Tree = SimServer::Tree;
using API::Detail::EchoFamily;
using API::Detail::EchoIdentifierSet;

// Runs each echo case once per address family. V4 and V6 are trait structs that map the shared
// test bodies onto each family's classes, command prefix, defaults, addresses and destroy
// behaviour, and TYPED_TEST_SUITE instantiates EchoTest and EchoPingTest with both. EchoTest gives
// each test two ports on one connection, port A's echo protocol in fEcho, and an empty sim
// journal, so journal checks see only the test's own requests. EchoPingTest adds a target address
// and two sessions on port B and a pinging session on port A. kInvalid holds the error names an
// injected refusal carries; the tests expect the client to report them as InvalidConfig.
const std::vector<std::string> kInvalid{"DomainError", "ConfigError", "InvalidConfig"};

// Traits for the IPv4 family. Each test body reaches the family's types, command names and values
// only through these members, so the two structs must offer the same names.
struct V4 {
    using Protocol = API::ICMPProtocol;
    using Session = API::ICMPEchoSession;
    using Info = API::ICMPEchoSessionInfo;
    // Selects which identifier counter EchoIdentifierSet and EchoIdentifierNext work on; the two
    // families count separately.
    static constexpr EchoFamily kFamily = EchoFamily::ICMPv4;
    // Prefix of every server command of this family; Cmd("CreateSession") yields
    // "ICMPv4.CreateSession".
    static constexpr const char* kArea = "ICMPv4.";
    // Command that Initialize sends last among the defaults, with kFirstIpDefault as its value.
    static constexpr const char* kFirstIp = "ICMPv4.SetTTL";
    static constexpr const char* kSecondIp = "ICMPv4.SetTypeOfService";
    // The TTL that Defaults expects Initialize to send and that the getter reports before any set.
    static constexpr int kFirstIpDefault = 255;
    // Attribute name that must appear, followed by a colon, in a session's DescriptionGet text.
    static constexpr const char* kAddressAttribute = "DestinationIP";
    // False because ICMP destroys are sent without waiting for the server. WaitForDestroys then
    // polls the journal, and a refused destroy produces no warning.
    static constexpr bool kAwaitsDestroy = false;
    static void Layer3(API::LoadspringPort& port) { port.Layer3IPv4Set(); }
    static Protocol* Of(API::LoadspringPort& port) { return port.Layer3IPv4Get()->ProtocolIcmpGet(); }
    // Gives the port an address; returns the destination that reaches it.
    static std::string Address(API::LoadspringPort& port, int n) {
        // Port numbers 2 and up give distinct addresses on 10.9.0.x; the same text is returned as
        // the ping destination.
        const std::string address = "10.9.0." + std::to_string(n);
        port.Layer3IPv4Get()->IpSet(address);
        return address;
    }
    // No port in these tests takes this address, so requests to it get no reply.
    static std::string Unanswered() { return "10.9.9.9"; }
    // Each is refused on the client with "Bad IP address: " plus the text: an octet above 255,
    // three parts, letters, and an IPv6 address.
    static Strings BadAddresses() { return {"10.0.0.256", "1.2.3", "a.b.c.d", "2001:db8::1"}; }
    static void FirstIpSet(Session& s, int v) { s.TtlSet(v); }
    static int FirstIpGet(const Session& s) { return s.TtlGet(); }
    static void SecondIpSet(Session& s, int v) { s.TypeOfServiceSet(v); }
    static int SecondIpGet(const Session& s) { return s.TypeOfServiceGet(); }
    static void Clear(Session& s) { s.EchoStatsClear(); }
    // The non-const and const overloads are both checked to return the adding protocol.
    static Protocol* Owner(Session& s) { return s.GetICMPProtocol(); }
    static const Protocol* Owner(const Session& s) { return s.GetICMPProtocol(); }
    // The configuration's other protocols, in their release order.
    static Strings OthersMade(API::LoadspringPort& port) {
        // Fetching the IGMP and DHCP protocols creates them on the port, so PortDestroy has three
        // protocols to release.
        port.Layer3IPv4Get()->ProtocolIgmpGet();
        port.Layer3IPv4Get()->ProtocolDhcpGet();
        return {"IGMPProtocol", "DHCPv4Protocol", "ICMPProtocol"};
    }
};

// Traits for the IPv6 family, with the same members as V4.
struct V6 {
    using Protocol = API::ICMPv6Protocol;
    using Session = API::ICMPv6EchoSession;
    using Info = API::ICMPv6EchoSessionInfo;
    static constexpr EchoFamily kFamily = EchoFamily::ICMPv6;
    static constexpr const char* kArea = "ICMPv6.";
    static constexpr const char* kFirstIp = "ICMPv6.SetHopLimit";
    static constexpr const char* kSecondIp = "ICMPv6.SetTrafficClass";
    // Hop limit that Initialize sends and the getter reports for a new session.
    static constexpr int kFirstIpDefault = 128;
    static constexpr const char* kAddressAttribute = "Remote Address";
    // True because ICMPv6 destroys wait for the server's answer, so nothing needs polling, and a
    // refusal is logged as one WARNING.
    static constexpr bool kAwaitsDestroy = true;
    static void Layer3(API::LoadspringPort& port) { port.Layer3IPv6Set(); }
    static Protocol* Of(API::LoadspringPort& port) { return port.Layer3IPv6Get()->ProtocolIcmpGet(); }
    // A manual address brings the port's IPv6 up; its link-local address answers too.
    static std::string Address(API::LoadspringPort& port, int n) {
        // For n = 2 this gives MAC 00:10:94:00:00:02 and manual address 2001:db8::2. The returned
        // destination is the port's link-local address, not the manual one.
        port.Layer2EthIIGet()->MacSet("00:10:94:00:00:0" + std::to_string(n));
        port.Layer3IPv6Get()->IpManualAdd("2001:db8::" + std::to_string(n));
        return port.Layer3IPv6Get()->IpLinkLocalGet();
    }
    static std::string Unanswered() { return "2001:db8::99"; }
    // Refused locally: a non-hex group, three groups without "::", and an IPv4 address.
    static Strings BadAddresses() { return {"2001:db8::g", "1:2:3", "10.0.0.1"}; }
    static void FirstIpSet(Session& s, int v) { s.HopLimitSet(v); }
    static int FirstIpGet(const Session& s) { return s.HopLimitGet(); }
    static void SecondIpSet(Session& s, int v) { s.TrafficClassSet(v); }
    static int SecondIpGet(const Session& s) { return s.TrafficClassGet(); }
    static void Clear(Session& s) { s.EchoStatisticsClear(); }
    static Protocol* Owner(Session& s) { return s.GetICMPv6Protocol(); }
    static const Protocol* Owner(const Session& s) { return s.GetICMPv6Protocol(); }
    static Strings OthersMade(API::LoadspringPort& port) {
        // Creates MLD and DHCPv6 on the port so their release order against ICMPv6 can be checked.
        port.Layer3IPv6Get()->ProtocolMldGet();
        port.Layer3IPv6Get()->ProtocolDhcpGet();
        return {"MLDProtocol", "DHCPv6Protocol", "ICMPv6Protocol"};
    }
};

// The text form of a 64-bit argument in the request lines compared with the sim's journal. For
// example, Int64(1000000000) gives "INT64[1000000000]".
inline std::string Int64(long long value) { return "INT64[" + std::to_string(value) + "]"; }

// Fixture shared by both families. It builds the ports, holds port A's echo protocol, and adds
// helpers that build expected request lines and drive the sim.
template <class F>
class EchoTest : public PortFixture {
protected:
    using Protocol = typename F::Protocol;
    using Session = typename F::Session;
    using Info = typename F::Info;

    void SetUp() override { MakePorts(); }
    // Both ports get Ethernet II and the family's layer 3 before the echo protocol is fetched. The
    // journal is cleared last, so the setup requests never appear in a test's Calls or Commands
    // lists.
    void MakePorts() {
        fPortA = NewPort("trunk-1-1");
        // Port B is made on the same connection, so pings from A can reach it.
        fPortB = fConnection->PortCreate("trunk-1-2");
        for (API::LoadspringPort* port : {fPortA, fPortB}) {
            port->Layer2EthIISet();
            F::Layer3(*port);
        }
        fEcho = F::Of(*fPortA);
        Sim().clearJournal();
    }
    static std::string Cmd(const char* name) { return std::string(F::kArea) + name; }
    // The CreateSession line expected for port A; the identifier is the only part that varies.
    std::string Create(int identifier) const { return Request(Cmd("CreateSession"), {Id(*fPortA), Int(identifier)}); }
    // What Initialize sends for a new session.
    static Strings Defaults(const Session& s) {
        // The order of this list matters. Tests compare it line by line with the journal right
        // after CreateSession. The second IP setting (TOS or traffic class) is not among them, yet
        // it still reads 0.
        return {Request(Cmd("SetDataSize"), {Id(s), Int(56)}),
                Request(Cmd("SetEchoLoopCount"), {Id(s), Int64(LLONG_MAX)}),
                Request(Cmd("SetEchoLoopInterval"), {Id(s), Int64(1000000000)}),
                Request(F::kFirstIp, {Id(s), Int(F::kFirstIpDefault)})};
    }
    // Moves only the sim clock. Delayed replies and loop requests are due by it, so nothing
    // happens between Advance calls.
    void Advance(std::int64_t nanoseconds) { Sim().clock().advance(nanoseconds); }
    loadspring::sim::EchoArea& Echo() { return SimAreas().echo; }
    // Returns the thrown message, or "no error", so a test can compare the exact text of a
    // refusal.
    static std::string Message(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }
    // Waits for the destroy commands that are not awaited.
    void WaitForDestroys(std::size_t count) {
        // For V6 SessionDestroy has already returned after the server answered, so there is
        // nothing to wait for. For V4 the test waits up to five seconds until count DestroySession
        // requests are in the journal.
        if (!F::kAwaitsDestroy) {
            ASSERT_TRUE(Sim().waitFor(Cmd("DestroySession"), count, 5s));
        }
    }

    API::LoadspringPort* fPortA = nullptr;
    API::LoadspringPort* fPortB = nullptr;
    // Port A's echo protocol. Unless a test says otherwise, the sessions are added here.
    Protocol* fEcho = nullptr;
};

using Families = ::testing::Types<V4, V6>;
// Names the instantiations, so the test names read EchoTest/ICMP.… and EchoTest/ICMPv6.….
struct FamilyName {
    template <class T>
    static std::string GetName(int) {
        return std::is_same<T, V4>::value ? "ICMP" : "ICMPv6";
    }
};
TYPED_TEST_SUITE(EchoTest, Families, FamilyName);

TYPED_TEST(EchoTest, AddSendsTheCreateAndTheDefaultsAndGettersAskNothing) {
    // Fixes the next automatic identifier, so the expected CreateSession line can be built before
    // the add.
    EchoIdentifierSet(TypeParam::kFamily, 4242);
    auto* session = this->fEcho->SessionAdd();
    Strings expected{this->Create(4242)};
    for (const std::string& line : this->Defaults(*session)) expected.push_back(line);
    // Adding sends exactly the create followed by the four defaults, and nothing else.
    EXPECT_EQ(Calls(this->Sim()), expected);
    this->Sim().clearJournal();

    EXPECT_EQ(this->fEcho->SessionGet(), std::vector<typename TypeParam::Session*>{session});
    EXPECT_EQ(session->IdentifierGet(), 4242);
    EXPECT_EQ(session->DataSizeGet(), 56);
    EXPECT_EQ(session->EchoLoopIntervalGet(), 1000000000LL);
    EXPECT_EQ(session->EchoLoopCountGet(), LLONG_MAX);
    EXPECT_EQ(TypeParam::FirstIpGet(*session), TypeParam::kFirstIpDefault);
    EXPECT_EQ(TypeParam::SecondIpGet(*session), 0);
    EXPECT_EQ(session->RemoteAddressGet(), "");
    EXPECT_EQ(this->fEcho->PortGet(), this->fPortA);
    EXPECT_EQ(TypeParam::Of(*this->fPortA), this->fEcho);
    const std::string description = session->DescriptionGet();
    EXPECT_NE(description.find("PacketSize: 56"), std::string::npos) << description;
    EXPECT_NE(description.find(std::string(TypeParam::kAddressAttribute) + ":"), std::string::npos) << description;
    // Every getter above, the description included, is answered from values held on the client;
    // the journal stays empty.
    EXPECT_TRUE(Calls(this->Sim()).empty());

    // A session names the protocol that added it, through either form.
    auto* other = TypeParam::Of(*this->fPortB)->SessionAdd();
    EXPECT_EQ(TypeParam::Owner(*session), this->fEcho);
    EXPECT_EQ(TypeParam::Owner(std::as_const(*session)), this->fEcho);
    EXPECT_EQ(TypeParam::Owner(*other), TypeParam::Of(*this->fPortB));
}

// Identifiers: +1 per SessionAdd(), 65535 wrapping to 0, SessionAdd(int)
// unchecked and leaving the counter, a failed create using one up.
TYPED_TEST(EchoTest, IdentifiersAdvanceWrapAndSurviveFailures) {
    // Starting at 65535 shows the wrap. The automatic identifiers go 65535, 0, then 1 for the
    // failed create, then 2.
    EchoIdentifierSet(TypeParam::kFamily, 65535);
    auto* wrapped = this->fEcho->SessionAdd();
    auto* zero = this->fEcho->SessionAdd();
    // Explicit identifiers such as -1 and 70000 are sent unchanged and do not move the counter.
    auto* negative = this->fEcho->SessionAdd(-1);
    auto* large = this->fEcho->SessionAdd(70000);
    // Refuses only the next CreateSession. That failed add still consumes identifier 1, as the
    // create list below shows.
    this->Sim().inject(this->Cmd("CreateSession"), Fault::error(kInvalid, "no"), 1);
    EXPECT_THROW(this->fEcho->SessionAdd(), API::PrivateExceptions::InvalidConfig);
    auto* three = this->fEcho->SessionAdd();
    EXPECT_EQ(wrapped->IdentifierGet(), 65535);
    EXPECT_EQ(zero->IdentifierGet(), 0);
    EXPECT_EQ(negative->IdentifierGet(), -1);
    EXPECT_EQ(large->IdentifierGet(), 70000);
    EXPECT_EQ(three->IdentifierGet(), 2);
    Strings creates;
    for (const SimServer::Request& r : this->Sim().requests(this->Cmd("CreateSession"))) {
        creates.push_back(r.command + " " + r.args.toString());
    }
    // The failed create with 1 was sent like the others, but its session is missing from
    // SessionGet.
    EXPECT_EQ(creates, (Strings{this->Create(65535), this->Create(0), this->Create(-1), this->Create(70000),
                                this->Create(1), this->Create(2)}));
    EXPECT_EQ(this->fEcho->SessionGet(),
              (std::vector<typename TypeParam::Session*>{wrapped, zero, negative, large, three}));
}

TEST(EchoIdentifiers, TheFamiliesCountApart) {
    EchoIdentifierSet(EchoFamily::ICMPv4, 100);
    EchoIdentifierSet(EchoFamily::ICMPv6, 100);
    // Next returns the current value and then increments, so the second call on ICMPv4 gives 101
    // while ICMPv6 is still at 100.
    EXPECT_EQ(API::Detail::EchoIdentifierNext(EchoFamily::ICMPv4), 100);
    EXPECT_EQ(API::Detail::EchoIdentifierNext(EchoFamily::ICMPv4), 101);
    EXPECT_EQ(API::Detail::EchoIdentifierNext(EchoFamily::ICMPv6), 100);
}

// Each process starts its counters at a value of its own: three runs of this
// test program, each printing its first identifiers, do not all agree.
TEST(EchoIdentifiers, ThreeProcessesDoNotAllStartAlike) {
    // In child mode the test only prints the two first identifiers, which the parent parses.
    if (std::getenv("LS_ECHO_IDENTIFIER_CHILD") != nullptr) {
        std::printf("identifiers %u %u\n", API::Detail::EchoIdentifierNext(EchoFamily::ICMPv4),
                    API::Detail::EchoIdentifierNext(EchoFamily::ICMPv6));
        return;
    }
    char self[4096] = {};
    // Reads the path of the running executable, leaving one byte of the zeroed buffer for the
    // terminator.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    std::set<std::string> v4, v6;
    for (int run = 0; run < 3; ++run) {
        // The child runs this test alone, whatever shard of a sharded run this is.
        const std::string command =
            std::string("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX LS_ECHO_IDENTIFIER_CHILD=1 '") + self +
            "' --gtest_filter=EchoIdentifiers.ThreeProcessesDoNotAllStartAlike";
        // The child's stdout is read line by line until the child exits.
        FILE* child = ::popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        char line[256];
        unsigned first = 0, second = 0;
        bool found = false;
        while (std::fgets(line, sizeof(line), child) != nullptr) {
            // Other output from gtest is skipped; only the line in the child's format counts.
            if (std::sscanf(line, "identifiers %u %u", &first, &second) == 2) found = true;
        }
        // A zero status means the child's gtest run passed.
        ASSERT_EQ(::pclose(child), 0);
        ASSERT_TRUE(found);
        v4.insert(std::to_string(first));
        v6.insert(std::to_string(second));
    }
    // A set larger than one means at least two of the three processes began with different
    // identifiers.
    EXPECT_GT(v4.size(), 1u);
    EXPECT_GT(v6.size(), 1u);
}

TYPED_TEST(EchoTest, AFailingInitializeDestroysTheSessionAgain) {
    // Refuses the second default. Initialize stops there, so the hop limit or TTL is never sent,
    // and the session is destroyed again.
    this->Sim().inject(this->Cmd("SetEchoLoopCount"), Fault::error(kInvalid, "no"), 1);
    EXPECT_THROW(this->fEcho->SessionAdd(7), API::PrivateExceptions::InvalidConfig);
    this->WaitForDestroys(1);
    EXPECT_EQ(Commands(this->Sim()), (Strings{this->Cmd("CreateSession"), this->Cmd("SetDataSize"),
                                              this->Cmd("SetEchoLoopCount"), this->Cmd("DestroySession")}));
    // After the cleanup destroy, the failed session is not listed.
    EXPECT_TRUE(this->fEcho->SessionGet().empty());
}

TYPED_TEST(EchoTest, DestinationsAreCheckedBeforeSendingAndKeptAsWritten) {
    auto* session = this->fEcho->SessionAdd();
    // Gives port B an address that answers; for V6 this is the link-local address.
    const std::string good = TypeParam::Address(*this->fPortB, 2);
    // Clears the requests that Address sent for port B, so only the destination set remains.
    this->Sim().clearJournal();
    session->RemoteAddressSet(good);
    for (const std::string& bad : TypeParam::BadAddresses()) {
        // Bad addresses are rejected on the client with no request sent. The journal then holds
        // only the one good SetDestinationIP.
        EXPECT_EQ(this->Message([&] { session->RemoteAddressSet(bad); }), "Bad IP address: " + bad);
    }
    EXPECT_EQ(Calls(this->Sim()), Strings{Request(this->Cmd("SetDestinationIP"), {Id(*session), Text(good)})});
    // The stored text is returned as written, without normalising.
    EXPECT_EQ(session->RemoteAddressGet(), good);
}

// Values the server refuses raise its error and keep the previous value;
// the data size too (it is stored only after the server took it).
TYPED_TEST(EchoTest, RefusedSettingsKeepThePreviousValue) {
    using Session = typename TypeParam::Session;
    auto* session = this->fEcho->SessionAdd();
    // One refused setting: the setter to call, a getter that widens to long long, and the default
    // it must still read after the refusal.
    struct Case {
        const char* name;
        std::function<void(Session&)> set;
        std::function<long long(const Session&)> get;
        long long before;
    };
    // Nothing is injected here. The sim itself refuses each of these values, and the before column
    // repeats the defaults that Initialize sent.
    const Case cases[] = {
        {"data size -1", [](Session& s) { s.DataSizeSet(-1); }, [](const Session& s) { return s.DataSizeGet(); }, 56},
        {"data size 70000", [](Session& s) { s.DataSizeSet(70000); }, [](const Session& s) { return s.DataSizeGet(); },
         56},
        {"interval -1", [](Session& s) { s.EchoLoopIntervalSet(-1); },
         [](const Session& s) { return s.EchoLoopIntervalGet(); }, 1000000000LL},
        {"count 0", [](Session& s) { s.EchoLoopCountSet(0); }, [](const Session& s) { return s.EchoLoopCountGet(); },
         LLONG_MAX},
        {"ttl or hop limit 0", [](Session& s) { TypeParam::FirstIpSet(s, 0); },
         [](const Session& s) { return TypeParam::FirstIpGet(s); }, TypeParam::kFirstIpDefault},
        {"tos or traffic class 256", [](Session& s) { TypeParam::SecondIpSet(s, 256); },
         [](const Session& s) { return TypeParam::SecondIpGet(s); }, 0},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.set(*session), API::PrivateExceptions::InvalidConfig) << c.name;
        EXPECT_EQ(c.get(*session), c.before) << c.name;
    }
    // Accepted values are kept.
    session->DataSizeSet(1000);
    session->EchoLoopIntervalSet(0);
    session->EchoLoopCountSet(3);
    TypeParam::FirstIpSet(*session, 1);
    TypeParam::SecondIpSet(*session, 255);
    EXPECT_EQ(session->DataSizeGet(), 1000);
    EXPECT_EQ(session->EchoLoopIntervalGet(), 0);
    EXPECT_EQ(session->EchoLoopCountGet(), 3);
    EXPECT_EQ(TypeParam::FirstIpGet(*session), 1);
    EXPECT_EQ(TypeParam::SecondIpGet(*session), 255);
    // Two requests, 256 and then 255. The refused value was still sent, so this range is checked
    // by the server, not the client.
    EXPECT_EQ(this->Sim().requests(TypeParam::kSecondIp).size(), 2u);
}

TYPED_TEST(EchoTest, SessionDestroyReleasesOnlyItsOwnSessionsStatisticsFirst) {
    auto* a = this->fEcho->SessionAdd();
    auto* b = this->fEcho->SessionAdd();
    auto* c = this->fEcho->SessionAdd();
    auto* info = b->SessionInfoGet();
    // SessionInfoGet returns the same object each time, so later lookups see the same counters.
    EXPECT_EQ(b->SessionInfoGet(), info);
    auto* foreign = TypeParam::Of(*this->fPortB)->SessionAdd();
    const std::string destroy = Request(this->Cmd("DestroySession"), {Id(*b)});
    this->Sim().clearJournal();
    // The session belongs to port B's protocol, so this call sends nothing and leaves the session
    // usable, as DataSizeGet shows.
    this->fEcho->SessionDestroy(*foreign);  // another protocol's: ignored
    this->fEcho->SessionDestroy(*b);
    this->WaitForDestroys(1);
    // Only b's destroy reaches the server.
    EXPECT_EQ(Calls(this->Sim()), Strings{destroy});
    // a and c keep their creation order.
    EXPECT_EQ(this->fEcho->SessionGet(), (std::vector<typename TypeParam::Session*>{a, c}));
    EXPECT_EQ(foreign->DataSizeGet(), 56);
}

// The configuration releases the echo protocol after its other protocols;
// the protocol releases its sessions in creation order. ICMP destroys are
// not awaited; ICMPv6 destroys are, and a refusal is logged while the
// others still go.
TYPED_TEST(EchoTest, ReleaseOrderAndRefusedDestroys) {
    // The returned list names the order in which the configuration must finalize the three
    // protocols.
    const Strings order = TypeParam::OthersMade(*this->fPortA);
    auto* a = this->fEcho->SessionAdd();
    auto* b = this->fEcho->SessionAdd();
    auto* c = this->fEcho->SessionAdd();
    // Built before the port is destroyed, because Id needs the live sessions.
    const Strings destroys{Request(this->Cmd("DestroySession"), {Id(*a)}),
                           Request(this->Cmd("DestroySession"), {Id(*b)}),
                           Request(this->Cmd("DestroySession"), {Id(*c)})};
    this->Sim().clearJournal();
    // Refuses the first destroy, which is a's. The others must still be sent.
    this->Sim().inject(this->Cmd("DestroySession"), Fault::error(kInvalid, "gone"), 1);
    LogCapture log(Morvanta::Logging::TRACE);
    this->fConnection->PortDestroy(*this->fPortA);
    // Port.Destroy in the journal shows that the release has reached the server.
    ASSERT_TRUE(WaitUntil([&] { return !this->Sim().requests("Port.Destroy").empty(); }));
    this->WaitForDestroys(3);
    Strings sent;
    for (const std::string& line : Calls(this->Sim())) {
        if (line.find("DestroySession") != std::string::npos) sent.push_back(line);
    }
    // All three destroys, the refused one included, in creation order.
    EXPECT_EQ(sent, destroys);
    Strings released;
    for (const std::string& line : log.lines("TRACE")) {
        for (const std::string& name : order) {
            // Only exact Finalizing trace lines for the three protocol types count, which keeps
            // other objects' finalization out of the order.
            if (line == "TRACE Finalizing API::ChildObject<API::" + name + ">*") released.push_back(name);
        }
    }
    EXPECT_EQ(released, order);
    const Strings warnings = log.lines("WARNING");
    // Only the awaited ICMPv6 destroy sees the refusal and logs it. The unawaited ICMP destroy
    // logs nothing.
    if (TypeParam::kAwaitsDestroy) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("gone"), std::string::npos) << warnings[0];
    } else {
        EXPECT_TRUE(warnings.empty());
    }
}

TYPED_TEST(EchoTest, ARefusedDestroyStillRemovesTheSession) {
    auto* a = this->fEcho->SessionAdd();
    this->Sim().inject(this->Cmd("DestroySession"), Fault::error(kInvalid, "gone"), 1);
    LogCapture log;
    // The refusal is not raised to the caller, and the session is removed from the list
    // regardless.
    EXPECT_NO_THROW(this->fEcho->SessionDestroy(*a));
    this->WaitForDestroys(1);
    EXPECT_TRUE(this->fEcho->SessionGet().empty());
    EXPECT_EQ(log.lines("WARNING").size(), TypeParam::kAwaitsDestroy ? 1u : 0u);
}

// ---- pings on the sim's clock ------------------------------------------------------------------

template <class F>
class EchoPingTest : public EchoTest<F> {
protected:
    // The target is port B's address. Port B's first session receives the requests; its second
    // session shows that a newer session does not count.
    void SetUp() override {
        EchoTest<F>::SetUp();
        fTarget = F::Address(*this->fPortB, 2);
        fResponder = F::Of(*this->fPortB)->SessionAdd();  // the oldest session of port B counts
        F::Of(*this->fPortB)->SessionAdd();
        fPing = this->fEcho->SessionAdd();
        this->Sim().clearJournal();
    }
    // [tx requests, rx replies] of the pinging session, [rx requests, tx replies] of the responder.
    std::vector<long long> Counts() {
        // Both snapshots are refreshed from the server before reading, since getters return only
        // what the last refresh brought.
        auto* mine = fPing->SessionInfoGet();
        auto* theirs = fResponder->SessionInfoGet();
        mine->Refresh();
        theirs->Refresh();
        // The counters of the opposite direction must stay zero: the pinging session never
        // receives requests or sends replies, and the responder never sends requests or receives
        // replies.
        EXPECT_EQ(mine->TxEchoRepliesGet(), 0);
        EXPECT_EQ(mine->RxEchoRequestsGet(), 0);
        EXPECT_EQ(theirs->TxEchoRequestsGet(), 0);
        EXPECT_EQ(theirs->RxEchoRepliesGet(), 0);
        return {mine->TxEchoRequestsGet(), mine->RxEchoRepliesGet(), theirs->RxEchoRequestsGet(),
                theirs->TxEchoRepliesGet()};
    }

    std::string fTarget;
    typename F::Session* fResponder = nullptr;
    typename F::Session* fPing = nullptr;
};

TYPED_TEST_SUITE(EchoPingTest, Families, FamilyName);

using Counts = std::vector<long long>;

TYPED_TEST(EchoPingTest, RequestsNeedADestination) {
    // Both sending calls need a destination and are refused before any request goes out.
    EXPECT_THROW(this->fPing->EchoRequestSend(), API::PrivateExceptions::IncompleteConfig);
    EXPECT_THROW(this->fPing->EchoLoopStart(), API::PrivateExceptions::IncompleteConfig);
    this->fPing->EchoLoopStop();  // no loop: nothing to stop, nothing refused
    EXPECT_EQ(this->Counts(), (Counts{0, 0, 0, 0}));
}

TYPED_TEST(EchoPingTest, APortAddressAnswersAfterTheDelayAndTheOldestSessionCounts) {
    // Replies arrive two seconds of sim time after the request.
    this->Echo().setDelay(2 * kSecond);
    this->fPing->RemoteAddressSet(this->fTarget);
    this->fPing->EchoRequestSend();
    // The responder counts the request and its reply at once; only the pinger's received reply
    // waits for the delay.
    EXPECT_EQ(this->Counts(), (Counts{1, 0, 1, 1}));
    // One nanosecond short of the delay, the reply is still missing; the next Advance(1) delivers
    // it.
    this->Advance(2 * kSecond - 1);
    EXPECT_EQ(this->Counts(), (Counts{1, 0, 1, 1}));
    this->Advance(1);
    EXPECT_EQ(this->Counts(), (Counts{1, 1, 1, 1}));
    // The snapshot carries the server's time of the refresh.
    EXPECT_EQ(this->fPing->SessionInfoGet()->RefreshTimestampGet(), this->Sim().clock().now());

    // The second request goes unanswered, so after 10 s the pinger has 2 sent and 1 received, and
    // the responder is unchanged.
    this->fPing->RemoteAddressSet(TypeParam::Unanswered());
    this->fPing->EchoRequestSend();
    this->Advance(10 * kSecond);
    EXPECT_EQ(this->Counts(), (Counts{2, 1, 1, 1}));
    // Clearing resets only the pinging session. The responder keeps its 1 and 1.
    TypeParam::Clear(*this->fPing);
    EXPECT_EQ(this->Counts(), (Counts{0, 0, 1, 1}));
}

TYPED_TEST(EchoPingTest, LoopsSendTheirCountIntervalApartAndLoseTheirShare) {
    // Half of the requests are lost on the way out, so lost ones never reach the responder either.
    this->Echo().setLoss(50);
    this->fPing->RemoteAddressSet(this->fTarget);
    this->fPing->EchoLoopCountSet(4);
    this->fPing->EchoLoopIntervalSet(kSecond);
    // The first request is sent at start, and it is answered.
    this->fPing->EchoLoopStart();
    EXPECT_EQ(this->Counts(), (Counts{1, 1, 1, 1}));  // of every two requests the second is lost
    this->Advance(kSecond);
    EXPECT_EQ(this->Counts(), (Counts{2, 1, 1, 1}));
    // With a count of 4 the loop ends after the fourth request. Of those, the 2nd and 4th were
    // lost, giving {4, 2, 2, 2}.
    this->Advance(100 * kSecond);
    EXPECT_EQ(this->Counts(), (Counts{4, 2, 2, 2}));

    // An endless loop stopped after three requests.
    this->Echo().setLoss(0);
    this->fPing->EchoLoopCountSet(LLONG_MAX);
    // Sends one request at start and one more after each of the two seconds: 3 more, all answered.
    this->fPing->EchoLoopStart();
    this->Advance(2 * kSecond);
    this->fPing->EchoLoopStop();
    this->Advance(1000 * kSecond);
    // 4 + 3 = 7 sent and 2 + 3 = 5 answered. After the stop, 1000 s bring no further requests.
    EXPECT_EQ(this->Counts(), (Counts{7, 5, 5, 5}));
}

TYPED_TEST(EchoPingTest, ATestResponderAnswers) {
    const std::string responder = std::is_same<TypeParam, V4>::value ? "198.51.100.7" : "2001:db8:1::7";
    // An address that no port holds but the sim answers, so port B's responder counts nothing.
    this->Echo().setResponder(responder, true);
    this->fPing->RemoteAddressSet(responder);
    this->fPing->EchoRequestSend();
    EXPECT_EQ(this->Counts(), (Counts{1, 1, 0, 0}));
}

// ---- statistics ----------------------------------------------------------------------------------

// [INT64[time], [INT64[a], INT64[b], ...]]: a snapshot record with the counters given.
Tree Record(long long time, std::vector<long long> counters) {
    std::vector<Tree> members;
    // Each counter is wrapped in its own one-element tree.
    for (long long c : counters) members.push_back(Tree(std::vector<long long>{c}));
    return Tree(std::vector<Tree>{Tree(std::vector<long long>{time}), Tree(std::move(members))});
}

TYPED_TEST(EchoPingTest, ShortRecordsLeaveTheMissingCountersAtZero) {
    auto* info = this->fPing->SessionInfoGet();
    const std::string snapshot = this->Cmd("SessionInfo.GetCumulativeSnapshot");
    // Result code 100 with a record stands in for the server's snapshot answer. Records list
    // RxEchoRequests, RxEchoReplies, TxEchoRequests and TxEchoReplies in that order.
    this->Sim().inject(snapshot, Fault::resultCode(100, Record(9, {1, 2, 3, 4})), 1);
    info->Refresh();
    this->Sim().inject(snapshot, Fault::resultCode(100, Record(10, {5, 6})), 1);
    info->Refresh();
    // The two-counter record fills the first two counters. The Tx counters fall back to 0 and do
    // not keep the 3 and 4 from the earlier record.
    EXPECT_EQ((Counts{info->RxEchoRequestsGet(), info->RxEchoRepliesGet(), info->TxEchoRequestsGet(),
                      info->TxEchoRepliesGet(), info->RefreshTimestampGet()}),
              (Counts{5, 6, 0, 0, 10}));
    // A record holding only the time zeroes every counter but still sets the timestamp to 11.
    this->Sim().inject(snapshot, Fault::resultCode(100, Tree(std::vector<Tree>{Tree(std::vector<long long>{11})})), 1);
    info->Refresh();
    EXPECT_EQ((Counts{info->RxEchoRequestsGet(), info->RxEchoRepliesGet(), info->RefreshTimestampGet()}),
              (Counts{0, 0, 11}));
    // A refused refresh keeps what the last one brought.
    this->Sim().inject(snapshot, Fault::error(kInvalid, "no"), 1);
    EXPECT_THROW(info->Refresh(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(info->RefreshTimestampGet(), 11);
    // Refreshing the session refreshes its statistics.
    this->Sim().clearJournal();
    this->fPing->Refresh();
    // One snapshot request for the session's id.
    EXPECT_EQ(Calls(this->Sim()), Strings{Request(snapshot, {Id(*this->fPing)})});
    const std::string description = info->DescriptionGet();
    // The real sim values of a session that has sent nothing are all 0, and the description lists
    // each counter.
    for (const char* attribute : {"RxEchoReplies: 0", "RxEchoRequests: 0", "TxEchoReplies: 0", "TxEchoRequests: 0"}) {
        EXPECT_NE(description.find(attribute), std::string::npos) << description;
    }
}

TYPED_TEST(EchoPingTest, ResultsRefreshSendsOneBatchAndNamesAWrongCount) {
    auto* first = this->fPing->SessionInfoGet();
    auto* second = this->fResponder->SessionInfoGet();
    this->Sim().clearJournal();
    // Both infos go in one batch request whose argument lists the remote ids in the order given.
    this->Root().ResultsRefresh({first, second});
    const std::string batch = this->Cmd("SessionInfo.GetCumulativeSnapshot/Batch");
    EXPECT_EQ(Calls(this->Sim()),
              Strings{batch + " [" +
                      Morvanta::RPC::Pack(std::vector<Morvanta::RPC::RemoteId>{this->fPing->getRemoteId(),
                                                                               this->fResponder->getRemoteId()})
                          .toString() +
                      "]"});
    // A batch answer with one record for two infos. It is rejected as a TechnicalError after the
    // first info has already taken its record.
    this->Sim().inject(batch, Fault::resultCode(100, Tree(std::vector<Tree>{Record(12, {1, 2, 3, 4})})), 1);
    EXPECT_THROW(this->Root().ResultsRefresh({first, second}), API::TechnicalError);
    // The first info took the record's third counter, 3. The second info was never filled.
    EXPECT_EQ(first->TxEchoRequestsGet(), 3);
    EXPECT_EQ(second->TxEchoRequestsGet(), 0);
}

// A server without the snapshot command is asked for the counters alone,
// with an INFO line on each refresh; the timestamp stays 0.
TYPED_TEST(EchoPingTest, WithoutTheSnapshotTheOlderCommandIsUsed) {
    const std::string snapshot = this->Cmd("SessionInfo.GetCumulativeSnapshot");
    // The sim stops listing the snapshot command; only a connection made after this sees the
    // change.
    this->Sim().hideCommand(snapshot);
    this->fConnection = nullptr;
    // SetUp runs again, with new ports on the new connection, and clears the journal.
    this->SetUp();  // a connection whose command list lacks the snapshot
    // The family is picked by kAwaitsDestroy, which is true only for V6.
    const std::string line = std::string("INFO Using a pre 2.3.x call command to update the ") +
                             (TypeParam::kAwaitsDestroy ? "ICMPv6" : "ICMPv4") +
                             " session statistics.  Please update your server.";
    this->fPing->RemoteAddressSet(this->fTarget);
    this->fPing->EchoRequestSend();
    {
        LogCapture log(Morvanta::Logging::INFO);
        auto* info = this->fPing->SessionInfoGet();
        info->Refresh();
        Strings older;
        for (const std::string& logged : log.lines("INFO")) {
            if (logged.find("pre 2.3.x") != std::string::npos) older.push_back(logged);
        }
        EXPECT_EQ(older, (Strings{line, line}));  // the first refresh and this one
        EXPECT_EQ(info->TxEchoRequestsGet(), 1);
        EXPECT_EQ(info->RxEchoRepliesGet(), 1);
        // The older command brings no server time, so the timestamp stays 0.
        EXPECT_EQ(info->RefreshTimestampGet(), 0);
    }
    LogCapture quiet;
    this->fPing->SessionInfoGet()->Refresh();
    // Once the capture at INFO has ended, a further refresh adds nothing to the default capture.
    EXPECT_TRUE(quiet.lines().empty());
    // Every refresh used GetStats, and no snapshot command was sent.
    EXPECT_EQ(Commands(this->Sim()), (Strings{this->Cmd("SetDestinationIP"), this->Cmd("SendEchoRequest"),
                                              this->Cmd("GetStats"), this->Cmd("GetStats"), this->Cmd("GetStats")}));
}

}  // namespace
