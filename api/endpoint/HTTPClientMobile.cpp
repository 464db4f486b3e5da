/*
 * Mirrors a server-side HTTP client owned by an endpoint device. Each setter is sent as a command
 * over the device's connection, and local copies let most getters skip a round trip. The
 * constructor creates the remote object, Initialize registers description attributes, Finalize
 * sends the unawaited destroy, and the destructor then releases the session information. Request
 * size and duration share one value tagged by type, and several fields read through from the
 * server until they hold a value. The session information is made lazily, with hooks back into
 * this client.
 */
#include "api/endpoint/HTTPClientMobile.h"

#include <optional>
#include <utility>

#include "api/core/Duration.h"
#include "api/core/ResultHolder.h"
#include "api/endpoint/Roamlet.h"
#include "api/http/HTTPSessionInfo.h"
#include "types/HTTPClientCommands.h"
#include "types/HTTPClientEndpointCommands.h"
#include "types/HTTPRequest.h"
#include "types/HTTPSessionInfoCommands.h"
#include "types/RangedValue.h"

namespace API {

namespace Command = Morvanta::Communication::HTTP::Client;
using RequestType = Morvanta::Communication::HTTP::RequestType;

// What the client keeps on its side.
class HTTPClientMobile::Impl {
public:
    HTTPRequestMethod method = HTTPRequestMethod::Get;
    // One value serves size and duration: bytes or nanoseconds, per the type.
    RequestType requestType = RequestType::Duration;
    // Updated only after the server accepted a setter, so a failing send leaves the last accepted
    // request in place.
    long long requestValue = 0;
    // Empty, -1, absent: not known yet, asked.
    std::string remoteAddress;
    // -1 marks the port as unknown, so a server answer of -1 would be asked again on the next
    // read.
    int remotePort = -1;
    std::optional<std::string> serverClientId;
    // Holds only what a read-back after TcpPragueEnable answered.
    bool prague = false;
    // The rows shared with a port's client, and the device's own.
    SettingValue<Command::RequestRateLimitSetting> rateLimit;
    SettingValue<Command::TypeOfServiceSetting> typeOfService;
    SettingValue<Command::HistorySamplingIntervalDurationSetting> historyInterval;
    LS_HTTP_CLIENT_ENDPOINT_SETTINGS(LS_SETTING_STATE, Command)
    ResultHolder<HTTPSessionInfo> sessionInfo;
};

HTTPClientMobile::HTTPClientMobile(Roamlet& device)
    : AbstractObject(device, "HTTPClientMobile"),
      ClientObject(device.getClient(), device.Send<Command::Create>()),
      fImpl(new Impl) {}

HTTPClientMobile::~HTTPClientMobile() {
    // After the client's own destroy command: the session information sends its own.
    if (fImpl) fImpl->sessionInfo.Reset();
}

HTTPClientMobile::Impl& HTTPClientMobile::impl() const { return *fImpl; }

bool HTTPClientMobile::Initialize() {
    // The attributes call the getters at read time, so they show whatever those getters ask or
    // keep.
    RegisterAttribute("Local.Port", [this] { return LocalPortGet(); });
    RegisterAttribute("Remote.Address", [this] { return RemoteAddressGet(); });
    RegisterAttribute("Remote.Port", [this] { return RemotePortGet(); });
    RegisterAttribute("Request.Duration", [this] { return Duration(RequestDurationGet()); });
    RegisterAttribute("Request.InitialTimeToWait", [this] { return Duration(RequestInitialTimeToWaitGet()); });
    RegisterAttribute("Request.Method", [this] { return HttpMethodGet(); });
    RegisterAttribute("Request.Size", [this] { return RequestSizeGet(); });
    RegisterAttribute("ClientId", [this] { return ClientIdGet(); });
    RegisterAttribute("ServerClientId", [this] { return ServerClientIdGet(); });
    RegisterAttribute("ServerId", [this] { return ServerIdGet(); });
    return AbstractObject::Initialize();
}

bool HTTPClientMobile::Finalize() {
    // Sent without waiting, so finalizing does not block on a slow or vanished server.
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

// ---- request ---------------------------------------------------------------------------------------

void HTTPClientMobile::RequestSizeSet(long long bytes) {
    Send<Command::SetRequestSize>(bytes);
    impl().requestType = RequestType::Size;
    impl().requestValue = bytes;
}

long long HTTPClientMobile::RequestSizeGet() const {
    // RequestSizeSet(1000) then gives 1000 here and 0 from RequestDurationGet, and neither getter
    // sends anything.
    return impl().requestType == RequestType::Size ? impl().requestValue : 0;
}

void HTTPClientMobile::RequestDurationSet(long long nanoseconds) {
    Send<Command::SetRequestDuration>(nanoseconds);
    impl().requestType = RequestType::Duration;
    impl().requestValue = nanoseconds;
}

long long HTTPClientMobile::RequestDurationGet() const {
    return impl().requestType == RequestType::Duration ? impl().requestValue : 0;
}

void HTTPClientMobile::HttpMethodSet(HTTPRequestMethod method) {
    // The text is sent first, and the local method changes only if the send returns.
    Send<Command::SetMethod>(ConvertHTTPRequestMethodToString(method));
    impl().method = method;
}

void HTTPClientMobile::HttpMethodSet(const std::string& method) {
    // Parsing throws on an unknown text before any command is sent.
    HttpMethodSet(ParseHTTPRequestMethodFromString(method));
}

HTTPRequestMethod HTTPClientMobile::HttpMethodGet() const { return impl().method; }

void HTTPClientMobile::LatencyEnable(bool enable) { Send<Command::SetLatencyEnabled>(enable); }

void HTTPClientMobile::TcpPragueEnable(bool enable) {
    Send<Command::SetPragueEnabled>(enable);
    // The read-back is kept rather than the requested value, so enabling on a server that refuses
    // leaves false.
    impl().prague = Send<Command::IsPragueEnabled>();
}

// Short-circuits: once true is held no command is sent, while a held false asks every time.
bool HTTPClientMobile::TcpPragueIsEnabled() const { return impl().prague || Send<Command::IsPragueEnabled>(); }

void HTTPClientMobile::HistorySamplingIntervalDurationSet(long long nanoseconds) {
    // The row decides the accepted value, and the lambda is how that value reaches the server.
    impl().historyInterval.Set(nanoseconds,
                               [this](long long accepted) { Send<Command::SetHistoryIntervalDuration>(accepted); });
}

long long HTTPClientMobile::HistorySamplingIntervalDurationGet() const {
    // The lambda asks the server only when the row holds no value. The rate limit and type of
    // service use a constant default instead.
    return impl().historyInterval.Get([this] { return Send<Command::GetHistoryIntervalDuration>(); });
}

namespace {

// Checked before anything is sent: below 1 raises the wire-side InvalidConfig itself.
using TcpPort = Morvanta::Communication::RangedValue<int, 1, 2147483647>;

}  // namespace

// TcpPort checks before the send: 0 throws and nothing leaves, while 70000 passes on to the
// server.
void HTTPClientMobile::LocalPortSet(int port) { Send<Command::SetLocalPort>(TcpPort(port).get()); }

int HTTPClientMobile::LocalPortGet() const { return Send<Command::GetLocalPort>(); }

void HTTPClientMobile::RemoteAddressSet(const std::string& address) {
    Send<Command::SetRemoteAddress>(address);
    impl().remoteAddress = address;
}

std::string HTTPClientMobile::RemoteAddressGet() const {
    // An empty answer is not kept, so the server is asked again on each call until it answers with
    // a non-empty address.
    if (impl().remoteAddress.empty()) impl().remoteAddress = Send<Command::GetRemoteAddress>();
    return impl().remoteAddress;
}

void HTTPClientMobile::RemotePortSet(int port) {
    // Checked once, and the checked value is both sent and stored.
    const TcpPort checked(port);
    Send<Command::SetRemotePort>(checked.get());
    impl().remotePort = checked.get();
}

int HTTPClientMobile::RemotePortGet() const {
    if (impl().remotePort == -1) impl().remotePort = Send<Command::GetRemotePort>();
    return impl().remotePort;
}

void HTTPClientMobile::RequestRateLimitSet(long long bytesPerSecond) {
    impl().rateLimit.Set(bytesPerSecond, [this](long long accepted) { Send<Command::SetRateLimit>(accepted); });
}

long long HTTPClientMobile::RequestRateLimitGet() const {
    // No server query here: an unset rate limit reads as the row's default.
    return impl().rateLimit.Get([] { return Command::RequestRateLimitSetting::Default(); });
}

void HTTPClientMobile::TypeOfServiceSet(int typeOfService) {
    impl().typeOfService.Set(typeOfService, [this](int accepted) { Send<Command::SetTypeOfService>(accepted); });
}

int HTTPClientMobile::TypeOfServiceGet() const {
    return impl().typeOfService.Get([] { return Command::TypeOfServiceSetting::Default(); });
}

// Expands the remaining setting getters and setters against impl(), in the same way as the
// hand-written rows above.
LS_HTTP_CLIENT_ENDPOINT_SETTINGS(LS_SETTING_DEFINE, (HTTPClientMobile, Command, impl()))

// ---- identity, status ------------------------------------------------------------------------------

std::string HTTPClientMobile::ClientIdGet() const { return Send<Command::GetClientId>(); }

std::string HTTPClientMobile::ServerIdGet() const { return Send<Command::GetServerId>(); }

std::string HTTPClientMobile::ServerClientIdGet() const {
    // Unlike the remote address, any answer is kept, an empty one included.
    if (!impl().serverClientId) impl().serverClientId = Send<Command::GetServerClientId>();
    return *impl().serverClientId;
}

HTTPRequestStatus HTTPClientMobile::RequestStatusGet() const {
    // The wire code is translated into the API enumeration, and an unknown code throws.
    return Detail::HTTPRequestStatusFromWire(Send<Command::GetRequestStatus>());
}

std::string HTTPClientMobile::ErrorMessageGet() const { return std::string(); }

// ---- session information and results ---------------------------------------------------------------

HTTPSessionInfo* HTTPClientMobile::HttpSessionInfoGet() {
    // Made on the meeting server; no "Request.Status" in its description and no TCP view.
    return impl().sessionInfo.GetMade([this] {
        // The hooks let the session information ask this client for status and error text, and
        // release itself through HttpSessionInfoDestroy.
        HTTPSessionInfo::OwnerHooks hooks;
        hooks.requestStatus = [this] { return RequestStatusGet(); };
        hooks.errorMessage = [this] { return ErrorMessageGet(); };
        hooks.release = [this] { HttpSessionInfoDestroy(); };
        hooks.hasTcpView = false;
        return new HTTPSessionInfo(
            *this, getClient(), Send<Morvanta::Communication::HTTP::SessionInfo::CreateClientInfo>(), std::move(hooks));
    });
}

// The session information's own destroy command goes out with this reset.
void HTTPClientMobile::HttpSessionInfoDestroy() { impl().sessionInfo.Reset(); }

// Goes through HttpSessionInfoGet, so the first result read creates the session information on the
// server.
HTTPResultSnapshot* HTTPClientMobile::ResultGet() { return HttpSessionInfoGet()->ResultGet(); }

HTTPResultHistory* HTTPClientMobile::ResultHistoryGet() { return HttpSessionInfoGet()->ResultHistoryGet(); }

}  // namespace API
