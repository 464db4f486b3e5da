#pragma once
// The commands of a test port ("Port." on the wire). Each command's wire name
// is its qualified name below Morvanta::Communication with "::" replaced by
// "." ("Port.Create", "Port.GetMaximumMDL"). Every command on an existing port
// carries the port's remote id first.

#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/Capability.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {

#define LS_PORT_COMMANDS(X, C)                                                           \
    /* Creates a port on a test interface: [interface remote id, identity of the */      \
    /* client's user ("user@host")] → the port's remote id. */                         \
    X(C, Create, RPC::RemoteId, RPC::RemoteId, std::string)                              \
    /* Releases the port on the server, with everything configured on it. */             \
    X(C, Destroy, void, RPC::RemoteId)                                                   \
    /* Starts or stops the streams and schedulable objects of the port. */               \
    X(C, Start, void, RPC::RemoteId)                                                     \
    X(C, Stop, void, RPC::RemoteId)                                                      \
    /* The largest frame the port may send (header included, CRC excluded), and */       \
    /* the largest value the port accepts for it. INT32 on the wire. */                  \
    X(C, SetMDL, void, RPC::RemoteId, int)                                               \
    X(C, GetMDL, int, RPC::RemoteId)                                                     \
    X(C, GetMaximumMDL, int, RPC::RemoteId)                                              \
    /* The port's MAC address, as text; the server judges its syntax. */                 \
    X(C, SetMAC, void, RPC::RemoteId, std::string)                                       \
    /* The capabilities the server reports for the port: [booleans, integers, texts]. */ \
    X(C, CapabilitiesGet, CapabilityList, RPC::RemoteId)                                 \
    /* Clears the port's receive counters on the server. */                              \
    X(C, ResetCounters, void, RPC::RemoteId)                                             \
    /* Receive results: the cumulative counters ("/Batch" form: one record per */        \
    /* id), the history of interval and cumulative samples, and the sampling */          \
    /* settings behind the history: the interval duration in nanoseconds and the */      \
    /* number of samples the server keeps (INT64 both). */                               \
    LS_RESULT_COMMANDS(X, C, GetCounters, Result, History, GetIntervalCount, SetIntervalCount)

LS_COMMANDS(PortCommands, LS_PORT_COMMANDS, Port);

}  // namespace Communication
}  // namespace Morvanta
