/*
 * Defines the stream-level random size modifier from the shared StreamSizeValues code, with a
 * two-entry table of minimum and maximum.
 */
#include "api/stream/StreamRandomSizeModifier.h"

#include "api/stream/FrameSizeModifierRandom.h"
#include "api/stream/StreamSizeValues.h"

namespace API {

namespace {

using SizeValues = Detail::StreamSizeValues<FrameSizeModifierRandom, 2>;
// Index 0 is the minimum and index 1 the maximum, the same positions the macro's MinimumGet and
// MaximumGet read.
const SizeValues::Kind kRandom{
    {"Minimum", "Maximum"},
    {FrameSizeModifier::DEFAULT_MIN_SIZE, FrameSizeModifier::DEFAULT_MAX_SIZE},
    {&FrameSizeModifierRandom::MinimumSet, &FrameSizeModifierRandom::MaximumSet},
    &Frame::ModifierSizeRandomGet,
    &Frame::ModifierSizeRandomSet,
};

}  // namespace

LS_STREAM_SIZE_MODIFIER(StreamRandomSizeModifier, SizeValues, kRandom, ModifierType::RandomSize)

}  // namespace API
