#include "rpc/EventLoop.h"

#include <thread>

#include <boost/asio/io_context.hpp>

namespace Morvanta {
namespace RPC {

namespace {
// The loop the calling thread runs, while it runs one.
thread_local const boost::asio::io_context* tRunning = nullptr;

// With a direct read, the loop's own poll (a system call of its own) runs
// once in this many tries, and after every try that found work.
constexpr unsigned kDirectTriesPerPoll = 4;
}  // namespace

bool RunningOnLoop(const boost::asio::io_context& io) { return tRunning == &io; }

void RunPollingBriefly(boost::asio::io_context& io, std::chrono::microseconds window,
                       const std::function<bool()>& readFirst, const std::function<bool()>& standBack) {
    using Clock = std::chrono::steady_clock;
    struct Running {
        explicit Running(const boost::asio::io_context& io) : previous(tRunning) { tRunning = &io; }
        ~Running() { tRunning = previous; }
        const boost::asio::io_context* previous;
    } running(io);
    while (io.run_one() != 0) {
        Clock::time_point until = Clock::now() + window;
        unsigned tries = 0;
        while (!io.stopped()) {
            if (standBack && standBack()) {
                io.poll();
                // Once the loop is left alone again, a full window: the next
                // call, or a reply left to this loop, is likely to follow.
                until = Clock::now() + window;
                continue;
            }
            bool busy = readFirst && readFirst();
            if (!readFirst || busy || ++tries % kDirectTriesPerPoll == 0) busy = io.poll() != 0 || busy;
            if (busy) {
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
