#pragma once
// The simulated test server's frames, hanging on streams:
//
//   "Frame.Create"                  [stream] -> new frame id
//   "Frame.Destroy"                 [frame]
//   "Frame.SetBytes"                [frame, bytes]; more bytes than the MDL
//                                   of the stream's port: FrameSizeExceedsMDL
//                                   (the MDL as text)
//   "Frame.Get<F>Enabled", "Frame.Set<F>Enabled"   [frame] / [frame, 0|1],
//                                   F: L3AutoChecksum, L3AutoLength,
//                                   L4AutoChecksum, L4AutoLength
//   "Frame.SetGrowingSizeModifier"  [frame, minimum, maximum, step, iteration]
//   "Frame.SetRandomSizeModifier"   [frame, minimum, maximum]; INT64 each:
//                                   sizes outside 60 to the MDL, a minimum
//                                   above the maximum, a step or iteration
//                                   below 1: InvalidConfig (the value as text)
//   "Frame.ClearCounters"           [frame]; counted, and the areas that keep
//                                   counters are told (onClearCounters)
//
// A new frame has no bytes and every automatic field off. A command naming
// an unknown frame fails with InvalidConfig; a destroyed stream's (or port's)
// frames go with it. Used on the server loop only (the test controls run there).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "sim/stream/StreamArea.h"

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

    struct Frame {
        RemoteId id;
        RemoteId stream;
        std::vector<unsigned char> bytes;
        bool l3AutoChecksum = false;
        bool l3AutoLength = false;
        bool l4AutoChecksum = false;
        bool l4AutoLength = false;
        SizeModifier sizeModifier;
        int counterClears = 0;
    };

    // Installs the handlers on `sim`; streams are looked up in `streams` (a copy shares its state).
    FrameArea(SimServer& sim, StreamArea streams);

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
