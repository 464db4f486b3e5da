/*
 * Implements the multi-session client as thin wrappers over the RPC client. Each control call and
 * setter sends one command to the test server through the port's client, and a few values are
 * cached in Impl so later getters need not ask. The constructor sends Create while building the
 * ClientObject base, before fImpl is made, so a failed Create raises before any Impl state exists.
 * Finalize sends Destroy without waiting. The result snapshot and history are built on first use
 * and then reused.
 */
#include "api/http/HTTPMultiClient.h"

#include <utility>

#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/ResultHolder.h"
#include "api/http/HTTPMultiResults.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "types/HTTPMultiClientCommands.h"

namespace API {

namespace Command = Morvanta::Communication::HTTP::MultiClient;

// What the client keeps: the settings by their rows' rules and the local port range.
class HTTPMultiClient::Impl {
public:
    // The settings macro expands into the per-setting state that the LS_SETTING_DEFINE expansion
    // at the end of the file reads and writes through impl().
    LS_HTTP_MULTI_CLIENT_SETTINGS(LS_SETTING_STATE, Command)
    std::vector<int> localPortRange;
    // Released the history first, then the snapshot.
    ResultHolder<HTTPMultiResultSnapshot> snapshot;
    ResultHolder<HTTPMultiResultHistory> history;
};

HTTPMultiClient::HTTPMultiClient(LoadspringPort& port)
    : AbstractObject(port, "HTTPMultiClient"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl) {}

HTTPMultiClient::~HTTPMultiClient() = default;

HTTPMultiClient::Impl& HTTPMultiClient::impl() const { return *fImpl; }

bool HTTPMultiClient::Initialize() {
    using Detail::ToText;
    RegisterAttribute("RemoteAddress", &HTTPMultiClient::RemoteAddressGet);
    RegisterAttribute("RemotePort", &HTTPMultiClient::RemotePortGet);
    RegisterAttribute("Duration", [this] { return ToText(API::Duration(DurationGet())); });
    RegisterAttribute("Size", [this] { return ToText(DataSize(SizeGet())); });
    RegisterAttribute("SessionDuration", [this] { return ToText(API::Duration(SessionDurationGet())); });
    RegisterAttribute("SessionSize", [this] { return ToText(DataSize(SessionSizeGet())); });
    RegisterAttribute("NumberOfConnections", [this] { return MaximumConcurrentRequestsGet(); });
    RegisterAttribute("CumulativeConnectionLimit", [this] { return CumulativeConnectionLimitGet(); });
    return AbstractObject::Initialize();
}

bool HTTPMultiClient::Finalize() {
    // Not awaited, so a server that no longer answers does not hold up or fail the release.
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

void HTTPMultiClient::Start() { Send<Command::Start>(); }

void HTTPMultiClient::Stop() { Send<Command::Stop>(); }

bool HTTPMultiClient::FinishedGet() const { return Send<Command::IsFinished>(); }

HTTPMultiClientStatus HTTPMultiClient::StatusGet() const {
    return Detail::HTTPMultiClientStatusFromWire(Send<Command::GetStatus>());
}

void HTTPMultiClient::LocalPortRangeSet(int minimum, int maximum) {
    Send<Command::SetLocalPortRange>(minimum, maximum);
    // The range is cached only after Send returns, so a range the server refuses (the call raises)
    // leaves the earlier cached value in place.
    impl().localPortRange = {minimum, maximum};
}

std::vector<int> HTTPMultiClient::LocalPortRangeGet() const {
    // An empty cache means nothing was set or fetched yet; the server's answer is copied in, and
    // an empty answer leaves the cache empty so the next call asks again.
    if (impl().localPortRange.empty()) {
        const std::vector<std::int32_t> range = Send<Command::GetLocalPortRange>();
        impl().localPortRange.assign(range.begin(), range.end());
    }
    return impl().localPortRange;
}

void HTTPMultiClient::HttpMethodSet(const std::string& method) {
    // Parsing comes first, so an unknown text raises before anything is sent; the enum overload
    // does the sending.
    HttpMethodSet(ParseHTTPRequestMethodFromString(method));
}

HTTPMultiResultSnapshot* HTTPMultiClient::ResultGet() {
    // The holder calls the factory only while it holds nothing, so the snapshot is built once and
    // the same pointer is returned afterwards.
    return impl().snapshot.GetMade([this] { return HTTPMultiResultSnapshot::Create(*this); });
}

HTTPMultiResultHistory* HTTPMultiClient::ResultHistoryGet() {
    return impl().history.GetMade([this] { return HTTPMultiResultHistory::Create(*this); });
}

LS_HTTP_MULTI_CLIENT_SETTINGS(LS_SETTING_DEFINE, (HTTPMultiClient, Command, impl()))

// The port's ProtocolHttpMultiClientAdd, ProtocolHttpMultiClientGet and ProtocolHttpMultiClientRemove.
LS_PORT_CHILD_OPERATIONS(HTTPMultiClient, ProtocolHttpMultiClient)

}  // namespace API
