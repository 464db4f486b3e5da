/*
 * Drives an HTTP client object created on the port's server connection: nearly every operation is
 * one request, and the Impl record keeps client-side copies of the start type, the scheduled wait,
 * the method, the remote address and port, the request size or duration and the server-client id.
 * The address, port, method, size and duration setters store their copy only after the request
 * returned. WaitUntilConnected and WaitUntilFinished poll the request status with a pause that
 * grows by a tenth up to a second. Finalize drops the captured data, then the session info, then
 * the schedules, then sends Destroy without waiting.
 */
#include "api/http/HTTPClient.h"

#include <boost/lexical_cast.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "api/capture/CapturedHTTPData.h"
#include "api/core/ChildObject.h"
#include "api/core/Duration.h"
#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/core/TryInstantiate.h"
#include "api/http/HTTPScheduleRequestPage.h"
#include "api/http/HTTPWaitSleep.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringServer.h"
#include "types/HTTPClientCommands.h"
#include "types/HTTPRequest.h"
#include "types/HTTPSessionInfoCommands.h"

namespace API {

namespace Command = Morvanta::Communication::HTTP::Client;

// What the client keeps on its side.
class HTTPClient::Impl {
public:
    // Direct until RequestStartTypeSet changes it; setting the current value again sends nothing.
    RequestStartType startType = RequestStartType::Direct;
    // The initial time to wait of a scheduled request, in nanoseconds.
    long long initialTimeToWait = 0;
    // The latest captured data; released before anything else of the client.
    ChildObject<CapturedHTTPData> captured;
    // The server-client id, once asked.
    std::optional<std::string> serverClientId;
    // The request: a size (bytes) or a duration (nanoseconds), the last accepted.
    Morvanta::Communication::HTTP::RequestType requestType = Morvanta::Communication::HTTP::RequestType::Size;
    // One value serves both kinds: after RequestSizeSet(500) the duration getter reports 0, and
    // after RequestDurationSet the size getter reports 0.
    long long requestValue = 0;
    // Starts as Get, so HttpMethodGet answers from this copy without asking the server.
    std::optional<HTTPRequestMethod> method = HTTPRequestMethod::Get;
    // Empty: not known, asked.
    std::string remoteAddress;
    // Empty until RemotePortSet, a URI that names a port or the first RemotePortGet fills it; a
    // URI whose port text does not parse empties it again.
    std::optional<int> remotePort;
    LS_HTTP_CLIENT_REQUEST_SETTINGS(LS_SETTING_STATE, Command)
    LS_HTTP_CLIENT_TCP_SETTINGS(LS_SETTING_STATE, Command)
    // Made on first use; released before the schedules.
    ResultHolder<HTTPSessionInfo> sessionInfo;
};

// Create is sent through the port while the bases are built; if it fails, the exception propagates
// and no Impl is made.
HTTPClient::HTTPClient(LoadspringPort& port)
    : SchedulableObject(port, "HTTPClient"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      HTTPCaptureOwner(*this, *this),
      fImpl(new Impl) {}

HTTPClient::~HTTPClient() {
    // The captured data goes before the rest of the record, as in Finalize.
    if (fImpl) fImpl->captured.Reset();
}

namespace {

// Attribute texts for flags: "1" for true, "0" for false.
const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

// Each attribute is a lambda evaluated when read, so reading HasSession, Request.Status,
// Request.URI, Local.Port and the other read-through values sends a request every time.
bool HTTPClient::Initialize() {
    RegisterAttribute("HasSession", [this] { return Flag(HasSession()); });
    RegisterAttribute("Capture.Enabled", [this] { return Flag(IsCaptureEnabled()); });
    RegisterAttribute("Local.Port", [this] { return LocalPortGet(); });
    RegisterAttribute("Remote.Address", [this] { return RemoteAddressGet(); });
    RegisterAttribute("Remote.Port", [this] { return RemotePortGet(); });
    RegisterAttribute("Request.Duration", [this] { return Duration(RequestDurationGet()); });
    RegisterAttribute("Request.Method", [this] { return HttpMethodGet(); });
    RegisterAttribute("Request.Size", [this] { return RequestSizeGet(); });
    RegisterAttribute("Request.StartType", [this] { return RequestStartTypeGet(); });
    RegisterAttribute("Request.Status", [this] { return RequestStatusGet(); });
    RegisterAttribute("Request.URI", [this] { return RequestUriGet(); });
    RegisterAttribute("ClientId", [this] { return ClientIdGet(); });
    RegisterAttribute("ServerClientId", [this] { return ServerClientIdGet(); });
    RegisterAttribute("ServerId", [this] { return ServerIdGet(); });
    RegisterAttribute("History.Sampling.IntervalDuration", [this] { return HistorySamplingIntervalDurationGet(); });
    RegisterAttribute("History.Sampling.BufferLength", [this] { return HistorySamplingBufferLengthGet(); });
    RegisterAttribute("TCP.CongestionAvoidanceAlgorithm", [this] { return TcpCongestionAvoidanceAlgorithmGet(); });
    RegisterAttribute("TCP.EnablePrague", [this] { return Flag(TcpPragueIsEnabled()); });
    RegisterAttribute("TCP.MaximumSegmentSize", [this] { return MaximumSegmentSizeGet(); });
    RegisterAttribute("TCP.ReceiveWindow.InitialSize", [this] { return ReceiveWindowInitialSizeGet(); });
    RegisterAttribute("TCP.ReceiveWindow.ScalingEnabled", [this] { return Flag(ReceiveWindowScalingIsEnabled()); });
    RegisterAttribute("TCP.ReceiveWindow.ScalingValue", [this] { return ReceiveWindowScalingValueGet(); });
    RegisterAttribute("TCP.History.Sampling.IntervalDuration",
                      [this] { return TcpHistorySamplingIntervalDurationGet(); });
    RegisterAttribute("TCP.History.Sampling.BufferLength", [this] { return TcpHistorySamplingBufferLengthGet(); });
    RegisterAttribute("TypeOfService", [this] { return TypeOfServiceGet(); });
    RegisterAttribute("FlowLabel", [this] { return FlowLabelGet(); });
    return SchedulableObject::Initialize();
}

// The captured data and session info are released while the client still exists on the server, and
// the schedules go before the Destroy that ends it.
bool HTTPClient::Finalize() {
    CaptureClear();
    impl().sessionInfo.Reset();
    ScheduleRemoveAll();
    SendNoWait<Command::Destroy>();
    return SchedulableObject::Finalize();
}

// No null check: fImpl is set in the constructor and Finalize does not clear it.
HTTPClient::Impl& HTTPClient::impl() const { return *fImpl; }

// ---- request control and status ---------------------------------------------------------------

void HTTPClient::RequestStart() { Send<Command::StartRequest>(); }

void HTTPClient::RequestStop() { Send<Command::StopRequest>(); }

HTTPRequestStatus HTTPClient::RequestStatusGet() const {
    return Detail::HTTPRequestStatusFromWire(Send<Command::GetRequestStatus>());
}

// One status request per call; every status other than Error gives false.
bool HTTPClient::HasError() const { return RequestStatusGet() == HTTPRequestStatus::Error; }

bool HTTPClient::FinishedGet() const { return Send<Command::IsFinished>(); }

bool HTTPClient::HasSession() const { return Send<Command::HasSession>(); }

// RethrowException makes the server raise the request's stored error on this side: a
// TechnicalError gives a fixed text, a DomainError gives its message, and no error at all gives an
// empty string. Any other exception type propagates.
std::string HTTPClient::ErrorMessageGet() const {
    try {
        Send<Command::RethrowException>();
    } catch (const TechnicalError&) {
        return "No error message available.";
    } catch (const DomainError& error) {
        return error.getMessage();
    }
    return std::string();
}

std::string HTTPClient::ClientIdGet() const { return Send<Command::GetClientId>(); }

std::string HTTPClient::ServerIdGet() const { return Send<Command::GetServerId>(); }

std::string HTTPClient::ServerClientIdGet() const {
    // Asked once and then kept for the client's lifetime, whatever the server answers.
    if (!impl().serverClientId) impl().serverClientId = Send<Command::GetServerClientId>();
    return *impl().serverClientId;
}

namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;
constexpr std::int64_t kOneSecond = 1000000000;

// The pause after `pause` milliseconds: a tenth longer (rounded down), at most a second.
std::int64_t NextPause(std::int64_t pause) { return pause * 11 > 9999 ? 1000 : pause * 11 / 10; }

// The time left of one wait and its pause; the time the queries take is not counted.
class WaitPace {
public:
    // The timeout is in nanoseconds, the first pause in milliseconds.
    WaitPace(std::int64_t timeout, std::int64_t firstPause) : fRemaining(timeout), fPause(firstPause) {}

    // Sleeps the pause while more than `wholePauseAbove` nanoseconds are left,
    // else the rest at once; false when no time is left.
    bool Sleep(std::int64_t wholePauseAbove) {
        if (fRemaining > wholePauseAbove) {
            Detail::HTTPWaitSleepFor(fPause * kNanosecondsPerMillisecond);
            fRemaining -= fPause * kNanosecondsPerMillisecond;
            // The pause grows 100, 110, 121, 133 ms and so on; from 990 (990 × 11 > 9999) it
            // becomes 1000 and stays there.
            fPause = NextPause(fPause);
            return true;
        }
        // Fewer nanoseconds left than the threshold: all of the rest is slept at once. A zero or
        // negative timeout skips straight to false.
        if (fRemaining > 0) {
            Detail::HTTPWaitSleepFor(fRemaining);
            fRemaining = 0;
            return true;
        }
        return false;
    }
    std::int64_t PauseNanoseconds() const { return fPause * kNanosecondsPerMillisecond; }

private:
    std::int64_t fRemaining;
    std::int64_t fPause;  // milliseconds
};

}  // namespace

// Scheduled and Connecting keep waiting, Running or Finished give true, Stopped raises ConfigError
// and Error raises TechnicalError; the status text is the message. With a 250 ms timeout it sleeps
// 100 ms (150 left), 110 ms (40 left), then the last 40 ms, checks once more and returns false.
bool HTTPClient::WaitUntilConnected(long long timeout) {
    WaitPace pace(timeout, 100);
    for (;;) {
        switch (const HTTPRequestStatus status = RequestStatusGet()) {
            case HTTPRequestStatus::Scheduled:
            case HTTPRequestStatus::Connecting: break;
            case HTTPRequestStatus::Running:
            case HTTPRequestStatus::Finished: return true;
            case HTTPRequestStatus::Stopped: throw ConfigError(ConvertHTTPRequestStatusToString(status));
            case HTTPRequestStatus::Error:
                // Makes sure the session info exists, created on the server if needed, before the
                // error is raised.
                HttpSessionInfoGet();
                throw TechnicalError(ConvertHTTPRequestStatusToString(status));
            case HTTPRequestStatus::Configuration:
            default: throw PrivateExceptions::InvalidActionForState(ConvertHTTPRequestStatusToString(status));
        }
        // The whole pause while it is shorter than the time left.
        if (!pace.Sleep(pace.PauseNanoseconds())) return false;
    }
}

// Unlike WaitUntilConnected, Running keeps waiting here and Stopped is an invalid state; the pause
// starts at 50 ms.
bool HTTPClient::WaitUntilFinished(long long timeout) {
    WaitPace pace(timeout, 50);
    for (;;) {
        switch (const HTTPRequestStatus status = RequestStatusGet()) {
            case HTTPRequestStatus::Scheduled:
            case HTTPRequestStatus::Connecting:
            case HTTPRequestStatus::Running: break;
            case HTTPRequestStatus::Finished: return true;
            case HTTPRequestStatus::Error:
                HttpSessionInfoGet();
                // The server's own error for the request; a server with none
                // to give would be asked for ever, so the status stands instead.
                Send<Command::RethrowException>();
                throw TechnicalError(ConvertHTTPRequestStatusToString(status));
            case HTTPRequestStatus::Configuration:
            case HTTPRequestStatus::Stopped:
            default: throw PrivateExceptions::InvalidActionForState(ConvertHTTPRequestStatusToString(status));
        }
        // Whole pauses while more than a second is left, then the rest at once.
        if (!pace.Sleep(kOneSecond)) return false;
    }
}

// ---- request settings ----------------------------------------------------------------------------

LS_HTTP_CLIENT_REQUEST_SETTINGS(LS_SETTING_DEFINE, (HTTPClient, Command, impl()))
LS_HTTP_CLIENT_TCP_SETTINGS(LS_SETTING_DEFINE, (HTTPClient, Command, impl()))

using RequestType = Morvanta::Communication::HTTP::RequestType;

void HTTPClient::RequestSizeSet(long long bytes) {
    // A refused size raises here and keeps both the kind and the value held before.
    Send<Command::SetRequestSize>(bytes);
    impl().requestType = RequestType::Size;
    impl().requestValue = bytes;
}

long long HTTPClient::RequestSizeGet() const {
    return impl().requestType == RequestType::Size ? impl().requestValue : 0;
}

void HTTPClient::RequestDurationSet(long long nanoseconds) {
    Send<Command::SetRequestDuration>(nanoseconds);
    impl().requestType = RequestType::Duration;
    impl().requestValue = nanoseconds;
}

long long HTTPClient::RequestDurationGet() const {
    return impl().requestType == RequestType::Duration ? impl().requestValue : 0;
}

void HTTPClient::RequestUriSet(const std::string& uri) {
    using Key = Command::UriInfoId;
    // The server splits the URI into a map of parts; a part it leaves out keeps the copy held
    // before.
    const Command::UriInfo parts = Send<Command::SetRequestURI>(uri);
    const auto part = [&parts](Key key) -> const std::string* {
        const auto found = parts.find(key);
        return found == parts.end() ? nullptr : &found->second;
    };
    // The port first: a text that is no port keeps none of the URI's parts,
    // and the address and port held before no longer match what the server requests.
    std::optional<int> port;
    if (const std::string* text = part(Key::RemotePort)) {
        try {
            // Text such as "80a" or a number beyond int range throws here; both copies are emptied
            // so the next getters ask the server, and the page is not kept.
            port = boost::lexical_cast<int>(*text);
        } catch (const boost::bad_lexical_cast&) {
            impl().remoteAddress.clear();
            impl().remotePort.reset();
            throw;
        }
    }
    if (const std::string* address = part(Key::RemoteAddress)) impl().remoteAddress = *address;
    if (port) impl().remotePort = port;
    if (const std::string* page = part(Key::RequestPage)) impl().fRequestPage.Keep(*page);
}

// Not kept locally: every call asks the server.
std::string HTTPClient::RequestUriGet() const { return Send<Command::GetRequestURI>(); }

void HTTPClient::HttpMethodSet(HTTPRequestMethod method) {
    // The method goes to the server as text; the copy changes only after the request returned.
    Send<Command::SetMethod>(ConvertHTTPRequestMethodToString(method));
    impl().method = method;
}

// The text is parsed before anything is sent.
void HTTPClient::HttpMethodSet(const std::string& method) { HttpMethodSet(ParseHTTPRequestMethodFromString(method)); }

HTTPRequestMethod HTTPClient::HttpMethodGet() const {
    if (!impl().method) impl().method = ParseHTTPRequestMethodFromString(Send<Command::GetMethod>());
    return *impl().method;
}

namespace {

using TcpPort = Morvanta::Communication::RangedValue<int, 1, 2147483647>;

}  // namespace

void HTTPClient::LocalPortSet(int port) {
    // The port is checked against 1 to 2147483647 by try_instantiate before anything is sent; the
    // local port is not kept, and its getter always asks.
    const TcpPort checked = try_instantiate<TcpPort, int>(*ServerGet(), port);
    Send<Command::SetLocalPort>(checked.get());
}

int HTTPClient::LocalPortGet() const { return Send<Command::GetLocalPort>(); }

void HTTPClient::RemoteAddressSet(const std::string& address) {
    Send<Command::SetRemoteAddress>(address);
    impl().remoteAddress = address;
}

std::string HTTPClient::RemoteAddressGet() const {
    // An empty copy means unknown, so an empty answer from the server is asked for again on the
    // next call.
    if (impl().remoteAddress.empty()) impl().remoteAddress = Send<Command::GetRemoteAddress>();
    return impl().remoteAddress;
}

void HTTPClient::RemotePortSet(int port) {
    const TcpPort checked = try_instantiate<TcpPort, int>(*ServerGet(), port);
    Send<Command::SetRemotePort>(checked.get());
    // Kept only after the checked value was accepted.
    impl().remotePort = checked.get();
}

int HTTPClient::RemotePortGet() const {
    if (!impl().remotePort) impl().remotePort = Send<Command::GetRemotePort>();
    return *impl().remotePort;
}

// ---- session information ---------------------------------------------------------------------

HTTPSessionInfo* HTTPClient::HttpSessionInfoGet() {
    // GetMade runs the factory only when no session info is held, so CreateClientInfo is sent once
    // per made object. The hooks let the session info read the status and error message through
    // this client and release itself through HttpSessionInfoDestroy.
    return impl().sessionInfo.GetMade([this] {
        HTTPSessionInfo::OwnerHooks hooks;
        hooks.requestStatus = [this] { return RequestStatusGet(); };
        hooks.errorMessage = [this] { return ErrorMessageGet(); };
        hooks.release = [this] { HttpSessionInfoDestroy(); };
        hooks.showsRequestStatus = true;
        return new HTTPSessionInfo(
            *this, getClient(), Send<Morvanta::Communication::HTTP::SessionInfo::CreateClientInfo>(), std::move(hooks));
    });
}

void HTTPClient::HttpSessionInfoDestroy() { impl().sessionInfo.Reset(); }

// ---- captured data -------------------------------------------------------------------------------

CapturedHTTPData* HTTPClient::CaptureGet() {
    // Each call fetches fresh captured data through a new object.
    ChildObject<CapturedHTTPData> fetched(new CapturedHTTPData(*this));
    fetched->Initialize();  // a failure releases the new one; the held one stays
    // The earlier one is released once the new one is held.
    std::swap(impl().captured, fetched);
    fetched.Reset();
    // The pointer stays valid until the next CaptureGet, CaptureClear or Finalize.
    return impl().captured.get();
}

void HTTPClient::CaptureClear() { impl().captured.Reset(); }

// ---- start type and schedules ----------------------------------------------------------------

namespace {

using StartType = HTTPClient::RequestStartType;
using StartTypeWire = Morvanta::Communication::HTTP::RequestStartType;

const EnumTexts<StartType> kStartTypes{{{StartType::Direct, "direct"}, {StartType::Scheduled, "scheduled"}},
                                       "RequestStartType: "};
const EnumWire<StartType, StartTypeWire> kStartTypeWire{{StartType::Direct, StartTypeWire::Direct},
                                                        {StartType::Scheduled, StartTypeWire::Scheduled}};

}  // namespace

std::string ConvertRequestStartTypeToString(HTTPClient::RequestStartType type) { return kStartTypes.ToText(type); }

HTTPClient::RequestStartType ParseRequestStartType(std::string text) { return kStartTypes.Parse(text); }

std::ostream& operator<<(std::ostream& os, HTTPClient::RequestStartType type) {
    return os << ConvertRequestStartTypeToString(type);
}

void HTTPClient::RequestStartTypeSet(RequestStartType type) {
    // Nothing is sent when the type is unchanged.
    if (type == impl().startType) return;
    switch (type) {
        case RequestStartType::Direct:
            // The schedules are removed before the server is told to start directly.
            ScheduleRemoveAll();
            Send<Command::SetRequestStartType>(kStartTypeWire.ToWire(type));
            impl().startType = type;
            return;
        case RequestStartType::Scheduled:
            if (ScheduleGet().empty()) {
                // The reference dynamic_cast raises std::bad_cast if the added schedule is not a
                // request-page schedule.
                Schedule* added = addSchedule(createSchedule(typeid(HTTPScheduleRequestPage)));
                (void)dynamic_cast<HTTPScheduleRequestPage&>(*added);
            }
            Send<Command::SetRequestStartType>(kStartTypeWire.ToWire(type));
            impl().startType = type;
            // Pushes the wait kept while the start type was Direct to every schedule.
            RequestInitialTimeToWaitSet(impl().initialTimeToWait);
            return;
    }
    // Reached only by a value that is neither Direct nor Scheduled.
    throw InvalidEnumException<RequestStartType>(type);
}

HTTPClient::RequestStartType HTTPClient::RequestStartTypeGet() const { return impl().startType; }

void HTTPClient::RequestInitialTimeToWaitSet(long long nanoseconds) {
    // Direct only stores the wait; Scheduled also hands it to every schedule. It is stored last,
    // so a throwing schedule setter leaves the old value.
    switch (impl().startType) {
        case RequestStartType::Direct: break;
        case RequestStartType::Scheduled:
            for (Schedule* schedule : ScheduleGet()) schedule->InitialTimeToWaitSet(nanoseconds);
            break;
        default: throw InvalidEnumException<RequestStartType>(impl().startType);
    }
    impl().initialTimeToWait = nanoseconds;
}

long long HTTPClient::RequestInitialTimeToWaitGet() { return impl().initialTimeToWait; }

Schedule* HTTPClient::createSchedule(const std::type_info& type) {
    // Request-page schedules are the only kind; any other type raises std::runtime_error.
    if (type == typeid(HTTPScheduleRequestPage)) return new HTTPScheduleRequestPage(*this);
    throw std::runtime_error("Invalid schedule type");
}

// The port's ProtocolHttpClientAdd, ProtocolHttpClientGet and ProtocolHttpClientRemove.
LS_PORT_CHILD_OPERATIONS(HTTPClient, ProtocolHttpClient)

}  // namespace API
