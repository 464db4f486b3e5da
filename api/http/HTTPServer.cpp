/*
 * Stands for an HTTP server object created under a port. Construction sends Create, and the
 * getters shown send a command and return its reply. Settings are expanded from the
 * LS_HTTP_SERVER_SETTINGS list, with any state they keep held in Impl. Initialize registers named
 * attributes as lambdas that query live on each read. Finalize drops the sessions and Impl before
 * sending Destroy without waiting, so impl() must not be used after it.
 */
#include "api/http/HTTPServer.h"

#include <algorithm>
#include <ostream>

#include "api/core/SettingRows.h"
#include "api/core/TryInstantiate.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringServer.h"
#include "types/HTTPServerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::HTTP::Server;

std::ostream& operator<<(std::ostream& out, HTTPServerStatus status) {
    switch (status) {
        case HTTPServerStatus::Running: return out << "Running";
        case HTTPServerStatus::Stopped: return out << "Stopped";
        case HTTPServerStatus::Error: return out << "Error";
        case HTTPServerStatus::Unknown: return out << "Unknown";
    }
    // Values outside the four enumerators print their number, so a status cast from 7 prints
    // "(Invalid: 7)".
    return out << "(Invalid: " << static_cast<int>(status) << ")";
}

// What the server keeps on its side: the owning port and the settings by
// their rows' rules (a setting asked every time keeps nothing).
class HTTPServer::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    LoadspringPort& port;
    // Expands to the per-setting state members from the same settings list whose accessors are
    // defined further down.
    LS_HTTP_SERVER_SETTINGS(LS_SETTING_STATE, Command)
};

// Create is sent while the ClientObject base is built, before fImpl exists; if that send throws,
// no server object is constructed.
HTTPServer::HTTPServer(LoadspringPort& port)
    : AbstractObject(port, "HTTPServer"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl(port)) {}

HTTPServer::~HTTPServer() = default;

bool HTTPServer::Initialize() {
    // Each lambda captures this and queries when read, so attributes show the current state;
    // NumberOfClients fetches the whole client id list each time.
    RegisterAttribute("NumberOfClients", [this] { return ClientIdentifiersGet().size(); });
    RegisterAttribute("Status", [this] { return StatusGet(); });
    RegisterAttribute("LocalPort", [this] { return PortGet(); });
    RegisterAttribute("History.Sampling.IntervalDuration", [this] { return HistorySamplingIntervalDurationGet(); });
    RegisterAttribute("History.Sampling.BufferLength", [this] { return HistorySamplingBufferLengthGet(); });
    RegisterAttribute("TCP.CongestionAvoidanceAlgorithm", [this] { return TcpCongestionAvoidanceAlgorithmGet(); });
    RegisterAttribute("TCP.MaximumSegmentSize", [this] { return MaximumSegmentSizeGet(); });
    RegisterAttribute("TCP.ReceiveWindow.InitialSize", [this] { return ReceiveWindowInitialSizeGet(); });
    // The boolean flag is shown as the text "1" or "0".
    RegisterAttribute("TCP.ReceiveWindow.ScalingEnabled",
                      [this] { return ReceiveWindowScalingIsEnabled() ? "1" : "0"; });
    RegisterAttribute("TCP.ReceiveWindow.ScalingValue", [this] { return ReceiveWindowScalingValueGet(); });
    RegisterAttribute("TCP.History.Sampling.IntervalDuration",
                      [this] { return TcpHistorySamplingIntervalDurationGet(); });
    RegisterAttribute("TCP.History.Sampling.BufferLength", [this] { return TcpHistorySamplingBufferLengthGet(); });
    return AbstractObject::Initialize();
}

bool HTTPServer::Finalize() {
    // Sessions go first and Impl next, so nothing reaches the port through impl() afterwards;
    // Destroy is then sent without awaiting a reply.
    fSessions.clear();
    fImpl.reset();
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

HTTPServer::Impl& HTTPServer::impl() const { return *fImpl; }

LoadspringServer* HTTPServer::LoadspringServerGet() const { return impl().port.ServerGet(); }

LoadspringPort* HTTPServer::LoadspringPortGet() const { return &impl().port; }

// ---- run control and status ---------------------------------------------------------------------

void HTTPServer::Start() { Send<Command::Start>(); }

void HTTPServer::Stop() { Send<Command::Stop>(); }

HTTPServerStatus HTTPServer::StatusGet() const {
    // Any reply outside Running, Stopped and Error falls through the switch to Unknown.
    switch (static_cast<Command::Status>(Send<Command::GetStatus>())) {
        case Command::Status::Running: return HTTPServerStatus::Running;
        case Command::Status::Stopped: return HTTPServerStatus::Stopped;
        case Command::Status::Error: return HTTPServerStatus::Error;
    }
    return HTTPServerStatus::Unknown;
}

// ---- settings -----------------------------------------------------------------------------------

namespace {

using TcpPort = Morvanta::Communication::RangedValue<int, 1, 2147483647>;

}  // namespace

void HTTPServer::PortSet(int port) {
    const LoadspringServer* server = LoadspringServerGet();
    // The value is run through try_instantiate into a RangedValue of 1 to 2147483647 with the
    // owning server before anything is sent; only the checked value goes out with SetPort.
    const TcpPort checked = try_instantiate<TcpPort, int>(*server, port);
    Send<Command::SetPort>(checked.get());
}

int HTTPServer::PortGet() const { return Send<Command::GetPort>(); }

// Defines each setting's getter and setter from the same list that declared Impl's state, using
// impl() to reach it.
LS_HTTP_SERVER_SETTINGS(LS_SETTING_DEFINE, (HTTPServer, Command, impl()))

// ---- clients ------------------------------------------------------------------------------------

std::vector<std::string> HTTPServer::ClientIdentifiersGet() const { return Send<Command::GetClientIdentifiers>(); }

// Fetches the full identifier list from the server on every call and matches the id exactly.
bool HTTPServer::HasSession(const std::string& clientId) const {
    const std::vector<std::string> ids = ClientIdentifiersGet();
    return std::find(ids.begin(), ids.end(), clientId) != ids.end();
}

// The port's ProtocolHttpServerAdd, ProtocolHttpServerGet and ProtocolHttpServerRemove.
LS_PORT_CHILD_OPERATIONS(HTTPServer, ProtocolHttpServer)

}  // namespace API
