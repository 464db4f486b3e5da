// Physical and test interfaces: names built from the server's inventory, a
// second read of the inventory, the descriptor getters and their texts, speed
// and switch id with and without the server's commands.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "api/core/Exceptions.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/PhysicalInterface.h"
#include "ServerTestSupport.h"

namespace {

using namespace servertest;
using API::LinkStatus;
using API::LinkType;
using API::PhysicalInterfaceType;
using Descriptor = ServerArea::Descriptor;

// Keeps the given order, so one comparison checks both the names and their sequence.
std::vector<std::string> Names(const std::vector<API::PhysicalInterface*>& physicals) {
    std::vector<std::string> names;
    for (API::PhysicalInterface* p : physicals) names.push_back(p->NameGet());
    return names;
}

// Builds the n-th test MAC by appending n to a fixed prefix; the tests here use only single-digit
// numbers.
std::string Mac(int n) { return "02:00:00:00:01:0" + std::to_string(n); }

class InterfaceTest : public ServerFixture {
protected:
    // Builds a descriptor through the simulated area with `ids` test-interface ids and the MAC of
    // number `mac`. The link text defaults to "Online".
    Descriptor Make(const std::string& type, std::size_t ids, int mac, const std::string& link = "Online") {
        return Area().makeDescriptor(type, ids, Mac(mac), link);
    }
};

// ---- naming -----------------------------------------------------------------------------------

TEST_F(InterfaceTest, PhysicalInterfacesAreNamedPerTypeInReplyOrder) {
    // The reply order is trunk, nontrunk, nontrunk, usb. Names are numbered per type text in that
    // order, so the two nontrunks become 1 and 2 and the usb entry starts its own count at 1.
    Area().setInterfaces({Make("trunk", 2, 1), Make("nontrunk", 1, 2), Make("nontrunk", 2, 3), Make("usb", 1, 4)});
    API::LoadspringServer* server = Connect();

    const std::vector<API::PhysicalInterface*> physicals = server->PhysicalInterfacesGet();
    EXPECT_EQ(Names(physicals), (std::vector<std::string>{"trunk-1", "nontrunk-1", "nontrunk-2", "usb-1"}));
    // A trunk contributes one name per test interface (2 ids: trunk-1-1, trunk-1-2). A non-trunk
    // contributes only its physical name, even nontrunk-2, which was built with 2 ids.
    EXPECT_EQ(server->InterfaceNamesGet(),
              (std::vector<std::string>{"trunk-1-1", "trunk-1-2", "nontrunk-1", "nontrunk-2", "usb-1"}));
    // Each id is the position of its physical in the reply: 0 to 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(physicals[i]->IdGet(), i);

    // Filtering by type keeps the reply order. The usb entry belongs to NonTrunkUSB, not NonTrunk.
    EXPECT_EQ(Names(server->PhysicalInterfacesGetByType(PhysicalInterfaceType::NonTrunk)),
              (std::vector<std::string>{"nontrunk-1", "nontrunk-2"}));
    EXPECT_EQ(Names(server->PhysicalInterfacesGetByType(PhysicalInterfaceType::NonTrunkUSB)),
              std::vector<std::string>{"usb-1"});

    // Trunk: one test interface per id, port ids from 1, remote ids in order.
    const std::vector<Descriptor> inventory = Area().interfaces();
    // The trunk gets one test interface per id of inventory[0], 2 here.
    const std::vector<API::LoadspringInterface*> trunk = physicals[0]->LoadspringInterfaceGet();
    ASSERT_EQ(trunk.size(), 2u);
    EXPECT_EQ(physicals[0]->LoadspringInterfaceCountGet(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(trunk[i]->PortIdGet(), static_cast<int>(i) + 1);
        // The i-th test interface takes the i-th id of the descriptor as its remote id.
        EXPECT_EQ(trunk[i]->getRemoteId(), inventory[0].getInterfaceIds()[i]);
        // Both accessors lead back to the owning physical interface.
        EXPECT_EQ(&trunk[i]->GetPhysicalInterface(), physicals[0]);
        EXPECT_EQ(trunk[i]->ParentGet(), physicals[0]);
    }
    // Non-trunk: one test interface for the first id, port id 0, the physical name.
    const std::vector<API::LoadspringInterface*> second = physicals[2]->LoadspringInterfaceGet();
    // nontrunk-2 was made with 2 ids, yet only its first id yields a test interface.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->PortIdGet(), 0);
    EXPECT_EQ(second[0]->NameGet(), "nontrunk-2");
    EXPECT_EQ(second[0]->getRemoteId(), inventory[2].getInterfaceIds()[0]);

    // The physical's own remote id comes from the descriptor's physical-interface id, not from its
    // list of interface ids.
    EXPECT_EQ(physicals[0]->getRemoteId(), inventory[0].getPhysicalInterfaceId());
    // The physical keeps a reference to the server that built it, the same object Connect
    // returned.
    EXPECT_EQ(&physicals[0]->GetLoadspringServer(), server);
}

// A trunk with 0 ids still takes its number (trunk-1) but has no test interfaces. The second trunk
// is number 2, and its twelfth port gives the two-digit suffix "trunk-2-12".
TEST_F(InterfaceTest, TrunkWithoutIdsHasNoTestInterfaceAndPortIdsReachTwoDigits) {
    Area().setInterfaces({Make("trunk", 0, 1), Make("trunk", 12, 2)});
    API::LoadspringServer* server = Connect();
    const std::vector<API::PhysicalInterface*> physicals = server->PhysicalInterfacesGet();
    ASSERT_EQ(physicals.size(), 2u);
    EXPECT_EQ(physicals[0]->LoadspringInterfaceCountGet(), 0u);
    EXPECT_EQ(physicals[1]->LoadspringInterfaceGet().back()->NameGet(), "trunk-2-12");
}

// A non-trunk needs at least one id. An empty usb entry makes the connect fail with
// std::out_of_range, and the message names the interface.
TEST_F(InterfaceTest, NonTrunkWithoutIdsFailsTheConnect) {
    Area().setInterfaces({Make("trunk", 1, 1), Make("usb", 0, 2)});
    try {
        // ServerAdd is called directly so that the exception reaches the test.
        Root().ServerAdd("127.0.0.1", Sim().port(), 5 * kSecond);
        FAIL() << "connected";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "Physical interface usb-1 lists no test interface");
    }
    // After the failure the root keeps no server. The simulated server's session count is polled
    // until it reaches 0, so the connection must end too.
    EXPECT_EQ(Root().ServerCount(), 0);
    EXPECT_TRUE(WaitUntil([&] { return Sim().sessionCount() == 0; }));
}

TEST_F(InterfaceTest, TypeTextsOutsideTheTableAreLoggedAndSkipped) {
    // Collects the log lines written while it lives; `lines("ERROR")` filters them by level.
    LogCapture log;
    // Naming matches the type text exactly, so "Trunk" (capital T) is skipped like "wifi". Each
    // skipped entry logs two ERROR lines carrying its MAC. The remaining nontrunk is still
    // numbered 1.
    Area().setInterfaces({Make("Trunk", 2, 1), Make("nontrunk", 1, 2), Make("wifi", 1, 3)});
    API::LoadspringServer* server = Connect();
    EXPECT_EQ(Names(server->PhysicalInterfacesGet()), std::vector<std::string>{"nontrunk-1"});
    EXPECT_EQ(log.lines("ERROR"),
              (std::vector<std::string>{
                  "ERROR Failed to generate name for interface of type Trunk. Interface address: " + Mac(1),
                  "ERROR Please update your client to use this interface.",
                  "ERROR Failed to generate name for interface of type wifi. Interface address: " + Mac(3),
                  "ERROR Please update your client to use this interface."}));
}

// Update matches entries to existing objects by MAC: matched objects get the new descriptor, and
// new MACs are appended.
TEST_F(InterfaceTest, UpdateMatchesByMacAddsNewOnesWithTheNextNumberAndKeepsVanishedOnes) {
    const Descriptor trunk = Make("trunk", 2, 1);
    const Descriptor first = Make("nontrunk", 1, 2);
    const Descriptor second = Make("nontrunk", 1, 3);
    Area().setInterfaces({trunk, first, second});
    API::LoadspringServer* server = Connect();
    API::PhysicalInterface* trunkObject = server->PhysicalInterfacesGet()[0];
    const std::vector<API::LoadspringInterface*> trunkInterfaces = trunkObject->LoadspringInterfaceGet();

    // The trunk comes back unplugged and with other ids; the first non-trunk
    // is gone; a third non-trunk appears.
    Descriptor changed = Area().makeDescriptor("trunk", 3, Mac(1), "Unplugged");
    // MAC 1 comes back changed, MAC 2 is gone, MAC 3 stays, and MAC 4 is new.
    Area().setInterfaces({changed, second, Make("nontrunk", 1, 4)});
    // The update re-reads the inventory with exactly one request.
    server->Update();

    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{kGetInterfaces});
    // nontrunk-1 (MAC 2) is kept although absent from the reply. The new MAC 4 takes the next free
    // number, 3, instead of reusing a gap.
    EXPECT_EQ(Names(server->PhysicalInterfacesGet()),
              (std::vector<std::string>{"trunk-1", "nontrunk-1", "nontrunk-2", "nontrunk-3"}));
    // The same object is kept for MAC 1, not a rebuilt one.
    EXPECT_EQ(server->PhysicalInterfacesGet()[0], trunkObject);
    EXPECT_EQ(trunkObject->LinkStatusGet(), LinkStatus::Unplugged);
    // Only the descriptor changes. Its link status and ids are the new ones, as shown by the check
    // on the line above.
    EXPECT_EQ(trunkObject->DescriptorGet(), changed);
    // The test interfaces and the remote id stay as they were built.
    EXPECT_EQ(trunkObject->LoadspringInterfaceGet(), trunkInterfaces);
    EXPECT_EQ(trunkObject->getRemoteId(), trunk.getPhysicalInterfaceId());
    // The appended physical takes its position in the list as its id: 3.
    EXPECT_EQ(server->PhysicalInterfacesGet()[3]->IdGet(), 3);

    const std::string description = trunkObject->DescriptionGet();
    // The description mixes the two sources: the link status comes from the new descriptor, while
    // NumberOfInterfaces (2) and the nested names come from the kept test interfaces.
    EXPECT_EQ(description,
              "PhysicalInterface: {\n"
              "  LinkStatus: Unplugged\n"
              "  Name: trunk-1\n"
              "  NumberOfInterfaces: 2\n"
              "  Type: trunk\n"
              "  LoadspringInterface: {\n"
              "    Name: trunk-1-1\n"
              "  }\n"
              "  LoadspringInterface: {\n"
              "    Name: trunk-1-2\n"
              "  }\n"
              "}\n");
}

// ---- descriptor getters --------------------------------------------------------------------------

TEST_F(InterfaceTest, GettersAnswerFromTheDescriptorWithoutRequests) {
    // "offline" in lower case parses, while "Up" is no LinkStatus at all. This lets one test show
    // both paths.
    Area().setInterfaces({Make("usb", 1, 1, "offline"), Make("trunk", 1, 2, "Up")});
    API::LoadspringServer* server = Connect();
    API::PhysicalInterface* usb = server->PhysicalInterfacesGet()[0];
    API::PhysicalInterface* trunk = server->PhysicalInterfacesGet()[1];

    // Each getter parses the stored descriptor on the spot. The empty journal at the end shows
    // that none of them sends a request.
    EXPECT_EQ(usb->TypeGet(), PhysicalInterfaceType::NonTrunkUSB);
    EXPECT_EQ(usb->LinkTypeGet(), LinkType::USB);
    EXPECT_EQ(usb->LinkStatusGet(), LinkStatus::Offline);
    EXPECT_EQ(usb->MacAddressGet(), Mac(1));
    EXPECT_EQ(usb->VendorNameGet(), "Loadspring Sim");
    EXPECT_EQ(usb->ProductNameGet(), "SimUSB 1G");
    EXPECT_EQ(trunk->LinkTypeGet(), LinkType::Ethernet);
    try {
        // Parsing fails only when the value is read. The exception's info is "<enumeration>:
        // <text>".
        trunk->LinkStatusGet();
        FAIL() << "parsed";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "LinkStatus: Up");
    }

    // A type text in another letter case is a type, but no link type.
    Descriptor capital = trunk->DescriptorGet();
    // updateDescriptor replaces the stored descriptor locally, without a request.
    capital.setInterfaceType("Trunk");
    trunk->updateDescriptor(capital);
    // The type parse ignores letter case, so "Trunk" is a Trunk. The link-type mapping matches
    // exact type texts and reports "Invalid InterfaceType: Trunk".
    EXPECT_EQ(trunk->TypeGet(), PhysicalInterfaceType::Trunk);
    try {
        trunk->LinkTypeGet();
        FAIL() << "parsed";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "Invalid InterfaceType: Trunk");
    }
    EXPECT_TRUE(Sim().journal().empty());
}

// One row per text: `parse` either returns the round-tripped text or throws ParseEnumException.
struct EnumTextCase {
    const char* text;
    std::function<std::string()> parse;  // the parsed value, converted back to text
    const char* expected;                // the text of the value, or the error's info
};

// On a mismatch the info is "<Enum>: <text>" and what() puts "Failed to parse enum string: " in
// front. "Usb " fails because the trailing space is kept, not trimmed.
TEST(InterfaceEnumTexts, ParseIsCaseInsensitiveAndNamesTheEnumerationWhenNothingMatches) {
    const std::vector<EnumTextCase> cases = {
        {"UNPLUGGED", [] { return API::ConvertLinkStatusToString(API::ParseLinkStatus("UNPLUGGED")); }, "Unplugged"},
        {"online", [] { return API::ConvertLinkStatusToString(API::ParseLinkStatus("online")); }, "Online"},
        {"down", [] { return API::ConvertLinkStatusToString(API::ParseLinkStatus("down")); }, "LinkStatus: down"},
        {"Usb", [] { return API::ConvertLinkTypeToString(API::ParseLinkType("Usb")); }, "USB"},
        {"Wifi", [] { return API::ConvertLinkTypeToString(API::ParseLinkType("Wifi")); }, "LinkType: Wifi"},
        {"NonTrunk",
         [] { return API::ConvertPhysicalInterfaceTypeToString(API::ParsePhysicalInterfaceType("NonTrunk")); },
         "nontrunk"},
        {"TRUNK", [] { return API::ConvertPhysicalInterfaceTypeToString(API::ParsePhysicalInterfaceType("TRUNK")); },
         "trunk"},
        {"Usb ", [] { return API::ConvertPhysicalInterfaceTypeToString(API::ParsePhysicalInterfaceType("Usb ")); },
         "PhysicalInterfaceType: Usb "},
    };
    // The same `expected` serves both outcomes: the converted text on success, or the exception's
    // info on failure.
    for (const EnumTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string got;
        try {
            got = c.parse();
        } catch (const API::PrivateExceptions::ParseEnumException& e) {
            got = e.GetAdditionalInfo();
            EXPECT_EQ(std::string(e.what()), std::string("Failed to parse enum string: ") + c.expected);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(InterfaceEnumTexts, ValuesOutsideTheEnumerationRaiseInvalidEnum) {
    // NonTrunkUSB's text is "usb", the same text the inventory uses.
    EXPECT_EQ(API::ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType::NonTrunkUSB), "usb");
    // Values outside each enumeration (2, -1, 3) are refused by the converters with
    // InvalidEnumException of that enum type.
    EXPECT_THROW(API::ConvertLinkTypeToString(static_cast<LinkType>(2)), API::InvalidEnumException<LinkType>);
    EXPECT_THROW(API::ConvertLinkStatusToString(static_cast<LinkStatus>(-1)), API::InvalidEnumException<LinkStatus>);
    EXPECT_THROW(API::ConvertPhysicalInterfaceTypeToString(static_cast<PhysicalInterfaceType>(3)),
                 API::InvalidEnumException<PhysicalInterfaceType>);
    std::ostringstream text;
    // The stream operator writes the same text as ConvertLinkTypeToString.
    text << LinkType::Ethernet;
    EXPECT_EQ(text.str(), "Ethernet");
}

// ---- speed and switch id --------------------------------------------------------------------------

struct QueryCase {
    const char* name;
    // Whether the sim lists the speed and switch-id commands. When false, both are hidden before
    // connecting.
    bool listed;
    std::int64_t serverValue;  // what the sim answers when listed
    std::int64_t speed;        // what SpeedGet returns
    std::int64_t switchId;     // what SwitchIdGet returns
};
// gtest prints a parameter through this function, so failures show the case name instead of raw
// bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class InterfaceQueryTest : public InterfaceTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(InterfaceQueryTest, AsksOnEveryCallOrFallsBackWithoutARequest) {
    const QueryCase& c = GetParam();
    // Commands are hidden before Connect, so the client sees at connect time that they are
    // missing.
    if (!c.listed) {
        Sim().hideCommand("Interface.GetSpeed");
        Sim().hideCommand("Interface.GetSwitchId");
    }
    API::LoadspringServer* server = Connect();
    API::LoadspringInterface* interface = server->InterfaceGetByName("trunk-1-2");
    // Speed and switch id get the same server value, so one number per case drives both getters.
    Area().setSpeed(interface->getRemoteId(), c.serverValue);
    Area().setSwitchId(interface->getRemoteId(), c.serverValue);

    EXPECT_EQ(interface->SpeedGet(), c.speed);
    EXPECT_EQ(interface->SwitchIdGet(), c.switchId);
    // The second call sends its own request, as the expected journal shows. The result is not
    // cached.
    EXPECT_EQ(interface->SwitchIdGet(), c.switchId);
    const std::string id = interface->getRemoteId().pack().toString();
    const std::vector<std::string> expected =
        c.listed ? std::vector<std::string>{"Interface.GetSpeed [" + id + "]", "Interface.GetSwitchId [" + id + "]",
                                            "Interface.GetSwitchId [" + id + "]"}
                 : std::vector<std::string>{};
    EXPECT_EQ(Calls(Sim()), expected);
}

// The switch id keeps the low 32 bits as a signed value. For example, 2^32+1 gives 1, 2^32-1 gives
// -1, and 10^10 - 2*2^32 gives 1410065408. The speed keeps all 64 bits. When the commands are not
// listed, the results are 1000000000 and 1, with no request.
INSTANTIATE_TEST_SUITE_P(Interface, InterfaceQueryTest,
                         ::testing::Values(QueryCase{"Plain", true, 7, 7, 7},
                                           QueryCase{"SwitchIdAbove32Bits", true, 4294967297LL, 4294967297LL, 1},
                                           QueryCase{"SwitchIdAllOnes", true, 4294967295LL, 4294967295LL, -1},
                                           QueryCase{"TenThousandMillion", true, 10000000000LL, 10000000000LL,
                                                     1410065408},
                                           QueryCase{"NotListed", false, 7, 1000000000LL, 1}),
                         [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// A server error whose type path ends in InvalidConfig is raised as
// PrivateExceptions::InvalidConfig.
TEST_F(InterfaceTest, ServerErrorOfAQueryIsMapped) {
    API::LoadspringServer* server = Connect();
    Sim().inject("Interface.GetSpeed", SimServer::Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "x"));
    EXPECT_THROW(server->InterfaceGetByName("nontrunk-1")->SpeedGet(), API::PrivateExceptions::InvalidConfig);
}

// With text ids, the inventory is rebuilt so its ids are texts. The query then sends the id as a
// STRING argument, not in packed form.
TEST_F(InterfaceTest, DefaultInventoryQueriesUseTextIdsWhenTheServerHasThem) {
    Sim().setTextIds(true);
    Area().resetInventory();
    API::LoadspringServer* server = Connect();
    API::LoadspringInterface* interface = server->InterfaceGetByName("trunk-2-1");
    // The two getters send exactly two requests; the first one's argument is checked below.
    EXPECT_EQ(interface->SpeedGet(), 1000000000LL);
    EXPECT_EQ(interface->SwitchIdGet(), 2);
    ASSERT_EQ(Sim().journal().size(), 2u);
    EXPECT_EQ(Sim().journal()[0].args.toString(), "[STRING[\"" + interface->getRemoteId().asString() + "\"]]");
}

}  // namespace
