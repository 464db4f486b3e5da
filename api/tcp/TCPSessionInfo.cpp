/*
 * Implements the TCP session view: Initialize registers four attributes and builds the result
 * snapshot, and the getters ask the test server through Send. The algorithm, segment size and
 * Prague flag are cached in Impl's optionals, while the connection state is sent and range-checked
 * on every call.
 */
#include "api/tcp/TCPSessionInfo.h"

#include <cstdint>
#include <optional>

#include "api/core/Exceptions.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"
#include "types/TCPSessionInfoCommands.h"

namespace API {

namespace Command = Morvanta::Communication::TCP::SessionInfo;

// The values asked once and kept; a failed request keeps nothing.
class TCPSessionInfo::Impl {
public:
    // Each optional stays empty until its first successful answer; a throwing Send or parse leaves
    // it empty, so the next call asks again.
    std::optional<TCPCongestionAvoidanceAlgorithm> algorithm;
    std::optional<std::int64_t> maximumSegmentSize;
    std::optional<bool> prague;
};

TCPSessionInfo::TCPSessionInfo(AbstractObject& owner, const Morvanta::RPC::Client& client,
                               const Morvanta::RPC::RemoteId& id)
    : AbstractObject(owner, "TCPSessionInfo"), ClientObject(client, id), fImpl(new Impl) {}

TCPSessionInfo::~TCPSessionInfo() {
    // Without Finalize: the results go as Finalize releases them.
    fHistory.Reset();
    fResult.Reset();
}

TCPSessionInfo::Impl& TCPSessionInfo::impl() const { return *fImpl; }

bool TCPSessionInfo::Initialize() {
    RegisterAttributes();
    ResultGet();  // the snapshot exists (filled once) from the start
    return AbstractObject::Initialize();
}

bool TCPSessionInfo::Finalize() {
    // Moving fImpl into a local frees the cached answers when Finalize returns; impl() must not
    // run afterwards, as fImpl is then null.
    const std::unique_ptr<Impl> impl = std::move(fImpl);
    fHistory.Reset();
    fResult.Reset();
    return AbstractObject::Finalize();
}

// Nothing to refresh: the cached values stay, and the state is asked on each call anyway.
void TCPSessionInfo::RefreshImpl() {}

TCPResultSnapshot* TCPSessionInfo::ResultGet() {
    return fResult.Get(static_cast<AbstractObject&>(*this), getClient(), getRemoteId());
}

TCPResultHistory* TCPSessionInfo::ResultHistoryGet() {
    // Passing `this` lets the history return this object from GetTCPSessionInfo.
    return fHistory.Get(static_cast<AbstractObject&>(*this), getClient(), getRemoteId(), this);
}

void TCPSessionInfo::RegisterAttributes() {
    RegisterAttribute("ConnectionState", [this] { return ConnectionStateGet(); });
    RegisterAttribute("CongestionAvoidanceAlgorithm", [this] { return CongestionAvoidanceAlgorithmGet(); });
    RegisterAttribute("MaximumSegmentSize", [this] { return MaximumSegmentSizeGet(); });
    // The flag is shown as the text "1" or "0".
    RegisterAttribute("PragueEnabled", [this] { return PragueIsEnabled() ? "1" : "0"; });
}

TCPConnectionState TCPSessionInfo::ConnectionStateGet() const {
    const std::int32_t value = Send<Command::GetConnectionState>();
    const auto state = static_cast<TCPConnectionState>(value);
    // For example, 0 or 12 throws with the cast value, while 5 returns ESTABLISHED.
    if (value < static_cast<std::int32_t>(TCPConnectionState::CLOSED) ||
        value > static_cast<std::int32_t>(TCPConnectionState::TIME_WAIT))
        throw InvalidEnumException<TCPConnectionState>(state);
    return state;
}

TCPCongestionAvoidanceAlgorithm TCPSessionInfo::CongestionAvoidanceAlgorithmGet() const {
    if (!impl().algorithm)
        impl().algorithm =
            ParseTCPCongestionAvoidanceAlgorithmFromString(Send<Command::GetCongestionAvoidanceAlgorithm>());
    return *impl().algorithm;
}

int TCPSessionInfo::MaximumSegmentSizeGet() const {
    if (!impl().maximumSegmentSize) impl().maximumSegmentSize = Send<Command::GetMaximumSegmentSize>();
    // The kept 64-bit answer is narrowed to int on each return.
    return static_cast<int>(*impl().maximumSegmentSize);
}

bool TCPSessionInfo::PragueIsEnabled() const {
    if (!impl().prague) impl().prague = Send<Command::IsPragueEnabled>();
    return *impl().prague;
}

}  // namespace API
