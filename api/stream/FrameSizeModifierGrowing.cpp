/*
 * Keeps the four growing-modifier settings (minimum, maximum, step, iteration) and pushes them to
 * the server through the frame. Every change copies the kept values, replaces one entry, checks
 * both sizes and sends all four values. The copy is stored only after the send returns, so a
 * rejected value leaves the kept settings as they were. The constructor takes the same path with
 * the defaults.
 */
#include "api/stream/FrameSizeModifierGrowing.h"

#include "api/stream/Frame.h"
#include "types/FrameCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Frame;

namespace {

// Checks the sizes, sends the setting and answers it once the server accepted it.
std::array<std::int64_t, 4> Sent(const FrameSizeModifierGrowing& modifier, const std::array<std::int64_t, 4>& v) {
    // Only the two sizes are checked here; step and iteration are judged by the server alone.
    modifier.checkSize(v[0]);
    modifier.checkSize(v[1]);
    // If the check or the send throws, v is never returned, so the caller stores nothing.
    modifier.FrameGet()->Send<Command::SetGrowingSizeModifier>(v[0], v[1], v[2], v[3]);
    return v;
}

}  // namespace

FrameSizeModifierGrowing::FrameSizeModifierGrowing(Frame& frame)
    : FrameSizeModifier(frame, "FrameSizeModifierGrowing"),
      fValues(Sent(*this, {DEFAULT_MIN_SIZE, DEFAULT_MAX_SIZE, DEFAULT_STEP_SIZE, DEFAULT_ITERATION})) {}

FrameSizeModifierGrowing::~FrameSizeModifierGrowing() = default;

bool FrameSizeModifierGrowing::Finalize() { return FrameSizeModifier::Finalize(); }

bool FrameSizeModifierGrowing::Initialize() {
    // Each lambda reads the kept value when a description is made, so attributes follow later
    // setters.
    RegisterAttribute("Minimum", [this] { return MinimumGet(); });
    RegisterAttribute("Maximum", [this] { return MaximumGet(); });
    RegisterAttribute("Step", [this] { return StepGet(); });
    RegisterAttribute("Iteration", [this] { return IterationGet(); });
    return FrameSizeModifier::Initialize();
}

void FrameSizeModifierGrowing::apply(std::size_t index, std::int64_t value) {
    // For example, with a maximum MDL of 1518, MaximumSet(9000) throws in checkSize and fValues
    // keeps 1514.
    Values next = fValues;
    next[index] = value;
    fValues = Sent(*this, next);
}

// Values are held as int64_t but only ever set from int, so narrowing back loses nothing.
int FrameSizeModifierGrowing::MinimumGet() const { return static_cast<int>(fValues[0]); }
void FrameSizeModifierGrowing::MinimumSet(int minimum) { apply(0, minimum); }
int FrameSizeModifierGrowing::MaximumGet() const { return static_cast<int>(fValues[1]); }
void FrameSizeModifierGrowing::MaximumSet(int maximum) { apply(1, maximum); }
int FrameSizeModifierGrowing::StepGet() const { return static_cast<int>(fValues[2]); }
void FrameSizeModifierGrowing::StepSet(int step) { apply(2, step); }
int FrameSizeModifierGrowing::IterationGet() const { return static_cast<int>(fValues[3]); }
void FrameSizeModifierGrowing::IterationSet(int iteration) { apply(3, iteration); }

}  // namespace API
