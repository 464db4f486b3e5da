#pragma once
// The commands of a meeting-server connection ("GWDaemon.*", no remote id)
// and of the endpoint devices behind it ("MobileDevice.*", the device's
// remote id first; "MobileDevice.Create" carries the device identifier and
// the client identity instead). The wire name of each is its qualified name
// below Morvanta::Communication with "::" replaced by ".".
//
// Times are signed 64-bit nanoseconds, timestamps counted from the epoch on
// the meeting server's clock.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/Capability.h"

namespace Morvanta {
namespace Communication {

namespace GWDaemon {

// The meeting server's clock.
LS_COMMAND0(GetCurrentTimestamp, long long);
// How many devices are registered; clients use the low 32 bits.
LS_COMMAND0(GetDeviceListSize, long long);
LS_COMMAND0(GetRegisteredDeviceIdentifiers, std::vector<std::string>);
// One remote id per registered device, for the client of that identity.
LS_COMMAND(GetDevices, std::vector<RPC::RemoteId>, std::string);
// Starts the devices together; the reply is the start time.
LS_COMMAND(StartMobileDevices, long long, std::vector<RPC::RemoteId>);
// Per device identifier, the names of the clients that use the device.
using UserMap = std::map<std::string, std::vector<std::string>>;
LS_COMMAND0(GetUsers, UserMap);

// Service information; every reply is one text but the address list.
LS_COMMAND0(GetManagementIPAddresses, std::vector<std::string>);
// "<series> <type>" unless the server lists GetSeries, then the type alone.
LS_COMMAND0(GetType, std::string);
LS_COMMAND0(GetSeries, std::string);
LS_COMMAND0(GetVersion, std::string);
LS_COMMAND0(GetMachineId, std::string);
LS_COMMAND0(GetServiceID, std::string);

}  // namespace GWDaemon

namespace MobileDevice {

// The codes the meeting server uses on the wire (32-bit integers).
enum class LogLevel : std::int32_t { Debug = 100, Info = 200, Warning = 300, Error = 400, Critical = 500 };
enum class DeviceState : std::int32_t {
    Unavailable = 100,
    Available = 200,
    Reserved = 300,
    Running = 400,
    Starting = 500
};
enum class OsType : std::int32_t { iOS = 100, Android = 200, OSx = 300, Linux = 400, Windows = 500, Unknown = 900 };

// [identifier, client identity] -> the device's remote id for this connection.
LS_COMMAND(Create, RPC::RemoteId, std::string, std::string);
LS_COMMAND(DeviceIdGet, std::string, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// The lock: exclusive use of the device by one client.
LS_COMMAND(Lock, void, RPC::RemoteId, bool);
// [id, lock, expected lock state] -> whether it succeeded.
LS_COMMAND(TryLock, bool, RPC::RemoteId, bool, bool);
LS_COMMAND(LockGet, bool, RPC::RemoteId);
LS_COMMAND(LockIsOwner, bool, RPC::RemoteId);
LS_COMMAND(LockOwnerGet, std::string, RPC::RemoteId);

// Heartbeat and scenario settings, nanoseconds and counts.
LS_COMMAND(GetHeartbeatInterval, long long, RPC::RemoteId);
LS_COMMAND(SetHeartbeatInterval, void, RPC::RemoteId, long long);
LS_COMMAND(GetHeartbeatMaxFailCount, long long, RPC::RemoteId);
LS_COMMAND(SetHeartbeatMaxFailCount, void, RPC::RemoteId, long long);
LS_COMMAND(GetHeartbeatCount, long long, RPC::RemoteId);
LS_COMMAND(GetHeartbeatLastTimestamp, long long, RPC::RemoteId);
LS_COMMAND(ScenarioDurationGet, long long, RPC::RemoteId);
LS_COMMAND(ScenarioDurationSet, void, RPC::RemoteId, long long);
LS_COMMAND(GetScenarioHeartbeatInterval, long long, RPC::RemoteId);
LS_COMMAND(SetScenarioHeartbeatInterval, void, RPC::RemoteId, long long);

// Log, state and version of the device application.
LS_COMMAND(LogGet, std::string, RPC::RemoteId);
LS_COMMAND(LogClear, void, RPC::RemoteId);
LS_COMMAND(LogLevelGet, LogLevel, RPC::RemoteId);
LS_COMMAND(LogLevelSet, void, RPC::RemoteId, LogLevel);
LS_COMMAND(StateGet, DeviceState, RPC::RemoteId);
LS_COMMAND(AppVersionGet, std::string, RPC::RemoteId);

LS_COMMAND(CapabilitiesGet, CapabilityList, RPC::RemoteId);

// The scenario; the replies of the first four leave at the device's next contact.
LS_COMMAND(Prepare, void, RPC::RemoteId);
LS_COMMAND(Start, long long, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);
LS_COMMAND(GetResult, void, RPC::RemoteId);
LS_COMMAND(ClearResult, void, RPC::RemoteId);

// What the device reports about itself.
LS_COMMAND(DeviceTypeGet, std::string, RPC::RemoteId);
LS_COMMAND(DeviceOsTypeGet, OsType, RPC::RemoteId);
LS_COMMAND(DeviceOsVersionGet, std::string, RPC::RemoteId);
LS_COMMAND(DeviceBatteryLevelGet, long long, RPC::RemoteId);
LS_COMMAND(DeviceGivenNameGet, std::string, RPC::RemoteId);

}  // namespace MobileDevice

// Every command of this file (see rpc/Command.h).
using EndpointCommands = RPC::CommandList<
    GWDaemon::GetCurrentTimestamp, GWDaemon::GetDeviceListSize, GWDaemon::GetRegisteredDeviceIdentifiers,
    GWDaemon::GetDevices, GWDaemon::StartMobileDevices, GWDaemon::GetUsers, GWDaemon::GetManagementIPAddresses,
    GWDaemon::GetType, GWDaemon::GetSeries, GWDaemon::GetVersion, GWDaemon::GetMachineId, GWDaemon::GetServiceID,
    MobileDevice::Create, MobileDevice::DeviceIdGet, MobileDevice::Destroy, MobileDevice::Lock, MobileDevice::TryLock,
    MobileDevice::LockGet, MobileDevice::LockIsOwner, MobileDevice::LockOwnerGet, MobileDevice::GetHeartbeatInterval,
    MobileDevice::SetHeartbeatInterval, MobileDevice::GetHeartbeatMaxFailCount, MobileDevice::SetHeartbeatMaxFailCount,
    MobileDevice::GetHeartbeatCount, MobileDevice::GetHeartbeatLastTimestamp, MobileDevice::ScenarioDurationGet,
    MobileDevice::ScenarioDurationSet, MobileDevice::GetScenarioHeartbeatInterval,
    MobileDevice::SetScenarioHeartbeatInterval, MobileDevice::LogGet, MobileDevice::LogClear, MobileDevice::LogLevelGet,
    MobileDevice::LogLevelSet, MobileDevice::StateGet, MobileDevice::AppVersionGet, MobileDevice::CapabilitiesGet,
    MobileDevice::Prepare, MobileDevice::Start, MobileDevice::Stop, MobileDevice::GetResult, MobileDevice::ClearResult,
    MobileDevice::DeviceTypeGet, MobileDevice::DeviceOsTypeGet, MobileDevice::DeviceOsVersionGet,
    MobileDevice::DeviceBatteryLevelGet, MobileDevice::DeviceGivenNameGet>;

}  // namespace Communication
}  // namespace Morvanta
