#pragma once
// The network information commands of an endpoint device on its meeting
// server ("MobileDevice.*", the device's or the monitor's remote id first).
// The replies are the records of types/NetworkInfoRecords.h.
//
// A monitor samples the device's network state once per sampling interval
// (nanoseconds); its history command answers the samples closed since the
// previous fetch, then the running one again with its same timestamp.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/NetworkInfoRecords.h"

namespace Morvanta {
namespace Communication {
namespace MobileDevice {

// [device id]: the extended form, the older form, the device's IPv4 address alone.
LS_COMMAND(NetworkInfoExtendGet, NetworkInfoExt, RPC::RemoteId);
LS_COMMAND(NetworkInfoGet, NetworkInfo, RPC::RemoteId);
LS_COMMAND(DeviceIPv4Get, std::string, RPC::RemoteId);

// [device id] -> the monitor's remote id; the others take the monitor's id.
LS_COMMAND(NetworkInfoMonitorCreate, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(NetworkInfoMonitorDestroy, void, RPC::RemoteId);
LS_COMMAND(NetworkInfoMonitorHistoryGet, NetworkInfoMonitorResultHistory, RPC::RemoteId);
LS_COMMAND(NetworkInfoMonitorIntervalDurationGet, long long, RPC::RemoteId);
LS_COMMAND(NetworkInfoMonitorIntervalDurationSet, void, RPC::RemoteId, long long);

}  // namespace MobileDevice

// Every command of this file (see rpc/Command.h).
using NetworkInfoCommands =
    RPC::CommandList<MobileDevice::NetworkInfoExtendGet, MobileDevice::NetworkInfoGet, MobileDevice::DeviceIPv4Get,
                     MobileDevice::NetworkInfoMonitorCreate, MobileDevice::NetworkInfoMonitorDestroy,
                     MobileDevice::NetworkInfoMonitorHistoryGet, MobileDevice::NetworkInfoMonitorIntervalDurationGet,
                     MobileDevice::NetworkInfoMonitorIntervalDurationSet>;

}  // namespace Communication
}  // namespace Morvanta
