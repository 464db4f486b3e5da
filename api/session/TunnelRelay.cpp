#include "api/session/TunnelRelay.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <exception>
#include <utility>

#include <boost/asio/socket_base.hpp>
#include <boost/system/system_error.hpp>

#include "api/port/LoadspringPort.h"
#include "rpc/Client.h"
#include "rpc/Future.h"
#include "rpc/Logging.h"
#include "types/TCPSocketCommands.h"

namespace API {

namespace Socket = Morvanta::Communication::TCP::Socket;
using boost::asio::ip::tcp;
using Morvanta::RPC::Client;
using Morvanta::RPC::RemoteId;

namespace {

constexpr std::size_t kReadBuffer = 1 << 20;
constexpr std::size_t kWritePiece = 64 * 1024;
constexpr std::chrono::milliseconds kPollInterval{20};
constexpr std::chrono::milliseconds kAcceptRetry{100};
constexpr int kBacklog = 128;

std::atomic<std::int64_t> gStalledPeerTimeoutMs{0};

std::chrono::milliseconds StalledPeerTimeout() {
    const std::int64_t ms = gStalledPeerTimeoutMs.load();
    if (ms > 0) return std::chrono::milliseconds(ms);
    return std::chrono::duration_cast<std::chrono::milliseconds>(kTunnelStalledPeerTimeout);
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

}  // namespace

namespace Detail {
void SetTunnelStalledPeerTimeoutForTesting(std::chrono::milliseconds timeout) {
    gStalledPeerTimeoutMs.store(timeout.count());
}
}  // namespace Detail

// One relayed connection. Lives while an operation of its own (the local
// read, the poll timer, a local write) holds it; every handler runs on the
// relay thread.
class TCPTunnelSession : public std::enable_shared_from_this<TCPTunnelSession> {
public:
    TCPTunnelSession(const Client& client, RemoteId id, tcp::socket local, std::string target,
                     std::chrono::milliseconds stalledPeerTimeout)
        : fClient(client),
          fId(std::move(id)),
          fLocal(std::move(local)),
          fPoll(fLocal.get_executor()),
          fStall(fLocal.get_executor()),
          fTarget(std::move(target)),
          fStalledPeerTimeout(stalledPeerTimeout) {}

    ~TCPTunnelSession() { destroyRemote(); }

    void start() {
        fReceive = fClient.send_async<Socket::Receive>(fId);
        readLocal();
        poll();
    }

    // At the tunnel's stop: the server-side socket is destroyed, the local connection closed.
    void abort() {
        fEnded = true;
        destroyRemote();
        closeLocal(false);
    }

private:
    void destroyRemote() {
        if (fDestroyed) return;
        fDestroyed = true;
        fClient.send_no_return<Socket::Destroy>(fId);
    }

    void closeLocal(bool reset) {
        boost::system::error_code ignored;
        if (reset) fLocal.set_option(boost::asio::socket_base::linger(true, 0), ignored);
        fLocal.close(ignored);
        fPoll.cancel();
        fStall.cancel();
    }

    // Ends the connection: the local one closed (reset after a failure), the server's socket destroyed.
    void finish(bool reset) {
        if (fEnded) return;
        fEnded = true;
        closeLocal(reset);
        destroyRemote();
    }

    // A failure of this connection: logged, and the connection ends.
    void fail(const char* what, const std::string& reason) {
        LS_LOG(WARNING, "TCP Tunnel: " << what << " " << fTarget << " failed; connection closed. Reason: " << reason);
        finish(true);
    }

    // ---- local to remote ---------------------------------------------------------------------
    void readLocal() {
        if (fEnded || fLocalDone || fReading) return;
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
        if (fEnded) return;
        if (n > 0) {
            try {
                fSends.push_back(Pending{fClient.send_async<Socket::Send>(fId, std::string(fBuffer.data(), n)), n});
            } catch (...) {
                fail("sending to", Reason());
                return;
            }
            fUnconfirmed += n;
        }
        if (error) {
            fLocalDone = true;
            fClient.send_no_return<Socket::Shutdown>(fId);
            return;
        }
        readLocal();
    }

    // The "Send" replies that came, in order; false when one refused.
    bool checkSends() {
        while (!fSends.empty() && fSends.front().reply.ready()) {
            Pending sent = std::move(fSends.front());
            fSends.pop_front();
            fUnconfirmed -= sent.bytes;
            try {
                sent.reply.get();
            } catch (...) {
                fail("sending to", Reason());
                return false;
            }
        }
        readLocal();
        return true;
    }

    // ---- remote to local ---------------------------------------------------------------------
    void checkReceive() {
        if (fRemoteDone || fWriting || !fReceive.valid() || !fReceive.ready()) return;
        std::string bytes;
        try {
            bytes = fReceive.get();
        } catch (...) {
            fail("receiving from", Reason());
            return;
        }
        if (bytes.empty()) {
            fRemoteDone = true;
            boost::system::error_code ignored;
            fLocal.shutdown(tcp::socket::shutdown_send, ignored);
            return;
        }
        fOutgoing = std::move(bytes);
        fWritten = 0;
        fWriting = true;
        writeLocal();
    }

    void writeLocal() {
        const std::size_t piece = std::min(kWritePiece, fOutgoing.size() - fWritten);
        armStall();
        auto self = shared_from_this();
        fLocal.async_write_some(
            boost::asio::buffer(fOutgoing.data() + fWritten, piece),
            [self](const boost::system::error_code& error, std::size_t n) { self->onLocalWritten(error, n); });
    }

    void onLocalWritten(const boost::system::error_code& error, std::size_t n) {
        if (fEnded) return;
        if (error) {  // the local peer is gone: nothing more goes to it
            fStall.cancel();
            fWriting = false;
            fRemoteDone = true;
            return;
        }
        fWritten += n;
        if (fWritten < fOutgoing.size()) {
            writeLocal();
            return;
        }
        fStall.cancel();
        fWriting = false;
        fOutgoing.clear();
        try {
            fReceive = fClient.send_async<Socket::Receive>(fId);
        } catch (...) {
            fail("receiving from", Reason());
            return;
        }
        checkReceive();
    }

    // Every piece written restarts the wait for a peer that takes no bytes.
    void armStall() {
        fStall.expires_after(fStalledPeerTimeout);
        auto self = shared_from_this();
        fStall.async_wait([self](const boost::system::error_code& error) {
            if (error || self->fEnded || !self->fWriting) return;
            LS_LOG(WARNING, "TCP Tunnel: the local peer of the connection to " << self->fTarget << " took no bytes for "
                                                                               << self->fStalledPeerTimeout.count()
                                                                               << " ms; connection closed.");
            self->finish(true);
        });
    }

    // ---- both ---------------------------------------------------------------------------------
    void poll() {
        if (fEnded) return;
        if (!checkSends()) return;
        checkReceive();
        if (fEnded) return;
        if (fLocalDone && fRemoteDone && fSends.empty() && !fWriting) {
            finish(false);
            return;
        }
        fPoll.expires_after(kPollInterval);
        auto self = shared_from_this();
        fPoll.async_wait([self](const boost::system::error_code& error) {
            if (!error) self->poll();
        });
    }

    struct Pending {
        Morvanta::RPC::Future<void> reply;
        std::size_t bytes;
    };

    const Client& fClient;
    const RemoteId fId;
    tcp::socket fLocal;
    boost::asio::steady_timer fPoll;
    boost::asio::steady_timer fStall;
    const std::string fTarget;  // "address:port", for the log
    const std::chrono::milliseconds fStalledPeerTimeout;
    Morvanta::RPC::Future<std::string> fReceive;
    std::deque<Pending> fSends;
    std::size_t fUnconfirmed = 0;
    std::string fOutgoing;
    std::size_t fWritten = 0;
    bool fReading = false;
    bool fWriting = false;
    bool fLocalDone = false;
    bool fRemoteDone = false;
    bool fEnded = false;
    bool fDestroyed = false;
    std::array<char, kReadBuffer> fBuffer;
};

TCPTunnelServer::TCPTunnelServer(LoadspringPort& port, int remotePort, std::string remoteAddress,
                                 std::uint16_t localPort)
    : fClient(port.getClient()),
      fPortId(port.getRemoteId()),
      fRemotePort(remotePort),
      fRemoteAddress(std::move(remoteAddress)),
      fStalledPeerTimeout(StalledPeerTimeout()) {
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
    for (const std::weak_ptr<TCPTunnelSession>& weak : fSessions) {
        if (const std::shared_ptr<TCPTunnelSession> session = weak.lock()) session->abort();
    }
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
    const std::string target = fRemoteAddress + ":" + std::to_string(fRemotePort);
    RemoteId id;
    bool created = false;
    try {
        id = fClient.send<Socket::Create>(fPortId);
        created = true;
        fClient.send<Socket::SetRemotePort>(id, fRemotePort);
        fClient.send<Socket::SetRemoteAddress>(id, fRemoteAddress);
        fClient.send<Socket::Open>(id);
        auto session = std::make_shared<TCPTunnelSession>(fClient, id, std::move(socket), target, fStalledPeerTimeout);
        fSessions.erase(std::remove_if(fSessions.begin(), fSessions.end(),
                                       [](const std::weak_ptr<TCPTunnelSession>& weak) { return weak.expired(); }),
                        fSessions.end());
        fSessions.push_back(session);
        session->start();
    } catch (...) {
        LS_LOG(WARNING, "TCP Tunnel: failed to create a connection to " << target << ". Reason: " << Reason());
        if (created) fClient.send_no_return<Socket::Destroy>(id);
        boost::system::error_code ignored;
        socket.close(ignored);
    }
    do_accept();
}

}  // namespace API
