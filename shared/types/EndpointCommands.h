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

// Per device identifier, the names of the clients that use the device.
using UserMap = std::map<std::string, std::vector<std::string>>;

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

}  // namespace MobileDevice

#define LS_GW_DAEMON_ROWS(X, C)                                                     \
    /* The meeting server's clock. */                                               \
    X(C, GetCurrentTimestamp, long long)                                            \
    /* How many devices are registered; clients use the low 32 bits. */             \
    X(C, GetDeviceListSize, long long)                                              \
    X(C, GetRegisteredDeviceIdentifiers, std::vector<std::string>)                  \
    /* One remote id per registered device, for the client of that identity. */     \
    X(C, GetDevices, std::vector<RPC::RemoteId>, std::string)                       \
    /* Starts the devices together; the reply is the start time. */                 \
    X(C, StartMobileDevices, long long, std::vector<RPC::RemoteId>)                 \
    X(C, GetUsers, UserMap)                                                         \
    /* Service information; every reply is one text but the address list. */        \
    X(C, GetManagementIPAddresses, std::vector<std::string>)                        \
    /* "<series> <type>" unless the server lists GetSeries, then the type alone. */ \
    X(C, GetType, std::string)                                                      \
    X(C, GetSeries, std::string)                                                    \
    X(C, GetVersion, std::string)                                                   \
    X(C, GetMachineId, std::string)                                                 \
    X(C, GetServiceID, std::string)

#define LS_MOBILE_DEVICE_ROWS(X, C)                                                       \
    /* [identifier, client identity] -> the device's remote id for this connection. */    \
    X(C, Create, RPC::RemoteId, std::string, std::string)                                 \
    X(C, DeviceIdGet, std::string, RPC::RemoteId)                                         \
    X(C, Destroy, void, RPC::RemoteId)                                                    \
    /* The lock: exclusive use of the device by one client. */                            \
    X(C, Lock, void, RPC::RemoteId, bool)                                                 \
    /* [id, lock, expected lock state] -> whether it succeeded. */                        \
    X(C, TryLock, bool, RPC::RemoteId, bool, bool)                                        \
    X(C, LockGet, bool, RPC::RemoteId)                                                    \
    X(C, LockIsOwner, bool, RPC::RemoteId)                                                \
    X(C, LockOwnerGet, std::string, RPC::RemoteId)                                        \
    /* Heartbeat and scenario settings, nanoseconds and counts. */                        \
    X(C, GetHeartbeatInterval, long long, RPC::RemoteId)                                  \
    X(C, SetHeartbeatInterval, void, RPC::RemoteId, long long)                            \
    X(C, GetHeartbeatMaxFailCount, long long, RPC::RemoteId)                              \
    X(C, SetHeartbeatMaxFailCount, void, RPC::RemoteId, long long)                        \
    X(C, GetHeartbeatCount, long long, RPC::RemoteId)                                     \
    X(C, GetHeartbeatLastTimestamp, long long, RPC::RemoteId)                             \
    X(C, ScenarioDurationGet, long long, RPC::RemoteId)                                   \
    X(C, ScenarioDurationSet, void, RPC::RemoteId, long long)                             \
    X(C, GetScenarioHeartbeatInterval, long long, RPC::RemoteId)                          \
    X(C, SetScenarioHeartbeatInterval, void, RPC::RemoteId, long long)                    \
    /* Log, state and version of the device application. */                               \
    X(C, LogGet, std::string, RPC::RemoteId)                                              \
    X(C, LogClear, void, RPC::RemoteId)                                                   \
    X(C, LogLevelGet, LogLevel, RPC::RemoteId)                                            \
    X(C, LogLevelSet, void, RPC::RemoteId, LogLevel)                                      \
    X(C, StateGet, DeviceState, RPC::RemoteId)                                            \
    X(C, AppVersionGet, std::string, RPC::RemoteId)                                       \
    X(C, CapabilitiesGet, CapabilityList, RPC::RemoteId)                                  \
    /* The scenario; the replies of the first four leave at the device's next contact. */ \
    X(C, Prepare, void, RPC::RemoteId)                                                    \
    X(C, Start, long long, RPC::RemoteId)                                                 \
    X(C, Stop, void, RPC::RemoteId)                                                       \
    X(C, GetResult, void, RPC::RemoteId)                                                  \
    X(C, ClearResult, void, RPC::RemoteId)                                                \
    /* What the device reports about itself. */                                           \
    X(C, DeviceTypeGet, std::string, RPC::RemoteId)                                       \
    X(C, DeviceOsTypeGet, OsType, RPC::RemoteId)                                          \
    X(C, DeviceOsVersionGet, std::string, RPC::RemoteId)                                  \
    X(C, DeviceBatteryLevelGet, long long, RPC::RemoteId)                                 \
    X(C, DeviceGivenNameGet, std::string, RPC::RemoteId)

// The commands of this file, namespace by namespace.
#define LS_ENDPOINT_COMMANDS(X, ...) LS_GW_DAEMON_ROWS(X, GWDaemon) LS_MOBILE_DEVICE_ROWS(X, MobileDevice)

LS_COMMANDS(EndpointCommands, LS_ENDPOINT_COMMANDS, _);

}  // namespace Communication
}  // namespace Morvanta
