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

// Creates a frame on its stream and answers the frame's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// The content; the server refuses more bytes than the port's MDL (FrameSizeExceedsMDL).
LS_COMMAND(SetBytes, void, RPC::RemoteId, std::vector<unsigned char>);
// The UDP payload of a frame of an endpoint device's stream, as one byte array.
LS_COMMAND(SetPayload, void, RPC::RemoteId, std::vector<unsigned char>);

// Whether the server recomputes these fields before each transmission. The
// getters are optional: a server that does not list them starts with all off.
LS_COMMAND(GetL3AutoChecksumEnabled, bool, RPC::RemoteId);
LS_COMMAND(SetL3AutoChecksumEnabled, void, RPC::RemoteId, bool);
LS_COMMAND(GetL3AutoLengthEnabled, bool, RPC::RemoteId);
LS_COMMAND(SetL3AutoLengthEnabled, void, RPC::RemoteId, bool);
LS_COMMAND(GetL4AutoChecksumEnabled, bool, RPC::RemoteId);
LS_COMMAND(SetL4AutoChecksumEnabled, void, RPC::RemoteId, bool);
LS_COMMAND(GetL4AutoLengthEnabled, bool, RPC::RemoteId);
LS_COMMAND(SetL4AutoLengthEnabled, void, RPC::RemoteId, bool);

// The frame's size modifier: minimum, maximum (60 to the MDL), and for the
// growing one step and iteration (at least 1). Releasing the client's
// modifier sends nothing: the setting stays.
LS_COMMAND(SetGrowingSizeModifier, void, RPC::RemoteId, long long, long long, long long, long long);
LS_COMMAND(SetRandomSizeModifier, void, RPC::RemoteId, long long, long long);

// Clears the frame's transmit counters.
LS_COMMAND(ClearCounters, void, RPC::RemoteId);

// The frame's time and sequence tags, named by their type after the frame's
// remote id. A position counts bytes from the end of the frame back to the
// start of the tag (INT32; the server refuses one outside the tag length to
// the frame length); a tag is placed automatically until it gets a position.
LS_COMMAND(EnableTag, void, RPC::RemoteId, packet::TagType, bool);
LS_COMMAND(SetTagPosition, void, RPC::RemoteId, packet::TagType, int);
LS_COMMAND(SetAutomaticTagPosition, void, RPC::RemoteId, packet::TagType);
LS_COMMAND(GetTagPosition, int, RPC::RemoteId, packet::TagType);
// [type, format] read as sent, so that the client can refuse a type it does
// not know instead of taking it for a default.
using TagFormatReply = std::tuple<packet::TagType, int>;
LS_COMMAND(GetTagFormat, TagFormatReply, RPC::RemoteId, packet::TagType);
LS_COMMAND(GetTagMetrics, packet::TagMetrics, RPC::RemoteId, packet::TagType);
// Transmit results of the frame, as those of a stream ("/Batch" forms of the
// counters and the history), under the frame's own names.
LS_RESULT_COMMANDS(GetCumulativeSnapshot, Result, History, GetIntervalBufferLength, SetIntervalBufferLength);

// The results of the frame's size modifier: the frame's cumulative counters
// with the packets sent per frame size, [timestamp, counters, [sizes, counts]];
// also "/Batch".
LS_COMMAND(GetFrameSizeModifierResult, FrameSizeModifierResult, RPC::RemoteId);

}  // namespace Frame

// Every command of this file (see rpc/Command.h).
using FrameCommands =
    RPC::CommandList<Frame::Create, Frame::Destroy, Frame::SetBytes, Frame::SetPayload, Frame::GetL3AutoChecksumEnabled,
                     Frame::SetL3AutoChecksumEnabled, Frame::GetL3AutoLengthEnabled, Frame::SetL3AutoLengthEnabled,
                     Frame::GetL4AutoChecksumEnabled, Frame::SetL4AutoChecksumEnabled, Frame::GetL4AutoLengthEnabled,
                     Frame::SetL4AutoLengthEnabled, Frame::SetGrowingSizeModifier, Frame::SetRandomSizeModifier,
                     Frame::ClearCounters, Frame::EnableTag, Frame::SetTagPosition, Frame::SetAutomaticTagPosition,
                     Frame::GetTagPosition, Frame::GetTagFormat, Frame::GetTagMetrics, Frame::GetCumulativeSnapshot,
                     Frame::GetHistoryCounters, Frame::GetIntervalDuration, Frame::SetIntervalDuration,
                     Frame::GetIntervalBufferLength, Frame::SetIntervalBufferLength, Frame::GetFrameSizeModifierResult>;

}  // namespace Communication
}  // namespace Morvanta
