#include "rpc/Interrupt.h"

namespace Morvanta {
namespace RPC {

namespace {
std::atomic<InterruptCheck> gCheck{nullptr};
}  // namespace

InterruptCheck SetInterruptCheck(InterruptCheck check) noexcept { return gCheck.exchange(check); }

bool HasInterruptCheck() noexcept { return gCheck.load(std::memory_order_acquire) != nullptr; }

void ThrowIfInterrupted() {
    const InterruptCheck check = gCheck.load(std::memory_order_acquire);
    if (check && check()) throw Interrupted();
}

}  // namespace RPC
}  // namespace Morvanta
