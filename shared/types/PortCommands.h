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
namespace Port {

// Creates a port on a test interface: [interface remote id, identity of the
// client's user ("user@host")] → the port's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId, std::string);

// Releases the port on the server, with everything configured on it.
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Starts or stops the streams and schedulable objects of the port.
LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);

// The largest frame the port may send (header included, CRC excluded), and
// the largest value the port accepts for it. INT32 on the wire.
LS_COMMAND(SetMDL, void, RPC::RemoteId, int);
LS_COMMAND(GetMDL, int, RPC::RemoteId);
LS_COMMAND(GetMaximumMDL, int, RPC::RemoteId);

// The port's MAC address, as text; the server judges its syntax.
LS_COMMAND(SetMAC, void, RPC::RemoteId, std::string);

// The capabilities the server reports for the port: [booleans, integers, texts].
LS_COMMAND(CapabilitiesGet, CapabilityList, RPC::RemoteId);

// Clears the port's receive counters on the server.
LS_COMMAND(ResetCounters, void, RPC::RemoteId);

// Receive results: the cumulative counters ("/Batch" form: one record per
// id), the history of interval and cumulative samples, and the sampling
// settings behind the history: the interval duration in nanoseconds and the
// number of samples the server keeps (INT64 both).
LS_RESULT_COMMANDS(GetCounters, Result, History, GetIntervalCount, SetIntervalCount);

}  // namespace Port

// Every command of this file (see rpc/Command.h).
using PortCommands = RPC::CommandList<Port::Create, Port::Destroy, Port::Start, Port::Stop, Port::SetMDL, Port::GetMDL,
                                      Port::GetMaximumMDL, Port::SetMAC, Port::CapabilitiesGet, Port::ResetCounters,
                                      Port::GetCounters, Port::GetHistoryCounters, Port::GetIntervalDuration,
                                      Port::SetIntervalDuration, Port::GetIntervalCount, Port::SetIntervalCount>;

}  // namespace Communication
}  // namespace Morvanta
