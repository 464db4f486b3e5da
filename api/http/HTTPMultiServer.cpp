/*
 * Implements the server object. Its constructor creates the server on the test server through the
 * port and keeps the returned remote id, and every later command goes to that id. Impl caches the
 * run status and the listening port, which change only after a command returns. The settings code
 * comes from the row macros, and the results are built on demand and held by Impl.
 */
#include "api/http/HTTPMultiServer.h"

#include <ostream>

#include "api/core/TryInstantiate.h"
#include "api/core/ResultHolder.h"
#include "api/http/HTTPMultiResults.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringServer.h"
#include "types/HTTPMultiServerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::HTTP::MultiServer;

std::ostream& operator<<(std::ostream& out, HTTPMultiServerStatus status) {
    switch (status) {
        case HTTPMultiServerStatus::Stopped: return out << "Stopped";
        case HTTPMultiServerStatus::Started: return out << "Started";
    }
    // Reached for values outside the enumerators; for example, a cast 5 prints "(Invalid: 5)".
    return out << "(Invalid: " << static_cast<int>(status) << ")";
}

// What the server keeps: the owning port, the status, the listening port
// once known and the settings by their rows' rules.
class HTTPMultiServer::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    LoadspringPort& port;
    HTTPMultiServerStatus status = HTTPMultiServerStatus::Stopped;
    // Empty until the port is set or first read; after that, PortGet answers without a request.
    std::optional<int> tcpPort;
    LS_HTTP_MULTI_SERVER_SETTINGS(LS_SETTING_STATE, Command)
    // Released the history first, then the snapshot.
    ResultHolder<HTTPMultiResultSnapshot> snapshot;
    ResultHolder<HTTPMultiResultHistory> history;
};

// The Create request runs in the member initializers, before Impl exists; if it raises,
// construction fails and nothing is kept.
HTTPMultiServer::HTTPMultiServer(LoadspringPort& port)
    : AbstractObject(port, "HTTPMultiServer"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl(port)) {}

HTTPMultiServer::~HTTPMultiServer() = default;

HTTPMultiServer::Impl& HTTPMultiServer::impl() const { return *fImpl; }

bool HTTPMultiServer::Initialize() {
    RegisterAttribute("Status", [this] { return StatusGet(); });
    RegisterAttribute("Port", [this] { return PortGet(); });
    return AbstractObject::Initialize();
}

bool HTTPMultiServer::Finalize() {
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

LoadspringServer* HTTPMultiServer::LoadspringServerGet() const { return impl().port.ServerGet(); }

LoadspringPort* HTTPMultiServer::LoadspringPortGet() const { return &impl().port; }

void HTTPMultiServer::Start() {
    Send<Command::Start>();
    // Set only after Send returns, so a refused Start leaves the cached status as it was.
    impl().status = HTTPMultiServerStatus::Started;
}

void HTTPMultiServer::Stop() {
    Send<Command::Stop>();
    impl().status = HTTPMultiServerStatus::Stopped;
}

HTTPMultiServerStatus HTTPMultiServer::StatusGet() const { return impl().status; }

namespace {

using TcpPort = Morvanta::Communication::RangedValue<int, 1, 2147483647>;

}  // namespace

void HTTPMultiServer::PortSet(int port) {
    // Range-checked locally against 1..2147483647 before anything is sent; the upper TCP bound is
    // left to the test server. The value is cached only after the send succeeds.
    const TcpPort checked = try_instantiate<TcpPort, int>(*LoadspringServerGet(), port);
    Send<Command::SetPort>(checked.get());
    impl().tcpPort = checked.get();
}

int HTTPMultiServer::PortGet() const {
    // impl() returns a non-const Impl from this const method, which is what lets the port read
    // here be stored.
    if (!impl().tcpPort) impl().tcpPort = Send<Command::GetPort>();
    return *impl().tcpPort;
}

HTTPMultiResultSnapshot* HTTPMultiServer::ResultGet() {
    // GetMade calls the factory only while the holder is empty, so the one request that fills the
    // snapshot happens on the first call.
    return impl().snapshot.GetMade([this] { return HTTPMultiResultSnapshot::Create(*this); });
}

HTTPMultiResultHistory* HTTPMultiServer::ResultHistoryGet() {
    return impl().history.GetMade([this] { return HTTPMultiResultHistory::Create(*this); });
}

LS_HTTP_MULTI_SERVER_SETTINGS(LS_SETTING_DEFINE, (HTTPMultiServer, Command, impl()))

// The port's ProtocolHttpMultiServerAdd, ProtocolHttpMultiServerGet and ProtocolHttpMultiServerRemove.
LS_PORT_CHILD_OPERATIONS(HTTPMultiServer, ProtocolHttpMultiServer)

}  // namespace API
