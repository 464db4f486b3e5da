#include "api/session/TunnelRelay.h"

#include <array>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include <boost/asio/post.hpp>
#include <boost/asio/socket_base.hpp>
#include <boost/system/system_error.hpp>

#include "api/port/LoadspringPort.h"
#include "rpc/Client.h"
#include "rpc/Expected.h"
#include "rpc/Logging.h"
#include "types/TCPSocketCommands.h"

namespace API {

namespace Socket = Morvanta::Communication::TCP::Socket;
using boost::asio::ip::tcp;
using Morvanta::RPC::Client;
using Morvanta::RPC::RemoteId;

namespace {

constexpr std::size_t kReadBuffer = 1 << 20;
// Batches of received bytes a connection holds for its local peer: while it
// writes one, the next is fetched.
constexpr std::size_t kMaxIncoming = 2;
constexpr std::chrono::milliseconds kAcceptRetry{100};
constexpr int kBacklog = 128;

using Reply = Morvanta::RPC::Expected<std::string>;

std::atomic<std::int64_t> gStalledPeerTimeoutMs{0};
std::atomic<std::int64_t> gSetupTimeoutMs{0};

// The timeout a test set, else the default.
std::chrono::milliseconds TimeoutOr(const std::atomic<std::int64_t>& forTesting, std::chrono::seconds otherwise) {
    const std::int64_t ms = forTesting.load();
    if (ms > 0) return std::chrono::milliseconds(ms);
    return std::chrono::duration_cast<std::chrono::milliseconds>(otherwise);
}

// The text of the exception in flight.
std::string Reason() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return std::string();
    }
}

void Throw(const boost::system::error_code& error, const char* step) {
    if (error) throw boost::system::system_error(error, step);
}

// Sends `name` and hands its one reply (or the error in its place) to
// `callback`, without waiting. The client's reply callbacks are persistent:
// this one removes itself at the first reply, which may come before the send
// returns the callback's id. A request that cannot be written (the
// connection is closed, the command unknown) is answered at once, on the
// calling thread. A reply that never comes (the connection is lost first)
// never calls back; the client drops the callback when it goes.
void SendForReply(const Client& client, const std::string& name, Morvanta::RPC::RecursiveAttribute argument,
                  Client::Callback callback) {
    if (!client.hasCommandImpl(name)) {
        callback(Reply::fromException(std::make_exception_ptr(Morvanta::RPC::UnknownCommand(name))));
        return;
    }
    struct Registration {
        std::mutex mutex;
        std::optional<std::uint32_t> id;  // once the send returned it
        bool replied = false;
    };
    auto registration = std::make_shared<Registration>();
    auto once = [&client, registration, callback](Reply reply) {
        {
            std::lock_guard<std::mutex> lock(registration->mutex);
            if (registration->replied) return;
            registration->replied = true;
            if (registration->id) client.removePersistentCallback(*registration->id);
        }
        callback(std::move(reply));
    };
    std::uint32_t id = 0;
    try {
        id = client.sendImplWithPersistentCallback(name, std::move(argument), once);
    } catch (...) {
        callback(Reply::fromException(std::current_exception()));
        return;
    }
    std::lock_guard<std::mutex> lock(registration->mutex);
    registration->id = id;
    if (registration->replied) client.removePersistentCallback(id);
}

template <class Cmd, class... Args>
void SendForReply(const Client& client, Client::Callback callback, Args&&... args) {
    SendForReply(client, Morvanta::RPC::Detail::CommandName<Cmd>(),
                 Morvanta::RPC::Pack(typename Cmd::argument_type(std::forward<Args>(args)...)), std::move(callback));
}

}  // namespace

namespace Detail {
void SetTunnelStalledPeerTimeoutForTesting(std::chrono::milliseconds timeout) {
    gStalledPeerTimeoutMs.store(timeout.count());
}
void SetTunnelSetupTimeoutForTesting(std::chrono::milliseconds timeout) { gSetupTimeoutMs.store(timeout.count()); }
}  // namespace Detail

// Where the client's input/output thread hands the replies of the relay's
// requests: posted to the relay's loop while the relay lives, dropped once it
// stopped. A reply may come after the relay is gone (the server answers a
// waiting "Receive" only when bytes come or the socket is destroyed): the
// callback that brings it holds this object, never the relay nor a session.
class TunnelReplyInbox {
public:
    explicit TunnelReplyInbox(boost::asio::io_context& loop) : fLoop(&loop) {}

    template <class Handler>
    void post(Handler&& handler) {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fLoop != nullptr) boost::asio::post(*fLoop, std::forward<Handler>(handler));
    }
    // From now on replies are dropped; a post in progress is finished first.
    void close() {
        std::lock_guard<std::mutex> lock(fMutex);
        fLoop = nullptr;
    }

private:
    std::mutex fMutex;
    boost::asio::io_context* fLoop;
};

// The server-side socket of a connection being set up, between the client's
// thread, which learns its id from the reply to "Create", and the relay,
// which may give the set-up up (its timeout, the tunnel's stop) before or
// after that reply: whichever of the two comes second has the socket
// destroyed, so a set-up given up leaves no socket behind on the server.
class TunnelCreatedSocket {
public:
    // From the client's thread: false when the set-up was given up already
    // (the socket is destroyed at once).
    bool created(const Client& client, const RemoteId& id) {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fAbandoned) {
            client.send_no_return<Socket::Destroy>(id);
            return false;
        }
        fId = id;
        return true;
    }
    // Gives the set-up up: a socket created already is destroyed.
    void abandon(const Client& client) {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fAbandoned) return;
        fAbandoned = true;
        if (fId) client.send_no_return<Socket::Destroy>(*fId);
    }
    // The set-up succeeded: the connection destroys the socket when it ends.
    void handOver() {
        std::lock_guard<std::mutex> lock(fMutex);
        fAbandoned = true;
        fId.reset();
    }

private:
    std::mutex fMutex;
    bool fAbandoned = false;
    std::optional<RemoteId> fId;
};

// One relayed connection. The relay owns it until it ends; while an operation
// of its own (the local read, a local write, the stall timer) is under way,
// that operation's handler holds it too. A reply of the server reaches it
// through the inbox, which holds it weakly: a reply to an ended connection
// is dropped. Every handler runs on the relay thread.
class TCPTunnelSession : public std::enable_shared_from_this<TCPTunnelSession> {
public:
    using Ended = std::function<void(TCPTunnelSession*)>;

    TCPTunnelSession(const Client& client, RemoteId id, tcp::socket local, std::string target,
                     std::chrono::milliseconds stalledPeerTimeout, std::shared_ptr<TunnelReplyInbox> inbox, Ended ended)
        : fClient(client),
          fId(std::move(id)),
          fLocal(std::move(local)),
          fStall(fLocal.get_executor()),
          fTarget(std::move(target)),
          fStalledPeerTimeout(stalledPeerTimeout),
          fInbox(std::move(inbox)),
          fEnded(std::move(ended)) {}

    ~TCPTunnelSession() { destroyRemote(); }

    void start() {
        receive();
        readLocal();
    }

    // At the tunnel's stop: the server-side socket is destroyed, the local
    // connection closed; the relay is not told (it is the one stopping).
    void abort() {
        fEnded = nullptr;
        fDone = true;
        destroyRemote();
        closeLocal(false);
    }

private:
    // A callback for a request of this connection: `handler(session, reply)`
    // runs on the relay thread if the connection is still there.
    template <class Handler>
    Client::Callback onReply(Handler handler) {
        std::weak_ptr<TCPTunnelSession> weak = shared_from_this();
        std::shared_ptr<TunnelReplyInbox> inbox = fInbox;
        return [weak, inbox, handler](Reply reply) {
            inbox->post([weak, handler, reply = std::move(reply)]() mutable {
                if (const std::shared_ptr<TCPTunnelSession> self = weak.lock()) handler(*self, reply);
            });
        };
    }

    void destroyRemote() {
        if (fDestroyed) return;
        fDestroyed = true;
        fClient.send_no_return<Socket::Destroy>(fId);
    }

    void closeLocal(bool reset) {
        boost::system::error_code ignored;
        if (reset) fLocal.set_option(boost::asio::socket_base::linger(true, 0), ignored);
        fLocal.close(ignored);
        fStall.cancel();
    }

    // Ends the connection: the local one closed (reset after a failure), the
    // server's socket destroyed, and the relay lets it go. Every caller holds
    // the session (a handler's own reference), so it outlives this call.
    void finish(bool reset) {
        if (fDone) return;
        fDone = true;
        closeLocal(reset);
        destroyRemote();
        if (Ended ended = std::move(fEnded)) ended(this);
    }

    // A failure of this connection: logged, and the connection ends.
    void fail(const char* what, const std::string& reason) {
        LS_LOG(WARNING, "TCP Tunnel: " << what << " " << fTarget << " failed; connection closed. Reason: " << reason);
        finish(true);
    }

    // Both directions are done and every byte sent was confirmed.
    void finishWhenDone() {
        if (fLocalDone && fRemoteDone && fSends.empty() && !fWriting) finish(false);
    }

    // ---- local to remote ---------------------------------------------------------------------
    void readLocal() {
        if (fDone || fLocalDone || fReading) return;
        if (fUnconfirmed > kTunnelMaxUnconfirmedBytes) return;  // resumed when replies come
        fReading = true;
        auto self = shared_from_this();
        fLocal.async_read_some(boost::asio::buffer(fBuffer),
                               [self](const boost::system::error_code& error, std::size_t n) {
                                   self->fReading = false;
                                   self->onLocalRead(error, n);
                               });
    }

    void onLocalRead(const boost::system::error_code& error, std::size_t n) {
        if (fDone) return;
        if (n > 0) {
            const std::uint64_t sequence = fNextSend++;
            fSends.push_back(Pending{n, std::nullopt});
            fUnconfirmed += n;
            SendForReply<Socket::Send>(
                fClient, onReply([sequence](TCPTunnelSession& self, Reply& reply) { self.onSent(sequence, reply); }),
                fId, std::string(fBuffer.data(), n));
        }
        if (error) {
            fLocalDone = true;
            fClient.send_no_return<Socket::Shutdown>(fId);
            finishWhenDone();
            return;
        }
        readLocal();
    }

    // A "Send" reply: the replies are taken in the order of the sends, and
    // the first refusal ends the connection.
    void onSent(std::uint64_t sequence, Reply& reply) {
        if (fDone) return;
        const std::uint64_t first = fNextSend - fSends.size();
        if (sequence < first || sequence - first >= fSends.size()) return;
        fSends[sequence - first].reply.emplace(std::move(reply));
        while (!fSends.empty() && fSends.front().reply) {
            Pending sent = std::move(fSends.front());
            fSends.pop_front();
            fUnconfirmed -= sent.bytes;
            try {
                fClient.deserialize_maybe_result<void>(sent.reply->get());
            } catch (...) {
                fail("sending to", Reason());
                return;
            }
        }
        readLocal();
        finishWhenDone();
    }

    // ---- remote to local ---------------------------------------------------------------------
    // The one "Receive" of the connection: its reply brings the next bytes.
    // The next one goes out as soon as a reply came, unless a second batch
    // of bytes already waits for the local peer.
    void receive() {
        fReceiving = true;
        SendForReply<Socket::Receive>(
            fClient, onReply([](TCPTunnelSession& self, Reply& reply) { self.onReceived(reply); }), fId);
    }

    void onReceived(Reply& reply) {
        fReceiving = false;
        if (fDone || fRemoteDone) return;
        std::string bytes;
        try {
            bytes = fClient.deserialize_maybe_result<std::string>(reply.get());
        } catch (...) {
            fail("receiving from", Reason());
            return;
        }
        if (bytes.empty()) {  // the end, passed on once the bytes before it are written
            fRemoteEnded = true;
            if (!fWriting) endRemote();
            return;
        }
        fIncoming.push_back(std::move(bytes));
        if (fIncoming.size() < kMaxIncoming) receive();
        if (!fWriting) startWrite();
    }

    void endRemote() {
        fRemoteDone = true;
        boost::system::error_code ignored;
        fLocal.shutdown(tcp::socket::shutdown_send, ignored);
        finishWhenDone();
    }

    void startWrite() {
        fWritten = 0;
        fWriting = true;
        writeLocal();
    }

    void writeLocal() {
        armStall();
        auto self = shared_from_this();
        const std::string& bytes = fIncoming.front();
        fLocal.async_write_some(
            boost::asio::buffer(bytes.data() + fWritten, bytes.size() - fWritten),
            [self](const boost::system::error_code& error, std::size_t n) { self->onLocalWritten(error, n); });
    }

    void onLocalWritten(const boost::system::error_code& error, std::size_t n) {
        if (fDone) return;
        if (error) {  // the local peer is gone: nothing more goes to it
            fStall.cancel();
            fWriting = false;
            fIncoming.clear();
            fRemoteDone = true;
            finishWhenDone();
            return;
        }
        fWritten += n;
        if (fWritten < fIncoming.front().size()) {
            writeLocal();
            return;
        }
        fStall.cancel();
        fWriting = false;
        fIncoming.pop_front();
        if (!fReceiving && !fRemoteEnded) receive();
        if (!fIncoming.empty()) {
            startWrite();
        } else if (fRemoteEnded) {
            endRemote();
        }
    }

    // Every piece written restarts the wait for a peer that takes no bytes.
    void armStall() {
        fStall.expires_after(fStalledPeerTimeout);
        auto self = shared_from_this();
        fStall.async_wait([self](const boost::system::error_code& error) {
            if (error || self->fDone || !self->fWriting) return;
            LS_LOG(WARNING, "TCP Tunnel: the local peer of the connection to " << self->fTarget << " took no bytes for "
                                                                               << self->fStalledPeerTimeout.count()
                                                                               << " ms; connection closed.");
            self->finish(true);
        });
    }

    // A "Send" whose reply has not been taken yet.
    struct Pending {
        std::size_t bytes;
        std::optional<Reply> reply;  // set when it came, before the earlier ones did
    };

    const Client& fClient;
    const RemoteId fId;
    tcp::socket fLocal;
    boost::asio::steady_timer fStall;
    const std::string fTarget;  // "address:port", for the log
    const std::chrono::milliseconds fStalledPeerTimeout;
    const std::shared_ptr<TunnelReplyInbox> fInbox;
    Ended fEnded;  // tells the relay, once
    std::deque<Pending> fSends;
    std::uint64_t fNextSend = 0;  // the sequence number of the next "Send"
    std::size_t fUnconfirmed = 0;
    std::deque<std::string> fIncoming;  // received, not yet written; the front one is being written
    std::size_t fWritten = 0;           // of the front one
    bool fReceiving = false;            // a "Receive" is outstanding
    bool fRemoteEnded = false;          // its reply was the end of the stream
    bool fReading = false;
    bool fWriting = false;
    bool fLocalDone = false;
    bool fRemoteDone = false;
    bool fDone = false;
    bool fDestroyed = false;
    std::array<char, kReadBuffer> fBuffer;
};

// The set-up of one accepted connection (see startSetup).
struct TCPTunnelServer::Setup {
    Setup(tcp::socket accepted, boost::asio::io_context& loop)
        : local(std::move(accepted)), deadline(loop), socket(std::make_shared<TunnelCreatedSocket>()) {}

    tcp::socket local;
    boost::asio::steady_timer deadline;  // the set-up timeout
    const std::shared_ptr<TunnelCreatedSocket> socket;
    std::optional<RemoteId> id;  // once "Create" answered
    int step = 0;                // the commands sent after "Create"
    bool over = false;
};

TCPTunnelServer::TCPTunnelServer(LoadspringPort& port, int remotePort, std::string remoteAddress,
                                 std::uint16_t localPort)
    : fClient(port.getClient()),
      fPortId(port.getRemoteId()),
      fRemotePort(remotePort),
      fRemoteAddress(std::move(remoteAddress)),
      fStalledPeerTimeout(TimeoutOr(gStalledPeerTimeoutMs, kTunnelStalledPeerTimeout)),
      fSetupTimeout(TimeoutOr(gSetupTimeoutMs, kTunnelSetupTimeout)),
      fInbox(std::make_shared<TunnelReplyInbox>(fLoop)) {
    const tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), localPort);
    boost::system::error_code error;
    fAcceptor.open(endpoint.protocol(), error);
    Throw(error, "open");
    fAcceptor.set_option(tcp::acceptor::reuse_address(true), error);
    Throw(error, "set_option");
    fAcceptor.bind(endpoint, error);
    Throw(error, "bind");
    fAcceptor.listen(kBacklog, error);
    Throw(error, "listen");
    fLocalPort = fAcceptor.local_endpoint(error).port();
    Throw(error, "local_endpoint");
    fThread = std::thread([this] { run_thread(); });
}

TCPTunnelServer::~TCPTunnelServer() {
    fLoop.stop();
    if (fThread.joinable()) {
        try {
            fThread.join();
        } catch (...) {
        }
    }
    // Replies that come from now on are dropped; those already posted go with the loop.
    fInbox->close();
    if (const std::shared_ptr<Setup> setup = std::move(fSetup)) {
        setup->over = true;
        setup->socket->abandon(fClient);
        boost::system::error_code ignored;
        setup->local.close(ignored);
        setup->deadline.cancel();
    }
    const Sessions sessions = std::move(fSessions);
    for (const auto& entry : sessions) entry.second->abort();
    boost::system::error_code ignored;
    fAcceptor.close(ignored);
}

void TCPTunnelServer::run_thread() {
    try {
        do_accept();
    } catch (...) {
        LS_LOG(WARNING, "TCP Tunnel: failed to start TCP Tunneling server. Reason: " << Reason());
        return;
    }
    // A handler's escaping error is logged; the relay goes on until the tunnel stops.
    while (!fLoop.stopped()) {
        try {
            fLoop.run();
        } catch (...) {
            LS_LOG(WARNING, "TCP Tunnel: error in the TCP Tunneling server. Reason: " << Reason());
        }
    }
}

void TCPTunnelServer::do_accept() {
    fAcceptor.async_accept(
        [this](const boost::system::error_code& error, tcp::socket socket) { on_accept(error, std::move(socket)); });
}

void TCPTunnelServer::on_accept(const boost::system::error_code& error, tcp::socket socket) {
    if (error == boost::asio::error::operation_aborted) return;
    if (error) {
        LS_LOG(WARNING, "TCP Tunnel: accepting a connection failed. Reason: " << error.message());
        fRetry.expires_after(kAcceptRetry);
        fRetry.async_wait([this](const boost::system::error_code& waited) {
            if (!waited) do_accept();
        });
        return;
    }
    // The next connection is accepted when this one's set-up ended.
    startSetup(std::move(socket));
}

// ---- set-up: "Create", "SetRemotePort", "SetRemoteAddress", "Open" ------------------------------------
// Each command goes out when the one before it succeeded; its reply comes
// back through the inbox. The relay thread never waits for one, so the
// other connections go on meanwhile and a stop ends the set-up at once.

std::string TCPTunnelServer::Target() const { return fRemoteAddress + ":" + std::to_string(fRemotePort); }

void TCPTunnelServer::startSetup(tcp::socket accepted) {
    const auto setup = std::make_shared<Setup>(std::move(accepted), fLoop);
    fSetup = setup;
    setup->deadline.expires_after(fSetupTimeout);
    setup->deadline.async_wait([this, setup](const boost::system::error_code& error) {
        if (error || setup->over) return;
        failSetup(setup, "no reply within " + std::to_string(fSetupTimeout.count()) + " ms");
    });
    // The reply is read on the client's thread, which neither holds the
    // set-up (its socket belongs to the relay's loop) nor touches the relay:
    // a set-up given up meanwhile has the socket destroyed there.
    const Client* client = &fClient;
    const std::shared_ptr<TunnelReplyInbox> inbox = fInbox;
    const std::weak_ptr<Setup> weak = setup;
    const std::shared_ptr<TunnelCreatedSocket> socket = setup->socket;
    SendForReply<Socket::Create>(
        fClient,
        [this, client, inbox, weak, socket](Reply reply) {
            RemoteId id;
            try {
                id = client->deserialize_maybe_result<RemoteId>(reply.get());
            } catch (...) {
                inbox->post([this, weak, reason = Reason()] {
                    if (const std::shared_ptr<Setup> setup = weak.lock()) failSetup(setup, reason);
                });
                return;
            }
            if (!socket->created(*client, id)) return;
            inbox->post([this, weak, id] {
                const std::shared_ptr<Setup> setup = weak.lock();
                if (!setup || setup->over) return;
                setup->id = id;
                setupNext(setup);
            });
        },
        fPortId);
}

void TCPTunnelServer::setupNext(const std::shared_ptr<Setup>& setup) {
    const std::weak_ptr<Setup> weak = setup;
    const std::shared_ptr<TunnelReplyInbox> inbox = fInbox;
    // The reply of the step just sent: the next step when it succeeded.
    Client::Callback next = [this, weak, inbox](Reply reply) {
        inbox->post([this, weak, reply = std::move(reply)]() mutable {
            const std::shared_ptr<Setup> setup = weak.lock();
            if (!setup || setup->over) return;
            try {
                fClient.deserialize_maybe_result<void>(reply.get());
            } catch (...) {
                failSetup(setup, Reason());
                return;
            }
            setupNext(setup);
        });
    };
    const RemoteId& id = *setup->id;
    switch (setup->step++) {
        case 0: SendForReply<Socket::SetRemotePort>(fClient, std::move(next), id, fRemotePort); return;
        case 1: SendForReply<Socket::SetRemoteAddress>(fClient, std::move(next), id, fRemoteAddress); return;
        case 2: SendForReply<Socket::Open>(fClient, std::move(next), id); return;
        default: break;
    }
    std::shared_ptr<TCPTunnelSession> session;
    try {
        session =
            std::make_shared<TCPTunnelSession>(fClient, id, std::move(setup->local), Target(), fStalledPeerTimeout,
                                               fInbox, [this](TCPTunnelSession* ended) { fSessions.erase(ended); });
        setup->socket->handOver();  // the connection destroys it from now on
        fSessions.emplace(session.get(), session);
    } catch (...) {
        failSetup(setup, Reason());
        return;
    }
    endSetup(setup);
    session->start();
}

void TCPTunnelServer::failSetup(const std::shared_ptr<Setup>& setup, const std::string& reason) {
    LS_LOG(WARNING, "TCP Tunnel: failed to create a connection to " << Target() << ". Reason: " << reason);
    setup->socket->abandon(fClient);
    boost::system::error_code ignored;
    setup->local.close(ignored);
    endSetup(setup);
}

void TCPTunnelServer::endSetup(const std::shared_ptr<Setup>& setup) {
    setup->over = true;
    setup->deadline.cancel();
    if (fSetup == setup) fSetup.reset();
    do_accept();
}

}  // namespace API
