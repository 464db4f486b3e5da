// The IPv4 configuration of a port end to end against the simulated server:
// the address forms of IpSet, the settings that only the server keeps,
// blocking and started address resolutions with their pending replies,
// gratuitous ARP, and the errors of each.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "api/core/Exceptions.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringInterface.h"
#include "rpc/Pack.h"
#include "PortTestSupport.h"
#include "sim/port/IPv4Area.h"
#include "TestNames.h"

namespace {

using namespace porttest;
using loadspring::sim::IPv4Area;
using Fault = SimServer::Fault;

// Both Resolve and ProtocolArp send this one command, so faults, withholding, release and request
// counts for either way go through this name. The two ways differ only in the INT32 flag sent
// after the address.
const char* const kResolveIP = "IPv4.ResolveIP";
// Two distinct MACs let a test tell which ARP entry, or which moment of the server's state,
// produced an answer.
const char* const kMacA = "00:11:22:33:44:0a";
const char* const kMacB = "00:11:22:33:44:0b";

// A connected port with Ethernet and IPv4 on it; the journal starts empty.
class IPv4Test : public PortFixture {
protected:
    // Ethernet is set before IPv4, as in every test here that creates the configuration. Clearing
    // the journal last means Calls() sees only the requests of the test body, not the port and
    // protocol creation.
    void SetUp() override {
        fPort = NewPort("trunk-1-1");
        fPort->Layer2EthIISet();
        fConfig = fPort->Layer3IPv4Set();
        Sim().clearJournal();
    }

    // The configuration's remote id as it appears in the journal.
    std::string Id() const { return Morvanta::RPC::Pack(fConfig->getRemoteId()).toString(); }
    std::string Request(const std::string& command) const { return porttest::Request(command, {Id()}); }
    std::string Request(const std::string& command, const std::string& text) const {
        return porttest::Request(command, {Id(), "STRING[\"" + text + "\"]"});
    }
    std::string Resolution(const std::string& address, int useCache) const {
        return porttest::Request(kResolveIP,
                                 {Id(), "STRING[\"" + address + "\"]", "INT32[" + std::to_string(useCache) + "]"});
    }
    // Reads the server's own record of this protocol, so the result shows what the server holds
    // rather than anything the client keeps. The protocol must still exist on the server when this
    // is called.
    IPv4Area::Protocol OnServer() const { return *fIPv4.find(fConfig->getRemoteId()); }

    // Runs `call` on another thread; true when it returned within two
    // seconds. Otherwise the withheld replies are released so that it can end.
    bool ReturnsWithoutWaiting(const std::function<void()>& call) {
        // std::launch::async forces a separate thread, so a call that blocks shows up as a timeout
        // instead of hanging the test.
        std::future<void> done = std::async(std::launch::async, call);
        if (done.wait_for(2s) == std::future_status::ready) {
            done.get();
            return true;
        }
        // Without releasing the withheld replies, done.get() and the future's destructor would
        // wait for a call that cannot finish.
        Sim().releaseAll();
        done.get();
        return false;
    }
    // True once the server has handled `count` ARP requests of this
    // configuration (the journal holds a request before it is handled).
    bool ArpRequestsHandled(int count) {
        // arpRequests counts requests the server has answered. A test that must change an ARP
        // entry only after the answer was computed waits on this count, not on the journal.
        return WaitUntil([&] { return OnServer().arpRequests >= count; });
    }
    // Releases the withheld resolution once it has arrived.
    void ReleaseResolution() {
        // release() returns 0 until the withheld request has arrived. Summing into `released`
        // makes WaitUntil retry until exactly that moment has passed and something was let
        // through.
        std::size_t released = 0;
        EXPECT_TRUE(WaitUntil([&] { return (released += Sim().release(kResolveIP)) > 0; }));
    }

    // The simulated server's IPv4 state, used to seed ARP entries and to read what each protocol
    // holds and how often it was asked.
    IPv4Area& fIPv4 = SimAreas().ipv4;
    API::LoadspringPort* fPort = nullptr;
    API::IPv4Configuration* fConfig = nullptr;
};

// ---- creation and settings ------------------------------------------------------------------------

TEST_F(IPv4Test, CreatedOnThePortWithTheProtocolTheServerAdded) {
    // Only the SetUp port carries IPv4, so the server lists exactly one protocol, tied to that
    // port's id.
    const std::vector<IPv4Area::Protocol> protocols = fIPv4.protocols();
    ASSERT_EQ(protocols.size(), 1u);
    EXPECT_EQ(protocols[0].id, fConfig->getRemoteId());
    EXPECT_EQ(protocols[0].port, fPort->getRemoteId());
    EXPECT_EQ(fConfig->GetMetaDataName(), "IPv4Configuration");
    EXPECT_EQ(fConfig->ParentGet(), fPort);
    EXPECT_EQ(fConfig->GetLoadspringPort(), fPort);
    EXPECT_EQ(fConfig->ServerGet(), fConnection);
    EXPECT_EQ(fPort->Layer3IPv4Get(), fConfig);

    // A second port shows the single request that creation sends: AddIPv4Protocol with only the
    // port id.
    API::LoadspringPort* other = fConnection->PortCreate("trunk-1-2");
    other->Layer2EthIISet();
    // The Ethernet request is cleared, so the journal holds nothing but what Layer3IPv4Set sends.
    Sim().clearJournal();
    other->Layer3IPv4Set();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"IPv4.AddIPv4Protocol [" +
                                                     Morvanta::RPC::Pack(other->getRemoteId()).toString() + "]"});
}

TEST_F(IPv4Test, RefusedCreationLeavesTheLayer3SlotEmpty) {
    API::LoadspringPort* other = fConnection->PortCreate("trunk-1-2");
    other->Layer2EthIISet();
    // The fault is limited to one call, so the retry below reaches the server normally. The
    // ProtocolInUse error path reaches the caller as API::ConfigError.
    Sim().inject("IPv4.AddIPv4Protocol", Fault::error({"DomainError", "ConfigError", "ProtocolInUse"}, "busy"), 1);
    EXPECT_THROW(other->Layer3IPv4Set(), API::ConfigError);
    // After the refusal the port has no IPv4 configuration recorded, so reading it raises
    // Layer3NotSet instead of returning a dead object.
    EXPECT_THROW(other->Layer3IPv4Get(), API::PrivateExceptions::Layer3NotSet);
    EXPECT_NE(other->Layer3IPv4Set(), nullptr);
}

// One IpSet input, with the requests it must produce and the server's address and netmask
// afterwards.
struct IpSetCase {
    const char* text;
    std::vector<std::string> sent;  // SetIP text, then the SetNetmask text if any
    const char* ip;                 // what the server holds afterwards
    const char* netmask;
};
// Makes failure messages show the input text instead of raw struct bytes.
void PrintTo(const IpSetCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IPv4IpSetTest : public IPv4Test, public ::testing::WithParamInterface<IpSetCase> {};

TEST_P(IPv4IpSetTest, SendsTheAddressAndThePrefixAsNetmask) {
    const IpSetCase& c = GetParam();
    fConfig->IpSet(c.text);
    std::vector<std::string> expected{Request("IPv4.SetIP", c.sent[0])};
    // SetNetmask is expected only when the text carried a prefix; a plain address sends SetIP
    // alone.
    if (c.sent.size() > 1) expected.push_back(Request("IPv4.SetNetmask", c.sent[1]));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(fConfig->IpGet(), c.ip);
    EXPECT_EQ(fConfig->NetmaskGet(), c.netmask);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, IPv4IpSetTest,
    ::testing::Values(IpSetCase{"10.1.1.2/24", {"10.1.1.2", "255.255.255.0"}, "10.1.1.2", "255.255.255.0"},
                      IpSetCase{"10.1.1.2/0", {"10.1.1.2", "0.0.0.0"}, "10.1.1.2", "0.0.0.0"},
                      IpSetCase{"10.1.1.2/32", {"10.1.1.2", "255.255.255.255"}, "10.1.1.2", "255.255.255.255"},
                      IpSetCase{"10.1.1.2/08", {"10.1.1.2", "255.0.0.0"}, "10.1.1.2", "255.0.0.0"},
                      IpSetCase{
                          "192.168.200.1/17", {"192.168.200.1", "255.255.128.0"}, "192.168.200.1", "255.255.128.0"},
                      IpSetCase{"10.1.1.2", {"10.1.1.2"}, "10.1.1.2", "0.0.0.0"},
                      // Without prefix the text goes out as written; the server reads it back dotted.
                      IpSetCase{"10.1.1.02", {"10.1.1.02"}, "10.1.1.2", "0.0.0.0"}),
    [](const ::testing::TestParamInfo<IpSetCase>& info) { return testnames::Identifier(info.param.text); });

TEST_F(IPv4Test, PlainAddressLeavesTheNetmaskAlone) {
    // The /16 form sets the netmask 255.255.0.0. The plain address that follows sends only SetIP,
    // so that mask survives.
    fConfig->IpSet("10.1.1.2/16");
    fConfig->IpSet("10.1.9.9");
    EXPECT_EQ(OnServer().ip, "10.1.9.9");
    EXPECT_EQ(OnServer().netmask, "255.255.0.0");
}

TEST_F(IPv4Test, SlashFormStopsWhenTheAddressIsRefused) {
    // SetIP is refused once with the BadIPAddress path. IpSet must raise it and never send
    // SetNetmask, so the mask stays at its default.
    Sim().inject("IPv4.SetIP", Fault::error({"DomainError", "ConfigError", "BadIPAddress"}, "in use"), 1);
    EXPECT_THROW(fConfig->IpSet("10.1.1.2/24"), API::PrivateExceptions::BadIPAddress);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("IPv4.SetIP", "10.1.1.2")});
    EXPECT_EQ(OnServer().netmask, "0.0.0.0");
}

// Texts that no address operation may send.
const char* const kBadAddresses[] = {"10.1.1.2/33", "10.1.1.02/24", "10.1.1.2/", "10.1.1", "", "fe80::1", "host"};

TEST_F(IPv4Test, BadAddressesAreRefusedBeforeAnythingIsSent) {
    using Operation = std::function<void(API::IPv4Configuration&, const std::string&)>;
    // The async starters are included because they must validate synchronously and throw before
    // anything is queued or sent.
    const std::vector<std::pair<const char*, Operation>> operations{
        {"IpSet", [](API::IPv4Configuration& c, const std::string& t) { c.IpSet(t); }},
        {"GatewaySet", [](API::IPv4Configuration& c, const std::string& t) { c.GatewaySet(t); }},
        {"Resolve", [](API::IPv4Configuration& c, const std::string& t) { c.Resolve(t); }},
        {"ProtocolArp", [](API::IPv4Configuration& c, const std::string& t) { c.ProtocolArp(t); }},
        {"ResolveAsync", [](API::IPv4Configuration& c, const std::string& t) { c.ResolveAsync(t); }},
        {"ProtocolArpAsync", [](API::IPv4Configuration& c, const std::string& t) { c.ProtocolArpAsync(t); }},
    };
    for (const auto& operation : operations) {
        for (const char* text : kBadAddresses) {
            SCOPED_TRACE(std::string(operation.first) + " \"" + text + "\"");
            try {
                operation.second(*fConfig, text);
                ADD_FAILURE() << "no error";
            } catch (const API::PrivateExceptions::BadIPAddress& e) {
                // The exception carries the raw text, and the message adds ": <text>" only when
                // the text is non-empty. So "" yields just "Bad IP address".
                EXPECT_EQ(e.GetAdditionalInfo(), text);
                EXPECT_EQ(std::string(e.what()), *text ? "Bad IP address: " + std::string(text) : "Bad IP address");
            }
        }
    }
    // An empty journal after all 42 attempts shows every refusal happened on the client before any
    // request.
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(IPv4Test, SettingsLiveOnTheServerAndEveryReadAsksIt) {
    fConfig->GatewaySet("10.1.1.254");
    fConfig->NetmaskSet("255.255.254.0");
    EXPECT_EQ(fConfig->GatewayGet(), "10.1.1.254");
    EXPECT_EQ(fConfig->NetmaskGet(), "255.255.254.0");
    // Two identical reads send two GetIP requests: nothing is cached on the client. The address
    // was never set, so the server returns its default 0.0.0.0.
    EXPECT_EQ(fConfig->IpGet(), "0.0.0.0");
    EXPECT_EQ(fConfig->IpGet(), "0.0.0.0");
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("IPv4.SetGateway", "10.1.1.254"),
                                Request("IPv4.SetNetmask", "255.255.254.0"),
                                Request("IPv4.GetGateway"),
                                Request("IPv4.GetNetmask"),
                                Request("IPv4.GetIP"),
                                Request("IPv4.GetIP"),
                            }));
}

TEST_F(IPv4Test, NetmaskGoesOutUncheckedAndTheServersRefusalIsRaised) {
    // A non-contiguous mask passes the client unchecked and the server's refusal arrives as
    // ConfigError. "/24" is also sent as written and its refusal arrives as BadIPAddress.
    EXPECT_THROW(fConfig->NetmaskSet("255.0.255.0"), API::ConfigError);
    EXPECT_THROW(fConfig->NetmaskSet("/24"), API::PrivateExceptions::BadIPAddress);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("IPv4.SetNetmask", "255.0.255.0"), Request("IPv4.SetNetmask", "/24")}));
    // Both refused masks left the server's netmask at its default.
    EXPECT_EQ(fConfig->NetmaskGet(), "0.0.0.0");
}

TEST_F(IPv4Test, DescriptionAsksTheServerForAddressGatewayAndNetmask) {
    fConfig->IpSet("10.1.1.2/24");
    fConfig->GatewaySet("10.1.1.1");
    Sim().clearJournal();
    // The description is built from one GetIP, one GetGateway and one GetNetmask request, each
    // checked below.
    const std::string description = fConfig->DescriptionGet();
    EXPECT_NE(description.find("IP: 10.1.1.2\n"), std::string::npos) << description;
    EXPECT_NE(description.find("Gateway: 10.1.1.1\n"), std::string::npos) << description;
    EXPECT_NE(description.find("Netmask: 255.255.255.0\n"), std::string::npos) << description;
    EXPECT_EQ(Sim().requests("IPv4.GetIP").size(), 1u);
    EXPECT_EQ(Sim().requests("IPv4.GetGateway").size(), 1u);
    EXPECT_EQ(Sim().requests("IPv4.GetNetmask").size(), 1u);
}

struct GratuitousCase {
    const char* name;
    void (*send)(API::IPv4Configuration&);
    const char* command;
    // A pointer to the Protocol counter this command increments, so one test body can check either
    // packet type.
    int IPv4Area::Protocol::*counter;
};
void PrintTo(const GratuitousCase& c, std::ostream* os) { *os << c.name; }

class IPv4GratuitousArpTest : public IPv4Test, public ::testing::WithParamInterface<GratuitousCase> {};

TEST_P(IPv4GratuitousArpTest, SendsOnePacketPerCall) {
    const GratuitousCase& c = GetParam();
    c.send(*fConfig);
    c.send(*fConfig);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(c.command), Request(c.command)}));
    // `.*` applies the member pointer to the server's record; two sends must count exactly 2.
    EXPECT_EQ(OnServer().*c.counter, 2);

    // With the IncompleteConfig error path injected once, the third send raises the matching API
    // exception.
    Sim().inject(c.command, Fault::error({"DomainError", "ConfigError", "IncompleteConfig"}, "no address"), 1);
    EXPECT_THROW(c.send(*fConfig), API::PrivateExceptions::IncompleteConfig);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, IPv4GratuitousArpTest,
    ::testing::Values(GratuitousCase{"Request", [](API::IPv4Configuration& c) { c.ProtocolGratuitousArpRequest(); },
                                     "IPv4.SendGratuitousARPRequest", &IPv4Area::Protocol::gratuitousRequests},
                      GratuitousCase{"Reply", [](API::IPv4Configuration& c) { c.ProtocolGratuitousArpReply(); },
                                     "IPv4.SendGratuitousARPReply", &IPv4Area::Protocol::gratuitousReplies}),
    [](const ::testing::TestParamInfo<GratuitousCase>& info) { return std::string(info.param.name); });

// ---- address resolution -------------------------------------------------------------------------

// One way of resolving: the blocking call, its starter and the flag they send.
struct Way {
    const char* name;
    std::string (*blocking)(API::IPv4Configuration&, const std::string&);
    void (*start)(API::IPv4Configuration&, const std::string&);
    // 1 for Resolve and 0 for ProtocolArp, sent as the INT32 argument. Together with the address
    // text it also tells pending requests apart.
    int useCache;
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

const Way kCached{"Resolve", [](API::IPv4Configuration& c, const std::string& a) { return c.Resolve(a); },
                  [](API::IPv4Configuration& c, const std::string& a) { c.ResolveAsync(a); }, 1};
const Way kExplicit{"ProtocolArp", [](API::IPv4Configuration& c, const std::string& a) { return c.ProtocolArp(a); },
                    [](API::IPv4Configuration& c, const std::string& a) { c.ProtocolArpAsync(a); }, 0};

class IPv4ResolutionTest : public IPv4Test, public ::testing::WithParamInterface<Way> {
protected:
    // These helpers route every call through the parameterised way, so each TEST_P runs once for
    // Resolve and once for ProtocolArp.
    std::string Blocking(const std::string& address) { return GetParam().blocking(*fConfig, address); }
    void Start(const std::string& address) { GetParam().start(*fConfig, address); }
    std::string Sent(const std::string& address) const { return Resolution(address, GetParam().useCache); }
};

TEST_P(IPv4ResolutionTest, BlockingCallSendsItsOwnRequestEachTime) {
    fIPv4.setArpEntry("10.0.0.1", kMacA);
    EXPECT_EQ(Blocking("10.0.0.1"), kMacA);
    EXPECT_EQ(Blocking("10.0.0.1"), kMacA);
    // With nothing started, each blocking call sends a request of its own: two calls produce two
    // identical requests.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Sent("10.0.0.1"), Sent("10.0.0.1")}));
}

TEST_P(IPv4ResolutionTest, StarterDoesNotWaitAndTheBlockingCallCollectsItsReply) {
    fIPv4.setArpEntry("10.0.0.1", kMacA);
    // Only the first ResolveIP reply is withheld.
    Sim().inject(kResolveIP, Fault::withhold(), 1);

    // The reply stays withheld until released: returning proves no wait.
    EXPECT_TRUE(ReturnsWithoutWaiting([&] { Start("10.0.0.1"); }));
    // The second start finds a request already pending for the same address and way, so it sends
    // nothing. The journal below shows one request.
    EXPECT_TRUE(ReturnsWithoutWaiting([&] { Start("10.0.0.1"); }));  // already pending: nothing sent
    // Waiting for the server to handle the request ensures its answer (kMacA) was computed before
    // the entry changes.
    ASSERT_TRUE(ArpRequestsHandled(1));

    // The server answered when the request arrived; a later change does not count.
    fIPv4.setArpEntry("10.0.0.1", kMacB);
    ReleaseResolution();
    // The blocking call collects the pending reply computed on arrival, so it returns kMacA
    // although the entry now says kMacB.
    EXPECT_EQ(Blocking("10.0.0.1"), kMacA);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Sent("10.0.0.1")});

    // Collected: the next blocking call asks again.
    Sim().clearJournal();
    // Removing the old entry shows the next answer cannot come from a stale pending reply.
    fIPv4.removeArpEntry("10.0.0.1");
    fIPv4.setArpEntry("10.0.0.2", kMacB);
    EXPECT_EQ(Blocking("10.0.0.2"), kMacB);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Sent("10.0.0.2")});
}

TEST_P(IPv4ResolutionTest, BlockingCallWaitsForAPendingReplyThatIsStillWithheld) {
    fIPv4.setArpEntry("10.0.0.1", kMacA);
    Sim().inject(kResolveIP, Fault::withhold(), 1);
    Start("10.0.0.1");
    std::future<std::string> collected = std::async(std::launch::async, [&] { return Blocking("10.0.0.1"); });
    // 100 ms without a result shows the blocking call is waiting on the withheld pending reply
    // instead of sending its own request. The single request counted below confirms it.
    EXPECT_EQ(collected.wait_for(100ms), std::future_status::timeout);
    ReleaseResolution();
    EXPECT_EQ(collected.get(), kMacA);
    EXPECT_EQ(Sim().requests(kResolveIP).size(), 1u);
}

TEST_P(IPv4ResolutionTest, PendingRepliesOfSeveralAddressesAreCollectedInAnyOrder) {
    fIPv4.setArpEntry("10.0.0.1", kMacA);
    fIPv4.setArpEntry("10.0.0.2", kMacB);
    Start("10.0.0.1");
    Start("10.0.0.2");
    // The entries are removed only after both requests were answered, so the later results can
    // come only from the pending replies.
    ASSERT_TRUE(ArpRequestsHandled(2));
    fIPv4.removeArpEntry("10.0.0.1");
    fIPv4.removeArpEntry("10.0.0.2");
    // Collected in the reverse order of starting, to show the replies are matched by key, not by
    // order.
    EXPECT_EQ(Blocking("10.0.0.2"), kMacB);
    EXPECT_EQ(Blocking("10.0.0.1"), kMacA);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Sent("10.0.0.1"), Sent("10.0.0.2")}));
}

TEST_P(IPv4ResolutionTest, UnresolvableAddressRaisesAddressResolutionFailed) {
    try {
        Blocking("10.9.9.9");
        ADD_FAILURE() << "no error";
    } catch (const API::AddressResolutionFailed& e) {
        // The message is "Address resolution failed: " followed by the address as given.
        EXPECT_EQ(e.getMessage(), "Address resolution failed: 10.9.9.9");
    }

    // Started: the starter reports nothing, the collecting call raises, and
    // the entry is gone, so the next call sends a fresh request.
    Sim().clearJournal();
    EXPECT_NO_THROW(Start("10.9.9.9"));
    // A failed started resolution is raised by the collecting call, not by the starter, and the
    // entry is dropped.
    EXPECT_THROW(Blocking("10.9.9.9"), API::AddressResolutionFailed);
    fIPv4.setArpEntry("10.9.9.9", kMacA);
    EXPECT_EQ(Blocking("10.9.9.9"), kMacA);
    // Two requests: the start's and the fresh one. The collecting call that raised sent nothing of
    // its own.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Sent("10.9.9.9"), Sent("10.9.9.9")}));
}

TEST_P(IPv4ResolutionTest, KeysAreTheTextAsWrittenAndTheWay) {
    fIPv4.setArpEntry("10.0.0.1", kMacA);
    // Picks the opposite way, so the test can show that the flag is part of the key.
    const Way& other = GetParam().useCache == 1 ? kExplicit : kCached;
    Start("10.0.0.1");
    // Waiting for the start's request to arrive fixes its place at the head of the journal.
    ASSERT_TRUE(Sim().waitFor(kResolveIP, 1, 5s));

    // Another spelling and the other way send their own requests ...
    EXPECT_EQ(Blocking("10.0.0.01"), kMacA);
    EXPECT_EQ(other.blocking(*fConfig, "10.0.0.1"), kMacA);
    // ... and the pending entry is still there for its own key.
    EXPECT_EQ(Blocking("10.0.0.1"), kMacA);
    // Three requests: the start, the differently spelled address and the other way. The last
    // blocking call collected the pending reply without sending.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Sent("10.0.0.1"), Sent("10.0.0.01"), Resolution("10.0.0.1", other.useCache)}));
}

INSTANTIATE_TEST_SUITE_P(Ways, IPv4ResolutionTest, ::testing::Values(kCached, kExplicit),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

TEST_F(IPv4Test, ResolveMayUseTheServersCacheWhileProtocolArpAlwaysAsks) {
    fIPv4.setArpEntry("10.0.0.1", kMacA);
    EXPECT_EQ(fConfig->Resolve("10.0.0.1"), kMacA);
    fIPv4.setArpEntry("10.0.0.1", kMacB);
    // Resolve sends flag 1 and the server answers from its cache. So the answer is still kMacA,
    // and arpRequests stays 1 although the entry changed.
    EXPECT_EQ(fConfig->Resolve("10.0.0.1"), kMacA);
    EXPECT_EQ(OnServer().arpRequests, 1);
    // ProtocolArp sends flag 0, so the server performs a new ARP request and sees the new entry
    // kMacB.
    EXPECT_EQ(fConfig->ProtocolArp("10.0.0.1"), kMacB);
    EXPECT_EQ(OnServer().arpRequests, 2);
}

TEST_F(IPv4Test, AnotherPortOnTheSegmentAnswersForItsAddress) {
    API::LoadspringPort* other = fConnection->PortCreate("trunk-1-2");
    other->Layer2EthIISet()->AddressSet(kMacB);
    other->Layer3IPv4Set()->IpSet("10.0.0.7/24");
    EXPECT_EQ(fConfig->ProtocolArp("10.0.0.7"), kMacB);
}

TEST_F(IPv4Test, FinalizeDropsPendingRepliesWithoutWaiting) {
    fIPv4.setArpEntry("10.0.0.1", kMacA);
    // No count is given, so every ResolveIP reply is withheld. Both starts below stay pending,
    // under different keys because the ways differ.
    Sim().inject(kResolveIP, Fault::withhold());
    fConfig->ResolveAsync("10.0.0.1");
    fConfig->ProtocolArpAsync("10.0.0.1");
    ASSERT_TRUE(Sim().waitFor(kResolveIP, 2, 5s));

    // Destroying the port must not wait for the two withheld replies, or ReturnsWithoutWaiting
    // would report false.
    EXPECT_TRUE(ReturnsWithoutWaiting([&] { fConnection->PortDestroy(*fPort); }));
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    EXPECT_TRUE(WaitUntil([&] { return fIPv4.protocols().empty(); }));  // the protocol went with its port
    // The replies arrive for nobody.
    EXPECT_TRUE(WaitUntil([&] { return Sim().release(kResolveIP) > 0; }));
    Sim().releaseAll();
    // Creating and querying a new port afterwards shows the dropped replies left the connection
    // usable.
    EXPECT_EQ(fConnection->PortCreate("trunk-1-2")->MDLGet(), 1514u);  // the connection still serves
}

// A server without the resolution command: the starter reports nothing, the
// collecting call raises what the connection makes of the missing command.
class IPv4WithoutResolutionTest : public IPv4Test {
protected:
    void SetUp() override {
        // The command is hidden before IPv4Test::SetUp creates the port and configuration.
        Sim().hideCommand(kResolveIP);
        IPv4Test::SetUp();
    }
};

TEST_F(IPv4WithoutResolutionTest, MissingCommandSurfacesWhenThePendingReplyIsCollected) {
    // The starter gives no sign of the missing command; the error waits in the pending entry.
    EXPECT_NO_THROW(fConfig->ResolveAsync("10.0.0.1"));
    try {
        fConfig->Resolve("10.0.0.1");
        ADD_FAILURE() << "no error";
    } catch (const API::UnsupportedFeature& e) {
        // The message must name the hidden command and end with the advice to update the server.
        EXPECT_NE(std::string(e.what()).find("IPv4.ResolveIP. Please update your server."), std::string::npos)
            << e.what();
    }
    // With nothing pending for this way, the blocking call raises UnsupportedFeature directly.
    EXPECT_THROW(fConfig->ProtocolArp("10.0.0.1"), API::UnsupportedFeature);
    // Neither the start nor the blocking calls put a ResolveIP request in the journal.
    EXPECT_TRUE(Sim().journal().empty());
}

}  // namespace
