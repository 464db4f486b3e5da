// The IPv6 configuration of a port against the simulated server: the exact
// requests, the prefix split of manual addresses (and the listed form going
// back into IpManualRemove), the gateway check, blocking and non-blocking
// autoconfiguration, neighbour resolution, source address selection, the
// description, and server errors reaching the caller as API exceptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv6Configuration.h"
#include "rpc/Client.h"
#include "rpc/Pack.h"
#include "sim/port/IPv6Area.h"

namespace {

using namespace porttest;
using loadspring::sim::IPv6Area;
using Fault = SimServer::Fault;

// The link-local address the tests expect from kMac, in full eight-group form. 00:1a:2b:3c:4d:5e
// becomes the interface id 021a:2bff:fe3c:4d5e: the first byte 00 turns into 02 and ff:fe is
// inserted in the middle.
const char* const kMac = "00:1a:2b:3c:4d:5e";
const char* const kLinkLocal = "fe80:0000:0000:0000:021a:2bff:fe3c:4d5e";
// The all-zero address in full form, which GatewayManualGet returns and the description lists
// while no gateway is set.
const char* const kNoAddress = "0000:0000:0000:0000:0000:0000:0000:0000";

// Formats an argument the way the journal prints a string argument.
std::string Text(const std::string& text) { return "STRING[\"" + text + "\"]"; }

class IPv6Test : public PortFixture {
protected:
    // A port with the given MAC and an IPv6 configuration; the requests so far are forgotten.
    API::IPv6Configuration* Configure(const std::string& mac = kMac, const std::string& interface = "trunk-1-1") {
        // fPort and fConfig are overwritten on each call. A test that configures two ports is left
        // pointing at the second.
        fPort = NewPort(interface);
        fPort->Layer2EthIISet()->AddressSet(mac);
        fConfig = fPort->Layer3IPv6Set();
        Sim().clearJournal();
        return fConfig;
    }
    // "IPv6.<command> [<id>, <args>]" for the configuration's remote id.
    std::string Request(const std::string& command, const std::string& args = "") const {
        const std::string id = Morvanta::RPC::Pack(fConfig->getRemoteId()).toString();
        // Without args no comma is added, so Request("ClearManualIPs") gives "IPv6.ClearManualIPs
        // [<id>]".
        return "IPv6." + command + " [" + id + (args.empty() ? "" : ", " + args) + "]";
    }

    // The simulated server's IPv6 state, used to seed routers, neighbours and DHCP addresses and
    // to count solicitations.
    IPv6Area& fIPv6 = SimAreas().ipv6;
    API::LoadspringPort* fPort = nullptr;
    API::IPv6Configuration* fConfig = nullptr;
};

// ---- creation -----------------------------------------------------------------------------------------

TEST_F(IPv6Test, CreationSendsThePortIdAndKeepsTheProtocolId) {
    fPort = NewPort();
    fPort->Layer2EthIISet();
    Sim().clearJournal();
    fConfig = fPort->Layer3IPv6Set();
    // Creation sends only the port id.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"IPv6.AddIPv6Protocol [" + IdText(*fPort) + "]"});
    // The configuration keeps the protocol id the server assigned to this port.
    EXPECT_EQ(fConfig->getRemoteId(), *fIPv6.protocolOf(fPort->getRemoteId()));
    EXPECT_EQ(fConfig->PortGet(), fPort);
    EXPECT_EQ(fPort->Layer3IPv6Get(), fConfig);
}

TEST_F(IPv6Test, RefusedCreationLeavesTheLayer3SlotEmpty) {
    fPort = NewPort();
    fPort->Layer2EthIISet();
    // Injected once, so the retry below succeeds. Here the ProtocolInUse path reaches the caller
    // as ProtocolInUse itself.
    Sim().inject("IPv6.AddIPv6Protocol", Fault::error({"DomainError", "ConfigError", "ProtocolInUse"}, "busy"), 1);
    EXPECT_THROW(fPort->Layer3IPv6Set(), API::PrivateExceptions::ProtocolInUse);
    EXPECT_THROW(fPort->Layer3IPv6Get(), API::PrivateExceptions::Layer3NotSet);
    EXPECT_NE(fPort->Layer3IPv6Set(), nullptr);
}

// ---- manual addresses ---------------------------------------------------------------------------------

struct ManualCase {
    const char* given;
    const char* sentAddress;
    int sentPrefix;
    // Each case gives the text passed in, the address and prefix expected in the AddManualIP
    // request, and what the server lists afterwards.
    const char* listed;  // null: the server refuses
};

// A numeric suffix of up to three digits is split off and sent as the prefix; without one the
// prefix sent is 64. /200 is split and sent, and the server refuses it. A dotted tail or a
// four-digit suffix is not split, so the whole text goes out with prefix 64 and the server refuses
// it.
TEST_F(IPv6Test, ManualAddSplitsAPrefixSuffixAndDefaultsTo64) {
    Configure();
    const ManualCase cases[] = {
        {"3000:3128::24", "3000:3128::24", 64, "3000:3128:0000:0000:0000:0000:0000:0024/64"},
        {"3000:3128::24/64", "3000:3128::24", 64, "3000:3128:0000:0000:0000:0000:0000:0024/64"},
        {"3000:3128::24/48", "3000:3128::24", 48, "3000:3128:0000:0000:0000:0000:0000:0024/48"},
        {"3000:3128::24/200", "3000:3128::24", 200, nullptr},
        // Not split: a dotted tail, a four-digit suffix.
        {"::ffff:10.1.2.3/64", "::ffff:10.1.2.3/64", 64, nullptr},
        {"3000:3128::24/1000", "3000:3128::24/1000", 64, nullptr},
    };
    for (const ManualCase& c : cases) {
        SCOPED_TRACE(c.given);
        Sim().clearJournal();
        if (c.listed != nullptr) {
            fConfig->IpManualAdd(c.given);
            EXPECT_EQ(fConfig->IpManualGet(), std::vector<std::string>{c.listed});
        } else {
            // A refused address raises ConfigError and leaves the manual list empty.
            EXPECT_THROW(fConfig->IpManualAdd(c.given), API::ConfigError);
            EXPECT_TRUE(fConfig->IpManualGet().empty());
        }
        // at(0) is the AddManualIP request, because the journal was cleared at the start of this
        // case.
        EXPECT_EQ(Sim().journal().at(0).args.toString(), "[" + Morvanta::RPC::Pack(fConfig->getRemoteId()).toString() +
                                                             ", " + Text(c.sentAddress) + ", INT32[" +
                                                             std::to_string(c.sentPrefix) + "]]");
        // Clearing keeps each case's list check independent of the previous case.
        fConfig->IpManualClear();
    }
}

TEST_F(IPv6Test, ListedManualAddressCanBeRemovedAsListed) {
    Configure();
    fConfig->IpManualAdd("3000:3128::24/48");
    fConfig->IpManualAdd("3000::1");
    const std::vector<std::string> listed = fConfig->IpManualGet();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], "3000:3128:0000:0000:0000:0000:0000:0024/48");

    Sim().clearJournal();
    // The listed form carries a "/48" suffix. IpManualRemove strips it and sends only the
    // full-form address.
    fConfig->IpManualRemove(listed[0]);
    EXPECT_EQ(Calls(Sim()),
              std::vector<std::string>{Request("RemoveManualIP", Text("3000:3128:0000:0000:0000:0000:0000:0024"))});
    // "3000::1" was added without a prefix and so is listed with /64.
    EXPECT_EQ(fConfig->IpManualGet(), std::vector<std::string>{"3000:0000:0000:0000:0000:0000:0000:0001/64"});

    // An address that was not added manually changes nothing.
    fConfig->IpManualRemove("3000::2");
    EXPECT_EQ(fConfig->IpManualGet().size(), 1u);

    Sim().clearJournal();
    fConfig->IpManualClear();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("ClearManualIPs")});
    EXPECT_TRUE(fConfig->IpManualGet().empty());
}

TEST_F(IPv6Test, LinkLocalAddressComesFromTheMacOnceTheProtocolIsUp) {
    Configure();
    // Before any address is added the server reports no link-local address, and the other lists
    // are empty.
    EXPECT_EQ(fConfig->IpLinkLocalGet(), "");
    EXPECT_EQ(fConfig->GatewayManualGet(), kNoAddress);
    EXPECT_TRUE(fConfig->GatewayAdvertisedGet().empty());
    EXPECT_TRUE(fConfig->IpStatelessGet().empty());
    EXPECT_TRUE(fConfig->IpDhcpGet().empty());

    fConfig->IpManualAdd("3000::1");
    Sim().clearJournal();
    EXPECT_EQ(fConfig->IpLinkLocalGet(), kLinkLocal);
    EXPECT_EQ(fConfig->IpLinkLocalGet(), kLinkLocal);
    // Each read sends its own GetLinkLocalIP; nothing is cached on the client.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("GetLinkLocalIP"), Request("GetLinkLocalIP")}));
}

TEST_F(IPv6Test, DhcpAddressesAreListedInFullForm) {
    Configure();
    // DHCP addresses are seeded by port id; the call returns whether the port was found.
    ASSERT_TRUE(fIPv6.setDhcpAddresses(fPort->getRemoteId(), {"2001:db8::100/128"}));
    EXPECT_EQ(fConfig->IpDhcpGet(), std::vector<std::string>{"2001:0db8:0000:0000:0000:0000:0000:0100/128"});
    EXPECT_EQ(fConfig->IpLinkLocalGet(), kLinkLocal);
}

// ---- gateway ------------------------------------------------------------------------------------------

TEST_F(IPv6Test, GatewayTextsThatAreNoPlainIPv6AddressAreRefusedWithoutARequest) {
    Configure();
    // GatewayManualSet and GatewaySet share the client-side check.
    const std::function<void(const std::string&)> setters[] = {
        [this](const std::string& t) { fConfig->GatewayManualSet(t); },
        [this](const std::string& t) { fConfig->GatewaySet(t); },
    };
    for (const auto& set : setters) {
        // Refused texts: an address with a prefix, an IPv4 address, an empty text and one with two
        // "::".
        for (const char* text : {"3000::1/64", "10.0.0.1", "", "3000::1::2"}) {
            SCOPED_TRACE(text);
            try {
                set(text);
                ADD_FAILURE() << "accepted";
            } catch (const API::PrivateExceptions::BadIPAddress& e) {
                EXPECT_EQ(e.getInfo(), text);
            }
        }
    }
    // All eight refusals happened before any request was sent.
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(IPv6Test, ManualGatewayIsSentAsGivenAndReadInFullForm) {
    Configure();
    fConfig->IpManualAdd("3000::10");
    Sim().clearJournal();
    fConfig->GatewayManualSet("3000::1");
    // The gateway is sent as written; only the read returns the full form.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("SetGateway", Text("3000::1"))});
    EXPECT_EQ(fConfig->GatewayManualGet(), "3000:0000:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(fConfig->GatewayGet(), "3000:0000:0000:0000:0000:0000:0000:0001");

    // One of the port's own addresses is refused; the gateway stays.
    EXPECT_THROW(fConfig->GatewaySet("3000::10"), API::ConfigError);
    EXPECT_EQ(fConfig->GatewayGet(), "3000:0000:0000:0000:0000:0000:0000:0001");
}

// ---- stateless autoconfiguration --------------------------------------------------------------------

TEST_F(IPv6Test, AutoconfigurationTakesTheAdvertisedPrefixesAndRouters) {
    Configure();
    // One router advertises a /64 and a /48 prefix. Only the /64 yields a stateless address: the
    // prefix plus the MAC-derived interface id 021a:2bff:fe3c:4d5e. The /48 gives none.
    fIPv6.setRouters({{"fe80::1", {"2001:db8:1::/64", "2001:db8:2::/48"}}});
    Sim().clearJournal();
    fConfig->StatelessAutoconfiguration();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("StatelessAutoconfiguration")});

    EXPECT_EQ(fConfig->IpStatelessGet(), std::vector<std::string>{"2001:0db8:0001:0000:021a:2bff:fe3c:4d5e/64"});
    EXPECT_EQ(fConfig->GatewayAdvertisedGet(), std::vector<std::string>{"fe80:0000:0000:0000:0000:0000:0000:0001"});
    // With no manual gateway set, the manual-gateway read returns the advertising router.
    EXPECT_EQ(fConfig->GatewayManualGet(), "fe80:0000:0000:0000:0000:0000:0000:0001");

    // The lists follow the routers the server hears now; a manual gateway stays preferred.
    fConfig->GatewayManualSet("2001:db8:1::fe");
    fIPv6.setRouters({{"fe80::2", {"2001:db8:3::/64"}}});
    // Stateless and advertised lists follow the routers the server hears now, while the manual
    // gateway keeps the value set.
    EXPECT_EQ(fConfig->IpStatelessGet(), std::vector<std::string>{"2001:0db8:0003:0000:021a:2bff:fe3c:4d5e/64"});
    EXPECT_EQ(fConfig->GatewayAdvertisedGet(), std::vector<std::string>{"fe80:0000:0000:0000:0000:0000:0000:0002"});
    EXPECT_EQ(fConfig->GatewayManualGet(), "2001:0db8:0001:0000:0000:0000:0000:00fe");
}

TEST_F(IPv6Test, BlockingCallReportsThePendingRequestInsteadOfSendingItsOwn) {
    // With no router, every autoconfiguration fails.
    Configure();  // no router: every autoconfiguration fails
    const std::string request = "IPv6.StatelessAutoconfiguration";

    // The second start finds one pending and sends nothing.
    fConfig->StatelessAutoconfigurationAsync();
    fConfig->StatelessAutoconfigurationAsync();
    // The blocking call collects the pending failure instead of sending, so only one request is
    // counted.
    EXPECT_THROW(fConfig->StatelessAutoconfiguration(), API::RouterSolicitationFailed);
    EXPECT_EQ(Sim().requests(request).size(), 1u);

    // Idle again: the next start sends.
    fConfig->StatelessAutoconfigurationAsync();
    // The journal is waited on so the count below includes the new start's request.
    EXPECT_TRUE(Sim().waitFor(request, 2, 5s));
    EXPECT_THROW(fConfig->StatelessAutoconfiguration(), API::RouterSolicitationFailed);
    EXPECT_EQ(Sim().requests(request).size(), 2u);

    // Without a pending start, each blocking call sends.
    fIPv6.setRouters({{"fe80::1", {"2001:db8:1::/64"}}});
    // With nothing pending, each blocking call sends, taking the total from 2 to 4.
    fConfig->StatelessAutoconfiguration();
    fConfig->StatelessAutoconfiguration();
    EXPECT_EQ(Sim().requests(request).size(), 4u);
}

TEST_F(IPv6Test, ServerWithoutAutoconfigurationFailsTheBlockingCall) {
    // Hidden before Configure, so the configuration is created on a server that lacks the command.
    Sim().hideCommand("IPv6.StatelessAutoconfiguration");
    Configure();
    // The start raises nothing. The blocking call collects the missing-command error as
    // UnsupportedFeature, and no request reaches the journal.
    fConfig->StatelessAutoconfigurationAsync();
    try {
        fConfig->StatelessAutoconfiguration();
        FAIL() << "accepted";
    } catch (const API::UnsupportedFeature& e) {
        EXPECT_EQ(e.getMessage(),
                  "Feature not supported by Loadspring server: IPv6.StatelessAutoconfiguration. Please update your "
                  "server.");
    }
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(IPv6Test, ReleaseWithAPendingAutoconfigurationDoesNotWait) {
    Configure();
    // Only this reply is withheld, and the waitFor ensures it has arrived before the port is
    // destroyed.
    Sim().inject("IPv6.StatelessAutoconfiguration", Fault::withhold(), 1);
    fConfig->StatelessAutoconfigurationAsync();
    ASSERT_TRUE(Sim().waitFor("IPv6.StatelessAutoconfiguration", 1, 5s));

    // The id is taken before PortDestroy, so the wait below does not read it through fPort
    // afterwards.
    const Morvanta::RPC::RemoteId portId = fPort->getRemoteId();
    Server()->PortDestroy(*fPort);
    // The server drops the port's protocol with the port.
    EXPECT_TRUE(WaitUntil([&] { return !fIPv6.protocolOf(portId); }));
    // Exactly one reply was still withheld when the port went; releasing it afterwards touches no
    // waiting caller.
    EXPECT_EQ(Sim().releaseAll(), 1u);
}

// ---- neighbours and source addresses ----------------------------------------------------------------

TEST_F(IPv6Test, ResolveUsesTheNeighbourCacheAndNeighbourDiscoveryAlwaysSolicits) {
    Configure();
    fIPv6.setNeighbor("3000::99", "00:aa:bb:cc:dd:ee");
    Sim().clearJournal();
    // The first Resolve solicits once and caches the answer.
    EXPECT_EQ(fConfig->Resolve("3000::99"), "00:aa:bb:cc:dd:ee");
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Resolve", Text("3000::99"))});

    fIPv6.setNeighbor("3000::99", "00:aa:bb:cc:dd:ff");
    // The changed neighbour is not seen: Resolve answers from the cache and the solicitation count
    // stays 1.
    EXPECT_EQ(fConfig->Resolve("3000::99"), "00:aa:bb:cc:dd:ee");
    EXPECT_EQ(fIPv6.solicitations(fPort->getRemoteId()), 1u);
    Sim().clearJournal();
    // NeighborDiscovery always solicits (count 2), gets the new MAC and updates the cache, so the
    // next Resolve returns it too.
    EXPECT_EQ(fConfig->NeighborDiscovery("3000::99"), "00:aa:bb:cc:dd:ff");
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("NeighborDiscovery", Text("3000::99"))});
    EXPECT_EQ(fIPv6.solicitations(fPort->getRemoteId()), 2u);
    EXPECT_EQ(fConfig->Resolve("3000::99"), "00:aa:bb:cc:dd:ff");

    // An unknown neighbour fails both calls with AddressResolutionFailed.
    EXPECT_THROW(fConfig->Resolve("3000::98"), API::AddressResolutionFailed);
    EXPECT_THROW(fConfig->NeighborDiscovery("3000::98"), API::AddressResolutionFailed);
}

TEST_F(IPv6Test, AnotherPortOnTheSegmentAnswersForItsAddresses) {
    // The other port is configured first; the second Configure repoints fPort and fConfig at
    // trunk-1-1.
    API::IPv6Configuration* other = Configure("00:00:00:00:00:02", "trunk-1-2");
    other->IpManualAdd("3000::2");
    Configure(kMac, "trunk-1-1");
    EXPECT_EQ(fConfig->NeighborDiscovery("3000::2"), "00:00:00:00:00:02");
    // The other port's link-local address comes from its MAC 00:00:00:00:00:02 (interface id
    // 0200:00ff:fe00:0002), so it answers for that too.
    EXPECT_EQ(fConfig->Resolve("fe80::200:ff:fe00:2"), "00:00:00:00:00:02");
}

TEST_F(IPv6Test, SourceAddressFollowsScopeThenLongestMatchingPrefix) {
    Configure();
    fConfig->IpManualAdd("2001:db8:1::10/64");
    fConfig->IpManualAdd("3000::10/64");
    struct Case {
        const char* destination;
        const char* source;
    };
    // Link-local and multicast destinations get the link-local source. A global destination gets
    // the manual address with the longest matching prefix, and the port's own address selects
    // itself.
    const Case cases[] = {
        {"fe80::5", kLinkLocal},
        {"2001:db8:1::99", "2001:0db8:0001:0000:0000:0000:0000:0010"},
        {"3000::1", "3000:0000:0000:0000:0000:0000:0000:0010"},
        {"2001:db8:1::10", "2001:0db8:0001:0000:0000:0000:0000:0010"},
        {"ff02::1", kLinkLocal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        Sim().clearJournal();
        EXPECT_EQ(fConfig->SelectSourceAddressFor(c.destination), c.source);
        // Each selection is one SelectSourceAddress request carrying the destination text.
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("SelectSourceAddress", Text(c.destination))});
    }
}

// ---- description and faults ---------------------------------------------------------------------------

TEST_F(IPv6Test, DescriptionAsksEveryGetterOnce) {
    Configure();
    fConfig->IpManualAdd("3000::10/64");
    fConfig->IpManualAdd("3000::11/64");
    Sim().clearJournal();
    // Fields appear in this fixed order; lists are joined with ", " and an empty list shows
    // "(empty)".
    EXPECT_EQ(fConfig->DescriptionGet(),
              "IPv6Configuration: {\n"
              "  AdvertisedGateways: (empty)\n"
              "  DHCPIP: (empty)\n"
              "  LinkLocalIP: " +
                  std::string(kLinkLocal) +
                  "\n"
                  "  ManualGateway: " +
                  kNoAddress +
                  "\n"
                  "  ManualIP: 3000:0000:0000:0000:0000:0000:0000:0010/64, 3000:0000:0000:0000:0000:0000:0000:0011/64\n"
                  "  StatelessIP: (empty)\n"
                  "}\n");
    std::vector<std::string> commands;
    for (const SimServer::Request& r : Sim().journal()) commands.push_back(r.command);
    // The request order is not fixed, so the commands are sorted before comparing. Each of the six
    // getters is asked once.
    std::sort(commands.begin(), commands.end());
    EXPECT_EQ(commands, (std::vector<std::string>{"IPv6.GetDHCPIPs", "IPv6.GetGateway", "IPv6.GetLinkLocalIP",
                                                  "IPv6.GetManualIPs", "IPv6.GetRouters", "IPv6.GetStatelessIPs"}));
}

struct Operation {
    const char* command;
    std::function<void(API::IPv6Configuration&)> act;
};

// Each operation first meets the InvalidConfig error path, which arrives with its info text. Then
// a bad result code reaches the caller as the RPC client's BadResultCode, not as an API exception.
TEST_F(IPv6Test, EveryOperationSendsItsCommandAndRaisesTheMappedServerError) {
    Configure();
    const Operation operations[] = {
        {"AddManualIP", [](API::IPv6Configuration& c) { c.IpManualAdd("3000::1"); }},
        {"RemoveManualIP", [](API::IPv6Configuration& c) { c.IpManualRemove("3000::1"); }},
        {"ClearManualIPs", [](API::IPv6Configuration& c) { c.IpManualClear(); }},
        {"GetManualIPs", [](API::IPv6Configuration& c) { c.IpManualGet(); }},
        {"GetStatelessIPs", [](API::IPv6Configuration& c) { c.IpStatelessGet(); }},
        {"GetDHCPIPs", [](API::IPv6Configuration& c) { c.IpDhcpGet(); }},
        {"GetLinkLocalIP", [](API::IPv6Configuration& c) { c.IpLinkLocalGet(); }},
        {"SetGateway", [](API::IPv6Configuration& c) { c.GatewayManualSet("3000::1"); }},
        {"GetGateway", [](API::IPv6Configuration& c) { c.GatewayManualGet(); }},
        {"GetRouters", [](API::IPv6Configuration& c) { c.GatewayAdvertisedGet(); }},
        {"StatelessAutoconfiguration", [](API::IPv6Configuration& c) { c.StatelessAutoconfiguration(); }},
        {"NeighborDiscovery", [](API::IPv6Configuration& c) { c.NeighborDiscovery("3000::1"); }},
        {"Resolve", [](API::IPv6Configuration& c) { c.Resolve("3000::1"); }},
        {"SelectSourceAddress", [](API::IPv6Configuration& c) { c.SelectSourceAddressFor("3000::1"); }},
    };
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.command);
        const std::string name = std::string("IPv6.") + op.command;
        Sim().clearJournal();
        Sim().inject(name, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
        try {
            op.act(*fConfig);
            ADD_FAILURE() << "accepted";
        } catch (const API::PrivateExceptions::InvalidConfig& e) {
            EXPECT_EQ(e.getInfo(), "refused");
        }
        Sim().inject(name, Fault::resultCode(102), 1);
        EXPECT_THROW(op.act(*fConfig), Morvanta::RPC::Client::BadResultCode);
        // Two requests per operation show that both faulted calls reached the server instead of
        // failing on the client.
        EXPECT_EQ(Sim().requests(name).size(), 2u);
    }
}

// The static check needs no server. The IPv4-mapped form passes, while a dotted IPv4 text, a
// prefix or an empty text fail, matching the gateway refusals above.
TEST(IPv6Addresses, OnlyPlainIPv6TextsAreValidLayer3Addresses) {
    EXPECT_TRUE(API::IPv6Configuration::IsValidLayer3Address("3000::1"));
    EXPECT_TRUE(API::IPv6Configuration::IsValidLayer3Address("::ffff:10.1.2.3"));
    EXPECT_FALSE(API::IPv6Configuration::IsValidLayer3Address("10.1.2.3"));
    EXPECT_FALSE(API::IPv6Configuration::IsValidLayer3Address("3000::1/64"));
    EXPECT_FALSE(API::IPv6Configuration::IsValidLayer3Address(""));
}

}  // namespace
