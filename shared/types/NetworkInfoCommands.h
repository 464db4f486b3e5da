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

#define LS_NETWORK_INFO_COMMANDS(X, C)                                                     \
    /* [device id]: the extended form, the older form, the device's IPv4 address alone. */ \
    X(C, NetworkInfoExtendGet, NetworkInfoExt, RPC::RemoteId)                              \
    X(C, NetworkInfoGet, NetworkInfo, RPC::RemoteId)                                       \
    X(C, DeviceIPv4Get, std::string, RPC::RemoteId)                                        \
    /* [device id] -> the monitor's remote id; the others take the monitor's id. */        \
    X(C, NetworkInfoMonitorCreate, RPC::RemoteId, RPC::RemoteId)                           \
    X(C, NetworkInfoMonitorDestroy, void, RPC::RemoteId)                                   \
    X(C, NetworkInfoMonitorHistoryGet, NetworkInfoMonitorResultHistory, RPC::RemoteId)     \
    X(C, NetworkInfoMonitorIntervalDurationGet, long long, RPC::RemoteId)                  \
    X(C, NetworkInfoMonitorIntervalDurationSet, void, RPC::RemoteId, long long)

LS_COMMANDS(NetworkInfoCommands, LS_NETWORK_INFO_COMMANDS, MobileDevice);

}  // namespace Communication
}  // namespace Morvanta
