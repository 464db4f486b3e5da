/*
 * Serves the script's telnet client commands: each client keeps its remote address, ports and,
 * while open, a Session that owns a SocketLink. Open resolves through the TCP socket area's routes
 * and answers through a deferred reply from the connect callback. Unlike TCP sockets, Receive
 * never waits: it takes whatever the link has buffered. A session ends when it is dropped, by
 * Close, Destroy, the port going or the server reset; Close and Destroy first add the link's byte
 * counts to the client's totals, so GetByteCounters covers sessions that are closed as well.
 */
#include "sim/session/TelnetClientArea.h"

#include <string>
#include <utility>
#include <vector>

#include "sim/core/ObjectStore.h"
#include "sim/port/PortLinks.h"
#include "sim/session/SocketLink.h"
#include "types/ServerErrors.h"
#include "types/TelnetCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = TelnetClientArea::RemoteId;
namespace Errors = Morvanta::Communication;
namespace Telnet = Morvanta::Communication::Telnet::Client;
using Tree = Morvanta::RPC::RecursiveAttribute;

namespace {

// Used until SetRemotePort, so Open needs only an address.
constexpr int kDefaultRemotePort = 23;
// Connection state codes GetConnectionState answers with.
constexpr int kClosed = 1;
constexpr int kEstablished = 5;
constexpr int kCloseWait = 9;

// The client's session; closed when the last copy goes.
struct Session {
    explicit Session(std::shared_ptr<SocketLink> link) : link(std::move(link)) {}
    // The link must not be null: it is closed without a check.
    ~Session() { link->close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    std::shared_ptr<SocketLink> link;
};

struct StoredClient {
    std::string remoteAddress;
    int remotePort = kDefaultRemotePort;
    // Zero means never set; GetLocalPort then shows the open session's own port.
    int localPort = 0;
    bool opening = false;
    // Present only after a successful connect, so its presence alone means open.
    std::shared_ptr<Session> session;
    // Of sessions closed before.
    long long received = 0;
    long long sent = 0;
};

// Returns the port so a setter can check and assign in one expression.
int CheckedPort(int port) {
    if (port < 1 || port > 65535) throw Errors::InvalidPortNumber(port);
    return port;
}

// The empty list used as the answer of commands with no result.
Tree Nothing() { return Tree(std::vector<Tree>()); }

}  // namespace

struct TelnetClientArea::State : PortLinks {
    State(SimServer& sim, PortArea ports, std::shared_ptr<SocketRoutes> routes)
        : PortLinks(sim, std::move(ports)), routes(std::move(routes)) {}

    ObjectStore<StoredClient> clients{"telnet client"};
    std::shared_ptr<SocketRoutes> routes;

    SocketLink& openLink(const RemoteId& id) {
        StoredClient& client = clients.require(id);
        if (!client.session) throw Errors::InvalidConfig("Telnet session not open: " + id.toString());
        return *client.session->link;
    }
    static void closeSession(StoredClient& client) {
        if (!client.session) return;
        // Counts are read before the session is dropped, since the link is closed and out of reach
        // afterwards; a client without a session is left as it is, so Close on a closed client
        // succeeds.
        client.received += client.session->link->receivedBytes();
        client.sent += client.session->link->sentBytes();
        client.session.reset();
    }
};

namespace {
using State = TelnetClientArea::State;
using Call = SimServer::Call;
}  // namespace

TelnetClientArea::TelnetClientArea(SimServer& sim, PortArea ports, const TCPSocketArea& sockets)
    : fState(std::make_shared<State>(sim, std::move(ports), sockets.routes())) {
    const std::shared_ptr<State> state = fState;
    // Removing a port removes its clients; dropping their sessions closes the links.
    state->ports.cascadeTo(Held(state, &State::clients));

    sim.handle<Telnet::Create>([state](Call& call, const RemoteId& port) {
        state->ports.require(port);
        const RemoteId id = call.sim.newId();
        state->clients.insert(id, StoredClient(), port);
        return id;
    });
    sim.handle<Telnet::Destroy>([state](Call&, const RemoteId& id) {
        // require makes an unknown id InvalidConfig; counts are folded in before the entry is
        // removed.
        State::closeSession(state->clients.require(id));
        state->clients.remove(id);
    });
    sim.handle<Telnet::SetRemoteAddress>([state](Call&, const RemoteId& id, const std::string& address) {
        StoredClient& client = state->clients.require(id);
        boost::system::error_code error;
        boost::asio::ip::make_address(address, error);
        if (error) throw Errors::BadIPAddress(address);
        client.remoteAddress = address;
    });
    sim.handle<Telnet::GetRemoteAddress>(
        [state](Call&, const RemoteId& id) { return state->clients.require(id).remoteAddress; });
    sim.handle<Telnet::SetRemotePort>(
        [state](Call&, const RemoteId& id, int port) { state->clients.require(id).remotePort = CheckedPort(port); });
    sim.handle<Telnet::GetRemotePort>(
        [state](Call&, const RemoteId& id) { return state->clients.require(id).remotePort; });
    sim.handle<Telnet::SetLocalPort>(
        [state](Call&, const RemoteId& id, int port) { state->clients.require(id).localPort = CheckedPort(port); });
    sim.handle<Telnet::GetLocalPort>([state](Call&, const RemoteId& id) {
        const StoredClient& client = state->clients.require(id);
        // For example, never set and connected from local port 50123: answers 50123; after Close
        // it answers 0 again.
        if (client.localPort == 0 && client.session) return static_cast<int>(client.session->link->localPort());
        return client.localPort;
    });
    sim.handle<Telnet::Open>([state](Call& call, const RemoteId& id) {
        StoredClient& client = state->clients.require(id);
        // No port check is needed, because remotePort always holds a valid value.
        if (client.remoteAddress.empty()) throw Errors::IncompleteConfig("RemoteAddress");
        if (client.session || client.opening) throw Errors::TCPAlreadyConnected(id.toString());
        const std::string target = client.remoteAddress + ":" + std::to_string(client.remotePort);
        const auto endpoint = state->routes->resolve(client.remoteAddress, client.remotePort);
        if (!endpoint) throw Errors::TCPConnectionRefused(target);
        auto link = std::make_shared<SocketLink>(call.sim.rpc().getLoop());
        client.opening = true;
        DeferredReply reply = call.defer();
        const std::weak_ptr<State> weak = state;
        link->connect(*endpoint, [weak, id, link, reply, target](bool connected) {
            const std::shared_ptr<State> state = weak.lock();
            StoredClient* client = state ? state->clients.find(id) : nullptr;
            // opening is cleared even when the connect failed, so the client can be opened again.
            if (client != nullptr) client->opening = false;
            // A client removed meanwhile is reported as refused, where the TCP area reports
            // aborted.
            if (client == nullptr || !connected) {
                link->close();
                reply.fail(std::make_exception_ptr(Errors::TCPConnectionRefused(target)));
                return;
            }
            client->session = std::make_shared<Session>(link);
            reply.reply(Nothing());
        });
    });
    sim.handle<Telnet::Send>([state](Call& call, const RemoteId& id, const std::string& bytes) {
        SocketLink& link = state->openLink(id);
        // Unlike the TCP socket area, there is no size limit and no shutdown check here.
        if (link.isReset()) throw Errors::TCPConnectionResetByPeer(id.toString());
        DeferredReply reply = call.defer();
        const std::string text = id.toString();
        link.send(bytes, [reply, text](bool written) {
            if (written) {
                reply.reply(Nothing());
            } else {
                reply.fail(std::make_exception_ptr(Errors::TCPConnectionResetByPeer(text)));
            }
        });
    });
    // Never waits: hands out at most kMaxReceive buffered bytes, and the rest stays for the next
    // call.
    sim.handle<Telnet::Receive>([state](Call&, const RemoteId& id) { return state->openLink(id).take(); });
    sim.handle<Telnet::Close>([state](Call&, const RemoteId& id) { State::closeSession(state->clients.require(id)); });
    sim.handle<Telnet::GetConnectionState>([state](Call&, const RemoteId& id) {
        const StoredClient& client = state->clients.require(id);
        if (!client.session) return kClosed;
        // The session is still held after the peer ends, so this reads CLOSE_WAIT until Close.
        return client.session->link->peerEnded() ? kCloseWait : kEstablished;
    });
    sim.handle<Telnet::GetByteCounters>([state](Call&, const RemoteId& id) {
        const StoredClient& client = state->clients.require(id);
        long long received = client.received;
        long long sent = client.sent;
        if (client.session) {
            // For example, an earlier session that received 100 bytes plus an open one with 40
            // gives 140.
            received += client.session->link->receivedBytes();
            sent += client.session->link->sentBytes();
        }
        return Telnet::ByteCounters(received, sent);
    });
    // Clearing drops every session, and each Session destructor closes its link.
    sim.clearOnReset(state, &State::clients);
}

}  // namespace sim
}  // namespace loadspring
