// The endpoint network information: reading its records, the command it
// loads with, interfaces found by name, the SSID of the connection, the
// interface and link values, and the refusal of incomplete link records.

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "NetworkInfoTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/NetworkInfo.h"
#include "api/endpoint/NetworkInterface.h"
#include "rpc/Pack.h"

namespace {

using namespace networktest;
using namespace endpointtest;
using Fault = SimServer::Fault;
using API::NetworkInterfaceType;
using API::WiFiBand;
using API::WiFiLinkState;

// Unpacks a tree into a default-built record, so any field the tree does not reach keeps its
// default value; R must be default-constructible.
template <class R>
R Read(const Tree& tree) {
    R record;
    Morvanta::RPC::Unpack(tree, record);
    return record;
}

// Builds an expected history for the read cases; History(0) means a history with no refresh
// timestamp and no samples.
MD::NetworkInfoMonitorResultHistory History(long long refreshTimestamp,
                                            std::vector<MD::NetworkInfoMonitorResultData> samples = {}) {
    MD::NetworkInfoMonitorResultHistory history;
    history.refreshTimestamp = refreshTimestamp;
    history.samples = std::move(samples);
    return history;
}

// ---- records ---------------------------------------------------------------------------------------

TEST(NetworkInfoRecords, ShortRecordsKeepTheDefaultsOfWhatTheyLack) {
    // A one-element list fills only the first field, the name, which shows that a record is read
    // position by position.
    MD::Interface older = Read<MD::Interface>(L({S({"eth0"})}));
    EXPECT_EQ(older.name, "eth0");
    EXPECT_TRUE(older.displayName.empty() && older.macAddress.empty() && older.ipv4Addresses.empty());
    // With six positional entries, the fourth goes to the IPv4 list, the fifth to the link-local
    // list and the sixth to the global list.
    older = Read<MD::Interface>(L({S({"a"}), S({"b"}), S({"c"}), S({"4"}), S({"l"}), S({"g1", "g2"})}));
    EXPECT_EQ(older.ipv4Addresses, std::vector<std::string>{"4"});
    EXPECT_EQ(older.ipv6LinkLocalAddresses, std::vector<std::string>{"l"});
    EXPECT_EQ(older.ipv6GlobalAddresses, (std::vector<std::string>{"g1", "g2"}));

    // Each case pairs an input tree with the history expected after reading that tree as the sole
    // element of a list.
    struct Case {
        const char* what;
        Tree history;
        MD::NetworkInfoMonitorResultHistory expected;
    };
    // The expected records are built in layers: onlyTime has timestamp 7; typeOnly adds interval 3
    // and one interface of type 300; bareLink adds one link with id 9; valuesMissing names that
    // interface "w".
    MD::NetworkInfoMonitorResultData onlyTime;
    onlyTime.timestamp = 7;
    MD::NetworkInfoMonitorResultData typeOnly = onlyTime;
    typeOnly.intervalDuration = 3;
    typeOnly.networkInfo.interfaces.emplace_back();
    typeOnly.networkInfo.interfaces.back().type = 300;
    MD::NetworkInfoMonitorResultData bareLink = typeOnly;
    bareLink.networkInfo.interfaces.back().links.emplace_back();
    bareLink.networkInfo.interfaces.back().links.back().linkId = 9;
    // Here the interval is given as the empty array I64({}), so it keeps its default, and the
    // single interface record is an empty list, so every interface field stays default.
    MD::NetworkInfoMonitorResultData emptyInterface = onlyTime;
    emptyInterface.networkInfo.interfaces.emplace_back();
    MD::NetworkInfoMonitorResultData valuesMissing = typeOnly;
    valuesMissing.networkInfo.interfaces.back().name = "w";
    // In "map without its values" the key arrays I32({100}) and I32({101}) come with no value
    // array, and the expected records hold no entries, so a key-only map reads as empty.
    const Case cases[] = {
        {"empty history", L({}), History(0)},
        {"refresh timestamp only", L({I64({5})}), History(5)},
        {"empty scalar array", L({I64({}), L({})}), History(0)},
        {"sample with its timestamp only", L({I64({1}), L({L({I64({7})})})}), History(1, {onlyTime})},
        {"interface with its type only",
         L({I64({1}), L({L({I64({7}), I64({3}), L({L({}), L({}), L({L({I32({300})})})})})})}), History(1, {typeOnly})},
        {"empty interface", L({I64({1}), L({L({I64({7}), I64({}), L({L({}), L({}), L({L({})})})})})}),
         History(1, {emptyInterface})},
        {"link with its id only",
         L({I64({1}), L({L({I64({7}), I64({3}),
                            L({L({}), L({}),
                               L({L({I32({300}), S({}), S({}), S({}), S({}), S({}), S({}), L({}), L({}),
                                     L({L({I64({9})})})})})})})})}),
         History(1, {bareLink})},
        {"map without its values",
         L({I64({1}), L({L({I64({7}), I64({3}),
                            L({L({I32({100})}), L({}),
                               L({L({I32({300}), S({"w"}), S({}), S({}), S({}), S({}), S({}), L({I32({101})}),
                                     L({I32({100})})})})})})})}),
         History(1, {valuesMissing})},
    };
    // Each tree is wrapped in one more list because the target is a vector; on a mismatch, the
    // packed text of what was read is printed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MD::NetworkInfoMonitorResultHistory> out;
        Morvanta::RPC::Unpack(L({c.history}), out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], c.expected) << Morvanta::RPC::Pack(out[0]).toString();
    }

    // Keys the enumerations do not name are kept; a repeated key keeps its later value.
    const MD::WifiLink link = Read<MD::WifiLink>(L({I64({1}), L({I32({100, 999, 100}), I64({1, 2, 3})})}));
    // For keys 100, 999 and 100 with values 1, 2 and 3, key 100 is first set to 1 and then
    // overwritten with 3, which leaves two entries, with 999 holding 2.
    EXPECT_EQ(link.intValues.size(), 2u);
    EXPECT_EQ(link.intValues.at(MD::WifiLink::IntTypes::Rssi), 3);
    EXPECT_EQ(link.intValues.at(static_cast<MD::WifiLink::IntTypes>(999)), 2);
}

// A case with a message expects exactly that text; a case with a null message expects
// std::bad_cast, which these trees raise where a node's kind differs from the field's.
TEST(NetworkInfoRecords, MalformedRecordsRefuseTheWholeRead) {
    struct Case {
        const char* what;
        Tree history;
        const char* message;  // null: std::bad_cast
    };
    const Case cases[] = {
        {"keys and values of different counts",
         L({I64({1}), L({L({I64({7}), I64({3}), L({L({I32({100, 101}), I64({5})})})})})}),
         "Deserialization failed for std::map: number of keys != number of values."},
        {"a sample that is no list", L({I64({1}), L({I64({7})})}), nullptr},
        {"a text for the timestamp", L({S({"x"})}), nullptr},
        {"keys that are no 32-bit array", L({I64({1}), L({L({I64({7}), I64({3}), L({L({I64({100}), I64({5})})})})})}),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MD::NetworkInfoMonitorResultHistory> out;
        if (c.message == nullptr) {
            // continue skips the message comparison, which applies only to cases that carry a
            // text.
            EXPECT_THROW(Morvanta::RPC::Unpack(L({c.history}), out), std::bad_cast);
            continue;
        }
        // ADD_FAILURE flags a read that returned instead of throwing; catching std::exception
        // accepts any exception type, and only its text is compared.
        try {
            Morvanta::RPC::Unpack(L({c.history}), out);
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// ---- loading -----------------------------------------------------------------------------------------

TEST_F(NetworkFixture, TheDeviceInformationLoadsTheExtendedFormWhenTheDeviceIsMade) {
    // Fetching the device creates it; creation alone must send NetworkInfoExtendGet with the
    // device id as its only argument, and must never send the older NetworkInfoGet.
    API::Roamlet* device = Meeting()->DeviceGet(DeviceId(0));
    EXPECT_EQ(Sim().requests("MobileDevice.NetworkInfoExtendGet").at(0).args.toString(), "[" + IdText(*device) + "]");
    API::NetworkInfo* info = device->DeviceInfoGet()->NetworkInfoGet();
    EXPECT_EQ(Names(*info), (std::vector<std::string>{"lo", "wlan0"}));
    EXPECT_EQ(info->SSIDGet(), "SimNet");
    EXPECT_EQ(info->BSSIDGet(), "02:5a:ff:00:00:01");
    const API::NetworkInterface* wifi = info->InterfaceGet().at(1);
    EXPECT_EQ(wifi->TypeGet(), NetworkInterfaceType::WiFi);
    EXPECT_EQ(info->InterfaceGet().at(0)->TypeGet(), NetworkInterfaceType::Loopback);
    ASSERT_EQ(wifi->WiFiLinkGet().size(), 1u);
    EXPECT_EQ(wifi->WiFiLinkGet()[0]->FrequencyBandGet(), WiFiBand::Band_5_GHz);
    EXPECT_EQ(wifi->WiFiLinkGet()[0]->StateGet(), WiFiLinkState::Active);
    EXPECT_EQ(Count("MobileDevice.NetworkInfoGet"), 0u);

    // The IPv4 address is asked of the device on every call.
    Sim().clearJournal();
    // After the journal is cleared, two reads produce two DeviceIPv4Get requests, so the value is
    // not cached; it matches wlan0's first IPv4.
    EXPECT_EQ(info->IPv4Get(), wifi->IPv4Get().at(0));
    EXPECT_EQ(info->IPv4Get(), wifi->IPv4Get().at(0));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, Request("MobileDevice.DeviceIPv4Get", {IdText(*device)})));
}

// Hiding commands forces the fallback chain: first the extended form, then the older form, and
// last the bare IPv4 query, which yields one unnamed interface and an empty SSID.
TEST_F(NetworkFixture, TheBestListedCommandLoadsAndEachRefreshLoadsAgain) {
    struct Case {
        std::vector<const char*> hidden;
        const char* command;
        std::vector<std::string> names;
        const char* ssid;
    };
    const Case cases[] = {
        {{}, "MobileDevice.NetworkInfoExtendGet", {"lo", "wlan0"}, "SimNet"},
        {{"MobileDevice.NetworkInfoExtendGet"}, "MobileDevice.NetworkInfoGet", {"lo", "wlan0"}, "SimNet"},
        {{"MobileDevice.NetworkInfoExtendGet", "MobileDevice.NetworkInfoGet"}, "MobileDevice.DeviceIPv4Get", {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Removing every gathering and clearing fMeeting before the reset makes Device() build a
        // new device, whose load then meets the newly hidden commands.
        fRoot->GatherwellRemoveAll();
        fMeeting = nullptr;
        Sim().reset();
        for (const char* command : c.hidden) Sim().hideCommand(command);
        API::NetworkInfo* info = Device()->DeviceInfoGet()->NetworkInfoGet();
        info->Refresh();
        // Only the command the case expects may appear in Commands(), even after the extra
        // Refresh.
        EXPECT_EQ(Commands(), std::vector<std::string>{c.command});
        EXPECT_EQ(Names(*info), c.names);
        EXPECT_EQ(info->SSIDGet(), c.ssid);
    }
    // The stub: one interface without a name holding the device's address alone.
    const API::NetworkInterface* stub =
        fRoot->GatherwellGet().at(0)->DeviceGet(DeviceId(0))->DeviceInfoGet()->NetworkInfoGet()->InterfaceGet().at(0);
    // The stub's only address is the first IPv4 of the simulated server's second interface, which
    // is wlan0 in the first two cases.
    EXPECT_EQ(
        stub->IPv4Get(),
        std::vector<std::string>{fServer.areas.networkInfo.network(DeviceId(0)).interfaces.at(1).ipv4Addresses.at(0)});
    EXPECT_TRUE(stub->MacGet().empty() && stub->DisplayNameGet().empty() && stub->IPv6GlobalGet().empty());
    // Values the stub was never given read as their defaults: an all-zero BSSID, RSSI -127 and
    // speed -1.
    EXPECT_EQ(stub->WiFiBssidGet(), "00:00:00:00:00:00");
    EXPECT_EQ(stub->WiFiRssiGet(), -127);
    EXPECT_EQ(stub->SpeedGet(), -1);
}

TEST_F(NetworkFixture, InterfacesAreFoundByTheirExactNameAndNeverDropped) {
    SetNetwork({Interface("A"), Interface("B", MD::InterfaceExt::kEthernet, {"10.0.0.1"})});
    API::NetworkInfo* info = Device()->DeviceInfoGet()->NetworkInfoGet();
    // The pointer to B is kept so the test can check that a refresh reuses the same object rather
    // than replacing it.
    API::NetworkInterface* b = info->InterfaceGet().at(1);
    // The new reply drops A, repeats C and adds "c". A is kept, "c" counts as new because names
    // match case-sensitively, and new names are appended in first-seen order.
    SetNetwork({Interface("B", MD::InterfaceExt::kLoopback, {"10.0.0.2"}), Interface("C"), Interface("c"),
                Interface("C", MD::InterfaceExt::kWiFi)});
    info->Refresh();
    EXPECT_EQ(Names(*info), (std::vector<std::string>{"A", "B", "C", "c"}));
    EXPECT_EQ(info->InterfaceGet().at(1), b);  // updated in place
    EXPECT_EQ(b->IPv4Get(), std::vector<std::string>{"10.0.0.2"});
    EXPECT_EQ(b->TypeGet(), NetworkInterfaceType::Loopback);
    EXPECT_EQ(info->InterfaceGet().at(2)->TypeGet(), NetworkInterfaceType::WiFi);  // the later record of "C"
}

TEST_F(NetworkFixture, TheFirstWiFiInterfaceReportingAnSsidGivesTheConnection) {
    struct Case {
        const char* what;
        std::vector<MD::InterfaceExt> interfaces;
        const char* ssid;
        const char* bssid;
    };
    // This record carries an SSID but is typed Ethernet, so the connection search must pass over
    // it.
    MD::InterfaceExt ethernetWithSsid = Wifi("eth0", "Wired");
    ethernetWithSsid.type = MD::InterfaceExt::kEthernet;
    MD::InterfaceExt withoutBssid = Wifi("wlan0", "Net");
    // Erasing the BSSID value leaves an SSID with no BSSID, which must read as the all-zero
    // default.
    withoutBssid.stringValues.erase(MD::InterfaceExt::StringTypes::WiFiBssid);
    const Case cases[] = {
        {"no Wi-Fi interface", {Interface("eth0")}, "", ""},
        {"an empty SSID", {Wifi("wlan0", "")}, "", ""},
        {"the earlier of two", {Wifi("wlan0", "One", "b1"), Wifi("wlan1", "Two", "b2")}, "One", "b1"},
        {"past an empty one and Ethernet",
         {ethernetWithSsid, Wifi("wlan0", ""), Wifi("wlan1", "Two", "b2")},
         "Two",
         "b2"},
        {"an SSID without a BSSID", {withoutBssid}, "Net", "00:00:00:00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetNetwork(c.interfaces);
        // The device is destroyed at the end of each case, so this call creates it again and loads
        // it from the case's network.
        API::NetworkInfo* info = Meeting()->DeviceGet(DeviceId(0))->DeviceInfoGet()->NetworkInfoGet();
        EXPECT_EQ(info->SSIDGet(), c.ssid);
        EXPECT_EQ(info->BSSIDGet(), c.bssid);
        // A later reply without a connection keeps the stored one.
        SetNetwork({Wifi("wlan0", "")});
        // The refresh reply's only Wi-Fi interface has an empty SSID, so the stored connection
        // survives, and it stays empty in the cases that had none.
        info->Refresh();
        EXPECT_EQ(info->SSIDGet(), c.ssid);
        Meeting()->DeviceDestroy(*Meeting()->DeviceGet(DeviceId(0)));
    }
}

TEST_F(NetworkFixture, TheOlderFormTakesTheDevicesSsidAsItIs) {
    // With the extended command hidden, the older form loads; it takes the device's SSID verbatim,
    // so a later empty one clears both SSID and BSSID.
    Sim().hideCommand("MobileDevice.NetworkInfoExtendGet");
    API::NetworkInfo* info = Device()->DeviceInfoGet()->NetworkInfoGet();
    EXPECT_EQ(info->SSIDGet(), "SimNet");
    SetNetwork({Wifi("wlan0", ""), Interface("eth0")});
    info->Refresh();
    EXPECT_EQ(info->SSIDGet(), "");
    EXPECT_EQ(info->BSSIDGet(), "");
    // lo stays because interfaces are never dropped, and eth0 is appended after the known names.
    EXPECT_EQ(Names(*info), (std::vector<std::string>{"lo", "wlan0", "eth0"}));
    const API::NetworkInterface* wlan = info->InterfaceGet().at(1);
    // Under the older form, wlan0 reads with type Unknown, no SSID and no links, even though the
    // record Wifi() built carries them.
    EXPECT_EQ(wlan->TypeGet(), NetworkInterfaceType::Unknown);
    EXPECT_EQ(wlan->WiFiSsidGet(), "");
    EXPECT_TRUE(wlan->WiFiLinkGet().empty());
}

TEST_F(NetworkFixture, InterfaceValuesMissingFromARecordTakeTheirDefaults) {
    MD::InterfaceExt bare = Interface("wlan0", MD::InterfaceExt::kWiFi);  // no Wi-Fi values, no SSID, no BSSID
    SetNetwork({Wifi("wlan0", "Net", "b1", {Link(1), Link(2), Link(3)})});
    API::NetworkInfo* info = Device()->DeviceInfoGet()->NetworkInfoGet();
    API::NetworkInterface* wlan = info->InterfaceGet().at(0);
    EXPECT_EQ(wlan->WiFiRxRateGet(), 1100);
    // For this Wi-Fi interface the speed reads the same as its transmit rate.
    EXPECT_EQ(wlan->SpeedGet(), wlan->WiFiTxRateGet());
    EXPECT_EQ(wlan->WiFiLinkGet().size(), 3u);

    // bare has the Wi-Fi type but no Wi-Fi values, so after the refresh each value falls to its
    // default and the three earlier links are removed.
    SetNetwork({bare});
    info->Refresh();
    EXPECT_EQ(wlan->WiFiSsidGet(), "");
    EXPECT_EQ(wlan->WiFiBssidGet(), "00:00:00:00:00:00");
    EXPECT_EQ(wlan->WiFiRssiGet(), -127);
    for (long long value : {wlan->WiFiTxRateGet(), wlan->WiFiRxRateGet(), wlan->WiFiChannelGet(), wlan->SpeedGet()}) {
        EXPECT_EQ(value, -1);
    }
    EXPECT_TRUE(wlan->WiFiLinkGet().empty());
    EXPECT_EQ(info->SSIDGet(), "Net");  // a Wi-Fi interface without SSID gives no connection

    // A device whose interfaces report no texts at all is created (a plain loopback).
    SetNetwork({Interface("lo", MD::InterfaceExt::kLoopback)}, 1);
    // Device 1 reports only a loopback with no texts, yet it is created and lists that one
    // interface.
    EXPECT_EQ(Names(*Device(1)->DeviceInfoGet()->NetworkInfoGet()), std::vector<std::string>{"lo"});
}

TEST_F(NetworkFixture, TypeBandAndStateCodesMapOntoTheirValues) {
    // Only codes 100, 200 and 300 name a type; 0, 400 and -1 read as Unknown.
    const std::pair<std::int32_t, NetworkInterfaceType> types[] = {
        {100, NetworkInterfaceType::Loopback}, {200, NetworkInterfaceType::Ethernet},
        {300, NetworkInterfaceType::WiFi},     {0, NetworkInterfaceType::Unknown},
        {400, NetworkInterfaceType::Unknown},  {-1, NetworkInterfaceType::Unknown},
    };
    // Only the exact listed codes map to a band, so 2412, 0 and -2400 read as Unknown.
    const std::pair<long long, const char*> bands[] = {{2400, "2.4 GHz"}, {5000, "5 GHz"},   {6000, "6 GHz"},
                                                       {60000, "60 GHz"}, {2412, "Unknown"}, {0, "Unknown"},
                                                       {-2400, "Unknown"}};
    const std::pair<long long, WiFiLinkState> states[] = {{0, WiFiLinkState::Invalid}, {1, WiFiLinkState::Unassociated},
                                                          {2, WiFiLinkState::Idle},    {3, WiFiLinkState::Active},
                                                          {4, WiFiLinkState::Unknown}, {-1, WiFiLinkState::Unknown}};
    std::vector<MD::InterfaceExt> records;
    // Each record's name carries its code, so a failing check shows which code it was.
    for (const auto& type : types) records.push_back(Interface("if" + std::to_string(type.first), type.first));
    MD::InterfaceExt wifi = Wifi("links", "Net");
    // The band links come first and the state links follow, which is why the state check below
    // offsets its index by the number of bands.
    for (const auto& band : bands) wifi.links.push_back(Link(0, band.first));
    for (const auto& state : states) wifi.links.push_back(Link(0, 5000, state.first));
    records.push_back(wifi);
    SetNetwork(records);
    const std::vector<API::NetworkInterface*> interfaces = Device()->DeviceInfoGet()->NetworkInfoGet()->InterfaceGet();
    for (std::size_t i = 0; i < std::size(types); ++i) {
        EXPECT_EQ(interfaces.at(i)->TypeGet(), types[i].second) << types[i].first;
    }
    const std::vector<API::WiFiLink*> links = interfaces.back()->WiFiLinkGet();
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        std::ostringstream text;
        text << links.at(i)->FrequencyBandGet();
        EXPECT_EQ(text.str(), bands[i].second) << bands[i].first;
    }
    for (std::size_t i = 0; i < std::size(states); ++i) {
        EXPECT_EQ(links.at(std::size(bands) + i)->StateGet(), states[i].second) << states[i].first;
    }
    // The named Unknown value prints "Unknown", while an out-of-range value cast from 4 prints
    // lowercase "unknown".
    EXPECT_EQ(API::NetworkInterfaceTypeToString(NetworkInterfaceType::Unknown), "Unknown");
    EXPECT_EQ(API::NetworkInterfaceTypeToString(static_cast<NetworkInterfaceType>(4)), "unknown");
    std::ostringstream state;
    // A link state cast from 9 streams as "Unknown".
    state << static_cast<WiFiLinkState>(9);
    EXPECT_EQ(state.str(), "Unknown");
}

TEST_F(NetworkFixture, ALinkRecordLackingAKeyIsRefusedBeforeAnythingChanges) {
    SetNetwork({Interface("eth0"), Wifi("wlan0", "Net", "b1", {Link(1)})});
    API::NetworkInfo* info = Device()->DeviceInfoGet()->NetworkInfoGet();
    // The existing link pointer is kept so the test can show that a refused refresh leaves the
    // link list unchanged.
    API::WiFiLink* link = info->InterfaceGet().at(1)->WiFiLinkGet().at(0);

    MD::WifiLink noFrequency = Link(2);
    noFrequency.intValues.erase(MD::WifiLink::IntTypes::Frequency);
    MD::WifiLink noApMac = Link(3);
    noApMac.stringValues.erase(MD::WifiLink::StringTypes::ApMac);
    // The error text names the missing key by both its code and its name.
    const std::pair<MD::WifiLink, const char*> refused[] = {{noFrequency, "104 (Frequency)"}, {noApMac, "101 (ApMac)"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.second);
        // This reply would retype eth0, add "new", change the SSID and add a link; the checks
        // after the catch show none of it applied, so the whole reply is checked before any
        // update.
        SetNetwork({Interface("eth0", MD::InterfaceExt::kLoopback), Interface("new"),
                    Wifi("wlan0", "Other", "b2", {Link(1), c.first})});
        try {
            info->Refresh();
            ADD_FAILURE() << "accepted";
        } catch (const API::TechnicalError& e) {
            EXPECT_NE(std::string(e.what()).find(c.second), std::string::npos) << e.what();
        }
        EXPECT_EQ(Names(*info), (std::vector<std::string>{"eth0", "wlan0"}));
        EXPECT_EQ(info->InterfaceGet().at(0)->TypeGet(), NetworkInterfaceType::Ethernet);
        EXPECT_EQ(info->InterfaceGet().at(1)->WiFiLinkGet(), std::vector<API::WiFiLink*>{link});
        EXPECT_EQ(info->SSIDGet(), "Net");
    }
}

TEST_F(NetworkFixture, AFailingLoadFailsTheDeviceCreationAndDestroysTheDevice) {
    MD::WifiLink incomplete = Link(1);
    // The link lacks its State value, which makes the device's first load fail the same way a
    // server error does.
    incomplete.intValues.erase(MD::WifiLink::IntTypes::State);
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"server error",
         [this] {
             // The fault is injected for one NetworkInfoExtendGet request only, which is the load
             // made at device creation.
             Sim().inject("MobileDevice.NetworkInfoExtendGet",
                          Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
         }},
        {"incomplete link", [this, incomplete] { SetNetwork({Wifi("wlan0", "Net", "b", {incomplete})}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // The meeting is created before the journal is cleared, so the journal afterwards holds
        // only the device's own requests.
        Meeting();
        Sim().clearJournal();
        EXPECT_ANY_THROW(Meeting()->DeviceGet(DeviceId(0)));
        // Destroy is awaited for up to five seconds and must carry the same arguments as the
        // failed load, which is the same device id.
        ASSERT_TRUE(Sim().waitFor("MobileDevice.Destroy", 1, 5s));
        EXPECT_EQ(Sim().requests("MobileDevice.Destroy").at(0).args.toString(),
                  Sim().requests("MobileDevice.NetworkInfoExtendGet").at(0).args.toString());
        // No CapabilitiesGet is sent, so creation stops at the failed network load.
        EXPECT_EQ(Count("MobileDevice.CapabilitiesGet"), 0u);
        // Clearing the network resets the server state so the next case starts clean.
        SetNetwork({});
    }
}

TEST_F(NetworkFixture, AddressesOfAllInterfacesComeFirstInterfaceFirst) {
    MD::InterfaceExt one = Interface("one");
    one.ipv6GlobalAddresses = {"2001:db8::1"};
    one.ipv6LinkLocalAddresses = {"fe80::1"};
    MD::InterfaceExt two = Interface("two");
    two.ipv6GlobalAddresses = {"2001:db8::2", "2001:db8::3"};
    SetNetwork({one, two});
    API::NetworkInfo* info = Device()->DeviceInfoGet()->NetworkInfoGet();
    // Addresses from all interfaces are joined in interface order, and within each interface in
    // their listed order.
    EXPECT_EQ(info->IPv6GlobalGet(), (std::vector<std::string>{"2001:db8::1", "2001:db8::2", "2001:db8::3"}));
    EXPECT_EQ(info->IPv6LinkLocalGet(), std::vector<std::string>{"fe80::1"});
    SetNetwork({});
    info->Refresh();
    // The empty reply drops no interface, so all three global addresses remain.
    EXPECT_EQ(info->IPv6GlobalGet().size(), 3u);  // interfaces no longer reported keep their values
    const std::string description = info->DescriptionGet();
    // The description holds these labels and lists multiple addresses joined with ", ".
    for (const char* attribute : {"SSID", "IPv6 Global", "2001:db8::2, 2001:db8::3", "WiFi Rssi"}) {
        EXPECT_NE(description.find(attribute), std::string::npos) << attribute;
    }
}

}  // namespace
