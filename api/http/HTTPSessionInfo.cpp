#include "api/http/HTTPSessionInfo.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPResultSnapshot.h"
#include "api/tcp/TCPSessionInfo.h"
#include "types/HTTPRequest.h"
#include "types/HTTPSessionInfoCommands.h"
#include "types/TCPSessionInfoCommands.h"

namespace API {

namespace Command = Morvanta::Communication::HTTP::SessionInfo;

// What the owner handed in, the request as read when the session
// information was made, and the TCP view once asked for.
class HTTPSessionInfo::Impl {
public:
    explicit Impl(OwnerHooks ownerHooks) : owner(std::move(ownerHooks)) {}

    OwnerHooks owner;
    // As received: 1 Size, 2 Duration; mapped on every use.
    std::int32_t requestType = 0;
    long long requestValue = 0;
    HTTPRequestMethod method = HTTPRequestMethod::Undefined;
    ResultHolder<TCPSessionInfo> tcp;
};

namespace {

// The request the session carries: type, value and method, in this order.
// When a read fails, the server's session information is destroyed (not
// awaited) before the error leaves the constructor.
void ReadRequest(const HTTPSessionInfo& info, HTTPSessionInfo::Impl& impl) {
    try {
        impl.requestType = info.Send<Command::GetRequestType>();
        impl.requestValue = info.Send<Command::GetRequestValue>();
        impl.method = ParseHTTPRequestMethodFromString(info.Send<Command::GetMethod>());
    } catch (...) {
        info.SendNoWait<Command::Destroy>();
        throw;
    }
}

}  // namespace

HTTPSessionInfo::HTTPSessionInfo(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                 const Morvanta::RPC::RemoteId& id, OwnerHooks hooks)
    : AbstractObject(owner, "HTTPSessionInfo"), ClientObject(client, id), fImpl(new Impl(std::move(hooks))) {
    ReadRequest(*this, impl());
}

HTTPSessionInfo::~HTTPSessionInfo() {
    // Without Finalize: the children go in Finalize's order, nothing is sent.
    if (fImpl) fImpl->tcp.Reset();
    fHistory.Reset();
    fResult.Reset();
}

HTTPSessionInfo::Impl& HTTPSessionInfo::impl() const { return *fImpl; }

bool HTTPSessionInfo::Initialize() {
    RegisterAttributes();
    ResultGet();  // the snapshot exists (filled once) from the start
    return AbstractObject::Initialize();
}

bool HTTPSessionInfo::Finalize() {
    SendNoWait<Command::Destroy>();
    // After the destroy command: the TCP view, the history, the snapshot.
    const std::unique_ptr<Impl> impl = std::move(fImpl);
    impl->tcp.Reset();
    fHistory.Reset();
    fResult.Reset();
    return AbstractObject::Finalize();
}

void HTTPSessionInfo::RegisterAttributes() {
    RegisterAttribute("Role", [this] { return ConvertRoleToString(RoleGet()); });
    // Only a port's client shows its status; a server's and a device's session have none.
    if (impl().owner.showsRequestStatus)
        RegisterAttribute("Request.Status", [status = impl().owner.requestStatus] { return status(); });
    RegisterAttribute("Request.Method", [this] { return RequestMethodGet(); });
    if (RequestTypeGet() == HTTPRequestType::Duration)
        RegisterAttribute("Request.Duration", [this] { return Duration(RequestValueGet()); });
    else
        RegisterAttribute("Request.Size", [this] { return DataSize(RequestValueGet()); });
}

HTTPSessionInfo::Role HTTPSessionInfo::RoleGet() const { return impl().owner.role; }

HTTPRequestMethod HTTPSessionInfo::RequestMethodGet() const { return impl().method; }

HTTPRequestType HTTPSessionInfo::RequestTypeGet() const { return Detail::HTTPRequestTypeFromWire(impl().requestType); }

long long HTTPSessionInfo::RequestValueGet() const { return impl().requestValue; }

long long HTTPSessionInfo::RequestDurationGet() const {
    return RequestTypeGet() == HTTPRequestType::Duration ? impl().requestValue : 0;
}

long long HTTPSessionInfo::RequestSizeGet() const {
    return RequestTypeGet() == HTTPRequestType::Size ? impl().requestValue : 0;
}

HTTPRequestStatus HTTPSessionInfo::RequestStatusGet() const {
    if (impl().owner.requestStatus) return impl().owner.requestStatus();
    return Detail::HTTPRequestStatusFromWire(Send<Command::GetRequestStatus>());
}

std::string HTTPSessionInfo::ErrorMessageGet() const {
    if (impl().owner.errorMessage) return impl().owner.errorMessage();
    // A server's session ends in error only when its connection was reset.
    if (Detail::HTTPRequestStatusFromWire(Send<Command::GetRequestStatus>()) != HTTPRequestStatus::Error)
        return std::string();
    return TCPConnectionResetByPeer().getMessage();
}

std::string HTTPSessionInfo::ServerClientIdGet() const { return impl().owner.serverClientId; }

TCPSessionInfo* HTTPSessionInfo::TcpSessionInfoGet() {
    if (!impl().owner.hasTcpView) throw PrivateExceptions::UnsupportedConfig();  // "Unsupported config", no info
    return impl().tcp.GetMade([this] {
        return new TCPSessionInfo(*this, getClient(), Send<Morvanta::Communication::TCP::SessionInfo::Create>());
    });
}

HTTPResultSnapshot* HTTPSessionInfo::ResultGet() {
    return fResult.Get(static_cast<AbstractObject&>(*this), getClient(), getRemoteId(), Side());
}

HTTPResultHistory* HTTPSessionInfo::ResultHistoryGet() {
    return fHistory.Get(static_cast<AbstractObject&>(*this), getClient(), getRemoteId(), this, Side());
}

HTTPSessionSide HTTPSessionInfo::Side() const {
    HTTPSessionSide side;
    side.method = RequestMethodGet();
    side.client = RoleGet() == Client;
    return side;
}

void HTTPSessionInfo::Destroy() {
    const std::function<void()> release = impl().owner.release;  // released with this object
    release();
}

long long HTTPSessionInfo::calculateBytesPerSecond(long long bytes, long long nanoseconds) const {
    if (nanoseconds == 0) return 0;
    // Extended precision: both integers convert exactly.
    const long double rate =
        static_cast<long double>(bytes) * 1000000000.0L / static_cast<long double>(nanoseconds) + 0.5L;
    // A rate beyond the 64-bit range (many bytes over a short time) saturates
    // at the limit of its sign instead of converting out of range; everything
    // in range truncates toward zero. No finite inputs give NaN; it would read 0.
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    if (std::isnan(rate)) return 0;
    if (rate >= kTwoTo63) return std::numeric_limits<long long>::max();
    if (rate <= -kTwoTo63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(rate);
}

std::string HTTPSessionInfo::ConvertRoleToString(Role role) {
    switch (role) {
        case Client: return "Client";
        case Server: return "Server";
    }
    throw InvalidEnumException<Role>(role);
}

}  // namespace API
