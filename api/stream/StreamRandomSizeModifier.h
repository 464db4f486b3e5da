#pragma once
// The stream-level random size modifier (deprecated since 2.3.0: give the
// frames their own, Frame::ModifierSizeRandomSet). Added with the stream's
// RandomSizeModifierAdd, which replaces the stream's size modifier of either
// kind.
//
// It keeps minimum and maximum on the client (60 and 1514 at first) and
// writes them into the random size modifier of every frame the stream holds
// when it is added and on every change: two frame setters per frame, each
// checking the sizes against the port and sending
// "Frame.SetRandomSizeModifier"; a frame without one (or with a growing one)
// gets a new random one first. Frames added later keep their own settings
// until ReCommitValues. Releasing the modifier sends nothing and leaves the
// frames' modifiers as they are.

#include <cstdint>
#include <memory>

#include "api/core/Proxy.h"
#include "api/stream/SizeModifier.h"

namespace API {

class Frame;

class StreamRandomSizeModifier : public SizeModifier, public proxy::Proxiable<StreamRandomSizeModifier> {
public:
    // The constructor, Initialize, Finalize, MinimumGet, MinimumSet, MaximumGet,
    // MaximumSet and ReCommitValues (api/stream/SizeModifier.h).
    LS_STREAM_SIZE_MODIFIER_MEMBERS(StreamRandomSizeModifier)
};

}  // namespace API
