#pragma once
// The pauses of the HTTP client's waits: one relative sleep of the calling
// thread per pause, resumed with the time left when a signal interrupts it,
// so a signal never shortens a wait; each pause asks the interrupt check
// (rpc/Interrupt.h), so Ctrl-C ends a wait with Interrupted. Tests put a
// recorder in the sleep's place to check the poll sequences without waiting;
// the interrupt check is asked after it too.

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
