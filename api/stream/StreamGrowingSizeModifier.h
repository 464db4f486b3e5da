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
    /// Checks the default sizes against the port and writes the defaults into every frame of the stream.
    explicit StreamGrowingSizeModifier(Stream& stream);
    ~StreamGrowingSizeModifier() override;

    /// Registers "Minimum", "Maximum", "Step" and "Iteration".
    bool Initialize() override;
    /// Sends nothing: the frames keep their size modifiers.
    bool Finalize() override;

    /// The smallest frame size in bytes, without the frame check sequence (60 by default).
    std::int64_t MinimumGet() const;
    /// Sets the smallest frame size in bytes and writes all four values into every frame of the
    /// stream. Below 60 raises FrameTooSmall, above the port's maximum MDL (a negative size and
    /// one beyond 32 bits included) FrameSizeExceedsMDL, a size within that maximum but beyond
    /// 2147483647 OutOfRange; nothing is kept or sent to the frames then.
    /// The frames' servers refuse a minimum above the maximum (ConfigError); the frames before
    /// the refusing one keep the new values, and so does this modifier.
    void MinimumSet(std::int64_t minimum);
    /// The largest frame size in bytes (1514 by default).
    std::int64_t MaximumGet() const;
    /// Sets the largest frame size in bytes (at most the port's maximum MDL) and writes all four
    /// values into every frame of the stream; refused as MinimumSet.
    void MaximumSet(std::int64_t maximum);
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

    /// Writes the four values into one frame's growing size modifier, giving the frame one
    /// first when it has none; for frames added after the modifier or its last change.
    void ReCommitValues(Frame& frame);

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
