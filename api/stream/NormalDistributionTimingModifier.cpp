/*
 * Mirrors a stream's normal-distribution timing as one variance, held as the last value the server
 * accepted and sent on construction and on each set.
 */
#include "api/stream/NormalDistributionTimingModifier.h"

#include "api/stream/Stream.h"
#include "types/StreamCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Stream;

NormalDistributionTimingModifier::NormalDistributionTimingModifier(Stream& stream)
    : AbstractModifier(stream, "NormalDistributionTimingModifier", ModifierType::NormalDistributionTiming),
      fImpl(new Impl) {
    // The default goes out before Initialize, so the server holds a variance as soon as the
    // modifier object exists.
    GetLoadspringStream()->Send<Command::SetNormalDistributionModifier>(fImpl->variance.Get());
}

NormalDistributionTimingModifier::~NormalDistributionTimingModifier() = default;

bool NormalDistributionTimingModifier::Initialize() {
    RegisterAttribute("Variance", [this] { return VarianceGet(); });
    return AbstractModifier::Initialize();
}

bool NormalDistributionTimingModifier::Finalize() { return AbstractModifier::Finalize(); }

std::int64_t NormalDistributionTimingModifier::VarianceGet() const { return fImpl->variance.Get(); }
void NormalDistributionTimingModifier::VarianceSet(std::int64_t variance) {
    // The variance is passed as given; only the server's acceptance makes it the value VarianceGet
    // returns.
    fImpl->variance.Set(
        variance, [this](std::int64_t v) { GetLoadspringStream()->Send<Command::SetNormalDistributionModifier>(v); });
}

}  // namespace API
