#pragma once
// The pauses of the HTTP client's waits: one relative sleep of the calling
// thread per pause, resumed with the time left when a signal interrupts it,
// so a signal never shortens a wait. Tests put a recorder in its place to
// check the poll sequences without waiting.

#include <cstdint>

namespace API {
namespace Detail {

using HTTPWaitSleep = void (*)(std::int64_t nanoseconds);

// Sleeps `nanoseconds` through the installed sleep (the real one by default).
void HTTPWaitSleepFor(std::int64_t nanoseconds);
// Installs `sleep` (null: the real one) and returns the one it replaces.
HTTPWaitSleep SetHTTPWaitSleep(HTTPWaitSleep sleep);
// The real sleep.
void HTTPWaitSleepReal(std::int64_t nanoseconds);

}  // namespace Detail
}  // namespace API
