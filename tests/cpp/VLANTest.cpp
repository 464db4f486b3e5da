// VLAN tags of a port against both server generations: the stacking one that
// lists "VLAN.GetCount" (tags addressed by index) and the older one with a
// single tag per port (addressed by the port alone, no protocol id command).
// Cached settings, range checks before sending, the protocol id rules and the
// description attributes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/VLANTag.h"
#include "rpc/Client.h"
#include "rpc/Pack.h"
#include "sim/port/VlanArea.h"
#include "types/ServerErrors.h"

namespace {

using namespace porttest;
using loadspring::sim::VlanArea;
using Fault = SimServer::Fault;

// The journal's form of a 32-bit integer argument: Int(107) is "INT32[107]".
std::string Int(int value) { return "INT32[" + std::to_string(value) + "]"; }

class VlanTest : public PortFixture {
protected:
    // A port with layer 2 on a server of the given generation; the requests so far are forgotten.
    API::LoadspringPort* PortWithLayer2(bool stacking) {
        fStacking = stacking;
        // Hiding the count command before the port is made is what turns the simulated server into
        // the single-tag generation.
        if (!stacking) Sim().hideCommand("VLAN.GetCount");
        fPort = NewPort();
        fPort->Layer2EthIISet();
        // Making the port and enabling layer 2 send requests of their own; clearing the journal
        // leaves each test to see only its own.
        Sim().clearJournal();
        return fPort;
    }

    // The request of a tag command as the journal shows it: "VLAN.<command>"
    // with "ByIndex" and the index on a stacking server, then the value.
    std::string Request(const std::string& command, int index, const std::string& value = "") const {
        std::string text = "VLAN." + command;
        std::string args = IdText(*fPort);
        // On a stacking server, Request("SetId", 1, Int(107)) gives VLAN.SetIdByIndex [<port id>,
        // INT32[1], INT32[107]]. On a single-tag server the index is dropped: VLAN.SetId [<port
        // id>, INT32[107]].
        if (fStacking) {
            text += "ByIndex";
            args += ", " + Int(index);
        }
        // An empty value means a request with no value argument, as the getters send.
        if (!value.empty()) args += ", " + value;
        return text + " [" + args + "]";
    }
    std::string Add() const { return "VLAN.AddVLANTag [" + IdText(*fPort) + "]"; }
    std::string Count() const { return "VLAN.GetCount [" + IdText(*fPort) + "]"; }

    std::vector<VlanArea::Tag> ServerTags() const { return fVlans.tags(fPort->getRemoteId()); }

    // The VLAN state of the fixture's simulated server, read back to compare with what the port
    // believes.
    VlanArea& fVlans = SimAreas().vlans;
    API::LoadspringPort* fPort = nullptr;
    bool fStacking = true;
};

// The parameter picks the generation: true for the stacking server, false for the single-tag one.
class VlanGenerationTest : public VlanTest, public ::testing::WithParamInterface<bool> {};

std::string GenerationName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Stacking" : "SingleTag"; }

// ---- creation ---------------------------------------------------------------------------------------

TEST_F(VlanTest, StackingServerGivesEachTagTheIndexCountedAfterItsAdd) {
    PortWithLayer2(true);
    API::VLANTag* first = fPort->Layer25VlanAdd();
    API::VLANTag* second = fPort->Layer25VlanAdd();
    // Each add is followed by a count, and the tag takes the count minus one as its index: the
    // first add counts 1 and gets index 0.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Add(), Count(), Add(), Count()}));
    EXPECT_EQ(fPort->Layer25VlanGet(), (std::vector<API::VLANTag*>{first, second}));
    EXPECT_EQ(first->PortGet(), fPort);
    EXPECT_EQ(first->ParentGet(), fPort);

    Sim().clearJournal();
    // Setting in reverse order shows that each request carries its own tag's index, not a position
    // in the call order.
    second->IDSet(107);
    first->IDSet(12);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("SetId", 1, Int(107)), Request("SetId", 0, Int(12))}));
    ASSERT_EQ(ServerTags().size(), 2u);
    EXPECT_EQ(ServerTags()[0].id, 12);
    EXPECT_EQ(ServerTags()[1].id, 107);

    // Removing a tag sends nothing; the other keeps its index.
    Sim().clearJournal();
    // After the removal, second is the only local tag but still sends index 1, matching its place
    // on the server.
    fPort->Layer25VlanRemove(*first);
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(fPort->Layer25VlanGet(), std::vector<API::VLANTag*>{second});
    second->PrioritySet(3);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("SetPriority", 1, Int(3))});
}

TEST_F(VlanTest, SingleTagServerIsNotAskedForACountAndRefusesASecondTag) {
    PortWithLayer2(false);
    API::VLANTag* tag = fPort->Layer25VlanAdd();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Add()});

    // A second add is refused with TechnicalError and leaves both the local list and the server's
    // single tag as they were.
    EXPECT_THROW(fPort->Layer25VlanAdd(), API::TechnicalError);
    EXPECT_EQ(fPort->Layer25VlanGet(), std::vector<API::VLANTag*>{tag});
    EXPECT_EQ(ServerTags().size(), 1u);
}

TEST_F(VlanTest, TagBeyondTheServersMaximumIsRefusedAndNotListed) {
    fVlans.setMaximum(2);
    PortWithLayer2(true);
    fPort->Layer25VlanAdd();
    fPort->Layer25VlanAdd();
    Sim().clearJournal();
    try {
        // The add request is still sent, but no count follows, and the error names the maximum of
        // 2.
        fPort->Layer25VlanAdd();
        FAIL() << "added";
    } catch (const API::PrivateExceptions::MaxVLANCountExceeded& e) {
        EXPECT_EQ(e.getMessage(), "Too many VLAN tags. Maximum allowed number of VLAN tags is 2.");
    }
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Add()});
    EXPECT_EQ(fPort->Layer25VlanGet().size(), 2u);
}

TEST_F(VlanTest, FailingCountAfterTheAddLeavesNoTag) {
    PortWithLayer2(true);
    // The fault hits the next GetCount only; its error kinds come back as the InvalidConfig
    // exception.
    Sim().inject("VLAN.GetCount", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no count"), 1);
    EXPECT_THROW(fPort->Layer25VlanAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(fPort->Layer25VlanGet().empty());
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Add(), Count()}));
    // Nothing undoes the add: the server holds the tag.
    EXPECT_EQ(ServerTags().size(), 1u);
}

// ---- cached settings ----------------------------------------------------------------------------------

struct Setting {
    const char* name;  // the command's field: "VLAN.Get<name>", "VLAN.Set<name>"
    std::function<int(const API::VLANTag&)> get;
    std::function<void(API::VLANTag&, int)> set;
    int value;
    // Reads the same setting from the simulated server's tag, so the cached value can be compared
    // with what the server holds; DropEligible is folded to 0 or 1 to fit the int columns.
    std::function<int(const VlanArea::Tag&)> onServer;
};

const Setting kSettings[] = {
    {"Id", [](const API::VLANTag& t) { return t.IDGet(); }, [](API::VLANTag& t, int v) { t.IDSet(v); }, 107,
     [](const VlanArea::Tag& t) { return t.id; }},
    {"Priority", [](const API::VLANTag& t) { return t.PriorityGet(); },
     [](API::VLANTag& t, int v) { t.PrioritySet(v); }, 5, [](const VlanArea::Tag& t) { return t.priority; }},
    {"DropEligible", [](const API::VLANTag& t) { return t.DropEligibleGet() ? 1 : 0; },
     [](API::VLANTag& t, int v) { t.DropEligibleSet(v != 0); }, 1,
     [](const VlanArea::Tag& t) { return t.dropEligible ? 1 : 0; }},
};

TEST_P(VlanGenerationTest, SettingsAreAskedOnceKeptAfterAcceptedSetsAndKeptOnRefusal) {
    PortWithLayer2(GetParam());
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        // Later settings reuse the tag made by the first; each setting has its own cache, so
        // reading one does not fill another.
        API::VLANTag* tag = fPort->Layer25VlanGet().empty() ? fPort->Layer25VlanAdd() : fPort->Layer25VlanGet()[0];
        // Each setting on a fresh cache: the first get asks, the second does not.
        Sim().clearJournal();
        EXPECT_EQ(s.get(*tag), s.onServer(ServerTags()[0]));
        EXPECT_EQ(s.get(*tag), s.onServer(ServerTags()[0]));
        // Two reads, one request: the first fills the cache and the second answers from it.
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request(std::string("Get") + s.name, 0)});

        Sim().clearJournal();
        s.set(*tag, s.value);
        // An accepted set updates the cache without a further get.
        EXPECT_EQ(s.get(*tag), s.value);
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request(std::string("Set") + s.name, 0, Int(s.value))});
        EXPECT_EQ(s.onServer(ServerTags()[0]), s.value);

        // A refused set keeps the last accepted value.
        Sim().inject(std::string("VLAN.Set") + s.name + (fStacking ? "ByIndex" : ""),
                     Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
        // The refused value 0 must not reach the cache.
        EXPECT_THROW(s.set(*tag, 0), API::ConfigError);
        EXPECT_EQ(s.get(*tag), s.value);
    }
}

TEST_P(VlanGenerationTest, FailedGetLeavesTheCacheEmpty) {
    PortWithLayer2(GetParam());
    API::VLANTag* tag = fPort->Layer25VlanAdd();
    const std::string get = std::string("VLAN.GetId") + (fStacking ? "ByIndex" : "");
    Sim().inject(get, Fault::resultCode(102), 1);
    Sim().clearJournal();
    // The failed get caches nothing: the next call asks again and returns the server's initial 0,
    // making two requests in all.
    EXPECT_THROW(tag->IDGet(), Morvanta::RPC::Client::BadResultCode);
    EXPECT_EQ(tag->IDGet(), 0);
    EXPECT_EQ(Sim().requests(get).size(), 2u);
}

struct RangeCase {
    const char* name;
    std::function<void(API::VLANTag&)> act;
    const char* info;
};

TEST_P(VlanGenerationTest, ValuesOutsideTheirFrameFieldAreRefusedBeforeSending) {
    PortWithLayer2(GetParam());
    API::VLANTag* tag = fPort->Layer25VlanAdd();
    Sim().clearJournal();
    // The limits are the widths of the frame fields: 12 bits for the id (0 to 4095), 3 for
    // priority (0 to 7) and 16 for the protocol id (0 to 65535). -33024 is -0x8100 and is refused
    // rather than wrapped.
    const RangeCase cases[] = {
        {"IdAbove", [](API::VLANTag& t) { t.IDSet(4096); }, "VLAN ID 4096 (0 to 4095)"},
        {"IdNegative", [](API::VLANTag& t) { t.IDSet(-1); }, "VLAN ID -1 (0 to 4095)"},
        {"PriorityAbove", [](API::VLANTag& t) { t.PrioritySet(8); }, "VLAN priority 8 (0 to 7)"},
        {"ProtocolIdAbove", [](API::VLANTag& t) { t.ProtocolIDSet(0x10000); }, "VLAN protocol id 65536 (0 to 65535)"},
        {"ProtocolIdNegative", [](API::VLANTag& t) { t.ProtocolIDSet(-33024); },
         "VLAN protocol id -33024 (0 to 65535)"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.act(*tag);
            ADD_FAILURE() << "accepted";
        } catch (const API::PrivateExceptions::OutOfRange& e) {
            EXPECT_EQ(e.getInfo(), c.info);
        }
    }
    // Every refusal happens before a request is built, so the journal stays empty.
    EXPECT_TRUE(Sim().journal().empty());

    // The widest values pass.
    tag->IDSet(4095);
    tag->PrioritySet(7);
    EXPECT_EQ(tag->IDGet(), 4095);
    EXPECT_EQ(tag->PriorityGet(), 7);
    EXPECT_EQ(ServerTags()[0].id, 4095);
}

// ::testing::Bool runs each generation test with false and true, named by GenerationName.
INSTANTIATE_TEST_SUITE_P(Generations, VlanGenerationTest, ::testing::Bool(), GenerationName);

// ---- protocol id --------------------------------------------------------------------------------------

TEST_F(VlanTest, StackingServerIsAskedForTheProtocolIdOnEveryCall) {
    PortWithLayer2(true);
    API::VLANTag* outer = fPort->Layer25VlanAdd();
    API::VLANTag* inner = fPort->Layer25VlanAdd();
    Sim().clearJournal();

    // Fresh tags on a stacking server start with 0x88a8 for the first and 0x8100 for the second.
    EXPECT_EQ(outer->ProtocolIDGet(), 0x88a8);
    EXPECT_EQ(inner->ProtocolIDGet(), 0x8100);
    EXPECT_EQ(inner->ProtocolIDGet(), 0x8100);
    inner->ProtocolIDSet(0x9100);
    EXPECT_EQ(inner->ProtocolIDGet(), 0x9100);
    // The protocol id is never cached: every get sends a request, even straight after a set.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("GetProtocolId", 0), Request("GetProtocolId", 1), Request("GetProtocolId", 1),
                                Request("SetProtocolId", 1, Int(0x9100)), Request("GetProtocolId", 1)}));
    EXPECT_EQ(ServerTags()[1].protocolId, 0x9100);
}

TEST_F(VlanTest, NegativeProtocolIdReplyIsAnInvalidConfigAndZeroIsAValue) {
    PortWithLayer2(true);
    API::VLANTag* tag = fPort->Layer25VlanAdd();
    // A reply with result code 100 carries the value. -1 is raised as InvalidConfig with the value
    // as its message, while 0 is returned as an ordinary protocol id.
    Sim().inject("VLAN.GetProtocolIdByIndex", Fault::resultCode(100, Morvanta::RPC::Pack(-1)), 1);
    try {
        tag->ProtocolIDGet();
        FAIL() << "accepted";
    } catch (const Morvanta::Communication::InvalidConfig& e) {
        EXPECT_EQ(e.getMessage(), "-1");
    }
    Sim().inject("VLAN.GetProtocolIdByIndex", Fault::resultCode(100, Morvanta::RPC::Pack(0)), 1);
    EXPECT_EQ(tag->ProtocolIDGet(), 0);
}

TEST_F(VlanTest, SingleTagServerKeepsTheDefaultProtocolIdAndRefusesAnother) {
    PortWithLayer2(false);
    API::VLANTag* tag = fPort->Layer25VlanAdd();
    Sim().clearJournal();

    // 33024 is 0x8100, answered without any request on this generation.
    EXPECT_EQ(tag->ProtocolIDGet(), 33024);
    // Setting the value it already has is accepted without a request; 34984, which is 0x88a8, is
    // refused as unsupported, and the reported value stays 0x8100.
    tag->ProtocolIDSet(0x8100);
    try {
        tag->ProtocolIDSet(34984);
        FAIL() << "accepted";
    } catch (const API::UnsupportedFeature& e) {
        EXPECT_EQ(e.getMessage(),
                  "Feature not supported by Loadspring server: VLAN protocol id 0x88a8 (no stacked VLAN tags)");
    }
    EXPECT_EQ(tag->ProtocolIDGet(), 33024);
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(ServerTags()[0].protocolId, 0x8100);
}

// ---- description --------------------------------------------------------------------------------------

TEST_F(VlanTest, DescriptionAsksTheCachedSettingsOnceAndTheProtocolIdEachTime) {
    PortWithLayer2(true);
    fPort->Layer25VlanAdd();
    API::VLANTag* tag = fPort->Layer25VlanAdd();
    Sim().clearJournal();

    const std::string expected =
        "VLANTag: {\n"
        "  DropEligible: 0\n"
        "  ID: 0\n"
        "  Priority: 0\n"
        "  TPID: 0x8100\n"
        "}\n";
    // The first description asks all four settings; their order is not fixed, so the calls are
    // sorted before comparing.
    EXPECT_EQ(tag->DescriptionGet(), expected);
    std::vector<std::string> first = Calls(Sim());
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{Request("GetDropEligible", 1), Request("GetId", 1),
                                               Request("GetPriority", 1), Request("GetProtocolId", 1)}));

    Sim().clearJournal();
    tag->ProtocolIDSet(1);
    tag->DropEligibleSet(true);
    EXPECT_EQ(tag->DescriptionGet(),
              "VLANTag: {\n"
              "  DropEligible: 1\n"
              "  ID: 0\n"
              "  Priority: 0\n"
              "  TPID: 0x0001\n"
              "}\n");
    // The two sets sent requests and filled their caches, so the second description asks only for
    // the protocol id again. TPID is hexadecimal padded to four digits, so 1 shows as 0x0001.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("SetProtocolId", 1, Int(1)), Request("SetDropEligible", 1, Int(1)),
                                        Request("GetProtocolId", 1)}));
}

TEST_F(VlanTest, ProtocolIdTextShowsEveryHexDigitBeyondFour) {
    PortWithLayer2(true);
    API::VLANTag* tag = fPort->Layer25VlanAdd();
    // Filling the three caches first leaves the protocol id as the only request the description
    // sends, which is the one the fault answers with 0x12345.
    tag->IDGet();
    tag->PriorityGet();
    tag->DropEligibleGet();
    Sim().inject("VLAN.GetProtocolIdByIndex", Fault::resultCode(100, Morvanta::RPC::Pack(0x12345)), 1);
    // The padding is a minimum width: five digits are shown in full, not cut to four.
    EXPECT_NE(tag->DescriptionGet().find("  TPID: 0x12345\n"), std::string::npos);
}

}  // namespace
