#pragma once
// The relay of a TCP tunnel (API::TCPTunnel): a listening socket on the
// loopback address, a thread with its own event loop, and one session per
// accepted connection, which moves its bytes through a server-side TCP
// socket of the tunnel's port ("TCP.Socket.*" on the port's connection).
// Not an API object: the script never sees it.
//
// One connection: set-up ("Create", "SetRemotePort", "SetRemoteAddress",
// "Open", awaited on the relay thread); then local bytes become "Send"
// commands (one per local read, at most 1 MiB each) whose replies are
// checked in order, and the one "Receive" kept outstanding brings the
// remote bytes: the next one goes out as soon as its reply came, while those
// bytes are written to the local peer (at most two batches wait for it). The
// local end of stream sends "Shutdown"; an empty receive reply half-closes
// the local connection. When both directions are done, "Destroy".
//
// Bounds and failures (each ends its own connection only, logged at WARNING
// with the remote address and port, never with bytes):
//   - reading a local peer pauses while more than kTunnelMaxUnconfirmedBytes
//     of its bytes wait for the server's "Send" replies;
//   - a refused "Send" or "Receive", or a failing set-up (after "Create":
//     "Destroy", not awaited): the local connection is reset;
//   - a local peer that takes no bytes for the stalled-peer timeout
//     (kTunnelStalledPeerTimeout) is dropped;
//   - accept errors are logged and accepting goes on until the tunnel stops.
// Stop ends the loop at once (nothing on the relay thread waits for the
// server), joins the thread, then sends "Destroy" (no "Shutdown") for every
// open connection, and for the one being set up once its socket exists, and
// closes them, on the stopping thread.
//
// Nothing blocks the relay thread: the set-up commands, "Send" and "Receive"
// go out each with a reply callback (Client::sendImplWithPersistentCallback,
// removed at its reply), and the client's thread posts the reply to the
// relay's loop, so bytes move as soon as they arrive. Connections are set up
// one at a time: the next one is accepted when the set-up before it ended,
// which takes at most the set-up timeout (kTunnelSetupTimeout); a set-up
// given up (that timeout, or the tunnel's stop) still has its server-side
// socket destroyed when "Create" answers late. A reply that comes
// after its connection ended, or after the relay stopped (the server answers
// the waiting "Receive" of a destroyed socket), is dropped. A lost
// connection fails every waiting "Receive" at once, which ends its
// connection as any failed "Receive" does.
//
// Fire-and-forget commands use Client::send_no_return, which leaves the
// connection's exception mapper alone, so the script's requests on the same
// connection are never affected.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "rpc/RemoteId.h"

namespace Morvanta {
namespace RPC {
class Client;
}
}  // namespace Morvanta

namespace API {

class LoadspringPort;
class TCPTunnelSession;
class TunnelReplyInbox;

// Bytes of one connection that may wait for the server's "Send" replies
// before reading its local peer pauses.
constexpr std::size_t kTunnelMaxUnconfirmedBytes = 4 << 20;
// How long a local peer may take no bytes before its connection is dropped.
constexpr std::chrono::seconds kTunnelStalledPeerTimeout{30};

// How long the set-up of one connection ("Create" to "Open") may take before
// it is given up.
constexpr std::chrono::seconds kTunnelSetupTimeout{60};

namespace Detail {
// The stalled-peer timeout of the relays started from now on (tests shorten
// it); zero puts kTunnelStalledPeerTimeout back.
void SetTunnelStalledPeerTimeoutForTesting(std::chrono::milliseconds timeout);
// The same for the set-up timeout; zero puts kTunnelSetupTimeout back.
void SetTunnelSetupTimeoutForTesting(std::chrono::milliseconds timeout);
}  // namespace Detail

class TCPTunnelServer {
public:
    // Listens on 127.0.0.1 at `localPort` (0 picks a free port) and starts the
    // relay thread. A failing step of the listening socket throws
    // boost::system::system_error whose text begins with the step's name
    // ("open", "set_option", "bind", "listen"); nothing is left open.
    TCPTunnelServer(LoadspringPort& port, int remotePort, std::string remoteAddress, std::uint16_t localPort);
    // Stops the loop, joins the thread and ends the open connections.
    ~TCPTunnelServer();
    TCPTunnelServer(const TCPTunnelServer&) = delete;
    TCPTunnelServer& operator=(const TCPTunnelServer&) = delete;

    // The port the listening socket is bound to.
    std::uint16_t LocalPort() const { return fLocalPort; }

private:
    void run_thread();
    void do_accept();
    void on_accept(const boost::system::error_code& error, boost::asio::ip::tcp::socket socket);

    // The set-up of the connection accepted last; relay thread only.
    struct Setup;
    void startSetup(boost::asio::ip::tcp::socket socket);
    void setupNext(const std::shared_ptr<Setup>& setup);
    void failSetup(const std::shared_ptr<Setup>& setup, const std::string& reason);
    void endSetup(const std::shared_ptr<Setup>& setup);
    std::string Target() const;

    const Morvanta::RPC::Client& fClient;
    const Morvanta::RPC::RemoteId fPortId;
    const int fRemotePort;
    const std::string fRemoteAddress;
    const std::chrono::milliseconds fStalledPeerTimeout;
    const std::chrono::milliseconds fSetupTimeout;
    boost::asio::io_context fLoop;
    boost::asio::ip::tcp::acceptor fAcceptor{fLoop};
    boost::asio::steady_timer fRetry{fLoop};
    std::uint16_t fLocalPort = 0;
    // Where the client's thread hands the replies of the relay's requests.
    const std::shared_ptr<TunnelReplyInbox> fInbox;
    // The open connections. Relay thread only (and the stopping thread after the join).
    using Sessions = std::unordered_map<TCPTunnelSession*, std::shared_ptr<TCPTunnelSession>>;
    Sessions fSessions;
    std::shared_ptr<Setup> fSetup;  // none between two set-ups
    std::thread fThread;
};

}  // namespace API
