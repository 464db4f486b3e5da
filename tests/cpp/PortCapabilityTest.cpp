// Port capabilities: the server's list completed by defaults that follow the
// server's version, series and interface type; lookups by name; building once.

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Capability.h"
#include "api/core/CapabilityValue.h"
#include "api/core/Exceptions.h"
#include "types/Capability.h"

namespace {

using namespace porttest;
using Morvanta::Communication::CapabilityList;
using Morvanta::Communication::CapabilityType;
// Alias for the wire form of a capability, templated on its value type; each record holds a type,
// a value and the version the capability was added in. The server's reported lists below are built
// from these.
template <class T>
using WireCapability = Morvanta::Communication::Capability<T>;

// Adds three interfaces so each test can create a port on a chosen interface type, which the
// default capabilities depend on.
class PortCapabilityTest : public PortFixture {
protected:
    // One trunk, one non-trunk and one USB interface: trunk-1-1, nontrunk-1, usb-1.
    PortCapabilityTest() {
        // Each case in the defaults table names one of these three interfaces, so changing the
        // names or types here changes which defaults the table expects.
        Area().setInterfaces({Area().makeDescriptor("trunk", 1, "02:00:00:00:02:01"),
                              Area().makeDescriptor("nontrunk", 1, "02:00:00:00:02:02"),
                              Area().makeDescriptor("usb", 1, "02:00:00:00:02:03")});
    }
    // Sets the version and series texts the simulated server reports. Call it before the port
    // first builds its capabilities: the list is built once and the version is read once (see
    // BuiltOnceAndNeverRefreshed), so a later call has no effect on an existing port.
    void SetServer(const std::string& version, const std::string& series) {
        ServerArea::ServiceTexts texts;
        texts.version = version;
        texts.series = series;
        Area().setServiceTexts(texts);
    }
    // Both helpers go through CapabilityGetByName, so an unknown or wrongly cased name throws
    // UnsupportedConfig instead of yielding a value.
    static long long Integer(API::LoadspringPort& port, const std::string& name) {
        return port.CapabilityGetByName(name)->ValueGet()->IntegerGet();
    }
    static bool Boolean(API::LoadspringPort& port, const std::string& name) {
        return port.CapabilityGetByName(name)->ValueGet()->BooleanGet();
    }
};

// Keeps the list's order, so the tests can check the order in which reported and default
// capabilities appear.
std::vector<std::string> Names(const std::vector<API::Capability*>& capabilities) {
    std::vector<std::string> names;
    for (API::Capability* c : capabilities) names.push_back(c->NameGet());
    return names;
}

// ---- defaults by version, series and interface type --------------------------------------------------

struct DefaultsCase {
    // Also used as the generated test name, so it must be a valid identifier.
    const char* name;
    const char* version;
    const char* series;
    const char* interfaceName;
    // Expected integer value of Vlan.Stacking; the capability counts as supported only when this
    // is above zero, as checked right after it.
    long long stacking;
    // Expected boolean value of Combine.L4Checksum.TxTimestamp. In the rows it follows the series:
    // false for 7400, 7300 and 9300, true for the others, even when the version cannot be parsed.
    bool combineChecksumTimestamp;
    bool overTime;    // version 2.20 on
    bool packetDump;  // version 2.9 on
    bool l4s;         // version 2.22 on
    // When set, the test expects exactly one parse warning and defaults as if every version-gated
    // capability were missing.
    bool warns;       // a version text with fewer than two dots
};
// Lets gtest print a failing case by its name instead of as raw struct bytes.
void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.name; }

// Worked rows: 9300 on trunk gives stacking 1 at 2.2.9 and 3 on a non-trunk at 2.3.0. "3" and
// "2.24" are not full versions, so they warn, stacking falls to 1 and the version-gated
// capabilities stay off. 2.19.0 already has PacketDump but not OverTime.
const DefaultsCase kDefaults[] = {
    {"Series7400Trunk", "2.24.0", "7400", "trunk-1-1", 2, false, true, true, true, false},
    {"Series7300NonTrunk", "2.24.0", "7300", "nontrunk-1", 3, false, true, true, true, false},
    {"Series9300Usb", "2.24.0", "9300", "usb-1", 0, false, true, true, true, false},
    {"Series9300Below23", "2.2.9", "9300", "trunk-1-1", 1, false, false, false, false, false},
    {"Series9300At23", "2.3.0", "9300", "nontrunk-1", 3, false, false, false, false, false},
    {"OtherSeries", "2.24.0", "SIM-1000", "usb-1", 4, true, true, true, true, false},
    {"EmptySeriesBelow23", "2.2.0", "", "trunk-1-1", 1, true, false, false, false, false},
    {"Version2_19", "2.19.0", "SIM-1000", "trunk-1-1", 4, true, false, true, false, false},
    {"Version2_20", "2.20.0", "SIM-1000", "trunk-1-1", 4, true, true, true, false, false},
    {"Version2_8", "2.8.7", "SIM-1000", "trunk-1-1", 4, true, false, false, false, false},
    {"Version2_22", "2.22.1", "SIM-1000", "trunk-1-1", 4, true, true, true, true, false},
    {"NextMajor", "3.0.0", "SIM-1000", "trunk-1-1", 4, true, true, true, true, false},
    {"NoDot", "3", "SIM-1000", "trunk-1-1", 1, true, false, false, false, true},
    {"OneDot", "2.24", "7400", "trunk-1-1", 1, false, false, false, false, true},
};

class PortCapabilityDefaultsTest : public PortCapabilityTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(PortCapabilityDefaultsTest, DefaultsFollowVersionSeriesAndInterface) {
    const DefaultsCase& c = GetParam();
    SetServer(c.version, c.series);
    // With the server's list hidden, the port's capabilities consist only of the defaults this
    // case checks.
    Sim().hideCommand("Port.CapabilitiesGet");
    API::LoadspringPort* port = NewPort(c.interfaceName);
    // The capture starts after NewPort but before the first lookup, and the warning is expected in
    // it, so the version is parsed when capabilities are first asked for, not when the port is
    // created.
    LogCapture log;

    EXPECT_EQ(Integer(*port, "Vlan.Stacking"), c.stacking);
    // Support of an integer capability depends on its sign: zero, as on USB, or a negative value
    // reads as unsupported.
    EXPECT_EQ(port->CapabilityIsSupported("Vlan.Stacking"), c.stacking > 0);
    EXPECT_EQ(Boolean(*port, "Combine.L4Checksum.TxTimestamp"), c.combineChecksumTimestamp);
    EXPECT_EQ(port->CapabilityIsSupported("Rx.Latency.Distribution.OverTime"), c.overTime);
    EXPECT_EQ(port->CapabilityIsSupported("PacketDump"), c.packetDump);
    EXPECT_EQ(port->CapabilityIsSupported("Tcp.L4S"), c.l4s);
    // IPv4 appears among the defaults in every row, whatever the version, series or interface.
    EXPECT_TRUE(port->CapabilityIsSupported("IPv4"));

    const std::vector<std::string> warnings = log.lines("WARNING");
    // The message quotes the version text verbatim, so a row's version must match it exactly.
    if (c.warns) {
        EXPECT_EQ(warnings, std::vector<std::string>{std::string("WARNING LoadspringPort: Unable to parse server "
                                                                 "version string '") +
                                                     c.version + "': Unknown version format"});
    } else {
        EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    }
}

// The name generator reuses each row's name, so two rows with the same name would make the
// instantiation fail.
INSTANTIATE_TEST_SUITE_P(Port, PortCapabilityDefaultsTest, ::testing::ValuesIn(kDefaults),
                         [](const ::testing::TestParamInfo<DefaultsCase>& info) {
                             return std::string(info.param.name);
                         });

// The expected order is the order of the default table. The indexes checked below depend on it: 5
// is OverTime, 9 is PacketDump, 0 is IPv4.
TEST_F(PortCapabilityTest, WithoutTheServerListTheSeventeenDefaultsInOrder) {
    SetServer("2.24.0", "SIM-1000");
    Sim().hideCommand("Port.CapabilitiesGet");
    API::LoadspringPort* port = NewPort();

    const std::vector<API::Capability*> list = port->CapabilityListGet();

    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"IPv4", "IPv6", "Tx.Latency", "Rx.Latency.Basic", "Rx.Latency.Distribution",
                                        "Rx.Latency.Distribution.OverTime", "Combine.L4Checksum.TxTimestamp",
                                        "Tx.OutOfSequence", "Rx.OutOfSequence.Basic", "PacketDump", "Scenario.Stop",
                                        "Scenario.LiveResultUpdates", "Http.Request.Duration", "Http.Request.Size",
                                        "Http.Request.Uri", "Tcp.L4S", "Vlan.Stacking"}));
    EXPECT_EQ(list[5]->VersionAddedGet(), "2.20.0");
    EXPECT_EQ(list[9]->VersionAddedGet(), "2.9.0");
    EXPECT_EQ(list[0]->VersionAddedGet(), "2.0.0");
    EXPECT_EQ(list[0]->ParentGet(), port);
    // The hidden command is never sent, so the defaults are built without asking the server.
    EXPECT_TRUE(Sim().requests("Port.CapabilitiesGet").empty());
    // Defaults carry the table's description.
    EXPECT_EQ(list[0]->CapabilityDescriptionGet(),
              Morvanta::Communication::capability_description_mapping().at(CapabilityType::IPv4));
}

// Reported entries come first, grouped by value type: booleans, then the defaults not already
// reported, then integers and texts.
TEST_F(PortCapabilityTest, ServerCapabilitiesComeFirstAndWinOverDefaults) {
    SetServer("2.24.0", "SIM-1000");
    CapabilityList reported;
    // Reporting IPv4 as false suppresses its default entry, so the reported value decides support.
    reported.booleans = {WireCapability<bool>(CapabilityType::TcpRestart, true, "2.23.0"),
                         WireCapability<bool>(CapabilityType::IPv4, false, "2.0.0")};
    reported.integers = {WireCapability<long long>(CapabilityType::VlanStacking, -1, "2.0.0")};
    reported.texts = {WireCapability<std::string>(CapabilityType::MonitorNetworkInfo, "", "2.24.0")};
    Ports().setCapabilities(reported);
    API::LoadspringPort* port = NewPort();

    const std::vector<std::string> names = Names(port->CapabilityListGet());

    // Fifteen defaults because IPv4 and Vlan.Stacking are reported and their defaults are dropped.
    ASSERT_EQ(names.size(), 19u);  // two reported booleans, fifteen defaults, one integer, one text
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"Tcp.Restart", "IPv4", "IPv6"}));
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"Vlan.Stacking", "Monitor.NetworkInfo"}));
    EXPECT_TRUE(port->CapabilityIsSupported("Tcp.Restart"));
    EXPECT_FALSE(port->CapabilityIsSupported("IPv4"));                 // reported false: no default added
    EXPECT_FALSE(port->CapabilityIsSupported("Vlan.Stacking"));        // a negative integer
    EXPECT_FALSE(port->CapabilityIsSupported("Monitor.NetworkInfo"));  // an empty text
    ASSERT_EQ(Sim().requests("Port.CapabilitiesGet").size(), 1u);
    // The command's only argument is the port's remote id.
    EXPECT_EQ(Sim().requests("Port.CapabilitiesGet")[0].args.toString(), "[" + IdText(*port) + "]");
}

TEST_F(PortCapabilityTest, BuiltOnceAndNeverRefreshed) {
    API::LoadspringPort* port = NewPort();
    const std::vector<API::Capability*> first = port->CapabilityListGet();
    // Changes the server's list after the first build; the port must not see it.
    Ports().setCapabilities(CapabilityList({WireCapability<bool>(CapabilityType::TcpRestart, true, "2.23.0")}, {}, {}));

    EXPECT_EQ(port->CapabilityListGet(), first);
    EXPECT_FALSE(port->CapabilityIsSupported("Tcp.Restart"));
    EXPECT_EQ(Sim().requests("Port.CapabilitiesGet").size(), 1u);
    // Both the server list and the version are requested only once for the life of this port.
    EXPECT_EQ(Sim().requests("Server.GetVersion").size(), 1u);
}

TEST_F(PortCapabilityTest, UnknownNamesAreCaseSensitive) {
    API::LoadspringPort* port = NewPort();
    try {
        // The lookup is exact and case-sensitive, so "ipv4" does not match the IPv4 default.
        port->CapabilityGetByName("ipv4");
        FAIL() << "no error";
    } catch (const API::PrivateExceptions::UnsupportedConfig& e) {
        EXPECT_EQ(e.getMessage(), "Unsupported config: Capability ipv4 is not available!");
    }
    // Unlike the by-name lookup, CapabilityIsSupported answers false for an unknown name instead
    // of throwing.
    EXPECT_FALSE(port->CapabilityIsSupported("ipv4"));
    // Tcp.Restart has no default and is listed only when the server reports it.
    EXPECT_FALSE(port->CapabilityIsSupported("Tcp.Restart"));  // no default: listed only when reported
    EXPECT_TRUE(port->CapabilityIsSupported("IPv4"));
}

TEST_F(PortCapabilityTest, VersionTextsThatAreNoNumbersFailEveryCall) {
    // Each of these texts has enough dots to pass the format check, but one component is not a
    // plain number, so the conversion throws instead of warning.
    for (const char* version : {"2.24.0-rc1", "2.24.0.1", "2..0", "2.24."}) {
        SCOPED_TRACE(version);
        SetServer(version, "SIM-1000");
        // A fresh connection and port for each text, because a port reads the version only once.
        API::LoadspringServer* server = Root().ServerAdd("127.0.0.1", Sim().port(), 5 * kSecond);
        API::LoadspringPort* port = server->PortCreate("trunk-1-1");
        // Clears the journal so the check below covers only requests sent during the lookups.
        Sim().clearJournal();

        // Nothing is stored after the cast fails, so each call parses again and throws again.
        EXPECT_THROW(port->CapabilityListGet(), boost::bad_lexical_cast);
        EXPECT_THROW(port->CapabilityIsSupported("IPv4"), boost::bad_lexical_cast);
        // The version is parsed before the server's list is requested, so a bad version stops the
        // build before any request.
        EXPECT_TRUE(Sim().requests("Port.CapabilitiesGet").empty());
        // Removes the connection so the next iteration starts from a new server.
        Root().ServerRemove(*server);
    }
}

TEST_F(PortCapabilityTest, AFailedServerListIsAskedAgainNextTime) {
    API::LoadspringPort* port = NewPort();
    // Only the next request fails; later ones succeed.
    Sim().inject("Port.CapabilitiesGet", SimServer::Fault::error({"TechnicalError"}, "busy"), 1);

    EXPECT_THROW(port->CapabilityListGet(), API::TechnicalError);
    // A failed build is not cached: the second call asks the server again and returns a full list
    // of seventeen entries.
    EXPECT_EQ(port->CapabilityListGet().size(), 17u);
    EXPECT_EQ(Sim().requests("Port.CapabilitiesGet").size(), 2u);
}

}  // namespace
