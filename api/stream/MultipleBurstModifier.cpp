/*
 * Mirrors a stream's burst timing on the server. Both values live in ServerValue holders, and
 * every setter goes through send. send always transmits the gap and the size together, pairing the
 * changed value with the kept other one.
 */
#include "api/stream/MultipleBurstModifier.h"

#include "api/core/Duration.h"
#include "api/stream/Stream.h"
#include "types/StreamCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Stream;

MultipleBurstModifier::MultipleBurstModifier(Stream& stream)
    : AbstractModifier(stream, "MultipleBurstModifier", ModifierType::MultiBurst), fImpl(new Impl) {
    send(fImpl->interBurstGap.Get(), fImpl->burstSize.Get());
}

MultipleBurstModifier::~MultipleBurstModifier() = default;

bool MultipleBurstModifier::Initialize() {
    RegisterAttribute("BurstSize", [this] { return BurstSizeGet(); });
    RegisterAttribute("InterBurstGap", [this] { return Duration(InterBurstGapGet()); });
    return AbstractModifier::Initialize();
}

bool MultipleBurstModifier::Finalize() { return AbstractModifier::Finalize(); }

void MultipleBurstModifier::send(std::int64_t interBurstGap, std::int64_t burstSize) {
    GetLoadspringStream()->Send<Command::SetMultipleBurstModifier>(interBurstGap, burstSize);
}

std::int64_t MultipleBurstModifier::BurstSizeGet() const { return fImpl->burstSize.Get(); }
void MultipleBurstModifier::BurstSizeSet(std::int64_t burstSize) {
    // Example: with the kept gap at 1000000000, BurstSizeSet(50) sends [1000000000, 50]; a failing
    // send leaves BurstSizeGet at its old value.
    fImpl->burstSize.Set(burstSize, [this](std::int64_t v) { send(fImpl->interBurstGap.Get(), v); });
}

std::int64_t MultipleBurstModifier::InterBurstGapGet() const { return fImpl->interBurstGap.Get(); }
void MultipleBurstModifier::InterBurstGapSet(std::int64_t interBurstGap) {
    // The mirror of BurstSizeSet: the new gap travels with the kept burst size.
    fImpl->interBurstGap.Set(interBurstGap, [this](std::int64_t v) { send(v, fImpl->burstSize.Get()); });
}

}  // namespace API
