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

#define LS_STREAM_COMMANDS(X, C)                                                                \
    /* Creates a stream on its parent (a port) and answers the stream's remote id. */           \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                                  \
    X(C, Destroy, void, RPC::RemoteId)                                                          \
    X(C, Start, void, RPC::RemoteId)                                                            \
    X(C, Stop, void, RPC::RemoteId)                                                             \
    X(C, SetNumberOfFrames, void, RPC::RemoteId, long long)                                     \
    X(C, SetInterFrameGap, void, RPC::RemoteId, long long)                                      \
    X(C, SetInitialTimeToWait, void, RPC::RemoteId, long long)                                  \
    /* The UDP and IP header values of an endpoint device's stream: the source */               \
    /* and destination UDP ports (INT32), the destination address as text (IPv4 */              \
    /* or IPv6) and the type-of-service byte (INT32). */                                        \
    X(C, SetLocalPort, void, RPC::RemoteId, std::int32_t)                                       \
    X(C, GetLocalPort, std::int32_t, RPC::RemoteId)                                             \
    X(C, SetRemotePort, void, RPC::RemoteId, std::int32_t)                                      \
    X(C, GetRemotePort, std::int32_t, RPC::RemoteId)                                            \
    X(C, SetRemoteAddress, void, RPC::RemoteId, std::string)                                    \
    X(C, GetRemoteAddress, std::string, RPC::RemoteId)                                          \
    X(C, SetTypeOfService, void, RPC::RemoteId, std::int32_t)                                   \
    /* The stream's timing modifier, sent whole on every change: bursts */                      \
    /* [stream, inter-burst gap ns, burst size] or a normal distribution [stream, variance]. */ \
    X(C, SetMultipleBurstModifier, void, RPC::RemoteId, long long, long long)                   \
    X(C, SetNormalDistributionModifier, void, RPC::RemoteId, long long)                         \
    /* Clears the transmit counters of the stream and of its frames. */                         \
    X(C, ClearCounters, void, RPC::RemoteId)                                                    \
    /* Whether the stream transmits, and the kind and source of an error that */                \
    /* stopped it; also batched ("Stream.GetRuntimeStatus/Batch"). */                           \
    X(C, GetRuntimeStatus, RuntimeStatusResult, RPC::RemoteId)                                  \
    /* Transmit results: the cumulative counters ("/Batch" form: one record per */              \
    /* id), the history of interval and cumulative samples, and the sampling */                 \
    /* settings behind the history: the interval duration in nanoseconds and the */             \
    /* number of samples the server keeps (INT64 both). */                                      \
    LS_RESULT_COMMANDS(X, C, GetCounters, StreamResult, History, GetIntervalBufferLength, SetIntervalBufferLength)

LS_COMMANDS(StreamCommands, LS_STREAM_COMMANDS, Stream);

}  // namespace Communication
}  // namespace Morvanta
