#pragma once
// The simulated test server's frame field modifiers, one per frame at most
// on the client side, hanging on frames:
//
//   "FrameModifier.AddIncrementalFieldModifier"  [frame] -> new modifier id
//   "FrameModifier.AddRandomFieldModifier"       [frame] -> new modifier id
//   "FrameModifier.DestroyFieldModifier"         [modifier]
//   "FrameModifier.Get/SetFieldModifierOffset"   INT32, 0 to below the MDL of the frame's port
//   "FrameModifier.Get/SetFieldModifierLength"   INT32, 1 to 7
//   "FrameModifier.Get/SetFieldModifierInitialValue"  INT64
//   "FrameModifier.Get/SetFieldModifierMinimumValue"  INT64, below the maximum
//   "FrameModifier.Get/SetFieldModifierMaximumValue"  INT64, above the minimum
//   "FrameModifier.Get/SetFieldModifierValueStep"     INT64, not 0
//
// A new modifier holds offset 56, length 2, initial value 0, minimum 0,
// maximum 65535 and step 1; a new minimum or maximum moves the initial value
// into the range. Refused values get InvalidConfig (the value as text) and
// change nothing; so does an unknown modifier or frame. A destroyed frame's
// (stream's, port's) modifiers go with it. Used on the server loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/stream/FrameArea.h"

namespace loadspring {
namespace sim {

class FrameModifierArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    struct FieldModifier {
        RemoteId id;
        RemoteId frame;
        bool random = false;  // else incremental (a random one uses no initial value or step)
        std::int32_t offset = 56;
        std::int32_t length = 2;
        long long initial = 0;
        long long minimum = 0;
        long long maximum = 65535;
        long long step = 1;
    };

    // Installs the handlers on `sim`; frames are looked up in `frames` (a copy shares its state).
    FrameModifierArea(SimServer& sim, FrameArea frames);

    // ---- test controls ----------------------------------------------------------------------------
    // The live field modifiers, in creation order.
    std::vector<FieldModifier> fieldModifiers() const;
    std::optional<FieldModifier> findField(const RemoteId& id) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
