#pragma once
// The commands of the transmit streams of a port or of an endpoint device
// ("Stream." on the wire). Every command but "Stream.Create" carries the
// stream's remote id first; times are INT64 nanoseconds, the frame count an
// INT64 (-1: until stopped).

#include <cstdint>
#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace Stream {

// Creates a stream on its parent (a port) and answers the stream's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);

LS_COMMAND(SetNumberOfFrames, void, RPC::RemoteId, long long);
LS_COMMAND(SetInterFrameGap, void, RPC::RemoteId, long long);
LS_COMMAND(SetInitialTimeToWait, void, RPC::RemoteId, long long);

// The UDP and IP header values of an endpoint device's stream: the source
// and destination UDP ports (INT32), the destination address as text (IPv4
// or IPv6) and the type-of-service byte (INT32).
LS_COMMAND(SetLocalPort, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetLocalPort, std::int32_t, RPC::RemoteId);
LS_COMMAND(SetRemotePort, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetRemotePort, std::int32_t, RPC::RemoteId);
LS_COMMAND(SetRemoteAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(GetRemoteAddress, std::string, RPC::RemoteId);
LS_COMMAND(SetTypeOfService, void, RPC::RemoteId, std::int32_t);

// The stream's timing modifier, sent whole on every change: bursts
// [stream, inter-burst gap ns, burst size] or a normal distribution [stream, variance].
LS_COMMAND(SetMultipleBurstModifier, void, RPC::RemoteId, long long, long long);
LS_COMMAND(SetNormalDistributionModifier, void, RPC::RemoteId, long long);

// Clears the transmit counters of the stream and of its frames.
LS_COMMAND(ClearCounters, void, RPC::RemoteId);

// Whether the stream transmits, and the kind and source of an error that
// stopped it; also batched ("Stream.GetRuntimeStatus/Batch").
LS_COMMAND(GetRuntimeStatus, RuntimeStatusResult, RPC::RemoteId);

// Transmit results: the cumulative counters ("/Batch" form: one record per
// id), the history of interval and cumulative samples, and the sampling
// settings behind the history: the interval duration in nanoseconds and the
// number of samples the server keeps (INT64 both).
LS_RESULT_COMMANDS(GetCounters, StreamResult, History, GetIntervalBufferLength, SetIntervalBufferLength);

}  // namespace Stream

// Every command of this file (see rpc/Command.h).
using StreamCommands =
    RPC::CommandList<Stream::Create, Stream::Destroy, Stream::Start, Stream::Stop, Stream::SetNumberOfFrames,
                     Stream::SetInterFrameGap, Stream::SetInitialTimeToWait, Stream::SetLocalPort, Stream::GetLocalPort,
                     Stream::SetRemotePort, Stream::GetRemotePort, Stream::SetRemoteAddress, Stream::GetRemoteAddress,
                     Stream::SetTypeOfService, Stream::SetMultipleBurstModifier, Stream::SetNormalDistributionModifier,
                     Stream::ClearCounters, Stream::GetRuntimeStatus, Stream::GetCounters, Stream::GetHistoryCounters,
                     Stream::GetIntervalDuration, Stream::SetIntervalDuration, Stream::GetIntervalBufferLength,
                     Stream::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
