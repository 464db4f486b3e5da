// The DHCP clients of a port's IPv4 and IPv6 configurations against the sim's
// DHCP servers: creation with the port's id, settings and their defaults, the
// retransmission policy on the wire, exchanges (leases, counters, stamps,
// retransmissions by policy), release (also at port destroy), the blocking and
// non-blocking Perform pair, and the session informations.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "SettingTableSupport.h"
#include "api/access/DHCPv4Protocol.h"
#include "api/access/DHCPv4SessionInfo.h"
#include "api/access/DHCPv6Protocol.h"
#include "api/access/DHCPv6SessionInfo.h"
#include "api/access/RetransmissionConversions.h"
#include "api/core/Exceptions.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "rpc/Pack.h"
#include "sim/access/DhcpArea.h"

namespace dhcp_test {

using namespace porttest;
using API::RetransmissionPolicy;
using loadspring::sim::DhcpArea;
using Fault = SimServer::Fault;
using Tree = SimServer::Tree;

// Tests the DHCPv4 and DHCPv6 clients by comparing the requests recorded in the sim's journal
// against expected request texts, spelled with the Int, Int64 and Id helpers. The DhcpTest fixture
// builds a fresh EthII port with an IPv4 or IPv6 layer, fetches its DHCP client and clears the
// journal, so each check sees only the calls that follow. A test sets up the sim's DHCP server
// with Dhcp() before it makes the client, and injects faults for a set number of calls with
// Sim().inject. Exchanges move the sim clock, so timings are read through Now() relative to a
// start value captured just before Perform.
std::string Int(long long value) { return "INT32[" + std::to_string(value) + "]"; }
// Wire spelling of a 64-bit argument. Timeouts and durations travel this way, while counts and
// flags use Int.
std::string Int64(long long value) { return "INT64[" + std::to_string(value) + "]"; }
// Packs the object's remote id and renders it as text, so it can be compared inside request
// argument lists.
std::string Id(const Morvanta::RPC::AbstractClientObject& object) {
    return Morvanta::RPC::Pack(object.getRemoteId()).toString();
}
// An error fault with a three-level type path. Every test that injects it expects the client to
// raise API::PrivateExceptions::InvalidConfig.
const Fault kRefused = Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused");

// Fixture that keeps the port and clients of the latest V4()/V6() call in its fields.
class DhcpTest : public PortFixture {
protected:
    // Each call makes a new port and overwrites fPort, so a test that needs an earlier port must
    // save the pointer first. The journal is cleared after the client exists, so creation requests
    // never reach a test's expectations.
    API::DHCPv4Protocol* V4() {
        fPort = NewPort();
        fPort->Layer2EthIISet();
        fV4 = fPort->Layer3IPv4Set()->ProtocolDhcpGet();
        Sim().clearJournal();
        return fV4;
    }
    // Same as V4 but with an IPv6 layer, storing the client in fV6.
    API::DHCPv6Protocol* V6() {
        fPort = NewPort();
        fPort->Layer2EthIISet();
        fV6 = fPort->Layer3IPv6Set()->ProtocolDhcpGet();
        Sim().clearJournal();
        return fV6;
    }
    // The sim's DHCP area, where tests install servers and read back client records.
    DhcpArea& Dhcp() { return SimAreas().dhcp; }
    // Sim clock reading in nanoseconds; the 100 ms timeout below is written as 100000000.
    std::int64_t Now() { return Sim().clock().now(); }

    // Set by V4()/V6() or directly by a test; null until one of them runs.
    API::LoadspringPort* fPort = nullptr;
    API::DHCPv4Protocol* fV4 = nullptr;
    API::DHCPv6Protocol* fV6 = nullptr;
};

// ---- retransmission policy texts ---------------------------------------------------------------------

TEST(RetransmissionPolicyTest, TextsBothWaysAndTheirErrors) {
    using API::ConvertRetransmissionPolicyFromString;
    using API::ConvertRetransmissionPolicyToString;
    // Every enum value must survive a round trip: to text, then back to the same value.
    for (RetransmissionPolicy policy :
         {RetransmissionPolicy::Unknown, RetransmissionPolicy::RfcSuggested, RetransmissionPolicy::FixedTiming}) {
        EXPECT_EQ(ConvertRetransmissionPolicyFromString(ConvertRetransmissionPolicyToString(policy)), policy);
    }
    // Output uses the exact mixed-case name, while parsing ignores case, as the next two lines
    // show.
    EXPECT_EQ(ConvertRetransmissionPolicyToString(RetransmissionPolicy::RfcSuggested), "RfcSuggested");
    EXPECT_EQ(ConvertRetransmissionPolicyFromString("RFCSUGGESTED"), RetransmissionPolicy::RfcSuggested);
    EXPECT_EQ(ConvertRetransmissionPolicyFromString("uNkNoWn"), RetransmissionPolicy::Unknown);
    // Leading spaces, a prefix, the empty text and an inner space are all rejected. The
    // exception's info is "RetransmissionPolicy: " followed by the offending text.
    for (const std::string text : {" FixedTiming", "Fixed", "", "FIXED TIMING"}) {
        try {
            ConvertRetransmissionPolicyFromString(text);
            ADD_FAILURE() << text;
        } catch (const API::PrivateExceptions::ParseEnumException& e) {
            EXPECT_EQ(e.getInfo(), "RetransmissionPolicy: " + text);
        }
    }
    // Values outside the enum (one past the last member, and a negative one) cannot be turned into
    // text and raise InvalidEnumException naming the number.
    for (int value : {3, -1}) {
        try {
            ConvertRetransmissionPolicyToString(static_cast<RetransmissionPolicy>(value));
            ADD_FAILURE() << value;
        } catch (const API::InvalidEnumException<RetransmissionPolicy>& e) {
            EXPECT_EQ(e.GetAdditionalInfo(), "API::RetransmissionPolicy: " + std::to_string(value));
        }
    }
}

// ---- creation -----------------------------------------------------------------------------------------

TEST_F(DhcpTest, EachConfigurationCreatesItsClientOnceWithThePortsId) {
    // The config is fetched before the journal is cleared, so only the DHCP Create request is
    // counted.
    fPort = NewPort();
    fPort->Layer2EthIISet();
    API::IPv4Configuration* config = fPort->Layer3IPv4Set();
    Sim().clearJournal();
    API::DHCPv4Protocol* v4 = config->ProtocolDhcpGet();
    // A second get returns the same pointer and sends no request. The journal below therefore
    // holds exactly one Create.
    EXPECT_EQ(config->ProtocolDhcpGet(), v4);
    // Create carries the port's id, not an id of the client itself.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("DHCPv4.Create", {IdText(*fPort)})});
    EXPECT_EQ(v4->ParentGet(), config);

    // A second port is needed because the first one already has an IPv4 layer.
    API::LoadspringPort* other = NewPort();
    other->Layer2EthIISet();
    API::IPv6Configuration* config6 = other->Layer3IPv6Set();
    Sim().clearJournal();
    API::DHCPv6Protocol* v6 = config6->ProtocolDhcpGet();
    EXPECT_EQ(config6->ProtocolDhcpGet(), v6);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("DHCPv6.Create", {IdText(*other)})});
}

TEST_F(DhcpTest, FailedCreateKeepsNothingAndTheNextCallTriesAgain) {
    fPort = NewPort();
    fPort->Layer2EthIISet();
    API::IPv4Configuration* config = fPort->Layer3IPv4Set();
    // Only the first Create fails. The client must not keep a half-made object, otherwise the next
    // get would return it without asking the server.
    Sim().inject("DHCPv4.Create", kRefused, 1);
    EXPECT_THROW(config->ProtocolDhcpGet(), API::PrivateExceptions::InvalidConfig);
    // The retry sends a fresh Create, making two in total.
    EXPECT_NE(config->ProtocolDhcpGet(), nullptr);
    EXPECT_EQ(Sim().requests("DHCPv4.Create").size(), 2u);
}

// ---- settings -------------------------------------------------------------------------------------------

struct Setting4 {
    // Joined to "DHCPv4.Get"/"DHCPv4.Set" to build the expected command names.
    const char* name;  // "DHCPv4.Set<name>" / "DHCPv4.Get<name>"
    std::function<void(API::DHCPv4Protocol&, long long)> set;
    std::function<long long(const API::DHCPv4Protocol&)> get;
    // Value the sim server starts with; the client must report it before any set.
    long long byDefault;
    // Value written by the test, chosen to differ from byDefault so a stale read would show.
    long long value;
    // Selects Int64 or Int when the expected Set argument is spelled.
    bool wide;  // INT64 on the wire
};

TEST_F(DhcpTest, V4SettingsStartAtTheServersDefaultsAndReachIt) {
    using P = API::DHCPv4Protocol;
    // Booleans go through the long long columns as 1/0. ReleaseEnabled starts at 1 and
    // BroadcastFlag at 0, so each flag is flipped.
    const std::vector<Setting4> settings = {
        {"InitialDiscoverTimeout", [](P& p, long long v) { p.DiscoverInitialTimeoutSet(v); },
         [](const P& p) { return p.DiscoverInitialTimeoutGet(); }, 4 * kSecond, 0, true},
        {"MaximumDiscoverRetries", [](P& p, long long v) { p.DiscoverMaxRetriesSet(static_cast<int>(v)); },
         [](const P& p) { return p.DiscoverMaxRetriesGet(); }, 5, 2, false},
        {"InitialRequestTimeout", [](P& p, long long v) { p.RequestInitialTimeoutSet(v); },
         [](const P& p) { return p.RequestInitialTimeoutGet(); }, 4 * kSecond, 1500000000LL, true},
        {"MaximumRequestRetries", [](P& p, long long v) { p.RequestMaxRetriesSet(static_cast<int>(v)); },
         [](const P& p) { return p.RequestMaxRetriesGet(); }, 5, 0, false},
        {"ReleaseEnabled", [](P& p, long long v) { p.ReleaseEnable(v != 0); },
         [](const P& p) { return p.ReleaseIsEnabled() ? 1 : 0; }, 1, 0, false},
        {"BroadcastFlag", [](P& p, long long v) { p.BroadcastFlagEnable(v != 0); },
         [](const P& p) { return p.BroadcastFlagIsEnabled() ? 1 : 0; }, 0, 1, false},
    };
    API::DHCPv4Protocol* dhcp = V4();
    const std::string id = Id(*dhcp);
    // Each row expects Get, Set, Get: the first read asks the server, and the read after the set
    // asks again instead of returning the written value.
    for (const Setting4& s : settings) {
        SCOPED_TRACE(s.name);
        Sim().clearJournal();
        EXPECT_EQ(s.get(*dhcp), s.byDefault);
        s.set(*dhcp, s.value);
        EXPECT_EQ(s.get(*dhcp), s.value);
        // For example, InitialRequestTimeout with 1500000000 expects "INT64[1500000000]", and
        // MaximumDiscoverRetries with 2 expects "INT32[2]".
        const std::string wire = s.wide ? Int64(s.value) : Int(s.value);
        EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(std::string("DHCPv4.Get") + s.name, {id}),
                                                          Request(std::string("DHCPv4.Set") + s.name, {id, wire}),
                                                          Request(std::string("DHCPv4.Get") + s.name, {id})}));
    }
    // DHCPv4 starts with FixedTiming, whereas DHCPv6 below starts with RfcSuggested.
    EXPECT_EQ(dhcp->RetransmissionPolicyGet(), RetransmissionPolicy::FixedTiming);

    // Negative values are sent unchanged; the server refuses them.
    Sim().clearJournal();
    // The client does no range check: -1 reaches the server, which refuses it, and the refusal
    // surfaces as InvalidConfig.
    EXPECT_THROW(dhcp->DiscoverMaxRetriesSet(-1), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("DHCPv4.SetMaximumDiscoverRetries", {id, Int(-1)})});
    // The refused set leaves the 2 written by the table loop in place.
    EXPECT_EQ(dhcp->DiscoverMaxRetriesGet(), 2);
}

// The four retransmission rows: every getter asks, nothing is kept; the
// server starts at five request retries.
TEST_F(DhcpTest, V4RetransmissionRowsAskEveryTimeAndTravelAsTheirWidth) {
    API::DHCPv4Protocol* dhcp = V4();
    namespace Command = Morvanta::Communication::DHCPv4;
    using settingtest::Reads;
    // Each row gives the API name, the get and set commands, the read mode, the wire type and an
    // optional expected server default; only RequestMaxRetries has one ("5").
    settingtest::Walk walk(Sim(), {
                                      {"DiscoverInitialTimeout", "DHCPv4.GetInitialDiscoverTimeout",
                                       "DHCPv4.SetInitialDiscoverTimeout", Reads::Always, "INT64", nullptr},
                                      {"DiscoverMaxRetries", "DHCPv4.GetMaximumDiscoverRetries",
                                       "DHCPv4.SetMaximumDiscoverRetries", Reads::Always, "INT32", nullptr},
                                      {"RequestInitialTimeout", "DHCPv4.GetInitialRequestTimeout",
                                       "DHCPv4.SetInitialRequestTimeout", Reads::Always, "INT64", nullptr},
                                      {"RequestMaxRetries", "DHCPv4.GetMaximumRequestRetries",
                                       "DHCPv4.SetMaximumRequestRetries", Reads::Always, "INT32", "5"},
                                  });
    // The macro applies LS_TEST_SETTING_ROW to each DHCPv4 retransmission setting, passing the
    // Command namespace, the walk and the client.
    LS_DHCPV4_RETRANSMISSION_SETTINGS(LS_TEST_SETTING_ROW, (Command, walk, *dhcp))
}

// Checks DHCPv6 defaults, the twenty retransmission rows, and that out-of-range values are still
// sent to the server.
TEST_F(DhcpTest, V6TwentySettingsStartAtTheRfcTableAndReachTheServer) {
    API::DHCPv6Protocol* dhcp = V6();
    const std::string id = Id(*dhcp);
    EXPECT_EQ(dhcp->RetransmissionPolicyGet(), RetransmissionPolicy::RfcSuggested);
    EXPECT_TRUE(dhcp->ReleaseIsEnabled());
    // A few entries of the RFC 8415 table, spelled here apart from the rows.
    EXPECT_EQ(dhcp->SolicitMaxTimeoutGet(), 3600'000'000'000LL);
    EXPECT_EQ(dhcp->RequestMaxRetriesGet(), 10);
    // 10'000'000'000 ns is 10 s, the same for ConfirmMaxDuration and RenewInitialTimeout.
    EXPECT_EQ(dhcp->ConfirmMaxDurationGet(), 10'000'000'000LL);
    EXPECT_EQ(dhcp->RenewInitialTimeoutGet(), 10'000'000'000LL);

    // Every getter asks; nothing is kept.
    namespace Command = Morvanta::Communication::DHCPv6;
    using settingtest::Reads;
    {
        // Five message stages (Solicit, Request, Confirm, Renew, Inform), each with initial
        // timeout, max timeout, max retries and max duration: twenty rows. Only the retry counts
        // travel as INT32.
        settingtest::Walk walk(Sim(), {
                                          {"SolicitInitialTimeout", "DHCPv6.GetSolicitInitialTimeout",
                                           "DHCPv6.SetSolicitInitialTimeout", Reads::Always, "INT64", nullptr},
                                          {"SolicitMaxTimeout", "DHCPv6.GetSolicitMaxTimeout",
                                           "DHCPv6.SetSolicitMaxTimeout", Reads::Always, "INT64", nullptr},
                                          {"SolicitMaxRetries", "DHCPv6.GetSolicitMaxRetries",
                                           "DHCPv6.SetSolicitMaxRetries", Reads::Always, "INT32", nullptr},
                                          {"SolicitMaxDuration", "DHCPv6.GetSolicitMaxDuration",
                                           "DHCPv6.SetSolicitMaxDuration", Reads::Always, "INT64", nullptr},
                                          {"RequestInitialTimeout", "DHCPv6.GetRequestInitialTimeout",
                                           "DHCPv6.SetRequestInitialTimeout", Reads::Always, "INT64", nullptr},
                                          {"RequestMaxTimeout", "DHCPv6.GetRequestMaxTimeout",
                                           "DHCPv6.SetRequestMaxTimeout", Reads::Always, "INT64", nullptr},
                                          {"RequestMaxRetries", "DHCPv6.GetRequestMaxRetries",
                                           "DHCPv6.SetRequestMaxRetries", Reads::Always, "INT32", nullptr},
                                          {"RequestMaxDuration", "DHCPv6.GetRequestMaxDuration",
                                           "DHCPv6.SetRequestMaxDuration", Reads::Always, "INT64", nullptr},
                                          {"ConfirmInitialTimeout", "DHCPv6.GetConfirmInitialTimeout",
                                           "DHCPv6.SetConfirmInitialTimeout", Reads::Always, "INT64", nullptr},
                                          {"ConfirmMaxTimeout", "DHCPv6.GetConfirmMaxTimeout",
                                           "DHCPv6.SetConfirmMaxTimeout", Reads::Always, "INT64", nullptr},
                                          {"ConfirmMaxRetries", "DHCPv6.GetConfirmMaxRetries",
                                           "DHCPv6.SetConfirmMaxRetries", Reads::Always, "INT32", nullptr},
                                          {"ConfirmMaxDuration", "DHCPv6.GetConfirmMaxDuration",
                                           "DHCPv6.SetConfirmMaxDuration", Reads::Always, "INT64", nullptr},
                                          {"RenewInitialTimeout", "DHCPv6.GetRenewInitialTimeout",
                                           "DHCPv6.SetRenewInitialTimeout", Reads::Always, "INT64", nullptr},
                                          {"RenewMaxTimeout", "DHCPv6.GetRenewMaxTimeout", "DHCPv6.SetRenewMaxTimeout",
                                           Reads::Always, "INT64", nullptr},
                                          {"RenewMaxRetries", "DHCPv6.GetRenewMaxRetries", "DHCPv6.SetRenewMaxRetries",
                                           Reads::Always, "INT32", nullptr},
                                          {"RenewMaxDuration", "DHCPv6.GetRenewMaxDuration",
                                           "DHCPv6.SetRenewMaxDuration", Reads::Always, "INT64", nullptr},
                                          {"InformInitialTimeout", "DHCPv6.GetInformInitialTimeout",
                                           "DHCPv6.SetInformInitialTimeout", Reads::Always, "INT64", nullptr},
                                          {"InformMaxTimeout", "DHCPv6.GetInformMaxTimeout",
                                           "DHCPv6.SetInformMaxTimeout", Reads::Always, "INT64", nullptr},
                                          {"InformMaxRetries", "DHCPv6.GetInformMaxRetries",
                                           "DHCPv6.SetInformMaxRetries", Reads::Always, "INT32", nullptr},
                                          {"InformMaxDuration", "DHCPv6.GetInformMaxDuration",
                                           "DHCPv6.SetInformMaxDuration", Reads::Always, "INT64", nullptr},
                                      });
        // Kept in its own block so the walk is finished before the row count check and the later
        // journal checks.
        LS_DHCPV6_RETRANSMISSION_SETTINGS(LS_TEST_SETTING_ROW, (Command, walk, *dhcp))
    }
    // Guards the row list above: a setting added to the command table without a matching row
    // changes this count.
    EXPECT_EQ(settingtest::RowCount(Command::RetransmissionSettings()), 20u);

    // Zero is a legal duration and goes out as INT64[0]. The refused -1 is sent before the error,
    // so both requests appear in the journal.
    Sim().clearJournal();
    dhcp->RenewMaxDurationSet(0);
    EXPECT_THROW(dhcp->SolicitMaxRetriesSet(-1), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("DHCPv6.SetRenewMaxDuration", {id, Int64(0)}),
                                                      Request("DHCPv6.SetSolicitMaxRetries", {id, Int(-1)})}));
}

// Runs the same policy checks on a DHCPv4 and a DHCPv6 client, each on its own port.
TEST_F(DhcpTest, PolicyTravelsAs110Or120AndOtherPoliciesAreRefusedWithoutARequest) {
    API::DHCPv4Protocol* v4 = V4();
    API::LoadspringPort* port6 = NewPort();
    port6->Layer2EthIISet();
    API::DHCPv6Protocol* v6 = port6->Layer3IPv6Set()->ProtocolDhcpGet();
    // Bundles one client's command area, id and policy accessors, so a single loop body covers
    // both families.
    struct Family {
        std::string area;
        std::string id;
        std::function<void(RetransmissionPolicy)> set;
        std::function<RetransmissionPolicy()> get;
    };
    const std::vector<Family> families = {
        {"DHCPv4", Id(*v4), [v4](RetransmissionPolicy p) { v4->RetransmissionPolicySet(p); },
         [v4] { return v4->RetransmissionPolicyGet(); }},
        {"DHCPv6", Id(*v6), [v6](RetransmissionPolicy p) { v6->RetransmissionPolicySet(p); },
         [v6] { return v6->RetransmissionPolicyGet(); }},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.area);
        Sim().clearJournal();
        // RfcSuggested goes out as INT32[110] and FixedTiming as INT32[120]. Each set is followed
        // by a get request, since the getter never answers from a kept value.
        f.set(RetransmissionPolicy::RfcSuggested);
        EXPECT_EQ(f.get(), RetransmissionPolicy::RfcSuggested);
        f.set(RetransmissionPolicy::FixedTiming);
        EXPECT_EQ(f.get(), RetransmissionPolicy::FixedTiming);
        const std::string set = f.area + ".SetRetransmissionPolicy", get = f.area + ".GetRetransmissionPolicy";
        EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(set, {f.id, Int(110)}), Request(get, {f.id}),
                                                          Request(set, {f.id, Int(120)}), Request(get, {f.id})}));

        Sim().clearJournal();
        // Unknown (0) has its own message; values outside the enum share the generic one.
        const std::vector<std::pair<int, std::string>> refused = {{0, "Unknown policy cannot be set"},
                                                                  {3, "Unknown policy!"},
                                                                  {5, "Unknown policy!"},
                                                                  {-1, "Unknown policy!"}};
        for (const auto& r : refused) {
            try {
                f.set(static_cast<RetransmissionPolicy>(r.first));
                ADD_FAILURE() << r.first;
            } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
                EXPECT_EQ(e.getInfo(), r.second);
            }
        }
        // The client rejects every refused value before sending anything.
        EXPECT_TRUE(Sim().journal().empty());

        // Replies the client does not know read as Unknown.
        for (int wire : {100, 109, 111, 115, 119, 121, 130, 0, -1}) {
            // Each injected Get reply carries a wire number other than 110 and 120, including 0
            // and -1. The client maps all of them to Unknown instead of throwing.
            Sim().inject(get, Fault::resultCode(100, Morvanta::RPC::Pack(wire)), 1);
            EXPECT_EQ(f.get(), RetransmissionPolicy::Unknown) << wire;
        }
    }
}

// ---- exchanges ------------------------------------------------------------------------------------------

TEST_F(DhcpTest, V4ExchangeLeasesTheAddressAndReportsItsData) {
    // A negative nextTransactionId checks that the transaction id is reported back with its sign
    // (-5).
    DhcpArea::Server4 server;
    server.nextTransactionId = -5;
    // The server is installed before V4() so the client's exchange runs against it.
    Dhcp().setServer4(server);
    API::DHCPv4Protocol* dhcp = V4();
    API::IPv4Configuration* config = fPort->Layer3IPv4Get();
    const std::int64_t start = Now();
    // One Perform request runs the whole exchange. The leased address, netmask and gateway then
    // appear in the port's IPv4 configuration.
    dhcp->Perform();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("DHCPv4.Perform", {Id(*dhcp)})});
    EXPECT_EQ(config->IpGet(), "198.51.100.10");
    EXPECT_EQ(config->NetmaskGet(), "255.255.255.0");
    EXPECT_EQ(config->GatewayGet(), "198.51.100.1");
    // The answers take a round trip each; the clock stands at the end.
    EXPECT_EQ(Now(), start + 2 * DhcpArea::kRoundTrip);

    // Two messages each way: Discover and Request out, Offer and Ack in. Offer and Request share a
    // stamp because the Request leaves as soon as the Offer arrives.
    API::DHCPv4SessionInfo* info = dhcp->DHCPv4SessionInfoGet();
    EXPECT_EQ(info->TxGet(), 2);
    EXPECT_EQ(info->RxGet(), 2);
    EXPECT_EQ(info->DiscoverTimestampLastGet(), start);
    EXPECT_EQ(info->OfferTimestampLastGet(), start + DhcpArea::kRoundTrip);
    EXPECT_EQ(info->RequestTimestampLastGet(), start + DhcpArea::kRoundTrip);
    EXPECT_EQ(info->AckTimestampLastGet(), start + 2 * DhcpArea::kRoundTrip);
    // The info is first built after the exchange, so its refresh stamp equals the clock at that
    // moment.
    EXPECT_EQ(info->RefreshTimestampGet(), Now());
    EXPECT_EQ(info->SiAddrGet(), "198.51.100.2");
    EXPECT_EQ(info->GiAddrGet(), "0.0.0.0");
    EXPECT_EQ(info->DHCPServerAddrGet(), "198.51.100.1");
    EXPECT_EQ(info->LeaseTimeGet(), 3600 * kSecond);
    EXPECT_EQ(info->TransactionIDGet(), -5);
    EXPECT_EQ(info->DHCPOptionGet(),
              (std::map<std::int64_t, std::string>{
                  {1, "255.255.255.0"}, {3, "198.51.100.1"}, {51, "3600"}, {53, "5"}, {54, "198.51.100.1"}}));

    // A second client gets the next address; a release gives the first back.
    Sim().clearJournal();
    // Release clears the address and the gateway to 0.0.0.0.
    dhcp->Release();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("DHCPv4.Release", {Id(*dhcp)})});
    EXPECT_EQ(config->IpGet(), "0.0.0.0");
    EXPECT_EQ(config->GatewayGet(), "0.0.0.0");
    // The info keeps its snapshot until Refresh; after it, Tx counts the release message as the
    // third sent.
    info->Refresh();
    EXPECT_EQ(info->TxGet(), 3);
}

TEST_F(DhcpTest, V6ExchangeListsTheAddressAndCountsItsMessages) {
    API::DHCPv6Protocol* dhcp = V6();
    const std::int64_t start = Now();
    dhcp->Perform();
    // The leased IPv6 address is listed fully expanded with a /128 suffix.
    EXPECT_EQ(fPort->Layer3IPv6Get()->IpDhcpGet(),
              std::vector<std::string>{"2001:0db8:0001:0000:0000:0000:0000:0100/128"});
    API::DHCPv6SessionInfo* info = dhcp->DHCPv6SessionInfoGet();
    EXPECT_EQ(info->TxGet(), 2);
    EXPECT_EQ(info->RxGet(), 2);
    EXPECT_EQ(info->SolicitTimestampLastGet(), start);
    EXPECT_EQ(info->AdvertiseTimestampLastGet(), start + DhcpArea::kRoundTrip);
    EXPECT_EQ(info->RequestTimestampLastGet(), start + DhcpArea::kRoundTrip);
    EXPECT_EQ(info->ReplyTimestampLastGet(), start + 2 * DhcpArea::kRoundTrip);

    // Release empties the DHCP address list.
    dhcp->Release();
    EXPECT_TRUE(fPort->Layer3IPv6Get()->IpDhcpGet().empty());
}

// A silent server: the client retransmits by its policy and gives up.
struct SilentCase {
    // Used as the test name suffix by the instantiation's name generator.
    const char* name;
    RetransmissionPolicy policy;
    // Chooses which server answer is withheld: the first (no Offer) or the second (no Ack).
    DhcpArea::Silence silence;
    long long tx;              // messages sent
    long long lastSendOffset;  // of the stage that went unanswered, from the start
    long long endOffset;       // the clock at the reply
};

// Parameterised over SilentCase while keeping DhcpTest's helpers.
class DhcpSilentTest : public DhcpTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(DhcpSilentTest, V4RetransmitsByItsPolicyThenFailsWithDHCPFailed) {
    const SilentCase& c = GetParam();
    DhcpArea::Server4 server;
    // The silence is configured before the client is made, so the exchange below hits it.
    server.silence = c.silence;
    Dhcp().setServer4(server);
    API::DHCPv4Protocol* dhcp = V4();
    // Discover waits 2 s for up to 2 retries and Request waits 3 s for 1 retry. The offsets in the
    // cases are built from these numbers.
    dhcp->RetransmissionPolicySet(c.policy);
    dhcp->DiscoverInitialTimeoutSet(2 * kSecond);
    dhcp->DiscoverMaxRetriesSet(2);
    dhcp->RequestInitialTimeoutSet(3 * kSecond);
    dhcp->RequestMaxRetriesSet(1);
    const std::int64_t start = Now();
    // Running out of retries raises DHCPFailed, and the clock has moved to the point where the
    // client gave up.
    EXPECT_THROW(dhcp->Perform(), API::DHCPFailed);
    EXPECT_EQ(Now(), start + c.endOffset);
    API::DHCPv4SessionInfo* info = dhcp->DHCPv4SessionInfoGet();
    EXPECT_EQ(info->TxGet(), c.tx);
    // Picks the stamp of the unanswered stage: Discover when no Offer came, Request when no Ack
    // came.
    const long long last = c.silence == DhcpArea::Silence::FirstAnswer ? info->DiscoverTimestampLastGet()
                                                                       : info->RequestTimestampLastGet();
    EXPECT_EQ(last, start + c.lastSendOffset);
    // A failed exchange leaves no address on the port.
    EXPECT_EQ(fPort->Layer3IPv4Get()->IpGet(), "0.0.0.0");
    if (c.silence == DhcpArea::Silence::FirstAnswer) {
        // With no Offer received, the Offer stamp is absent from the snapshot and reading it
        // throws.
        EXPECT_THROW(info->OfferTimestampLastGet(), API::PrivateExceptions::CounterUnavailable);
    }
}

// One server round trip, called kMs after the cases' "1 ms".
constexpr long long kMs = DhcpArea::kRoundTrip;
// RfcNoAck: the Offer arrives at kMs and the Request is sent then, retried 3 s later, and the
// doubled 6 s wait expires at kMs + 9 s. All four cases send three messages, because only the
// unanswered stage is retried and the answered one sends once.
INSTANTIATE_TEST_SUITE_P(Policies, DhcpSilentTest,
                         ::testing::Values(
                             // Discover at 0, 2, 4 s; gives up 2 s after the last.
                             SilentCase{"FixedNoOffer", RetransmissionPolicy::FixedTiming,
                                        DhcpArea::Silence::FirstAnswer, 3, 4 * kSecond, 6 * kSecond},
                             // Discover at 0, 2, 6 s (2 s, then 4 s); gives up 8 s later.
                             SilentCase{"RfcNoOffer", RetransmissionPolicy::RfcSuggested,
                                        DhcpArea::Silence::FirstAnswer, 3, 6 * kSecond, 14 * kSecond},
                             // Offer after 1 ms; Request at 1 ms and 3 s later; gives up 3 s after that.
                             SilentCase{"FixedNoAck", RetransmissionPolicy::FixedTiming,
                                        DhcpArea::Silence::SecondAnswer, 3, kMs + 3 * kSecond, kMs + 6 * kSecond},
                             SilentCase{"RfcNoAck", RetransmissionPolicy::RfcSuggested, DhcpArea::Silence::SecondAnswer,
                                        3, kMs + 3 * kSecond, kMs + 9 * kSecond}),
                         [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// Runs two failing Solicit exchanges on one client, first ended by SolicitMaxDuration and then by
// the send bound.
TEST_F(DhcpTest, V6RetransmissionStopsAtMaxDurationOrTheUnlimitedBound) {
    DhcpArea::Server6 server;
    server.silence = DhcpArea::Silence::FirstAnswer;
    Dhcp().setServer6(server);
    API::DHCPv6Protocol* dhcp = V6();
    // RfcSuggested: 1, 2, 4 s capped at 3 s: sends at 0, 1, 3, 6 s; 7 s duration ends it.
    dhcp->SolicitMaxTimeoutSet(3 * kSecond);
    // The duration is reached before the wait after the 6 s send would expire at 9 s.
    dhcp->SolicitMaxDurationSet(7 * kSecond);
    std::int64_t start = Now();
    EXPECT_THROW(dhcp->Perform(), API::DHCPFailed);
    // The clock stops exactly at the 7 s duration, not at the end of the last wait.
    EXPECT_EQ(Now(), start + 7 * kSecond);
    API::DHCPv6SessionInfo* info = dhcp->DHCPv6SessionInfoGet();
    // Four Solicits, the last sent at 6 s.
    EXPECT_EQ(info->TxGet(), 4);
    EXPECT_EQ(info->SolicitTimestampLastGet(), start + 6 * kSecond);

    // No retry limit and no duration: the documented bound of sends.
    dhcp->SolicitMaxDurationSet(0);
    // With duration 0 and FixedTiming, sends come every second until DhcpArea::kUnlimitedSends
    // have gone out.
    dhcp->RetransmissionPolicySet(RetransmissionPolicy::FixedTiming);
    start = Now();
    EXPECT_THROW(dhcp->Perform(), API::DHCPFailed);
    // The clock advances by kUnlimitedSends seconds, one second per send.
    EXPECT_EQ(Now(), start + DhcpArea::kUnlimitedSends * kSecond);
    info->Refresh();
    // Tx accumulates across exchanges: the four earlier sends plus this run's. Refresh is needed
    // because the held snapshot is from the first run.
    EXPECT_EQ(info->TxGet(), 4 + DhcpArea::kUnlimitedSends);
}

// With a real-time clock the reply waits as long as the exchange takes (real
// time: about 0.2 s here).
TEST_F(DhcpTest, RealTimeClockDelaysTheReplyByTheExchangesDuration) {
    // Only the first answer is withheld, so the exchange fails after the Discover retries.
    DhcpArea::Server4 server;
    server.silence = DhcpArea::Silence::FirstAnswer;
    Dhcp().setServer4(server);
    API::DHCPv4Protocol* dhcp = V4();
    // Two Discovers, each waiting 100 ms, give about 200 ms; the 190 ms bound leaves slack for
    // timer jitter.
    dhcp->DiscoverInitialTimeoutSet(100000000);  // 100 ms
    dhcp->DiscoverMaxRetriesSet(1);
    // From here on the sim clock moves with real time, so the exchange's waits become real delays.
    Sim().clock().followRealTime();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_THROW(dhcp->Perform(), API::DHCPFailed);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(190));
    // The stamps lie behind the clock once the reply arrived.
    EXPECT_LE(dhcp->DHCPv4SessionInfoGet()->DiscoverTimestampLastGet(), Now());
}

// With RfcSuggested doubling, an initial timeout of max/4 leaves the long long range after three
// doublings, and INT_MAX retries would never end. The exchange must stop at DhcpArea::kMaxSends
// sends instead.
TEST_F(DhcpTest, ExtremeSettingsEndAtTheSendBoundWithoutOverflow) {
    DhcpArea::Server4 server;
    server.silence = DhcpArea::Silence::FirstAnswer;
    Dhcp().setServer4(server);
    API::DHCPv4Protocol* dhcp = V4();
    dhcp->RetransmissionPolicySet(RetransmissionPolicy::RfcSuggested);
    dhcp->DiscoverInitialTimeoutSet(std::numeric_limits<long long>::max() / 4);
    dhcp->DiscoverMaxRetriesSet(std::numeric_limits<int>::max());
    EXPECT_THROW(dhcp->Perform(), API::DHCPFailed);
    EXPECT_EQ(dhcp->DHCPv4SessionInfoGet()->TxGet(), DhcpArea::kMaxSends);
}

TEST_F(DhcpTest, ExhaustedPoolFailsTheExchange) {
    DhcpArea::Server4 server;
    // One address in the pool, so the second client gets no Offer.
    server.poolSize = 1;
    Dhcp().setServer4(server);
    // Zero retries keep the failing exchange short; fV4 is the client V4() just made.
    V4()->DiscoverMaxRetriesSet(0);
    fV4->Perform();
    // The next V4() overwrites fPort, so the first port is saved here.
    API::LoadspringPort* first = fPort;
    API::DHCPv4Protocol* second = V4();
    second->DiscoverMaxRetriesSet(0);
    try {
        second->Perform();
        FAIL() << "leased";
    } catch (const API::DHCPFailed& e) {
        // The failure text names the cause reported by the server.
        EXPECT_EQ(e.getInfo(), "No DHCPOFFER received (address pool exhausted)");
    }
    // The second client's failure leaves the first lease in place.
    EXPECT_EQ(first->Layer3IPv4Get()->IpGet(), "198.51.100.10");
}

TEST_F(DhcpTest, PortDestroyReleasesTheLeaseOnlyWhileTheServerIsCached) {
    // Runs once with the server's cache entry still valid and once after it expired.
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "expired");
        API::DHCPv4Protocol* dhcp = V4();
        dhcp->Perform();
        const Morvanta::RPC::RemoteId port = fPort->getRemoteId();
        // Advancing by the cache lifetime expires the cached server, so the destroy below sends no
        // release.
        if (!cached) Sim().clock().advance(loadspring::sim::IPv4Area::kCacheLifetime);
        fPort->GetLoadspringInterface()->PortDestroy(*fPort);
        // The destroy finishes asynchronously, so the test polls until the port is gone.
        ASSERT_TRUE(WaitUntil([&] { return !Ports().exists(port); }));
        // The sim keeps its client record after the port is gone, which lets the test inspect the
        // session.
        const auto client = Dhcp().client4(port);
        ASSERT_TRUE(client);
        EXPECT_EQ(client->session.releasedAtDestroy, cached);
        // An address remains only when no release was sent.
        EXPECT_EQ(client->session.address.has_value(), !cached);
    }
    // With release off nothing is sent even while cached.
    API::DHCPv4Protocol* dhcp = V4();
    dhcp->ReleaseEnable(false);
    dhcp->Perform();
    const Morvanta::RPC::RemoteId port = fPort->getRemoteId();
    fPort->GetLoadspringInterface()->PortDestroy(*fPort);
    ASSERT_TRUE(WaitUntil([&] { return !Ports().exists(port); }));
    EXPECT_FALSE(Dhcp().client4(port)->session.releasedAtDestroy);
}

// ---- blocking and non-blocking Perform ---------------------------------------------------------------------

TEST_F(DhcpTest, V4KeepsTheFirstPendingPerformAndV6TheNewest) {
    API::DHCPv4Protocol* v4 = V4();
    // The second PerformAsync finds one pending and sends nothing. Perform then collects the first
    // pending result, so only one request goes out.
    v4->PerformAsync();
    v4->PerformAsync();
    v4->Perform();
    EXPECT_EQ(Sim().requests("DHCPv4.Perform").size(), 1u);
    v4->Perform();  // nothing pending: its own request
    EXPECT_EQ(Sim().requests("DHCPv4.Perform").size(), 2u);

    API::DHCPv6Protocol* v6 = V6();
    // On DHCPv6 the second PerformAsync sends again and replaces the pending one. Perform collects
    // the newest, which succeeded, so the first failure is never raised.
    Sim().inject("DHCPv6.Perform", kRefused, 1);  // the first request fails; its reply is dropped
    v6->PerformAsync();
    v6->PerformAsync();
    EXPECT_NO_THROW(v6->Perform());
    EXPECT_EQ(Sim().requests("DHCPv6.Perform").size(), 2u);
}

// An error from an async request is held and raised by the next Perform, which then has nothing
// pending.
TEST_F(DhcpTest, AsyncFailureRaisesAtTheNextPerformAndLeavesNothingPending) {
    API::DHCPv4Protocol* v4 = V4();
    Sim().inject("DHCPv4.Perform", kRefused, 1);
    EXPECT_NO_THROW(v4->PerformAsync());
    EXPECT_THROW(v4->Perform(), API::PrivateExceptions::InvalidConfig);
    // This Perform sends its own request, the second in total.
    v4->Perform();
    EXPECT_EQ(Sim().requests("DHCPv4.Perform").size(), 2u);

    // A command the server does not list raises at the collecting Perform too.
    API::DHCPv6Protocol* v6 = V6();
    Sim().hideCommand("DHCPv6.Perform");
    Connect();  // the hidden command takes effect on a new connection
    EXPECT_NO_THROW(v6->PerformAsync());
    EXPECT_NO_THROW(v6->Perform());
}

TEST_F(DhcpTest, ReleasingAClientWithAWithheldReplyReturnsAtOnce) {
    for (bool v6 : {false, true}) {
        SCOPED_TRACE(v6 ? "DHCPv6" : "DHCPv4");
        const std::string perform = v6 ? "DHCPv6.Perform" : "DHCPv4.Perform";
        // The reply to one Perform is withheld, so the request stays pending on the client.
        Sim().inject(perform, Fault::withhold(), 1);
        if (v6) {
            V6()->PerformAsync();
        } else {
            V4()->PerformAsync();
        }
        // Waits until the sim has received the Perform, so the client really has a pending request
        // when the port is destroyed.
        ASSERT_TRUE(Sim().waitFor(perform, 1, std::chrono::seconds(5)));
        Sim().clearJournal();
        const std::string port = IdText(*fPort);
        const auto begin = std::chrono::steady_clock::now();
        // Destroy must not wait for the withheld reply; it returns within 2 s.
        fPort->GetLoadspringInterface()->PortDestroy(*fPort);
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
        ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, std::chrono::seconds(5)));
        // The destroy sends Port.Destroy and nothing else; no release goes out for the pending
        // client.
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Port.Destroy", {port})});
        // Lets the withheld reply go and clears the journal before the next family runs.
        Sim().releaseAll();
        Sim().clearJournal();
    }
}

// ---- broadcast flag and description ------------------------------------------------------------------------

TEST_F(DhcpTest, ServerWithoutTheBroadcastCommandsIsRefusedOrAnsweredLocally) {
    // Both broadcast commands are hidden from the server's command list.
    Sim().hideCommand("DHCPv4.SetBroadcastFlag");
    Sim().hideCommand("DHCPv4.GetBroadcastFlag");
    API::DHCPv4Protocol* dhcp = V4();
    try {
        // The client checks the server's command list and throws UnsupportedFeature without
        // sending anything.
        dhcp->BroadcastFlagEnable(false);
        FAIL() << "sent";
    } catch (const API::UnsupportedFeature& e) {
        EXPECT_EQ(e.getInfo(), "Unable to configure the Broadcast flag in DHCP.  Please update your server.");
    }
    // The getter answers locally with true and sends no request.
    EXPECT_TRUE(dhcp->BroadcastFlagIsEnabled());
    EXPECT_TRUE(Sim().journal().empty());

    // Describing costs one request per attribute, six without the getter.
    const std::string text = dhcp->DescriptionGet();
    // One request per setting, minus the hidden broadcast getter, gives six.
    EXPECT_EQ(Sim().journal().size(), 6u);
    // The locally answered flag is shown as 1, timeouts as seconds with two decimals, and the
    // policy by its name.
    EXPECT_NE(text.find("BroadcastFlag.Enabled: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("InitialDiscoverTimeout: 4.00s"), std::string::npos) << text;
    EXPECT_NE(text.find("RetransmissionPolicy: FixedTiming"), std::string::npos) << text;
}

TEST_F(DhcpTest, DescriptionsAskEverySetting) {
    // DHCPv4 describes seven attributes, each read with one request.
    V4()->DescriptionGet();
    EXPECT_EQ(Sim().journal().size(), 7u);
    Sim().clearJournal();
    const std::string text = V6()->DescriptionGet();
    // DHCPv6 needs 21 requests, again one per attribute.
    EXPECT_EQ(Sim().journal().size(), 21u);
    EXPECT_NE(text.find("SolicitMaxTimeout: 3600.00s"), std::string::npos) << text;
    EXPECT_NE(text.find("RequestMaxRetries: 10"), std::string::npos) << text;
}

// ---- session information -----------------------------------------------------------------------------------

TEST_F(DhcpTest, SessionInfoIsBuiltOnceAndRetriedAfterAFailedBuild) {
    API::DHCPv4Protocol* dhcp = V4();
    // The stats fetch is part of building the info, so its failure fails the whole build.
    Sim().inject("DHCPv4.SessionInfo.GetCurrentStats", kRefused, 1);
    EXPECT_THROW(dhcp->DHCPv4SessionInfoGet(), API::PrivateExceptions::InvalidConfig);
    // The retry builds from scratch: a second CreateSessionInfo and a second stats fetch.
    API::DHCPv4SessionInfo* info = dhcp->DHCPv4SessionInfoGet();
    // Once built, the info is kept; this get sends no third create.
    EXPECT_EQ(dhcp->DHCPv4SessionInfoGet(), info);
    EXPECT_EQ(Sim().requests("DHCPv4.SessionInfo.CreateSessionInfo").size(), 2u);
    EXPECT_EQ(Sim().requests("DHCPv4.SessionInfo.GetCurrentStats").size(), 2u);
    // The create request carries the client's id as its only argument.
    EXPECT_EQ(Sim().requests("DHCPv4.SessionInfo.CreateSessionInfo")[1].args.toString(), "[" + Id(*dhcp) + "]");

    // The getters send nothing; a Refresh of any ancestor fetches once.
    Sim().clearJournal();
    info->TxGet();
    info->RefreshTimestampGet();
    EXPECT_TRUE(Sim().journal().empty());
    // Refreshing the port reaches the session info through the object tree and fetches stats
    // exactly once.
    fPort->Refresh();
    EXPECT_EQ(Sim().requests("DHCPv4.SessionInfo.GetCurrentStats").size(), 1u);
}

// A snapshot reply: [timestamp, {names: values}].
Tree Snapshot(long long timestamp, const std::map<std::string, long long>& counters) {
    // Builds a well-formed stats reply from a refresh timestamp and named counters.
    return Morvanta::RPC::Pack(Morvanta::Communication::DHCPCounterSnapshot(timestamp, counters));
}

TEST_F(DhcpTest, SessionInfoSnapshotIsReplacedWholeAndKeptOnAFailedRefresh) {
    // Lets one loop body drive both session info families through their own stats command, maker
    // and Tx getter.
    struct Family {
        std::string stats;
        std::function<API::AbstractObject*()> make;
        std::function<long long(const API::AbstractObject&)> tx;
        std::vector<std::string> stamps;
    };
    // The stamp names are the keys whose absence the description must show as unavailable.
    const std::vector<Family> families = {
        {"DHCPv4.SessionInfo.GetCurrentStats",
         [this] { return V4()->DHCPv4SessionInfoGet(); },
         [](const API::AbstractObject& o) { return dynamic_cast<const API::DHCPv4SessionInfo&>(o).TxGet(); },
         {"Ack.Timestamp.Last", "Discover.Timestamp.Last", "Offer.Timestamp.Last", "Request.Timestamp.Last"}},
        {"DHCPv6.SessionInfo.GetCurrentStats",
         [this] { return V6()->DHCPv6SessionInfoGet(); },
         [](const API::AbstractObject& o) { return dynamic_cast<const API::DHCPv6SessionInfo&>(o).TxGet(); },
         {"Advertise.Timestamp.Last", "Reply.Timestamp.Last", "Request.Timestamp.Last", "Solicit.Timestamp.Last"}},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.stats);
        // The first snapshot is used at build time. The unknown key "Extra" is accepted and
        // ignored.
        Sim().inject(f.stats, Fault::resultCode(100, Snapshot(77, {{"Tx", 0}, {"Extra", 9}})), 1);
        API::AbstractObject* info = f.make();
        EXPECT_EQ(f.tx(*info), 0);

        // Missing counters: CounterUnavailable naming the key; the description shows them unavailable.
        Sim().inject(f.stats, Fault::resultCode(100, Snapshot(88, {})), 1);
        // Refresh replaces the snapshot whole, so Tx is gone rather than kept from the earlier
        // snapshot.
        info->Refresh();
        try {
            f.tx(*info);
            ADD_FAILURE() << "Tx present";
        } catch (const API::PrivateExceptions::CounterUnavailable& e) {
            EXPECT_EQ(e.getMessage(), "The counter Tx is unavailable");
            EXPECT_EQ(e.getInfo(), "Tx");
        }
        // DescriptionGet fetches stats again, so another empty snapshot is injected for it.
        Sim().inject(f.stats, Fault::resultCode(100, Snapshot(88, {})), 1);
        const std::string text = info->DescriptionGet();
        for (const std::string& key : f.stamps)
            EXPECT_NE(text.find(key + ": (unavailable)"), std::string::npos) << text;
        // The refresh timestamp is the one from the empty snapshot, 88.
        EXPECT_NE(text.find("Refresh timestamp: 88"), std::string::npos) << text;

        // A failed refresh keeps the snapshot.
        Sim().inject(f.stats, Fault::resultCode(100, Snapshot(99, {{"Tx", 4}})), 1);
        // A good snapshot with Tx 4 becomes the state that the failures below must keep.
        info->Refresh();
        Sim().inject(f.stats, kRefused, 1);
        EXPECT_THROW(info->Refresh(), API::PrivateExceptions::InvalidConfig);
        // A reply of the wrong shape: result code 100 followed by a list holding one number
        // instead of a snapshot.
        Sim().inject(f.stats,
                     Fault::rawReply(Tree(std::vector<Tree>{Morvanta::RPC::Pack(100),
                                                            Tree(std::vector<Tree>{Morvanta::RPC::Pack(5LL)})})),
                     1);
        EXPECT_ANY_THROW(info->Refresh());
        // Neither the refused nor the malformed refresh replaced the snapshot.
        EXPECT_EQ(f.tx(*info), 4);
    }
}

TEST_F(DhcpTest, LeaseDataRepliesOfTheWrongShapeAreRefused) {
    API::DHCPv4SessionInfo* info = V4()->DHCPv4SessionInfoGet();
    // A lease time packed as a plain int is refused by the getter.
    Sim().inject("DHCPv4.SessionInfo.GetLeaseTime", Fault::resultCode(100, Morvanta::RPC::Pack(5)), 1);
    EXPECT_ANY_THROW(info->LeaseTimeGet());
    // The largest 32-bit value is accepted for the transaction id.
    Sim().inject("DHCPv4.SessionInfo.GetTransactionID", Fault::resultCode(100, Morvanta::RPC::Pack(2147483647)), 1);
    EXPECT_EQ(info->TransactionIDGet(), 2147483647);
    // Two option keys but only one value: lists of unequal length are refused.
    const Tree unequal(std::vector<Tree>{Morvanta::RPC::Pack(std::vector<long long>{1, 3}),
                                         Morvanta::RPC::Pack(std::vector<std::string>{"a"})});
    Sim().inject("DHCPv4.SessionInfo.GetDHCPOptions", Fault::resultCode(100, unequal), 1);
    EXPECT_ANY_THROW(info->DHCPOptionGet());
    // The next call is not faulted and yields an empty option map.
    EXPECT_TRUE(info->DHCPOptionGet().empty());
}

}  // namespace dhcp_test
