// The endpoint device: construction, settings, lock, log and state, its
// description, release, capabilities and device information.

#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "EndpointTestSupport.h"
#include "api/core/Capability.h"
#include "api/core/CapabilityValue.h"
#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"
#include "api/endpoint/DeviceInfo.h"
#include "rpc/Pack.h"
#include "types/Capability.h"
#include "types/EndpointCommands.h"

namespace {

using namespace endpointtest;
using Fault = SimServer::Fault;
using API::DeviceStatus;
using API::LogLevel;
using Morvanta::RPC::Pack;
namespace Wire = Morvanta::Communication;

// Formats an argument the way the sim's journal prints it; for example, Int64(5) gives "INT64[5]".
std::string Int64(long long value) { return "INT64[" + std::to_string(value) + "]"; }
std::string Int32(int value) { return "INT32[" + std::to_string(value) + "]"; }

// ---- construction ------------------------------------------------------------------------------

TEST_F(EndpointFixture, ADeviceByIdentifierIsCreatedThenItsCapabilitiesAreRead) {
    // Construction by identifier sends Create with the identifier and the current user. It then
    // reads network info and capabilities using the device's id text.
    API::Roamlet* device = Meeting()->DeviceGet(DeviceId(0));
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("MobileDevice.Create", {"STRING[\"" + DeviceId(0) + "\"]",
                                                                        "STRING[\"" + API::IdentifyUser() + "\"]"}),
                                        Request("MobileDevice.NetworkInfoExtendGet", {IdText(*device)}),
                                        Request("MobileDevice.CapabilitiesGet", {IdText(*device)})}));
    // The identifier and the owning Gatherwell are answered from what construction kept.
    EXPECT_EQ(device->DeviceIdentifierGet(), DeviceId(0));
    EXPECT_EQ(device->GatherwellGet(), Meeting());
}

TEST_F(EndpointFixture, ADeviceByRemoteIdAsksForItsIdentifierOnce) {
    const std::vector<API::Roamlet*> devices = Meeting()->DeviceListGet();
    ASSERT_EQ(devices.size(), 3u);
    // Listing sends one GetDevices request, then three requests for each of the three devices: its
    // identifier, its network info and its capabilities.
    std::vector<std::string> expected{"GWDaemon.GetDevices"};
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), {"MobileDevice.DeviceIdGet", "MobileDevice.NetworkInfoExtendGet",
                                         "MobileDevice.CapabilitiesGet"});
    }
    EXPECT_EQ(Commands(), expected);
    Sim().clearJournal();
    // The identifier read at listing is kept, so asking for it again sends nothing.
    EXPECT_EQ(devices[1]->DeviceIdentifierGet(), DeviceId(1));
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(EndpointFixture, AConstructionThatFailsOnceTheServerHoldsTheDeviceDestroysIt) {
    struct Case {
        const char* what;
        const char* failing;
        std::function<void()> construct;
    };
    // There are two ways to construct a device, each failing at a step after the server has
    // created it.
    const Case cases[] = {
        {"by identifier", "MobileDevice.CapabilitiesGet", [this] { Meeting()->DeviceGet(DeviceId(0)); }},
        {"by remote id", "MobileDevice.DeviceIdGet", [this] { Meeting()->DeviceListGet(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().clearJournal();
        // One InvalidConfig error reply is injected, for that command only.
        Sim().inject(c.failing, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
        EXPECT_THROW(c.construct(), API::PrivateExceptions::InvalidConfig);
        // The Destroy is waited for up to 5 s rather than checked at once.
        ASSERT_TRUE(Sim().waitFor("MobileDevice.Destroy", 1, 5s));
        const std::vector<SimServer::Request> failed = Sim().requests(c.failing);
        ASSERT_EQ(failed.size(), 1u);
        // The Destroy carries the same argument text as the failed request, so it names the same
        // device.
        EXPECT_EQ(Sim().requests("MobileDevice.Destroy").front().args.toString(), failed.front().args.toString());
    }
    // Nothing was filed: the next DeviceGet creates again.
    Sim().clearJournal();
    // The failed constructions left nothing behind, so this sends Create again.
    Meeting()->DeviceGet(DeviceId(0));
    EXPECT_EQ(Count("MobileDevice.Create"), 1u);
}

// ---- settings --------------------------------------------------------------------------------------

TEST_F(EndpointFixture, EverySettingIsSentUnchangedAndReadBackFromTheServer) {
    API::Roamlet* device = Device();
    const std::string id = IdText(*device);
    struct Case {
        std::function<void()> set;
        std::string request;
        std::function<long long()> get;
        long long value;
    };
    // Each row holds a setter, the one request it must send, a getter and the value read back. 1LL
    // << 40 shows that the fail count travels as a full 64-bit value. Critical travels as INT32
    // 500, the code the level table below maps to Critical.
    const Case cases[] = {
        // Sent as they are: what the sim refuses is its own (SimRefusalsTest).
        {[&] { device->HeartbeatIntervalSet(5); }, Request("MobileDevice.SetHeartbeatInterval", {id, Int64(5)}),
         [&] { return device->HeartbeatIntervalGet(); }, 5},
        {[&] { device->HeartbeatMaxFailcountSet(1LL << 40); },
         Request("MobileDevice.SetHeartbeatMaxFailCount", {id, Int64(1LL << 40)}),
         [&] { return device->HeartbeatMaxFailcountGet(); }, 1LL << 40},
        {[&] { device->ScenarioDurationSet(7); }, Request("MobileDevice.ScenarioDurationSet", {id, Int64(7)}),
         [&] { return device->ScenarioDurationGet(); }, 7},
        {[&] { device->ScenarioHeartbeatIntervalSet(3 * kSecond); },
         Request("MobileDevice.SetScenarioHeartbeatInterval", {id, Int64(3 * kSecond)}),
         [&] { return device->ScenarioHeartbeatIntervalGet(); }, 3 * kSecond},
        {[&] { device->LogLevelSet(LogLevel::Critical); }, Request("MobileDevice.LogLevelSet", {id, Int32(500)}),
         [&] { return static_cast<long long>(device->LogLevelGet()); }, static_cast<long long>(LogLevel::Critical)},
        {[&] { device->LogClear(); }, Request("MobileDevice.LogClear", {id}),
         [&] { return static_cast<long long>(device->LogGet().size()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        Sim().clearJournal();
        c.set();
        // Each setter sends exactly one request, with its argument unchanged.
        EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{c.request}));
        // The getter reads the value back from the server.
        EXPECT_EQ(c.get(), c.value);
    }
    Sim().clearJournal();
    // The app version comes from the sim and takes one request of its own.
    EXPECT_EQ(device->AppVersionGet(), "3.2.0");
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("MobileDevice.AppVersionGet", {id})}));
}

TEST_F(EndpointFixture, HeartbeatCountAndLastContactFollowTheIntervalOnTheSimClock) {
    API::Roamlet* device = Device();
    // At kStart the count is 1. Advancing 2 s + 1 ns passes the contacts at +1 s and +2 s, which
    // gives 3, and the last contact is kStart + 2 s.
    EXPECT_EQ(device->HeartbeatCountGet(), 1);
    Sim().clock().advance(2 * kSecond + 1);
    EXPECT_EQ(device->HeartbeatCountGet(), 3);
    EXPECT_EQ(device->HeartbeatTimestampLastGet(), loadspring::sim::SimClock::kStart + 2 * kSecond);
}

TEST_F(EndpointFixture, ScenarioHeartbeatWithoutItsCommandsIsZeroOrUnsupportedAndSendsNothing) {
    Sim().hideCommand("MobileDevice.GetScenarioHeartbeatInterval");
    Sim().hideCommand("MobileDevice.SetScenarioHeartbeatInterval");
    API::Roamlet* device = Device();
    // Without the get command, the interval reads as 0. Without the set command, setting throws.
    // Neither call sends anything.
    EXPECT_EQ(device->ScenarioHeartbeatIntervalGet(), 0);
    EXPECT_THROW(device->ScenarioHeartbeatIntervalSet(5), API::UnsupportedFeature);
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(EndpointFixture, LockIsExclusiveNamesItsHolderAndIsFreedWhenTheConnectionCloses) {
    API::Roamlet* device = Device();
    API::Gatherwell* other = Connect();
    API::Roamlet* theirs = other->DeviceGet(DeviceId(0));
    Sim().clearJournal();

    // TryLock sends the wanted state and the expected current state, here as INT32 1 and INT32 0.
    EXPECT_TRUE(device->LockTry(true, false));
    EXPECT_EQ(Calls(Sim()).front(), Request("MobileDevice.TryLock", {IdText(*device), Int32(1), Int32(0)}));
    EXPECT_TRUE(device->LockGet());
    EXPECT_TRUE(device->LockIsOwner());
    EXPECT_EQ(device->LockOwnerGet(), API::IdentifyUser());
    // A locked device reports Reserved.
    EXPECT_EQ(device->StatusGet(), DeviceStatus::Reserved);
    EXPECT_FALSE(theirs->LockIsOwner());
    // The second connection can neither own nor lock the device. Its Lock throws
    // DeviceAlreadyLocked, whose info names the holder.
    EXPECT_FALSE(theirs->LockTry(true, false));
    try {
        theirs->Lock(true);
        FAIL() << "locked twice";
    } catch (const API::PrivateExceptions::DeviceAlreadyLocked& e) {
        EXPECT_NE(e.GetAdditionalInfo().find(API::IdentifyUser()), std::string::npos);
    }

    // Removing the Gatherwell closes its connection, which frees the lock. The other connection
    // polls with WaitUntil because the change may not show at once.
    fRoot->GatherwellRemove(*Meeting());
    fMeeting = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return !theirs->LockGet(); }));
    // Unlocking a device that nobody holds throws DeviceNotLocked.
    EXPECT_THROW(theirs->Lock(false), API::PrivateExceptions::DeviceNotLocked);
    EXPECT_EQ(theirs->StatusGet(), DeviceStatus::Available);
}

TEST_F(EndpointFixture, TryLockActsOnlyInTheExpectedStateAndAnUnavailableDeviceRefusesItsScenario) {
    API::Roamlet* device = Device();
    EXPECT_FALSE(device->LockTry(false, true));  // not locked: nothing to unlock
    // LockTry acts only when the current state equals the expected one. Here the device is
    // unlocked, so expecting it locked fails. Locking while expecting it unlocked then succeeds,
    // and so does the matching unlock.
    EXPECT_FALSE(device->LockTry(true, true));
    EXPECT_TRUE(device->LockTry(true, false));
    EXPECT_TRUE(device->LockTry(false, true));
    EXPECT_FALSE(device->LockGet());

    device->Lock(true);
    // Marking the device unavailable in the sim area changes its status and makes Prepare throw
    // DeviceUnavailable.
    Area().setAvailable(DeviceId(0), false);
    EXPECT_EQ(device->StatusGet(), DeviceStatus::Unavailable);
    EXPECT_THROW(device->Prepare(), API::PrivateExceptions::DeviceUnavailable);
}

TEST_F(EndpointFixture, LogLevelsStatesAndOperatingSystemsMapTheirCodesAndRefuseOthers) {
    API::Roamlet* device = Device();
    Sim().clearJournal();
    // A value outside the enumeration is refused before sending.
    EXPECT_THROW(device->LogLevelSet(static_cast<LogLevel>(7)), API::InvalidEnumException<LogLevel>);
    EXPECT_TRUE(Sim().journal().empty());

    // Makes the next reply of a command carry the given integer, so one wire code at a time
    // reaches the getter.
    const auto reply = [this](const char* command, int code) {
        Sim().inject(command, Fault::resultCode(100, Pack(code)), 1);
    };
    // The wire codes for the levels run from 100 for Debug to 500 for Critical, in steps of 100.
    const std::pair<int, LogLevel> levels[] = {{100, LogLevel::Debug},
                                               {200, LogLevel::Info},
                                               {300, LogLevel::Warning},
                                               {400, LogLevel::Error},
                                               {500, LogLevel::Critical}};
    for (const auto& level : levels) {
        reply("MobileDevice.LogLevelGet", level.first);
        EXPECT_EQ(device->LogLevelGet(), level.second);
    }
    // 250 falls between codes. It throws InvalidEnumException on the wire enumeration, whose info
    // is the qualified enumeration name and the value.
    reply("MobileDevice.LogLevelGet", 250);
    try {
        device->LogLevelGet();
        FAIL() << "accepted 250";
    } catch (const API::InvalidEnumException<Wire::MobileDevice::LogLevel>& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "Morvanta::Communication::MobileDevice::LogLevel: 250");
    }

    // The device states use the same codes, 100 to 500, in their own order.
    const std::pair<int, DeviceStatus> states[] = {{100, DeviceStatus::Unavailable},
                                                   {200, DeviceStatus::Available},
                                                   {300, DeviceStatus::Reserved},
                                                   {400, DeviceStatus::Running},
                                                   {500, DeviceStatus::Starting}};
    for (const auto& state : states) {
        reply("MobileDevice.StateGet", state.first);
        EXPECT_EQ(device->StatusGet(), state.second);
    }
    // 600 lies beyond the state codes and is refused.
    reply("MobileDevice.StateGet", 600);
    EXPECT_THROW(device->StatusGet(), API::InvalidEnumException<Wire::MobileDevice::DeviceState>);

    API::DeviceInfo* info = device->DeviceInfoGet();
    // For the operating system, 100 is iOS and 200 is Android. 900 maps to Unknown rather than
    // failing, while 150 throws.
    const std::pair<int, API::DeviceOsType> systems[] = {
        {200, API::DeviceOsType::Android}, {100, API::DeviceOsType::iOS},     {300, API::DeviceOsType::OSx},
        {400, API::DeviceOsType::Linux},   {500, API::DeviceOsType::Windows}, {900, API::DeviceOsType::Unknown}};
    for (const auto& system : systems) {
        reply("MobileDevice.DeviceOsTypeGet", system.first);
        EXPECT_EQ(info->OsTypeGet(), system.second);
    }
    reply("MobileDevice.DeviceOsTypeGet", 150);
    EXPECT_THROW(info->OsTypeGet(), API::InvalidEnumException<Wire::MobileDevice::OsType>);
}

TEST(EndpointEnumerations, TextsBothWays) {
    // Parsing ignores letter case but not spaces.
    EXPECT_EQ(API::ConvertLogLevelFromString("CRITICAL"), LogLevel::Critical);
    EXPECT_EQ(API::ConvertLogLevelFromString("debug"), LogLevel::Debug);
    try {
        API::ConvertLogLevelFromString("Info ");
        FAIL() << "trimmed";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        // The info of the parse error is the text as it was given, trailing space included.
        EXPECT_EQ(e.GetAdditionalInfo(), "Info ");
    }
    EXPECT_EQ(API::ConvertToString(LogLevel::Warning), "Warning");
    // ConvertToString throws for a value outside the enumeration. Streaming does not throw and
    // prints "(Invalid: n)" instead.
    EXPECT_THROW(API::ConvertToString(static_cast<LogLevel>(5)), API::InvalidEnumException<LogLevel>);
    std::ostringstream text;
    text << DeviceStatus::Starting << " " << static_cast<DeviceStatus>(9) << " " << API::DeviceOsType::iOS << " "
         << static_cast<API::DeviceOsType>(7);
    EXPECT_EQ(text.str(), "Starting (Invalid: 9) iOS (Invalid: 7)");
}

// ---- description and release ----------------------------------------------------------------------

TEST_F(EndpointFixture, ADescriptionAsksTheServerForEveryAttributeButTheIdentifier) {
    struct Case {
        bool scenarioHeartbeatListed;
        std::size_t requests;
    };
    // With GetScenarioHeartbeatInterval listed, the description sends 10 requests of its own.
    // Hiding the command leaves 9, because the interval is then not read.
    for (const Case c : {Case{true, 10}, Case{false, 9}}) {
        SCOPED_TRACE(c.requests);
        // Each round starts from a fresh sim with no Gatherwells.
        fRoot->GatherwellRemoveAll();
        fMeeting = nullptr;
        Sim().reset();
        if (!c.scenarioHeartbeatListed) Sim().hideCommand("MobileDevice.GetScenarioHeartbeatInterval");
        API::Roamlet* device = Device();
        const std::string description = device->DescriptionGet();
        std::size_t own = 0;
        // Counting the description's own requests leaves out capabilities, network info and every
        // command beginning "MobileDevice.Device". rfind(prefix, 0) == 0 is a prefix test.
        for (const std::string& command : Commands()) {
            const bool infoOrCapabilities = command == "MobileDevice.CapabilitiesGet" ||
                                            command.rfind("MobileDevice.Device", 0) == 0 ||
                                            command == "MobileDevice.NetworkInfoExtendGet";
            if (!infoOrCapabilities) ++own;
        }
        EXPECT_EQ(own, c.requests);
        EXPECT_EQ(Count("MobileDevice.CapabilitiesGet"), 1u);  // the refresh before the description
        // The given name is read once.
        EXPECT_EQ(Count("MobileDevice.DeviceGivenNameGet"), 1u);
        // These are the attribute names as they appear in the description text.
        for (const char* attribute : {"HeatbeatCount", "Locked", "State", "DeviceOsType", "DeviceBatteryLevel"}) {
            EXPECT_NE(description.find(attribute), std::string::npos) << attribute;
        }
    }
}

TEST_F(EndpointFixture, ReleasingADeviceDropsPendingRepliesAndSendsTheDestroyLast) {
    API::Roamlet* device = LockedDevice();
    const std::string id = IdText(*device);
    device->PrepareAsync();
    device->ResultAsyncGet();
    // Waiting until GetResult has been sent fixes the order of the journal before the destroy.
    ASSERT_TRUE(Sim().waitFor("MobileDevice.GetResult", 1, 5s));
    // The journal below shows only the two step requests, followed by the Destroy.
    Meeting()->DeviceDestroy(*device);
    ASSERT_TRUE(Sim().waitFor("MobileDevice.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("MobileDevice.Prepare", {id}), Request("MobileDevice.GetResult", {id}),
                                        Request("MobileDevice.Destroy", {id})}));
    // After another device is destroyed, listing again still gives three devices, because the
    // server still lists all three.
    Meeting()->DeviceDestroy(*Device(1));
    EXPECT_EQ(Meeting()->DeviceListGet().size(), 3u);  // listed again, with new proxies
}

// ---- capabilities -------------------------------------------------------------------------------------

TEST_F(EndpointFixture, WithoutTheCapabilityCommandTheDefaultsStand) {
    Sim().hideCommand("MobileDevice.CapabilitiesGet");
    API::Roamlet* device = Device();
    std::vector<std::string> names;
    // The defaults keep a fixed order of 15 names.
    for (API::Capability* capability : device->CapabilityListGet()) names.push_back(capability->NameGet());
    EXPECT_EQ(names, (std::vector<std::string>{"IPv4", "IPv6", "Vlan.Stacking", "Tx.Latency", "Rx.Latency.Basic",
                                               "Rx.Latency.Distribution", "Rx.Latency.Distribution.OverTime",
                                               "Tx.OutOfSequence", "Rx.OutOfSequence.Basic", "Scenario.Stop",
                                               "Scenario.LiveResultUpdates", "Http.Request.Duration",
                                               "Http.Request.Size", "Http.Request.Uri", "Tcp.L4S"}));
    // Some defaults count as supported (IPv4, Http.Request.Duration) and others do not (IPv6,
    // Vlan.Stacking).
    EXPECT_TRUE(device->CapabilityIsSupported("IPv4"));
    EXPECT_FALSE(device->CapabilityIsSupported("IPv6"));
    EXPECT_TRUE(device->CapabilityIsSupported("Http.Request.Duration"));
    EXPECT_FALSE(device->CapabilityIsSupported("Vlan.Stacking"));
    EXPECT_EQ(device->CapabilityGetByName("Scenario.Stop")->VersionAddedGet(), "2.18.0");
    // Nothing at all is journaled, so no capabilities read was sent.
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(EndpointFixture, ReportedCapabilitiesUpdateTheDefaultsInPlaceAndNewTypesAreAppended) {
    using T = Wire::CapabilityType;
    Wire::CapabilityList reported;
    reported.booleans.emplace_back(T::MonitorNetworkInfo, true, "2.23.0");
    reported.booleans.emplace_back(T::ScenarioStop, false, "2.18.0");
    reported.booleans.emplace_back(T::ScenarioStop, true, "2.19.0");  // the later record stands
    reported.integers.emplace_back(T::VlanStacking, 2, "1.0.0");
    // The list is stored in the sim area before the device is made, so construction reads it.
    Area().update(DeviceId(0), [&](EndpointArea::Device& d) { d.capabilities = reported; });
    API::Roamlet* device = Device();

    const std::vector<API::Capability*> capabilities = device->CapabilityListGet();
    // There are the 15 defaults plus Monitor.NetworkInfo, a type not among them, appended at index
    // 15. Scenario.Stop stays at index 9 and takes the later record's version.
    ASSERT_EQ(capabilities.size(), 16u);
    EXPECT_EQ(capabilities[15]->NameGet(), "Monitor.NetworkInfo");
    EXPECT_EQ(capabilities[9]->NameGet(), "Scenario.Stop");
    EXPECT_EQ(capabilities[9]->VersionAddedGet(), "2.19.0");
    EXPECT_TRUE(device->CapabilityIsSupported("Scenario.Stop"));
    // An integer capability with value 2 counts as supported.
    EXPECT_TRUE(device->CapabilityIsSupported("Vlan.Stacking"));

    // Names are compared with letter case; a type nobody reported is not there.
    EXPECT_FALSE(device->CapabilityIsSupported("ipv4"));
    // A name that no one reported throws UnsupportedConfig.
    try {
        device->CapabilityGetByName("Tcp.Restart");
        FAIL() << "found";
    } catch (const API::PrivateExceptions::UnsupportedConfig& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "Capability Tcp.Restart is not available!");
    }

    // Refresh keeps every capability object and updates its value.
    API::Capability* stacking = device->CapabilityGetByName("Vlan.Stacking");
    Wire::CapabilityList booleansOnly;
    // The new list reports a single boolean and no integers.
    booleansOnly.booleans.emplace_back(T::IPv4, false, "1.0.0");
    Area().update(DeviceId(0), [&](EndpointArea::Device& d) { d.capabilities = booleansOnly; });
    device->Refresh();
    // The pointers are equal, so Refresh kept the same objects in the same order.
    EXPECT_EQ(device->CapabilityListGet(), capabilities);
    EXPECT_FALSE(device->CapabilityIsSupported("IPv4"));
    // Vlan.Stacking is absent from the new list and keeps its value 2.
    EXPECT_EQ(stacking->ValueGet()->IntegerGet(), 2);

    // A reply that is no capability list changes nothing.
    Sim().inject("MobileDevice.CapabilitiesGet", Fault::resultCode(100, Pack(std::string("no list"))), 1);
    // Refresh throws on a reply that carries a string.
    EXPECT_ANY_THROW(device->Refresh());
    // The objects and the IPv4 value are as before the bad reply.
    EXPECT_EQ(device->CapabilityListGet(), capabilities);
    EXPECT_FALSE(device->CapabilityIsSupported("IPv4"));
}

// ---- device information -----------------------------------------------------------------------------

TEST_F(EndpointFixture, DeviceInformationAsksTheServerOnEveryCall) {
    API::Roamlet* device = Device(1);
    API::DeviceInfo* info = device->DeviceInfoGet();
    // Every call returns the same info object.
    EXPECT_EQ(device->DeviceInfoGet(), info);
    EXPECT_EQ(info->TypeGet(), "SimTablet 2");
    EXPECT_EQ(info->OsTypeGet(), API::DeviceOsType::iOS);
    // Reading the OS type twice sends two requests, as the count of 2 below shows.
    EXPECT_EQ(info->OsTypeGet(), API::DeviceOsType::iOS);
    EXPECT_EQ(info->OsVersionGet(), "17.2");
    EXPECT_EQ(info->GivenNameGet(), "Tablet");
    // The battery level is passed through unchanged, even when it is negative.
    Area().update(DeviceId(1), [](EndpointArea::Device& d) { d.batteryLevel = -3; });
    EXPECT_EQ(info->BatteryLevelGet(), -3);
    EXPECT_EQ(Count("MobileDevice.DeviceOsTypeGet"), 2u);
    // DeviceTypeGet carries only the device's id.
    EXPECT_EQ(Sim().requests("MobileDevice.DeviceTypeGet").front().args.toString(), "[" + IdText(*device) + "]");
}

}  // namespace
