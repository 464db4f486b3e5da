#pragma once
// The stream-level growing size modifier (deprecated since 2.3.0: give the
// frames their own, Frame::ModifierSizeGrowingSet). Added with the stream's
// GrowingSizeModifierAdd, which replaces the stream's size modifier of either
// kind.
//
// It keeps minimum, maximum, step and iteration on the client (60, 1514, 1
// and 1 at first) and writes them into the growing size modifier of every
// frame the stream holds when it is added and on every change: four frame
// setters per frame, each checking the sizes against the port and sending
// "Frame.SetGrowingSizeModifier"; a frame without one (or with a random one)
// gets a new growing one first. Frames added later keep their own settings
// until ReCommitValues. Releasing the modifier sends nothing and leaves the
// frames' modifiers as they are.

#include <cstdint>
#include <memory>

#include "api/core/Proxy.h"
#include "api/stream/SizeModifier.h"

namespace API {

class Frame;

class StreamGrowingSizeModifier : public SizeModifier, public proxy::Proxiable<StreamGrowingSizeModifier> {
public:
    /// The growth from one size to the next, in bytes (1 by default).
    std::int64_t StepGet() const;
    /// Sets the growth from one size to the next, in bytes, and writes all four values into every
    /// frame of the stream. Outside 32 bits raises OutOfRange, nothing sent; the servers refuse a
    /// step below 1 (ConfigError).
    void StepSet(std::int64_t step);
    /// How many times each size is sent before the next (1 by default).
    std::int64_t IterationGet() const;
    /// Sets how many times each size is sent before the next and writes all four values into
    /// every frame of the stream. Outside 32 bits raises OutOfRange, nothing sent; the servers
    /// refuse an iteration below 1 (ConfigError).
    void IterationSet(std::int64_t iteration);

    // The constructor, Initialize, Finalize, MinimumGet, MinimumSet, MaximumGet,
    // MaximumSet and ReCommitValues (api/stream/SizeModifier.h).
    LS_STREAM_SIZE_MODIFIER_MEMBERS(StreamGrowingSizeModifier)
};

}  // namespace API
