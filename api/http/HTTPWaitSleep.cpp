#include "api/http/HTTPWaitSleep.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace API {
namespace Detail {

namespace {
std::atomic<HTTPWaitSleep> gSleep{nullptr};
}  // namespace

void HTTPWaitSleepReal(std::int64_t nanoseconds) {
    if (nanoseconds <= 0) return;
    timespec left{static_cast<std::time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    timespec rest{};
    while (nanosleep(&left, &rest) == -1 && errno == EINTR) left = rest;
}

void HTTPWaitSleepFor(std::int64_t nanoseconds) {
    const HTTPWaitSleep sleep = gSleep.load();
    (sleep ? sleep : &HTTPWaitSleepReal)(nanoseconds);
}

HTTPWaitSleep SetHTTPWaitSleep(HTTPWaitSleep sleep) { return gSleep.exchange(sleep); }

}  // namespace Detail
}  // namespace API
