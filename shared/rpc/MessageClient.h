#pragma once
// The client end of one TCP connection: connects within a deadline, writes
// framed messages in order and hands each reply body to the callback
// registered under its message id. Reading runs on its client's input/output
// thread, or on a thread waiting for a reply (readWaiting); send,
// removePersistent and readWaiting may be called from any thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "rpc/Expected.h"
#include "rpc/Message.h"
#include "rpc/ReplyFuture.h"

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

class MessageClient final : public std::enable_shared_from_this<MessageClient>, public Detail::ReplySource {
public:
    using Callback = std::function<void(Expected<std::string>)>;

    // what() names the class only; host(), port() and cause() say which
    // connection failed and why. The cause is empty where none is known (a
    // failed connect), else a sentence such as "connection lost: the server
    // closed the connection".
    class ConnectionError : public virtual std::exception {
    public:
        ConnectionError(std::string host, int port, std::string cause = std::string())
            : fHost(std::move(host)), fPort(port), fCause(std::move(cause)) {}
        const char* what() const noexcept override { return "ConnectionError"; }
        const std::string& host() const { return fHost; }
        int port() const { return fPort; }
        const std::string& cause() const { return fCause; }
        // "HOST:PORT", then ": " and the cause when there is one.
        std::string describe() const;

    private:
        std::string fHost;
        int fPort;
        std::string fCause;
    };
    class ConnectionTimeout : public ConnectionError {
    public:
        using ConnectionError::ConnectionError;
        const char* what() const noexcept override { return "ConnectionTimeout"; }
    };

    // Resolves and connects within `timeoutSeconds`, driving the event loop on
    // the calling thread, then starts the read loop (which runs once the loop runs).
    // Throws ConnectionTimeout when the deadline passed, ConnectionError for
    // any other failure (a refused connect among them).
    static std::shared_ptr<MessageClient> Create(boost::asio::io_context& io, const std::string& host,
                                                 std::uint16_t port, int timeoutSeconds);

    // From any thread: frames, registers the callback and writes the message.
    // When nothing is queued before it and the caller is about to wait for
    // the reply (`awaited`) or no other reply is due, the calling thread
    // writes it to the socket itself (without blocking), so that a round trip
    // costs no hand-off to the input/output thread; what the socket does not
    // take at once, and requests sent while replies are due, are written by
    // that thread in gathered batches. Throws ConnectionError once the
    // connection is closed.
    std::uint32_t send(std::string body, Callback callback, bool persistent, bool awaited = false);
    void removePersistent(std::uint32_t id);
    // From a thread that waits for a reply: unless another thread is reading
    // the socket, reads what has arrived, without blocking, and hands every
    // whole message over, so that the reply needs no hand-off from the
    // input/output thread. Replies complete on the calling thread; persistent
    // callbacks still run on the input/output thread, in order. A connection
    // found lost or sending garbage is failed by the input/output thread.
    // True when anything was read; false on the input/output thread itself.
    bool readWaiting() override;
    void waitStarted() override { fWaiting.fetch_add(1, std::memory_order_relaxed); }
    void waitEnded(bool gaveUp) override;
    // On the input/output thread, while threads wait for replies reading the
    // socket themselves: waits until the last of them gives up, or at most
    // `limit`, so as not to poll the socket in their way. False at once when
    // no thread waits.
    bool standBack(std::chrono::microseconds limit);
    // On the input/output thread.
    void close() noexcept;
    // Closes once every queued message is written (at once when none is);
    // `closed` runs when the socket is closed, also after a write error.
    void closeWhenWritten(std::function<void()> closed);

    bool isOpen() const;
    const std::string& host() const { return fHost; }
    std::uint16_t port() const { return fPort; }

    MessageClient(const MessageClient&) = delete;
    MessageClient& operator=(const MessageClient&) = delete;
    // Requests still waiting for their replies fail with ConnectionError.
    ~MessageClient();

private:
    MessageClient(boost::asio::io_context& io, std::string host, std::uint16_t port);
    void connect(int timeoutSeconds);
    enum class Pump { Idle, Read, Closed, Fail };
    // One-shot replies taken from the reader, with their callbacks.
    using Replies = std::vector<std::pair<Callback, std::string>>;
    void start_read();
    void write_queued();
    void handle_write(const boost::system::error_code& ec, std::size_t count);
    void handle_readable(const boost::system::error_code& ec);
    // With fReadMutex held: reads until the socket has no more and takes
    // each whole message: one-shot replies into `replies`, for hand_over once
    // the lock is released (so that another thread may read meanwhile).
    // Fail (with its cause) when the connection is lost or sent garbage; it
    // reads nothing more then.
    Pump pump_locked(bool ioThread, std::string& cause, Replies& replies);
    // Takes a one-shot reply into `replies`; a persistent callback runs at
    // once on the input/output thread, else is queued for it.
    void handle_message(std::uint32_t id, std::string body, bool ioThread, Replies& replies);
    // Completes the requests of the replies taken, outside the locks.
    void hand_over(Replies& replies);
    // On the input/output thread: the persistent messages a waiting thread read.
    void run_deferred();
    // Fails every pending one-shot request with ConnectionError carrying `cause`.
    void handle_error(const std::string& cause);
    void close_locked() noexcept;

    boost::asio::io_context& fIo;
    std::string fHost;
    std::uint16_t fPort;

    // Guards the reading of the socket: fReader, fReadFd, fReadFailed and
    // every receive. Taken before fMutex, never while fMutex is held; the
    // socket closes only with both held, so no receive meets a descriptor
    // that was closed (or reused).
    std::mutex fReadMutex;
    FrameReader fReader;
    int fReadFd = -1;          // the socket's descriptor while reading may go on
    bool fReadFailed = false;  // the stream was found lost or corrupt: read no more
    // Threads between waitStarted and waitEnded: while there are any, the
    // input/output thread leaves what arrives to them.
    std::atomic<int> fWaiting{0};
    // The input/output thread stands back on these; a waiter that gives up wakes it.
    std::mutex fStandBackMutex;
    std::condition_variable fStandBackCv;
    std::atomic<std::uint64_t> fReads{0};  // receives that took bytes (under fReadMutex)
    // Input/output thread only: readiness left to waiters in a row while
    // they read nothing, and fReads when it last looked.
    int fLeftToWaiters = 0;
    std::uint64_t fReadsSeen = 0;

    // Guards everything below. Callbacks run outside it.
    mutable std::mutex fMutex;
    int fFd = -1;  // the socket's descriptor while it is open
    // Bytes not yet written, in order; the front one may be partly written.
    std::deque<std::string> fWriteQueue;
    std::size_t fWriting = 0;       // buffers at the front of the queue being written
    bool fWriteScheduled = false;   // a write of the queue is posted to the input/output thread
    std::function<void()> fClosed;  // set while a close waits for the queue to drain
    std::unordered_map<std::uint32_t, Callback> fOneShot;
    // Entries of fOneShot whose reply came, kept for the next requests: a
    // burst of requests then allocates no map entries, and none is freed on
    // the input/output thread that the sending thread allocated.
    std::vector<std::unordered_map<std::uint32_t, Callback>::node_type> fSpareEntries;
    std::unordered_map<std::uint32_t, Callback> fPersistent;
    // Messages for persistent callbacks read by a waiting thread, in the
    // order read, for the input/output thread to hand over.
    std::deque<std::pair<Callback, std::string>> fDeferred;
    boost::asio::ip::tcp::socket fSocket;
};

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Morvanta
