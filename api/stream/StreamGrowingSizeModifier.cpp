/*
 * Defines the stream-level growing size modifier on top of the shared StreamSizeValues code. A
 * four-entry table supplies the value names, defaults and frame setters. The macro generates the
 * constructor and the minimum and maximum accessors. Step and iteration use the same checked Set,
 * which copies all four values into every frame of the stream.
 */
#include "api/stream/StreamGrowingSizeModifier.h"

#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/StreamSizeValues.h"

namespace API {

namespace {

using SizeValues = Detail::StreamSizeValues<FrameSizeModifierGrowing, 4>;
// After the minimum and the maximum.
enum : std::size_t { kStep = 2, kIteration };

// Entry order must match the indexes: minimum 0, maximum 1, kStep 2, kIteration 3. Set(kStep, v)
// reaches names[2], defaults[2] and StepSet through that one index.
const SizeValues::Kind kGrowing{
    {"Minimum", "Maximum", "Step", "Iteration"},
    {FrameSizeModifier::DEFAULT_MIN_SIZE, FrameSizeModifier::DEFAULT_MAX_SIZE,
     FrameSizeModifierGrowing::DEFAULT_STEP_SIZE, FrameSizeModifierGrowing::DEFAULT_ITERATION},
    {&FrameSizeModifierGrowing::MinimumSet, &FrameSizeModifierGrowing::MaximumSet, &FrameSizeModifierGrowing::StepSet,
     &FrameSizeModifierGrowing::IterationSet},
    &Frame::ModifierSizeGrowingGet,
    &Frame::ModifierSizeGrowingSet,
};

}  // namespace

LS_STREAM_SIZE_MODIFIER(StreamGrowingSizeModifier, SizeValues, kGrowing, ModifierType::GrowingSize)

std::int64_t StreamGrowingSizeModifier::StepGet() const { return fImpl->Get(kStep); }
// Changes only index 2, but the checked copy still writes all four values into each frame.
void StreamGrowingSizeModifier::StepSet(std::int64_t step) { fImpl->Set(kStep, step); }
std::int64_t StreamGrowingSizeModifier::IterationGet() const { return fImpl->Get(kIteration); }
void StreamGrowingSizeModifier::IterationSet(std::int64_t iteration) { fImpl->Set(kIteration, iteration); }

}  // namespace API
