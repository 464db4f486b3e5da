#pragma once
// The growing size modifier of a frame: sizes from minimum to maximum by
// step, each sent `iteration` times, then again from the minimum. Set by
// Frame::ModifierSizeGrowingSet, which sends the defaults (60, 1514, 1, 1)
// with "Frame.SetGrowingSizeModifier"; every setter sends all four values
// and keeps them once the server accepted them.

#include <array>
#include <cstdint>

#include "api/core/Proxy.h"
#include "api/stream/FrameSizeModifier.h"

namespace API {

class FrameSizeModifierGrowing : public FrameSizeModifier, public proxy::Proxiable<FrameSizeModifierGrowing> {
public:
    static const int DEFAULT_STEP_SIZE = 1;
    static const int DEFAULT_ITERATION = 1;

    /// Checks the default sizes against the port, then sends them.
    explicit FrameSizeModifierGrowing(Frame& frame);
    ~FrameSizeModifierGrowing() override;

    /// Registers "Minimum", "Maximum", "Step" and "Iteration".
    bool Initialize() override;
    /// Sends nothing: the server keeps the setting.
    bool Finalize() override;

    /// The smallest size in bytes.
    int MinimumGet() const;
    /// Sets the smallest size (the server is sent all four values): below 60
    /// raises ConfigError "Frame too small: ...", above the port's maximum MDL
    /// ConfigError "Frame size exceeds MDL of ...", before anything is sent;
    /// the server refuses a minimum above the maximum (ConfigError).
    void MinimumSet(int minimum);
    /// The largest size in bytes.
    int MaximumGet() const;
    /// Sets the largest size (all four values sent); checked as MinimumSet.
    void MaximumSet(int maximum);
    /// The growth from one size to the next, in bytes.
    int StepGet() const;
    /// Sets the growth (all four values sent); the server refuses a step below 1 (ConfigError).
    void StepSet(int step);
    /// How many times each size is sent.
    int IterationGet() const;
    /// Sets the repetitions (all four values sent); the server refuses one below 1 (ConfigError).
    void IterationSet(int iteration);

private:
    using Values = std::array<std::int64_t, 4>;  // minimum, maximum, step, iteration
    void apply(std::size_t index, std::int64_t value);

    Values fValues{};
};

}  // namespace API
