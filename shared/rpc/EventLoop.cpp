#include "rpc/EventLoop.h"

#include <thread>

#include <boost/asio/io_context.hpp>

namespace Morvanta {
namespace RPC {

void RunPollingBriefly(boost::asio::io_context& io, std::chrono::microseconds window) {
    using Clock = std::chrono::steady_clock;
    while (io.run_one() != 0) {
        Clock::time_point until = Clock::now() + window;
        while (!io.stopped()) {
            if (io.poll() != 0) {
                until = Clock::now() + window;
            } else if (Clock::now() < until) {
                std::this_thread::yield();  // other threads of this core come first
            } else {
                break;
            }
        }
    }
}

}  // namespace RPC
}  // namespace Morvanta
