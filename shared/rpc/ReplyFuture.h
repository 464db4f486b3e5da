#pragma once
// A reply body still to come: the handle a caller waits on, and the state it
// shares with the thread that receives the reply. Completing it takes no
// system call unless a thread sleeps on it (a std::promise wakes through the
// kernel every time), which keeps it off the round trip. Before it sleeps, a
// waiting caller reads from the reply's connection itself for a moment: a
// reply on a fast link then needs no thread hand-off at all.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "rpc/EventLoop.h"
#include "rpc/Interrupt.h"

namespace Morvanta {
namespace RPC {
namespace Detail {

// Where a reply comes from (its connection), for a caller that waits for it.
class ReplySource {
public:
    // Unless another thread is reading, reads what has arrived, without
    // blocking, and hands over every whole message; true when it read anything.
    virtual bool readWaiting() = 0;
    // Brackets a caller's calls of readWaiting: while one waits, the source
    // leaves the reading to it rather than race it for the same bytes.
    // `gaveUp`: the caller stopped reading before its reply came and sleeps
    // next, so the source must read in its place from now on.
    virtual void waitStarted() = 0;
    virtual void waitEnded(bool gaveUp) = 0;

protected:
    ~ReplySource() = default;
};

class ReplyState {
public:
    // The connection the reply comes from; a waiter reads from it itself
    // before it sleeps. Set before the request goes out.
    void setSource(std::weak_ptr<ReplySource> source) { fSource = std::move(source); }

    // Set once the body or the error is in place; a caller may watch it
    // before it sleeps.
    bool ready() const { return fReady.load(std::memory_order_acquire); }

    // The first completion counts; later ones change nothing.
    void setValue(std::string body) {
        if (!claim()) return;
        fBody = std::move(body);
        publish();
    }
    void setError(std::exception_ptr error) {
        if (!claim()) return;
        fError = std::move(error);
        publish();
    }

    // Both waits throw Interrupted when the host's interrupt check asks for
    // it (rpc/Interrupt.h); the reply may still come and is then kept here
    // unread.
    void wait() const {
        if (ready()) return;
        if (readBriefly()) return;
        if (!HasInterruptCheck()) {
            std::unique_lock<std::mutex> lock(fMutex);
            ++fSleepers;
            fWoken.wait(lock, [this] { return ready(); });
            --fSleepers;
            return;
        }
        while (!sleepFor(kInterruptSlice)) ThrowIfInterrupted();
    }
    template <class Rep, class Period>
    bool waitFor(std::chrono::duration<Rep, Period> timeout) const {
        if (ready()) return true;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const Clock::duration limit = std::chrono::duration_cast<Clock::duration>(timeout);
        if (readBriefly(limit)) return true;
        const Clock::duration left = limit - (Clock::now() - start);
        if (left <= Clock::duration::zero()) return ready();
        return WaitInterruptibly([this](Clock::duration slice) { return sleepFor(slice); }, left);
    }

    // Once ready: moves the body out, or rethrows the error.
    std::string take() {
        if (fError) std::rethrow_exception(fError);
        return std::move(fBody);
    }

private:
    // For up to kPollBeforeSleep (or `limit`, when shorter): reads from the
    // reply's connection (or, while another thread reads, watches for the
    // reply). True once the reply is there.
    bool readBriefly(std::chrono::steady_clock::duration limit = kPollBeforeSleep) const {
        const std::shared_ptr<ReplySource> source = fSource.lock();
        if (!source) return false;
        struct Waiting {
            explicit Waiting(ReplySource& source) : source(source) { source.waitStarted(); }
            ~Waiting() { source.waitEnded(gaveUp); }
            ReplySource& source;
            bool gaveUp = false;
        } waiting(*source);
        const auto until =
            std::chrono::steady_clock::now() + std::min<std::chrono::steady_clock::duration>(limit, kPollBeforeSleep);
        for (;;) {
            if (ready()) return true;
            if (source->readWaiting()) continue;
            if (std::chrono::steady_clock::now() >= until) {
                waiting.gaveUp = !ready();
                return !waiting.gaveUp;
            }
            std::this_thread::yield();  // other threads of this core come first
        }
    }
    bool sleepFor(std::chrono::steady_clock::duration timeout) const {
        std::unique_lock<std::mutex> lock(fMutex);
        ++fSleepers;
        const bool done = fWoken.wait_for(lock, timeout, [this] { return ready(); });
        --fSleepers;
        return done;
    }
    bool claim() { return !fClaimed.exchange(true, std::memory_order_acq_rel); }
    void publish() {
        std::lock_guard<std::mutex> lock(fMutex);
        fReady.store(true, std::memory_order_release);
        if (fSleepers != 0) fWoken.notify_all();
    }

    std::weak_ptr<ReplySource> fSource;
    std::atomic<bool> fClaimed{false};
    std::atomic<bool> fReady{false};
    mutable std::mutex fMutex;
    mutable std::condition_variable fWoken;
    mutable int fSleepers = 0;  // guarded by fMutex
    std::string fBody;
    std::exception_ptr fError;
};

}  // namespace Detail

// The caller's handle on a reply body; get() may be called once.
class ReplyFuture {
public:
    ReplyFuture() = default;
    explicit ReplyFuture(std::shared_ptr<Detail::ReplyState> state) : fState(std::move(state)) {}

    // A handle that already holds `error`.
    static ReplyFuture Failed(std::exception_ptr error) {
        auto state = std::make_shared<Detail::ReplyState>();
        state->setError(std::move(error));
        return ReplyFuture(std::move(state));
    }

    bool valid() const { return fState != nullptr; }
    bool ready() const { return checked().ready(); }
    void wait() const { checked().wait(); }
    // True once the reply is there; false when `timeout` passed first.
    template <class Rep, class Period>
    bool wait_for(std::chrono::duration<Rep, Period> timeout) const {
        return checked().waitFor(timeout);
    }

    // Waits without a deadline; returns the body or rethrows the stored error
    // unchanged. The handle is empty afterwards.
    std::string get() {
        std::shared_ptr<Detail::ReplyState> state = std::move(fState);
        if (!state) throw std::logic_error("ReplyFuture::get on an empty handle");
        state->wait();
        return state->take();
    }

private:
    Detail::ReplyState& checked() const {
        if (!fState) throw std::logic_error("ReplyFuture used without a reply");
        return *fState;
    }

    std::shared_ptr<Detail::ReplyState> fState;
};

}  // namespace RPC
}  // namespace Morvanta
