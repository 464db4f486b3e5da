#include "api/stream/StreamGrowingSizeModifier.h"

#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/StreamSizeValues.h"

namespace API {

namespace {

using SizeValues = Detail::StreamSizeValues<FrameSizeModifierGrowing, 4>;
enum : std::size_t { kMinimum, kMaximum, kStep, kIteration };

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

class StreamGrowingSizeModifier::Impl : public SizeValues {
public:
    using StreamSizeValues::StreamSizeValues;
};

StreamGrowingSizeModifier::StreamGrowingSizeModifier(Stream& stream)
    : SizeModifier(stream, "StreamGrowingSizeModifier", ModifierType::GrowingSize), fImpl(new Impl(*this, kGrowing)) {}

StreamGrowingSizeModifier::~StreamGrowingSizeModifier() = default;

bool StreamGrowingSizeModifier::Initialize() {
    fImpl->RegisterAttributes(*this);
    return SizeModifier::Initialize();
}

bool StreamGrowingSizeModifier::Finalize() { return SizeModifier::Finalize(); }

std::int64_t StreamGrowingSizeModifier::MinimumGet() const { return fImpl->Get(kMinimum); }
void StreamGrowingSizeModifier::MinimumSet(std::int64_t minimum) { fImpl->Set(kMinimum, minimum); }
std::int64_t StreamGrowingSizeModifier::MaximumGet() const { return fImpl->Get(kMaximum); }
void StreamGrowingSizeModifier::MaximumSet(std::int64_t maximum) { fImpl->Set(kMaximum, maximum); }
std::int64_t StreamGrowingSizeModifier::StepGet() const { return fImpl->Get(kStep); }
void StreamGrowingSizeModifier::StepSet(std::int64_t step) { fImpl->Set(kStep, step); }
std::int64_t StreamGrowingSizeModifier::IterationGet() const { return fImpl->Get(kIteration); }
void StreamGrowingSizeModifier::IterationSet(std::int64_t iteration) { fImpl->Set(kIteration, iteration); }

void StreamGrowingSizeModifier::ReCommitValues(Frame& frame) { fImpl->Commit(frame); }

}  // namespace API
