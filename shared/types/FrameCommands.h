#pragma once
// The commands of the frames of a port's transmit streams ("Frame." on the
// wire). Every command but "Frame.Create" carries the frame's remote id
// first. Flags travel as INT32 0 or 1, the content as one byte array (the
// Ethernet frame without its frame check sequence).

#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/FrameTag.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace Frame {

// [type, format] read as sent, so that the client can refuse a type it does
// not know instead of taking it for a default.
using TagFormatReply = std::tuple<packet::TagType, int>;

}  // namespace Frame

#define LS_FRAME_COMMANDS(X, C)                                                                                        \
    /* Creates a frame on its stream and answers the frame's remote id. */                                             \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                                                         \
    X(C, Destroy, void, RPC::RemoteId)                                                                                 \
    /* The content; the server refuses more bytes than the port's MDL (FrameSizeExceedsMDL). */                        \
    X(C, SetBytes, void, RPC::RemoteId, std::vector<unsigned char>)                                                    \
    /* The UDP payload of a frame of an endpoint device's stream, as one byte array. */                                \
    X(C, SetPayload, void, RPC::RemoteId, std::vector<unsigned char>)                                                  \
    /* Whether the server recomputes these fields before each transmission. The */                                     \
    /* getters are optional: a server that does not list them starts with all off. */                                  \
    X(C, GetL3AutoChecksumEnabled, bool, RPC::RemoteId)                                                                \
    X(C, SetL3AutoChecksumEnabled, void, RPC::RemoteId, bool)                                                          \
    X(C, GetL3AutoLengthEnabled, bool, RPC::RemoteId)                                                                  \
    X(C, SetL3AutoLengthEnabled, void, RPC::RemoteId, bool)                                                            \
    X(C, GetL4AutoChecksumEnabled, bool, RPC::RemoteId)                                                                \
    X(C, SetL4AutoChecksumEnabled, void, RPC::RemoteId, bool)                                                          \
    X(C, GetL4AutoLengthEnabled, bool, RPC::RemoteId)                                                                  \
    X(C, SetL4AutoLengthEnabled, void, RPC::RemoteId, bool)                                                            \
    /* The frame's size modifier: minimum, maximum (60 to the MDL), and for the */                                     \
    /* growing one step and iteration (at least 1). Releasing the client's */                                          \
    /* modifier sends nothing: the setting stays. */                                                                   \
    X(C, SetGrowingSizeModifier, void, RPC::RemoteId, long long, long long, long long, long long)                      \
    X(C, SetRandomSizeModifier, void, RPC::RemoteId, long long, long long)                                             \
    /* Clears the frame's transmit counters. */                                                                        \
    X(C, ClearCounters, void, RPC::RemoteId)                                                                           \
    /* The frame's time and sequence tags, named by their type after the frame's */                                    \
    /* remote id. A position counts bytes from the end of the frame back to the */                                     \
    /* start of the tag (INT32; the server refuses one outside the tag length to */                                    \
    /* the frame length); a tag is placed automatically until it gets a position. */                                   \
    X(C, EnableTag, void, RPC::RemoteId, packet::TagType, bool)                                                        \
    X(C, SetTagPosition, void, RPC::RemoteId, packet::TagType, int)                                                    \
    X(C, SetAutomaticTagPosition, void, RPC::RemoteId, packet::TagType)                                                \
    X(C, GetTagPosition, int, RPC::RemoteId, packet::TagType)                                                          \
    X(C, GetTagFormat, TagFormatReply, RPC::RemoteId, packet::TagType)                                                 \
    X(C, GetTagMetrics, packet::TagMetrics, RPC::RemoteId, packet::TagType)                                            \
    /* Transmit results of the frame, as those of a stream ("/Batch" forms of the */                                   \
    /* counters and the history), under the frame's own names. */                                                      \
    LS_RESULT_COMMANDS(X, C, GetCumulativeSnapshot, Result, History, GetIntervalBufferLength, SetIntervalBufferLength) \
    /* The results of the frame's size modifier: the frame's cumulative counters */                                    \
    /* with the packets sent per frame size, [timestamp, counters, [sizes, counts]]; */                                \
    /* also "/Batch". */                                                                                               \
    X(C, GetFrameSizeModifierResult, FrameSizeModifierResult, RPC::RemoteId)

LS_COMMANDS(FrameCommands, LS_FRAME_COMMANDS, Frame);

}  // namespace Communication
}  // namespace Morvanta
