#pragma once
// The random size modifier of a frame: sizes between minimum and maximum.
// Set by Frame::ModifierSizeRandomSet, which sends the defaults (60, 1514)
// with "Frame.SetRandomSizeModifier"; every setter sends both values and
// keeps them once the server accepted them.

#include <array>
#include <cstdint>

#include "api/core/Proxy.h"
#include "api/stream/FrameSizeModifier.h"

namespace API {

class Stream;

class FrameSizeModifierRandom : public FrameSizeModifier, public proxy::Proxiable<FrameSizeModifierRandom> {
public:
    /// Checks the default sizes against the port, then sends them.
    explicit FrameSizeModifierRandom(Frame& frame);
    ~FrameSizeModifierRandom() override;

    /// Registers "Minimum" and "Maximum".
    bool Initialize() override;
    /// Sends nothing: the server keeps the setting.
    bool Finalize() override;

    /// The frame's stream.
    Stream* StreamGet() const;

    /// The smallest size in bytes.
    int MinimumGet() const;
    /// Sets the smallest size (the server is sent both values): below 60
    /// raises ConfigError "Frame too small: ...", above the port's maximum MDL
    /// ConfigError "Frame size exceeds MDL of ...", before anything is sent;
    /// the server refuses a minimum above the maximum (ConfigError).
    void MinimumSet(int minimum);
    /// The largest size in bytes.
    int MaximumGet() const;
    /// Sets the largest size (both values sent); checked as MinimumSet.
    void MaximumSet(int maximum);

private:
    using Values = std::array<std::int64_t, 2>;  // minimum, maximum
    void apply(std::size_t index, std::int64_t value);

    Values fValues{};
};

}  // namespace API
