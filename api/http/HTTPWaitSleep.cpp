#include "api/http/HTTPWaitSleep.h"

#include <atomic>
#include <chrono>

#include "rpc/Interrupt.h"

namespace API {
namespace Detail {

namespace {
std::atomic<HTTPWaitSleep> gSleep{nullptr};
}  // namespace

void HTTPWaitSleepReal(std::int64_t nanoseconds) {
    Morvanta::RPC::SleepInterruptibly(std::chrono::nanoseconds(nanoseconds));
}

void HTTPWaitSleepFor(std::int64_t nanoseconds) {
    const HTTPWaitSleep sleep = gSleep.load();
    if (sleep == nullptr) {
        HTTPWaitSleepReal(nanoseconds);
        return;
    }
    // A sleep put in the real one's place is asked to the same interrupt check.
    sleep(nanoseconds);
    Morvanta::RPC::ThrowIfInterrupted();
}

HTTPWaitSleep SetHTTPWaitSleep(HTTPWaitSleep sleep) { return gSleep.exchange(sleep); }

}  // namespace Detail
}  // namespace API
