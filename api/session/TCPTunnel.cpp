/*
 * Keeps a tunnel's settings on the client and turns Start into a relay object that listens
 * locally; whether that relay exists is the running state. The setters and Start check it first,
 * so settings cannot change under a running relay, and Stop or Finalize reset it, which tears the
 * relay down. Errors from building the relay are mapped to the API's exception types.
 */
#include "api/session/TCPTunnel.h"

#include <exception>
#include <optional>
#include <string>

#include <boost/system/system_error.hpp>

#include "api/core/PrivateExceptions.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/session/TunnelRelay.h"

namespace API {

namespace {

constexpr int kMaxLocalPort = 65535;

std::string PortText(const std::optional<int>& port) { return port ? std::to_string(*port) : "(empty)"; }

}  // namespace

class TCPTunnel::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    void requireStopped() const {
        if (relay) throw PrivateExceptions::ConfigAttemptedDuringRun("AlreadyStarted");
    }

    LoadspringPort& port;
    std::optional<int> remotePort;
    std::optional<int> localPort;
    std::string remoteAddress;
    // Non-null exactly while the tunnel runs; the Status attribute and requireStopped both read
    // it.
    std::unique_ptr<TCPTunnelServer> relay;
};

TCPTunnel::TCPTunnel(LoadspringPort& port) : AbstractObject(port, "TCPTunnel"), fImpl(new Impl(port)) {}

TCPTunnel::~TCPTunnel() = default;

bool TCPTunnel::Initialize() {
    RegisterAttribute("LocalPort", [this]() -> std::string {
        // While running, reports the port actually bound, so a requested 0 shows the port the
        // system picked.
        if (fImpl->relay) return std::to_string(fImpl->relay->LocalPort());
        return PortText(fImpl->localPort);
    });
    RegisterAttribute("RemotePort", [this] { return PortText(fImpl->remotePort); });
    RegisterAttribute("RemoteAddress",
                      [this] { return fImpl->remoteAddress.empty() ? std::string("(empty)") : fImpl->remoteAddress; });
    RegisterAttribute("Status", [this] { return std::string(fImpl->relay ? "Started" : "Stopped"); });
    return AbstractObject::Initialize();
}

bool TCPTunnel::Finalize() {
    // The guard lets a second Finalize pass after fImpl was already reset.
    if (fImpl) Stop();
    fImpl.reset();
    return AbstractObject::Finalize();
}

void TCPTunnel::RefreshImpl() {}

void TCPTunnel::LocalPortSet(int port) {
    fImpl->requireStopped();
    // Range checked before storing, so a rejected value leaves the previous one in place.
    if (port < 0 || port > kMaxLocalPort) {
        throw PrivateExceptions::OutOfRange("local port " + std::to_string(port) + " (0 to 65535)");
    }
    fImpl->localPort = port;
}

void TCPTunnel::RemotePortSet(int port) {
    fImpl->requireStopped();
    fImpl->remotePort = port;
}

void TCPTunnel::RemoteAddressSet(const std::string& address) {
    fImpl->requireStopped();
    fImpl->remoteAddress = address;
}

void TCPTunnel::Start() {
    Impl& impl = *fImpl;
    impl.requireStopped();
    // Checked in the order LocalPort, RemotePort, RemoteAddress, so only the first missing setting
    // is reported.
    if (!impl.localPort) throw PrivateExceptions::IncompleteConfig("LocalPort");
    if (!impl.remotePort) throw PrivateExceptions::IncompleteConfig("RemotePort");
    if (impl.remoteAddress.empty()) throw PrivateExceptions::IncompleteConfig("RemoteAddress");
    try {
        // The cast loses nothing, since LocalPortSet kept the value within 0 to 65535; if the
        // constructor throws, relay stays null and the tunnel stays stopped.
        impl.relay.reset(new TCPTunnelServer(impl.port, *impl.remotePort, impl.remoteAddress,
                                             static_cast<std::uint16_t>(*impl.localPort)));
    } catch (const boost::system::system_error& error) {
        // Socket failures carry the failing step (open, bind, listen) in their text.
        throw PrivateExceptions::SystemError(std::string(error.what()));
    } catch (const std::exception& error) {
        throw TechnicalError(std::string(error.what()));
    } catch (...) {
        throw TechnicalError(std::string("Failed to activate port mapping for unknown reason."));
    }
}

void TCPTunnel::Stop() { fImpl->relay.reset(); }

LoadspringPort* TCPTunnel::PortGet() const { return &fImpl->port; }

// The port's TunnelTcpAdd, TunnelTcpGet and TunnelTcpRemove.
LS_PORT_CHILD_OPERATIONS(TCPTunnel, TunnelTcp)

}  // namespace API
