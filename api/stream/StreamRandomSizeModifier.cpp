#include "api/stream/StreamRandomSizeModifier.h"

#include "api/stream/FrameSizeModifierRandom.h"
#include "api/stream/StreamSizeValues.h"

namespace API {

namespace {

using SizeValues = Detail::StreamSizeValues<FrameSizeModifierRandom, 2>;
enum : std::size_t { kMinimum, kMaximum };

const SizeValues::Kind kRandom{
    {"Minimum", "Maximum"},
    {FrameSizeModifier::DEFAULT_MIN_SIZE, FrameSizeModifier::DEFAULT_MAX_SIZE},
    {&FrameSizeModifierRandom::MinimumSet, &FrameSizeModifierRandom::MaximumSet},
    &Frame::ModifierSizeRandomGet,
    &Frame::ModifierSizeRandomSet,
};

}  // namespace

class StreamRandomSizeModifier::Impl : public SizeValues {
public:
    using StreamSizeValues::StreamSizeValues;
};

StreamRandomSizeModifier::StreamRandomSizeModifier(Stream& stream)
    : SizeModifier(stream, "StreamRandomSizeModifier", ModifierType::RandomSize), fImpl(new Impl(*this, kRandom)) {}

StreamRandomSizeModifier::~StreamRandomSizeModifier() = default;

bool StreamRandomSizeModifier::Initialize() {
    fImpl->RegisterAttributes(*this);
    return SizeModifier::Initialize();
}

bool StreamRandomSizeModifier::Finalize() { return SizeModifier::Finalize(); }

std::int64_t StreamRandomSizeModifier::MinimumGet() const { return fImpl->Get(kMinimum); }
void StreamRandomSizeModifier::MinimumSet(std::int64_t minimum) { fImpl->Set(kMinimum, minimum); }
std::int64_t StreamRandomSizeModifier::MaximumGet() const { return fImpl->Get(kMaximum); }
void StreamRandomSizeModifier::MaximumSet(std::int64_t maximum) { fImpl->Set(kMaximum, maximum); }

void StreamRandomSizeModifier::ReCommitValues(Frame& frame) { fImpl->Commit(frame); }

}  // namespace API
