#pragma once
// The simulated test server's frames, hanging on streams:
//
//   "Frame.Create"                  [stream] -> new frame id
//   "Frame.Destroy"                 [frame]
//   "Frame.SetBytes"                [frame, bytes]; more bytes than the MDL
//                                   of the stream's port: FrameSizeExceedsMDL
//                                   (the MDL as text)
//   "Frame.SetPayload"              [frame, bytes]: the UDP payload of an
//                                   endpoint device's frame; more than the
//                                   MDL: FrameSizeExceedsMDL
//   A stream whose owner allows one frame (an endpoint device's) refuses a
//   second "Frame.Create" with OnlyOneFrameAllowed.
//   "Frame.Get<F>Enabled", "Frame.Set<F>Enabled"   [frame] / [frame, 0|1],
//                                   F: L3AutoChecksum, L3AutoLength,
//                                   L4AutoChecksum, L4AutoLength
//   "Frame.SetGrowingSizeModifier"  [frame, minimum, maximum, step, iteration]
//   "Frame.SetRandomSizeModifier"   [frame, minimum, maximum]; INT64 each:
//                                   sizes outside 60 to the MDL, a minimum
//                                   above the maximum, a step or iteration
//                                   below 1: InvalidConfig (the value as text)
//   "Frame.ClearCounters"           [frame]; counted, the traffic clears the
//                                   frame's counters, and the areas that keep
//                                   counters are told (onClearCounters)
//   "Frame.EnableTag"               [frame, tag type, 0|1]
//   "Frame.SetTagPosition"          [frame, tag type, position]; a position
//                                   outside the tag length to the frame length
//                                   (its bytes, 60 at least): InvalidConfig
//                                   (the position as text)
//   "Frame.SetAutomaticTagPosition" [frame, tag type]
//   "Frame.GetTagPosition"          [frame, tag type] -> where the tag stands
//                                   (see PlacedPosition)
//   "Frame.GetTagFormat"            [frame, tag type] -> [type, format]: the
//                                   time tag {0, 2}, the sequence tag {1, 1}
//   "Frame.GetTagMetrics"           [frame, tag type] -> [8, 1] for both
//   A tag type other than 0 (time) or 1 (sequence): InvalidConfig (the type as text).
//
// A stream's run sends its frames in creation order (sim/stream/Traffic.h),
// each at the size its size modifier gives or else at its length, at least
// 60 bytes.
//
// A new frame has no bytes, every automatic field off and both tags disabled
// and placed automatically. A command naming
// an unknown frame fails with InvalidConfig; a destroyed stream's (or port's)
// frames go with it. Used on the server loop only (the test controls run there).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "types/FrameTag.h"
#include "sim/core/SimServer.h"
#include "sim/stream/StreamArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class FrameArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // A frame's size modifier setting; it stays when the client releases its modifier.
    struct SizeModifier {
        enum Kind { None, Growing, Random } kind = None;
        long long minimum = 0;
        long long maximum = 0;
        long long step = 0;       // growing only
        long long iteration = 0;  // growing only
    };

    // A frame's time or sequence tag.
    struct Tag {
        bool enabled = false;
        std::optional<int> position;  // none: placed automatically
        packet::TagFormat format;
        packet::TagMetrics metrics{8, 1};
    };

    struct Frame {
        RemoteId id;
        RemoteId stream;
        std::vector<unsigned char> bytes;
        // The UDP payload of an endpoint device's frame (none until set).
        std::vector<unsigned char> payload;
        bool l3AutoChecksum = false;
        bool l3AutoLength = false;
        bool l4AutoChecksum = false;
        bool l4AutoLength = false;
        SizeModifier sizeModifier;
        int counterClears = 0;
        // By tag type: the time tag {0, 2}, the sequence tag {1, 1}.
        Tag tags[2] = {Tag{false, std::nullopt, {packet::TagType::TimeStamp, 2}, {8, 1}},
                       Tag{false, std::nullopt, {packet::TagType::SequenceNumber, 1}, {8, 1}}};

        // The length tags are placed in: the frame's bytes, 60 at least.
        int length() const;
    };

    // Where the frame's tag of `type` stands, in bytes from the end of the
    // frame back to the tag's start: its own position when it has one; else,
    // automatically, at the end of the frame, except where the other tag is
    // enabled: behind the other's explicit position when there is room
    // between it and the end, else right in front of it; with both automatic,
    // the sequence tag in front of the time tag. A disabled tag reports where
    // it would stand if it were enabled.
    static int PlacedPosition(const Frame& frame, packet::TagType type);

    // Installs the handlers on `sim`; streams are looked up in `streams`, and
    // the frames are sent on `traffic` (copies share their state).
    FrameArea(SimServer& sim, StreamArea streams, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    // The live frames, in creation order.
    std::vector<Frame> frames() const;
    std::optional<Frame> find(const RemoteId& id) const;

    // ---- for the areas of objects that hang on frames (server loop only) ---------------------------
    // Refuses an unknown frame with InvalidConfig.
    void require(const RemoteId& id) const;
    // `store` loses a frame's objects with the frame.
    void cascadeTo(std::weak_ptr<StoreBase> store);
    // `listener` is called with the id on every "Frame.ClearCounters" (server loop).
    void onClearCounters(std::function<void(const RemoteId& frame)> listener);
    // The MDL of the frame's port.
    int mdlOf(const RemoteId& id) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
