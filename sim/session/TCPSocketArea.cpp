/*
 * Serves the script's TCP socket commands on the server's loop, keeping each socket's remote
 * address, port and connection in an object store where every socket is a child of its test port.
 * Open looks the address up in the shared routes, starts an asynchronous connect and answers
 * through a deferred reply once the link connects or is refused; Receive and Send also answer from
 * SocketLink callbacks. A socket's connection is held through a LinkOwner, so removing the socket
 * from the store closes the link, whether by Destroy, by its port going or by the server reset.
 * Byte totals across all sockets are kept for the test controls.
 */
#include "sim/session/TCPSocketArea.h"

#include <string>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "sim/port/PortLinks.h"
#include "sim/session/SocketLink.h"
#include "types/ServerErrors.h"
#include "types/TCPSocketCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = TCPSocketArea::RemoteId;
namespace Errors = Morvanta::Communication;
namespace Socket = Morvanta::Communication::TCP::Socket;

namespace {

// Closes its link when the last copy goes (the store's entry is removed).
struct LinkOwner {
    explicit LinkOwner(std::shared_ptr<SocketLink> link) : link(std::move(link)) {}
    // Closing in the destructor ties the connection's end to the last shared copy of the owner,
    // which the store entry holds.
    ~LinkOwner() {
        if (link) link->close();
    }
    // Copying is deleted so each link has one owner object; sharing goes through
    // shared_ptr<LinkOwner> instead.
    LinkOwner(const LinkOwner&) = delete;
    LinkOwner& operator=(const LinkOwner&) = delete;
    std::shared_ptr<SocketLink> link;
};

struct StoredSocket {
    // Zero port and empty address mean "not set", and Open refuses either one.
    int remotePort = 0;
    std::string remoteAddress;
    // True from the start of a connect until its callback runs; together with owner it makes a
    // second Open fail with TCPAlreadyConnected.
    bool opening = false;
    std::shared_ptr<LinkOwner> owner;

    // Null before the first successful connect, including while a connect is pending.
    SocketLink* link() const { return owner ? owner->link.get() : nullptr; }
};

// Largest Send accepted in one call; it matches SocketLink::kMaxReceive.
constexpr std::size_t kMaxSend = 1 << 20;

std::exception_ptr ErrorOf(SocketLink::Event event) {
    // Only Reset becomes an error: Bytes and End both get a normal reply, and End carries no
    // bytes, so the script sees "" at the end of the stream.
    if (event == SocketLink::Event::Reset) {
        return std::make_exception_ptr(Errors::TCPConnectionResetByPeer("connection reset"));
    }
    return nullptr;
}

}  // namespace

struct TCPSocketArea::State : PortLinks {
    using PortLinks::PortLinks;

    ObjectStore<StoredSocket> sockets{"TCP socket"};
    // Shared so the telnet area can follow the same routes, which routes() hands out.
    std::shared_ptr<SocketRoutes> routes = std::make_shared<SocketRoutes>();
    // Bytes accepted by Send and bytes handed out by Receive, over all sockets, until the server
    // reset.
    std::int64_t sent = 0;
    std::int64_t received = 0;

    // The socket's connection; InvalidConfig while it is not open.
    SocketLink& openLink(const RemoteId& id) {
        StoredSocket& socket = sockets.require(id);
        // A socket whose connect is still pending has no owner yet, so it counts as not open.
        if (socket.link() == nullptr || !socket.link()->connected()) {
            throw Errors::InvalidConfig("TCP socket not open: " + id.toString());
        }
        return *socket.link();
    }
};

namespace {
using State = TCPSocketArea::State;
using Call = SimServer::Call;
}  // namespace

TCPSocketArea::TCPSocketArea(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    // Removing a port removes its sockets, which drops their owners and closes their links.
    state->ports.cascadeTo(Held(state, &State::sockets));

    sim.handle<Socket::Create>([state](Call& call, const RemoteId& port) {
        state->ports.require(port);
        const RemoteId id = call.sim.newId();
        // Stored as a child of `port`; this is the link the port cascade follows.
        state->sockets.insert(id, StoredSocket(), port);
        return id;
    });
    sim.handle<Socket::SetRemotePort>([state](Call&, const RemoteId& id, int port) {
        StoredSocket& socket = state->sockets.require(id);
        if (port < 1 || port > 65535) throw Errors::InvalidPortNumber(port);
        socket.remotePort = port;
    });
    sim.handle<Socket::SetRemoteAddress>([state](Call&, const RemoteId& id, const std::string& address) {
        StoredSocket& socket = state->sockets.require(id);
        boost::system::error_code error;
        // Only whether the text parses is checked; the text itself is kept, because routes are
        // keyed on address text.
        boost::asio::ip::make_address(address, error);
        if (error) throw Errors::BadIPAddress(address);
        socket.remoteAddress = address;
    });
    sim.handle<Socket::Open>([state](Call& call, const RemoteId& id) {
        StoredSocket& socket = state->sockets.require(id);
        if (socket.remotePort == 0) throw Errors::IncompleteConfig("RemotePort");
        if (socket.remoteAddress.empty()) throw Errors::IncompleteConfig("RemoteAddress");
        if (socket.owner || socket.opening) throw Errors::TCPAlreadyConnected(id.toString());
        const std::string target = socket.remoteAddress + ":" + std::to_string(socket.remotePort);
        // Loopback addresses resolve as they are, routed ones to their loopback port; anything
        // else is refused here, before any link exists.
        const auto endpoint = state->routes->resolve(socket.remoteAddress, socket.remotePort);
        if (!endpoint) throw Errors::TCPConnectionRefused(target);
        auto link = std::make_shared<SocketLink>(call.sim.rpc().getLoop());
        // Set before connecting, so an Open arriving while the connect runs is refused.
        socket.opening = true;
        DeferredReply reply = call.defer();
        // The callback holds State weakly so that a pending connect keeps the area alive; it holds
        // the link strongly so the connection lives until the callback decides its owner.
        const std::weak_ptr<State> weak = state;
        link->connect(*endpoint, [weak, id, link, reply, target](bool connected) {
            const std::shared_ptr<State> state = weak.lock();
            StoredSocket* socket = state ? state->sockets.find(id) : nullptr;
            // With the socket gone there is no owner to take the new link, so it is closed here
            // and the Open fails as aborted.
            if (socket == nullptr) {  // destroyed meanwhile
                link->close();
                reply.fail(std::make_exception_ptr(Errors::TCPConnectionAborted(target)));
                return;
            }
            socket->opening = false;
            if (!connected) {
                link->close();
                reply.fail(std::make_exception_ptr(Errors::TCPConnectionRefused(target)));
                return;
            }
            // The owner is set only on success, so openLink sees a socket as open only from this
            // point on.
            socket->owner = std::make_shared<LinkOwner>(link);
            reply.reply(Morvanta::RPC::RecursiveAttribute(std::vector<Morvanta::RPC::RecursiveAttribute>()));
        });
    });
    sim.handle<Socket::Receive>([state](Call& call, const RemoteId& id) {
        SocketLink& link = state->openLink(id);
        // The reply is deferred; SocketLink keeps one waiter, so a second Receive on the same
        // socket fails the first with reset.
        DeferredReply reply = call.defer();
        const std::weak_ptr<State> weak = state;
        link.receive([weak, reply](SocketLink::Event event, std::string bytes) {
            if (std::exception_ptr error = ErrorOf(event)) {
                reply.fail(error);
                return;
            }
            // Counted only while the area is still alive.
            if (const std::shared_ptr<State> state = weak.lock())
                state->received += static_cast<std::int64_t>(bytes.size());
            reply.reply(Morvanta::RPC::Pack(bytes));
        });
        return std::string();
    });
    sim.handle<Socket::Send>([state](Call& call, const RemoteId& id, const std::string& bytes) {
        SocketLink& link = state->openLink(id);
        // Checks run in order: reset, then size, then shut down, so a reset link reports reset
        // even for an oversized send.
        if (link.isReset()) throw Errors::TCPConnectionResetByPeer(id.toString());
        if (bytes.size() > kMaxSend) throw Errors::InvalidConfig("more than 1 MiB to send");
        if (link.sendShut()) throw Errors::InvalidConfig("TCP socket shut down: " + id.toString());
        // Counted when accepted, before writing, so a send that later fails is still in the total.
        state->sent += static_cast<std::int64_t>(bytes.size());
        DeferredReply reply = call.defer();
        const std::string text = id.toString();
        link.send(bytes, [reply, text](bool written) {
            if (written) {
                reply.reply(Morvanta::RPC::RecursiveAttribute(std::vector<Morvanta::RPC::RecursiveAttribute>()));
            } else {
                reply.fail(std::make_exception_ptr(Errors::TCPConnectionResetByPeer(text)));
            }
        });
    });
    sim.handle<Socket::Shutdown>([state](Call&, const RemoteId& id) { state->openLink(id).shutdownSend(); });
    sim.handle<Socket::Destroy>([state](Call&, const RemoteId& id) {
        state->sockets.require(id);
        // require comes first so an unknown id fails with InvalidConfig.
        state->sockets.remove(id);
    });

    // "socket-route ADDRESS PORT LOOPBACKPORT"; stoi throws on text that is not a number.
    sim.addControlVerb("socket-route", [state, &sim](control::Words& words) {
        const std::string address = words.next("address");
        const int port = std::stoi(words.next("port"));
        const int loopbackPort = std::stoi(words.next("loopback port"));
        words.end();
        sim.onLoop([&] { state->routes->add(address, port, static_cast<std::uint16_t>(loopbackPort)); });
        return std::string();
    });
    sim.onReset([state] {
        // Clearing the store closes every link through its LinkOwner.
        state->sockets.clear();
        state->routes->clear();
        state->sent = 0;
        state->received = 0;
    });
}

void TCPSocketArea::addRoute(const std::string& address, int port, std::uint16_t loopbackPort) {
    fState->sim.onLoop([&] { fState->routes->add(address, port, loopbackPort); });
}

std::vector<RemoteId> TCPSocketArea::sockets() const {
    return fState->sim.onLoop([this] { return fState->sockets.ids(); });
}

std::int64_t TCPSocketArea::bytesSent() const {
    return fState->sim.onLoop([this] { return fState->sent; });
}

std::int64_t TCPSocketArea::bytesReceived() const {
    return fState->sim.onLoop([this] { return fState->received; });
}

const std::shared_ptr<SocketRoutes>& TCPSocketArea::routes() const { return fState->routes; }

}  // namespace sim
}  // namespace loadspring
