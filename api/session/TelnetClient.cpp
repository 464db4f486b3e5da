/*
 * Mirrors a telnet client object on the test server. The constructor creates it; each setter sends
 * its value and only then caches it; each address or port getter answers from the cache and asks
 * the server only while the cache is empty. The byte counters change only in RefreshImpl, in one
 * request. The port's layer 3 family, read once at construction, decides which address syntax
 * RemoteAddressSet accepts, and Finalize drops the local state and destroys the server object
 * without waiting.
 */
#include "api/session/TelnetClient.h"

#include <optional>
#include <stdexcept>
#include <tuple>

#include "api/core/PrivateExceptions.h"
#include "api/core/TryInstantiate.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringServer.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"
#include "types/RangedValue.h"
#include "types/TelnetCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Telnet::Client;

namespace {

using Mirror = Morvanta::RPC::AbstractClientObject;
using TcpPort = Morvanta::Communication::RangedValue<int, 1, 2147483647>;

// Whether the port's layer 3 is IPv4; a port without layer 3 destroys the
// client just created (not awaited) and raises Layer3NotSet.
bool IsIPv4(LoadspringPort& port, const Morvanta::RPC::AbstractClientObject& created) {
    // Any exception here would leave the server object just created without an owner, so it is
    // destroyed before the exception goes on.
    try {
        return port.Layer3IPv4Get() != nullptr;
    } catch (...) {
        created.SendNoWait<Command::Destroy>();
        throw;
    }
}

}  // namespace

class TelnetClient::Impl {
public:
    Impl(LoadspringPort& port, bool ipv4) : port(port), ipv4(ipv4) {}

    LoadspringPort& port;
    const bool ipv4;
    // An empty text means the address is not known yet; the ports use an empty optional for the
    // same.
    std::string remoteAddress;
    std::optional<int> remotePort;
    std::optional<int> localPort;
    long long rxBytes = 0;
    long long txBytes = 0;
};

// Bases are built before members, so Create is sent before fImpl exists, and IsIPv4 can destroy
// that server object through *this if the layer 3 lookup throws.
TelnetClient::TelnetClient(LoadspringPort& port)
    : AbstractObject(port, "TelnetClient"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl(port, IsIPv4(port, *this))) {}

TelnetClient::~TelnetClient() = default;

bool TelnetClient::Initialize() {
    RegisterAttribute("RemoteAddress", [this] { return RemoteAddressGet(); });
    RegisterAttribute("RemotePort", [this] { return RemotePortGet(); });
    RegisterAttribute("LocalPort", [this] { return LocalPortGet(); });
    RegisterAttribute("RxBytes", [this] { return RxBytesGet(); });
    RegisterAttribute("TxBytes", [this] { return TxBytesGet(); });
    return AbstractObject::Initialize();
}

bool TelnetClient::Finalize() {
    fImpl.reset();
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

void TelnetClient::RefreshImpl() {
    // Read whole before either counter changes: a short reply changes neither.
    const Command::ByteCounters counters = Mirror::Send<Command::GetByteCounters>();
    fImpl->rxBytes = std::get<0>(counters);
    fImpl->txBytes = std::get<1>(counters);
}

LoadspringPort* TelnetClient::PortGet() const { return &fImpl->port; }

void TelnetClient::RemoteAddressSet(const std::string& address) {
    // The family fixed at construction picks the check; invalid text raises before anything is
    // sent.
    if (fImpl->ipv4) {
        if (!Morvanta::IPv4Address::IsValidAddress(address)) throw PrivateExceptions::BadIPv4Address(address);
    } else if (!Morvanta::IPv6Address::IsValidAddress(address)) {
        throw PrivateExceptions::BadIPv6Address(address);
    }
    // If the send throws, the cache keeps its previous value.
    Mirror::Send<Command::SetRemoteAddress>(address);
    fImpl->remoteAddress = address;
}

std::string TelnetClient::RemoteAddressGet() const {
    // Emptiness doubles as "not cached": if the server answers "", every later call sends
    // GetRemoteAddress again.
    if (fImpl->remoteAddress.empty()) fImpl->remoteAddress = Mirror::Send<Command::GetRemoteAddress>();
    return fImpl->remoteAddress;
}

void TelnetClient::RemotePortSet(int port) {
    // try_instantiate builds the ranged type limited to 1..2147483647; a value such as 0 or -5
    // raises through the server before anything is sent.
    const TcpPort checked = try_instantiate<TcpPort, int>(*fImpl->port.ServerGet(), port);
    Mirror::Send<Command::SetRemotePort>(checked.get());
    fImpl->remotePort = port;
}

int TelnetClient::RemotePortGet() const {
    if (!fImpl->remotePort) fImpl->remotePort = Mirror::Send<Command::GetRemotePort>();
    return *fImpl->remotePort;
}

void TelnetClient::LocalPortSet(int port) {
    const TcpPort checked = try_instantiate<TcpPort, int>(*fImpl->port.ServerGet(), port);
    Mirror::Send<Command::SetLocalPort>(checked.get());
    fImpl->localPort = port;
}

int TelnetClient::LocalPortGet() const {
    if (!fImpl->localPort) fImpl->localPort = Mirror::Send<Command::GetLocalPort>();
    return *fImpl->localPort;
}

void TelnetClient::Open() { Mirror::Send<Command::Open>(); }

// Mirror:: is needed because this class's own Send hides the base's templated Send.
void TelnetClient::Send(const std::string& data) { Mirror::Send<Command::Send>(data); }

std::string TelnetClient::Receive() const { return Mirror::Send<Command::Receive>(); }

void TelnetClient::Close() { SendNoWait<Command::Close>(); }

TCPConnectionState TelnetClient::ConnectionStateGet() const {
    return static_cast<TCPConnectionState>(Mirror::Send<Command::GetConnectionState>());
}

long long TelnetClient::RxBytesGet() const { return fImpl->rxBytes; }

long long TelnetClient::TxBytesGet() const { return fImpl->txBytes; }

// The port's ProtocolTelnetClientAdd, ProtocolTelnetClientGet and ProtocolTelnetClientRemove.
LS_PORT_CHILD_OPERATIONS(TelnetClient, ProtocolTelnetClient)

}  // namespace API
