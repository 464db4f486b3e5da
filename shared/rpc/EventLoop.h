#pragma once
// How both ends run their event loop.

#include <chrono>

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace Morvanta {
namespace RPC {

// How long a loop keeps polling after its last event before it sleeps.
constexpr std::chrono::microseconds kPollBeforeSleep{50};

// Runs `io` on the calling thread until it stops or runs out of work. After
// each event the thread polls for `window` before it sleeps again: a request
// or reply that follows within it (the next call of a script, the reply to
// the request just written) is handled without a thread wake-up, which costs
// more than the exchange itself on a virtual machine. An idle loop sleeps.
void RunPollingBriefly(boost::asio::io_context& io, std::chrono::microseconds window = kPollBeforeSleep);

}  // namespace RPC
}  // namespace Morvanta
