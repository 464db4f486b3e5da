// Test ports: creation on a test interface (by object, by name, by physical
// interface and number) with the user identity, the interface's port list,
// the layer rules, MDL, start and stop, the forwarded interface information,
// and the release order of a port's children with "Port.Destroy" last.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/capture/InterfaceMonitor.h"
#include "api/capture/PacketDump.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/Utilities.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/Layer3Configuration.h"
#include "api/port/PortAttachment.h"
#include "api/port/VLANTag.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/PhysicalInterface.h"
#include "api/server/User.h"
#include "rpc/Pack.h"

namespace {

using namespace porttest;
using Tree = SimServer::Tree;

// Fixture for the port tests: PortFixture supplies the simulated server (Sim, Ports, Area), the
// client objects (Root, Server, NewPort) and the journal helpers, and this class adds the layer
// command handlers and a name-only view of the journal.
class PortTest : public PortFixture {
protected:
    // The create commands of the layer configurations, served minimally, so
    // that these tests depend only on the port area.
    void ServeLayerCommands() {
        // Each handler gets the incoming call and returns the reply tree; these replies are fixed:
        // an empty list for the tag add and a count of 1.
        Sim().on("VLAN.AddVLANTag", [](SimServer::Call&) { return Tree(std::vector<Tree>()); });
        Sim().on("VLAN.GetCount", [](SimServer::Call&) { return Morvanta::RPC::Pack(1); });
        // Both protocol adds answer with a fresh simulator id, so every IPv4 or IPv6 configuration
        // gets its own remote id.
        Sim().on("IPv4.AddIPv4Protocol", [](SimServer::Call& call) { return Morvanta::RPC::Pack(call.sim.newId()); });
        Sim().on("IPv6.AddIPv6Protocol", [](SimServer::Call& call) { return Morvanta::RPC::Pack(call.sim.newId()); });
    }
    // Unlike Calls(Sim()), whose entries carry the argument list (as in "Port.Destroy [id]"), this
    // keeps only the command names in journal order, so a test can check the sequence of requests
    // without knowing ids.
    std::vector<std::string> Commands() {
        std::vector<std::string> commands;
        for (const SimServer::Request& r : Sim().journal()) commands.push_back(r.command);
        return commands;
    }
};

// Renders a string the way a packed string argument appears in a journaled call, e.g. Quoted("x")
// gives STRING["x"].
std::string Quoted(const std::string& text) { return "STRING[\"" + text + "\"]"; }

// ---- creation -----------------------------------------------------------------------------------------

TEST_F(PortTest, CreateByNameSendsInterfaceIdAndUserIdentity) {
    API::LoadspringServer* server = Server();
    // The interface is fetched first so its pointer can be compared with the port's interface,
    // parent and port list below.
    API::LoadspringInterface* trunk = server->InterfaceGetByName("trunk-1-2");

    API::LoadspringPort* port = server->PortCreate("trunk-1-2");

    // The expected id text comes from packing the interface's remote id, so the comparison does
    // not depend on how ids are rendered.
    const std::string interfaceId = Morvanta::RPC::Pack(trunk->getRemoteId()).toString();
    EXPECT_EQ(Calls(Sim()),
              std::vector<std::string>{"Port.Create [" + interfaceId + ", " + Quoted(API::IdentifyUser()) + "]"});
    // Ports() is the simulated server's port table; it must hold exactly one entry whose id is the
    // one the client stored for the port.
    ASSERT_EQ(Ports().ports().size(), 1u);
    EXPECT_EQ(port->getRemoteId(), Ports().ports()[0].id);
    EXPECT_EQ(port->GetLoadspringInterface(), trunk);
    EXPECT_EQ(port->ParentGet(), trunk);
    EXPECT_EQ(port->ServerGet(), server);
    EXPECT_EQ(trunk->PortGet(), std::vector<API::LoadspringPort*>{port});
    EXPECT_EQ(trunk->PortCountGet(), 1u);

    // The server lists the identity as a user of the interface while the port lives.
    const std::vector<API::User*> users = server->UsersGet();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]->NameGet(), API::IdentifyUser());
    EXPECT_EQ(users[0]->InterfaceGet(), trunk);

    // The destroy request is awaited with a 5 s limit instead of reading the journal at once; the
    // user list and the port count are checked after that wait.
    server->PortDestroy(*port);
    EXPECT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    EXPECT_TRUE(server->UsersGet().empty());
    EXPECT_EQ(trunk->PortCountGet(), 0u);
}

TEST_F(PortTest, CreateByInterfaceObjectAndByPhysicalInterface) {
    API::LoadspringServer* server = Server();
    API::LoadspringInterface* nontrunk = server->InterfaceGetByName("nontrunk-1");
    // The expectations below show the first physical interface as a trunk (number 3 gives
    // "trunk-1-3") and the second as the non-trunk "nontrunk-1".
    std::vector<API::PhysicalInterface*> physicals = server->PhysicalInterfacesGet();

    API::LoadspringPort* byObject = server->PortCreate(*nontrunk);
    // Creating on the interface itself and creating through the server with the interface object
    // both land in the same list.
    API::LoadspringPort* onInterface = nontrunk->PortCreate();
    // A trunk's name gets the number; a non-trunk ignores it.
    API::LoadspringPort* onTrunk = server->PortCreate(*physicals[0], 3);
    API::LoadspringPort* onNonTrunk = server->PortCreate(*physicals[1], 7);

    // onTrunk is absent because it sits on "trunk-1-3"; the three others appear in creation order,
    // including the one made from the physical interface with its ignored number 7.
    EXPECT_EQ(nontrunk->PortGet(), (std::vector<API::LoadspringPort*>{byObject, onInterface, onNonTrunk}));
    EXPECT_EQ(onTrunk->InterfaceNameGet(), "trunk-1-3");
    EXPECT_EQ(onNonTrunk->InterfaceNameGet(), "nontrunk-1");
    // Whatever overload made the port, argument 1 of every create request is the quoted user
    // identity.
    for (const SimServer::Request& request : Sim().requests("Port.Create")) {
        EXPECT_EQ(request.args.require<Tree>().at(1).toString(), Quoted(API::IdentifyUser()));
    }
    EXPECT_EQ(Ports().ports().size(), 4u);
}

TEST_F(PortTest, UnknownInterfaceNameSendsNothing) {
    API::LoadspringServer* server = Server();
    // The name lookup fails on the client, so the exception comes before any request and the
    // journal stays empty.
    EXPECT_THROW(server->PortCreate("trunk-9-9"), API::PrivateExceptions::UnknownLoadspringInterface);
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(PortTest, FailedCreateKeepsNothingAndSendsNoDestroy) {
    API::LoadspringInterface* trunk = Server()->InterfaceGetByName("trunk-1-1");
    // The injected error's class list contains ConfigError, and the client raises it as
    // API::ConfigError, as the EXPECT_THROW below requires.
    Sim().inject("Port.Create", SimServer::Fault::error({"DomainError", "ConfigError", "NotAllowed"}, "busy"));

    EXPECT_THROW(trunk->PortCreate(), API::ConfigError);

    // A refused create leaves no port object in the interface's list or count.
    EXPECT_EQ(trunk->PortCountGet(), 0u);
    EXPECT_TRUE(trunk->PortGet().empty());
    // With the injected error cleared the next create succeeds; had a destroy been sent for the
    // failed port it would appear between the two creates.
    Sim().clearFaults();
    trunk->PortCreate();  // a later request shows that no destroy was sent in between
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Port.Create", "Port.Create"}));
}

TEST_F(PortTest, DestroyKeepsTheOrderOfTheOthersAndIgnoresForeignPorts) {
    API::LoadspringInterface* trunk = Server()->InterfaceGetByName("trunk-1-1");
    API::LoadspringInterface* other = Server()->InterfaceGetByName("trunk-1-2");
    API::LoadspringPort* a = trunk->PortCreate();
    API::LoadspringPort* b = trunk->PortCreate();
    API::LoadspringPort* c = trunk->PortCreate();
    API::LoadspringPort* foreign = other->PortCreate();
    // The proxy reads null once b is deleted, so the check on the next line never touches freed
    // memory.
    proxy::Proxy<API::LoadspringPort> watchB(b);
    // The id text is taken while b still exists, because b is freed by the destroy below.
    const std::string idB = IdText(*b);
    // Dropping the create requests leaves only what the destroys send.
    Sim().clearJournal();

    trunk->PortDestroy(*b);
    EXPECT_EQ(watchB.get(), nullptr);  // finalized and deleted before the call returns
    // foreign belongs to "trunk-1-2"; passing it to trunk changes neither list and sends no
    // request, as the single Port.Destroy in the journal shows.
    trunk->PortDestroy(*foreign);

    // Removing the middle port keeps a before c.
    EXPECT_EQ(trunk->PortGet(), (std::vector<API::LoadspringPort*>{a, c}));
    EXPECT_EQ(other->PortGet(), std::vector<API::LoadspringPort*>{foreign});
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Port.Destroy [" + idB + "]"});
}

// Disabled until closing a client flushes the requests queued before the
// close: the second "Port.Destroy", written behind the first, is sometimes
// dropped with the socket.
TEST_F(PortTest, RemovingTheConnectionDestroysItsPortsInCreationOrder) {
    API::LoadspringPort* a = NewPort("trunk-1-1");
    API::LoadspringPort* b = NewPort("nontrunk-2");
    // The expected calls are built before the removal, since both ports are deleted by it.
    const std::vector<std::string> expected{"Port.Destroy [" + IdText(*a) + "]", "Port.Destroy [" + IdText(*b) + "]"};

    // Removing the server closes its connection, which destroys its ports in the order a then b.
    Root().ServerRemove(*Server());

    // Two destroys are awaited; the simulator's table must then be empty.
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 2, 5s));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_TRUE(Ports().ports().empty());
}

// ---- layer rules --------------------------------------------------------------------------------------

struct LayerCase {
    // The name serves as the test name and its printout; prepare sets the layers up, act is the
    // one step expected to throw, isExpected checks the exception's dynamic type and message is
    // its exact text.
    const char* name;
    std::function<void(API::LoadspringPort&)> prepare;
    std::function<void(API::LoadspringPort&)> act;
    bool (*isExpected)(const API::ConfigError&);
    const char* message;
};
// Lets gtest print a case by its name instead of dumping the struct's bytes, which hold
// std::function members.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class PortLayerRuleTest : public PortTest, public ::testing::WithParamInterface<LayerCase> {};

template <class E>
bool Is(const API::ConfigError& error) {
    // The specific layer exceptions are caught as API::ConfigError, so the dynamic_cast tells
    // which of them was thrown.
    return dynamic_cast<const E*>(&error) != nullptr;
}

void Nothing(API::LoadspringPort&) {}
void Ethernet(API::LoadspringPort& p) { p.Layer2EthIISet(); }
void EthernetAndIPv4(API::LoadspringPort& p) {
    p.Layer2EthIISet();
    p.Layer3IPv4Set();
}

// Each case runs prepare then act; for example "IPv6AfterIPv4" sets Ethernet and IPv4, then IPv6
// is refused with Layer3AlreadySet because the layer 3 slot already holds a family.
const LayerCase kLayerCases[] = {
    {"SecondLayer2", Ethernet, [](API::LoadspringPort& p) { p.Layer2EthIISet(); },
     Is<API::PrivateExceptions::Layer2AlreadySet>, "Layer 2 already set"},
    {"Layer2GetWithoutLayer2", Nothing, [](API::LoadspringPort& p) { p.Layer2EthIIGet(); },
     Is<API::PrivateExceptions::Layer2NotSet>, "Layer 2 not set"},
    {"IPv4BeforeLayer2", Nothing, [](API::LoadspringPort& p) { p.Layer3IPv4Set(); },
     Is<API::PrivateExceptions::Layer2NotSet>, "Layer 2 not set"},
    {"IPv6BeforeLayer2", Nothing, [](API::LoadspringPort& p) { p.Layer3IPv6Set(); },
     Is<API::PrivateExceptions::Layer2NotSet>, "Layer 2 not set"},
    {"VlanBeforeLayer2", Nothing, [](API::LoadspringPort& p) { p.Layer25VlanAdd(); },
     Is<API::PrivateExceptions::Layer2NotSet>, "Layer 2 not set"},
    {"IPv6AfterIPv4", EthernetAndIPv4, [](API::LoadspringPort& p) { p.Layer3IPv6Set(); },
     Is<API::PrivateExceptions::Layer3AlreadySet>, "Layer 3 already set"},
    {"SecondIPv4", EthernetAndIPv4, [](API::LoadspringPort& p) { p.Layer3IPv4Set(); },
     Is<API::PrivateExceptions::Layer3AlreadySet>, "Layer 3 already set"},
    {"IPv4GetWithoutLayer3", Ethernet, [](API::LoadspringPort& p) { p.Layer3IPv4Get(); },
     Is<API::PrivateExceptions::Layer3NotSet>, "Layer 3 not set"},
    {"IPv6GetWithoutLayer3", Ethernet, [](API::LoadspringPort& p) { p.Layer3IPv6Get(); },
     Is<API::PrivateExceptions::Layer3NotSet>, "Layer 3 not set"},
};

TEST_P(PortLayerRuleTest, RefusedOnTheClientWithoutARequest) {
    // The handlers let the requests of each case's preparation succeed.
    ServeLayerCommands();
    API::LoadspringPort* port = NewPort();
    GetParam().prepare(*port);
    API::EthernetConfiguration* layer2 = nullptr;
    API::IPv4Configuration* layer3 = nullptr;
    // A getter throws when its layer is missing; the catch lets a case with nothing set go on with
    // both pointers null, and with only Ethernet set layer2 is kept while layer3 stays null.
    try {
        layer2 = port->Layer2EthIIGet();
        layer3 = port->Layer3IPv4Get();
    } catch (const API::ConfigError&) {
    }
    // Clearing here means any request sent by act shows up in the empty-journal check.
    Sim().clearJournal();

    try {
        GetParam().act(*port);
        // Reached only if act did not throw.
        ADD_FAILURE() << "no error";
    } catch (const API::ConfigError& e) {
        // The exception code is printed on failure to show which error came instead.
        EXPECT_TRUE(GetParam().isExpected(e)) << e.GetCode();
        EXPECT_EQ(e.getMessage(), GetParam().message);
    }
    // Every refusal happens on the client, before a request is written.
    EXPECT_TRUE(Sim().journal().empty());
    // What was set stays.
    if (layer2 != nullptr) {
        // A refused step must not replace or drop a layer that was already set.
        EXPECT_EQ(port->Layer2EthIIGet(), layer2);
    }
    if (layer3 != nullptr) {
        EXPECT_EQ(port->Layer3IPv4Get(), layer3);
    }
}

// The generator turns each case name into the test name, so the names must stay unique and valid
// as identifiers.
INSTANTIATE_TEST_SUITE_P(Port, PortLayerRuleTest, ::testing::ValuesIn(kLayerCases),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(PortTest, Layer3SlotHoldsOneFamilyAndTheOtherReadsNull) {
    ServeLayerCommands();
    API::LoadspringPort* v4 = NewPort("trunk-1-1");
    API::LoadspringPort* v6 = NewPort("trunk-1-2");
    // Each port gets Ethernet first, since layer 3 needs layer 2.
    API::EthernetConfiguration* ethernet = v4->Layer2EthIISet();
    v6->Layer2EthIISet();

    API::IPv4Configuration* ipv4 = v4->Layer3IPv4Set();
    API::IPv6Configuration* ipv6 = v6->Layer3IPv6Set();

    EXPECT_EQ(v4->Layer3IPv4Get(), ipv4);
    // Asking for the other family on a port whose layer 3 is set gives null, whereas with layer 3
    // unset the getter throws Layer3NotSet as in the cases above.
    EXPECT_EQ(v4->Layer3IPv6Get(), nullptr);
    EXPECT_EQ(v6->Layer3IPv6Get(), ipv6);
    EXPECT_EQ(v6->Layer3IPv4Get(), nullptr);
    // The configurations know the port that made them.
    EXPECT_EQ(ethernet->PortGet(), v4);
    EXPECT_EQ(ipv4->PortGet(), v4);
    EXPECT_EQ(ipv6->PortGet(), v6);
    // The IPv4 configuration's parent is the port itself.
    EXPECT_EQ(ipv4->ParentGet(), v4);
}

TEST_F(PortTest, VlanTagsNeedLayer2AndListInCreationOrder) {
    ServeLayerCommands();
    API::LoadspringPort* port = NewPort();
    // Reading the tag list needs no layer 2 and gives an empty list; only adding a tag needs layer
    // 2.
    EXPECT_TRUE(port->Layer25VlanGet().empty());
    port->Layer2EthIISet();

    API::VLANTag* first = port->Layer25VlanAdd();
    API::VLANTag* second = port->Layer25VlanAdd();
    API::VLANTag* third = port->Layer25VlanAdd();
    EXPECT_EQ(port->Layer25VlanGet(), (std::vector<API::VLANTag*>{first, second, third}));
    EXPECT_EQ(first->PortGet(), port);

    // The proxy shows the removed tag is deleted before Layer25VlanRemove returns.
    proxy::Proxy<API::VLANTag> watch(second);
    Sim().clearJournal();
    port->Layer25VlanRemove(*second);
    EXPECT_EQ(watch.get(), nullptr);
    // The remaining tags keep their creation order.
    EXPECT_EQ(port->Layer25VlanGet(), (std::vector<API::VLANTag*>{first, third}));

    // A tag of another port is ignored.
    API::LoadspringPort* other = NewPort("trunk-1-2");
    other->Layer2EthIISet();
    API::VLANTag* foreign = other->Layer25VlanAdd();
    Sim().clearJournal();
    // A tag of another port is left where it is and no request is sent.
    port->Layer25VlanRemove(*foreign);
    EXPECT_EQ(other->Layer25VlanGet(), std::vector<API::VLANTag*>{foreign});
    EXPECT_EQ(port->Layer25VlanGet().size(), 2u);
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(PortTest, FailedLayerConstructionLeavesTheSlotEmpty) {
    ServeLayerCommands();
    API::LoadspringPort* port = NewPort();
    port->Layer2EthIISet();
    // The error is injected for one call only, so only this IPv4 add fails.
    Sim().inject("IPv4.AddIPv4Protocol", SimServer::Fault::error({"DomainError", "ConfigError", "NotAllowed"}, "no"),
                 1);

    EXPECT_THROW(port->Layer3IPv4Set(), API::ConfigError);
    // After the failed construction the slot reads as unset, so IPv6 can be set next.
    EXPECT_THROW(port->Layer3IPv4Get(), API::PrivateExceptions::Layer3NotSet);
    EXPECT_NE(port->Layer3IPv6Set(), nullptr);
}

TEST(Layer3ConfigurationTest, ValidAddressOfEitherFamily) {
    // This is a static check with no server; dotted IPv4 and IPv6 text pass, while a three-part
    // IPv4, a second "::" and a host name are refused.
    EXPECT_TRUE(API::Layer3Configuration::IsValidLayer3Address("192.168.1.10"));
    EXPECT_TRUE(API::Layer3Configuration::IsValidLayer3Address("2001:db8::1"));
    EXPECT_FALSE(API::Layer3Configuration::IsValidLayer3Address("192.168.1"));
    EXPECT_FALSE(API::Layer3Configuration::IsValidLayer3Address("fe80::1::2"));
    EXPECT_FALSE(API::Layer3Configuration::IsValidLayer3Address("host.example"));
}

// ---- release order ------------------------------------------------------------------------------------

TEST_F(PortTest, ChildrenAreReleasedBeforePortDestroyInLayerOrder) {
    ServeLayerCommands();
    Sim().hideCommand("Port.CapabilitiesGet");
    API::LoadspringPort* port = NewPort();
    port->Layer2EthIISet();
    port->Layer25VlanAdd();
    port->Layer25VlanAdd();
    port->Layer3IPv4Set();
    port->CapabilityListGet();
    // The id is read before the port is destroyed and freed.
    const std::string id = IdText(*port);

    // Each release logs its handle type at TRACE; the journal size at that
    // moment shows that "Port.Destroy" was not sent yet.
    std::vector<std::string> released;
    {
        // The capture lives only inside this block and records TRACE lines; the journal is cleared
        // inside it, so only the destroy is compared later.
        LogCapture log(Morvanta::Logging::TRACE);
        Sim().clearJournal();
        Server()->PortDestroy(*port);
        for (const std::string& line : log.lines("TRACE")) {
            // A release line starts with this prefix, followed by the child kind and '>'; the
            // remainder after the prefix is kept.
            const std::string prefix = "TRACE Finalizing API::ChildObject<API::";
            if (line.compare(0, prefix.size(), prefix) == 0) released.push_back(line.substr(prefix.size()));
        }
    }
    // Consecutive releases of one kind count once; a capability's own value is left out.
    std::vector<std::string> kinds;
    for (const std::string& r : released) {
        // The kind is the text up to '>': "VLANTag>..." gives "VLANTag", so the two tags count
        // once and the capability values are left out.
        const std::string kind = r.substr(0, r.find('>'));
        if (kind != "CapabilityValue" && (kinds.empty() || kinds.back() != kind)) kinds.push_back(kind);
    }
    // The port's own handle comes first, then its children from the top layer down, with the
    // capability before layer 3; the raw list is printed on failure.
    EXPECT_EQ(kinds, (std::vector<std::string>{"LoadspringPort", "Capability", "Layer3Configuration", "VLANTag",
                                               "Layer2Configuration"}))
        << ::testing::PrintToString(released);

    // The journal then holds just the one destroy for this port.
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Port.Destroy [" + id + "]"});
}

// The areas fill the port's rows (lists and results) on first use; the port
// still releases them in the order of its tables: child lists last row first,
// the layers, then the history before the snapshot.
TEST_F(PortTest, AreaRowsAreReleasedInTheOrderOfThePortTables) {
    API::LoadspringPort* port = NewPort();
    port->ResultGet();
    port->ResultHistoryGet();
    port->Layer2EthIISet();
    // Rows are created in a mixed order, with streams before and after the layers, to show that
    // release follows the tables, not creation.
    port->TxStreamAdd();
    port->RxCaptureBasicAdd();
    port->RxTriggerBasicAdd();
    port->Layer25VlanAdd();
    port->Layer3IPv4Set();
    port->TxStreamAdd();
    // Both assertions guard the counts the expected release list depends on.
    ASSERT_EQ(port->TxStreamGet().size(), 2u);
    ASSERT_EQ(port->RxCaptureBasicGet().size(), 1u);

    std::vector<std::string> kinds;
    {
        LogCapture log(Morvanta::Logging::TRACE);
        Server()->PortDestroy(*port);
        const std::string prefix = "TRACE Finalizing API::ChildObject<API::";
        // Only these kinds are collected; other releases logged during the destroy are dropped.
        const std::vector<std::string> wanted{"CaptureRawPacket",
                                              "TriggerBasic",
                                              "Stream",
                                              "Layer3Configuration",
                                              "VLANTag",
                                              "Layer2Configuration",
                                              "LoadspringPortResultHistory",
                                              "LoadspringPortResultSnapshot"};
        for (const std::string& line : log.lines("TRACE")) {
            if (line.compare(0, prefix.size(), prefix) != 0) continue;
            // find('>') counts from the start of the line, so subtracting the prefix length gives
            // the kind's length; "...ChildObject<API::Stream>" gives "Stream".
            const std::string kind = line.substr(prefix.size(), line.find('>') - prefix.size());
            if (std::find(wanted.begin(), wanted.end(), kind) != wanted.end()) kinds.push_back(kind);
        }
    }
    // Unlike the previous test, repeats are not merged here: the two streams appear twice, each at
    // its table position.
    EXPECT_EQ(kinds, (std::vector<std::string>{"CaptureRawPacket", "TriggerBasic", "Stream", "Stream",
                                               "Layer3Configuration", "VLANTag", "Layer2Configuration",
                                               "LoadspringPortResultHistory", "LoadspringPortResultSnapshot"}));
}

// The test interface keeps what is created on it by the rows of its table,
// which its areas fill: the rows go in table order (ports, packet dumps,
// interface monitors) whatever the order of creation, each in creation order,
// and a child removed earlier is not released again.
TEST_F(PortTest, InterfaceRowsAreReleasedInTheOrderOfTheInterfaceTable) {
    API::LoadspringServer* server = Server();
    API::LoadspringInterface* trunk = server->InterfaceGetByName("trunk-1-1");
    // The monitor and the dump are created before any port, so table order and creation order
    // differ.
    server->InterfaceMonitorCreate("trunk-1-1");
    server->PacketDumpCreate(*trunk);
    API::LoadspringPort* first = NewPort("trunk-1-1");
    trunk->InterfaceMonitorCreate();
    API::LoadspringPort* second = NewPort("trunk-1-1");
    API::PacketDump* removed = trunk->PacketDumpCreate();
    // This dump is destroyed before the removal and must not show up among the releases.
    server->PacketDumpDestroy(*removed);
    ASSERT_EQ(trunk->PortGet(), (std::vector<API::LoadspringPort*>{first, second}));
    EXPECT_EQ(trunk->PortCountGet(), 2u);

    std::vector<std::string> kinds;
    {
        LogCapture log(Morvanta::Logging::TRACE);
        Sim().clearJournal();
        Root().ServerRemove(*server);
        const std::string prefix = "TRACE Finalizing API::ChildObject<API::";
        const std::vector<std::string> wanted{"LoadspringPort", "PacketDump", "InterfaceMonitor"};
        for (const std::string& line : log.lines("TRACE")) {
            if (line.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string kind = line.substr(prefix.size(), line.find('>') - prefix.size());
            if (std::find(wanted.begin(), wanted.end(), kind) != wanted.end()) kinds.push_back(kind);
        }
    }
    // Two ports, then only the dump created earlier by object, then both monitors.
    EXPECT_EQ(kinds, (std::vector<std::string>{"LoadspringPort", "LoadspringPort", "PacketDump", "InterfaceMonitor",
                                               "InterfaceMonitor"}));
}

// A child of the port that, while it is released, asks the port for its
// interface and server and sends a request through the port's client.
class AskingChild : public API::AbstractObject {
public:
    // The child holds references to the port and to the test's answer list, so both must outlive
    // the child's release.
    AskingChild(API::LoadspringPort& port, std::vector<std::string>& answers)
        : AbstractObject(port, "AskingChild"), fPort(port), fAnswers(answers) {}
    bool Initialize() override { return AbstractObject::Initialize(); }
    // During the port's release the child reads the interface name, the server host, the interface
    // speed and the MDL; the MDL is asked from the server, and that request must go out before
    // Port.Destroy.
    bool Finalize() override {
        fAnswers.push_back(fPort.GetLoadspringInterface()->NameGet());
        fAnswers.push_back(fPort.ServerGet()->HostGet());
        fAnswers.push_back(std::to_string(fPort.InterfaceSpeedGet()));
        fAnswers.push_back(std::to_string(fPort.MDLGet()));
        return AbstractObject::Finalize();
    }

private:
    API::LoadspringPort& fPort;
    std::vector<std::string>& fAnswers;
};

// A way to release a port: destroy it directly, remove its server, or remove every server.
struct ReleasePath {
    const char* name;
    std::function<void(API::Loadspring&, API::LoadspringServer&, API::LoadspringPort&)> release;
};
void PrintTo(const ReleasePath& c, std::ostream* os) { *os << c.name; }

// Derives from PortFixture alone, as these tests need none of PortTest's helpers.
class PortReleaseTest : public PortFixture, public ::testing::WithParamInterface<ReleasePath> {};

TEST_P(PortReleaseTest, AChildAskingItsPortDuringReleaseGetsValidAnswers) {
    API::LoadspringPort* port = NewPort("trunk-1-2");
    const std::string id = IdText(*port);
    std::vector<std::string> answers;
    // Attaching puts the child among the port's children, so it is finalized when the port is
    // released.
    API::Detail::AttachToPort(*port, API::ChildObject<API::AbstractObject>(new AskingChild(*port, answers)));
    Sim().clearJournal();

    GetParam().release(Root(), *Server(), *port);
    EXPECT_EQ(answers, (std::vector<std::string>{"trunk-1-2", "127.0.0.1", "1000000000", "1514"}));
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    const std::vector<std::string> calls = Calls(Sim());
    // At least the MDL query and the destroy must be journaled; the last two must be exactly
    // those, in that order.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"Port.GetMDL [" + id + "]", "Port.Destroy [" + id + "]"}));
}

// Each path is run through the same test with its name as the test suffix.
INSTANTIATE_TEST_SUITE_P(
    Release, PortReleaseTest,
    ::testing::Values(ReleasePath{"PortDestroy", [](API::Loadspring&, API::LoadspringServer& server,
                                                    API::LoadspringPort& port) { server.PortDestroy(port); }},
                      ReleasePath{"ServerRemove", [](API::Loadspring& root, API::LoadspringServer& server,
                                                     API::LoadspringPort&) { root.ServerRemove(server); }},
                      ReleasePath{"ServerRemoveAll", [](API::Loadspring& root, API::LoadspringServer&,
                                                        API::LoadspringPort&) { root.ServerRemoveAll(); }}),
    [](const ::testing::TestParamInfo<ReleasePath>& info) { return std::string(info.param.name); });

// ---- MDL, start and stop ------------------------------------------------------------------------------

TEST_F(PortTest, MdlIsAskedOnEveryCallAndSetUnchanged) {
    API::LoadspringPort* port = NewPort();
    const std::string id = IdText(*port);

    // The simulator starts ports at MDL 1514 with a maximum of 9014.
    EXPECT_EQ(port->MDLGet(), 1514u);
    EXPECT_EQ(port->MDLMaximumGet(), 9014u);
    port->MDLSet(9000);
    EXPECT_EQ(port->MDLGet(), 9000u);
    EXPECT_EQ(port->MDLGet(), 9000u);

    // Every MDLGet sends a request, so nothing is cached; the set sends the value as INT32.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Port.GetMDL [" + id + "]", "Port.GetMaximumMDL [" + id + "]",
                                                      "Port.SetMDL [" + id + ", INT32[9000]]",
                                                      "Port.GetMDL [" + id + "]", "Port.GetMDL [" + id + "]"}));
}

TEST_F(PortTest, MdlAboveTheMaximumIsRefusedByTheServer) {
    API::LoadspringPort* port = NewPort();
    // The simulator's limit for this port drops to 1600.
    Ports().setMaximumMDL(port->getRemoteId(), 1600);

    try {
        // 1601 is one above the limit; the server refuses it with a message naming the limit, and
        // the MDL stays 1514.
        port->MDLSet(1601);
        FAIL() << "no error";
    } catch (const API::PrivateExceptions::FrameSizeExceedsMDL& e) {
        EXPECT_EQ(e.getMessage(), "Frame size exceeds MDL of 1600");
    }
    EXPECT_EQ(port->MDLGet(), 1514u);
    // Exactly the maximum is accepted.
    port->MDLSet(1600);
    EXPECT_EQ(port->MDLGet(), 1600u);
}

TEST_F(PortTest, MdlTheWireCannotCarryIsRefusedWithoutARequest) {
    API::LoadspringPort* port = NewPort();
    // The server limit is raised to the INT32 maximum, so only the client's range check can refuse
    // the larger values.
    Ports().setMaximumMDL(port->getRemoteId(), 2147483647);
    // 2147483648 is one above the INT32 maximum 2147483647 and 4294967295 is the largest unsigned
    // 32-bit value; both throw OutOfRange before anything is sent.
    EXPECT_THROW(port->MDLSet(2147483648u), API::PrivateExceptions::OutOfRange);
    EXPECT_THROW(port->MDLSet(4294967295u), API::PrivateExceptions::OutOfRange);
    EXPECT_TRUE(Sim().journal().empty());
    port->MDLSet(2147483647u);  // the largest value the wire carries
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Port.SetMDL [" + IdText(*port) + ", INT32[2147483647]]"});
}

TEST_F(PortTest, ServerWithoutMaximumMdlCommand) {
    // With the command hidden the maximum query throws UnsupportedFeature, and no request for it
    // appears in the journal.
    Sim().hideCommand("Port.GetMaximumMDL");
    API::LoadspringPort* port = NewPort();

    EXPECT_THROW(port->MDLMaximumGet(), API::UnsupportedFeature);
    EXPECT_EQ(port->MDLGet(), 1514u);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Port.GetMDL [" + IdText(*port) + "]"});
}

TEST_F(PortTest, StartAndStopWaitForTheServer) {
    API::LoadspringPort* port = NewPort();
    const std::string id = IdText(*port);

    port->Start();
    // The simulator's port table records the running state that start and stop change.
    EXPECT_TRUE(Ports().find(port->getRemoteId())->running);
    port->Stop();
    EXPECT_FALSE(Ports().find(port->getRemoteId())->running);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Port.Start [" + id + "]", "Port.Stop [" + id + "]"}));

    // The injected error is used once; its class list contains InProgressError, which the client
    // raises as API::InProgressError.
    Sim().inject("Port.Start", SimServer::Fault::error({"DomainError", "InProgressError"}, "running"), 1);
    EXPECT_THROW(port->Start(), API::InProgressError);
}

// ---- interface information and description ------------------------------------------------------------

TEST_F(PortTest, InterfaceInformationIsForwarded) {
    API::LoadspringInterface* trunk = Server()->InterfaceGetByName("trunk-2-2");
    // The speed is set on the interface before the port exists; 10000000000 does not fit in 32
    // bits, hence the long long literal.
    Area().setSpeed(trunk->getRemoteId(), 10000000000LL);
    API::LoadspringPort* port = NewPort("trunk-2-2");

    EXPECT_EQ(port->InterfaceNameGet(), "trunk-2-2");
    EXPECT_EQ(port->InterfaceSpeedGet(), 10000000000LL);
    EXPECT_EQ(port->InterfaceSwitchIdGet(), 2);
}

TEST_F(PortTest, DescriptionAsksForBothMdlValues) {
    API::LoadspringPort* port = NewPort("trunk-1-4");
    // The description text embeds the MDL, the maximum MDL and the interface name.
    const std::string description = port->DescriptionGet();

    EXPECT_NE(description.find("MDL: 1514"), std::string::npos) << description;
    EXPECT_NE(description.find("Maximum MDL: 9014"), std::string::npos) << description;
    EXPECT_NE(description.find("Name: trunk-1-4"), std::string::npos) << description;
    // Building the description asks for each MDL value exactly once.
    EXPECT_EQ(Sim().requests("Port.GetMDL").size(), 1u);
    EXPECT_EQ(Sim().requests("Port.GetMaximumMDL").size(), 1u);
}

}  // namespace
