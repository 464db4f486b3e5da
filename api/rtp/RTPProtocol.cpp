/*
 * Mirrors one server RTP endpoint: the constructor sends Create, and each setter sends one command
 * and then records the value in the private Impl for its getter. Because the value is stored only
 * after Send returns, a refused command leaves the kept value as it was. Initialize registers the
 * attributes and builds the session-information child. Finalize moves the Impl out and destroys
 * it, and SessionInfo checks for that empty state.
 */
#include "api/rtp/RTPProtocol.h"

#include <utility>

#include "api/core/ChildObject.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rtp/RTPSessionInfo.h"

namespace API {

namespace Command = Morvanta::Communication::RTP;

// Client-side state. The setting fields from LS_RTP_SETTINGS sit beside the values this file keeps
// by hand.
class RTPProtocol::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    LoadspringPort& port;
    ChildObject<RTPSessionInfo> sessionInfo;
    // Pairs StartInbound with StopInbound, so that each command is sent at most once per run.
    bool inboundStarted = false;
    // Held as the 64-bit value that was sent; LocalSSRCGet narrows it again.
    long long localSsrc = 0;
    long long initialTimestamp = 0;
    std::vector<long long> contributingSources;
    LS_RTP_SETTINGS(LS_SETTING_STATE, Command)
};

// Base classes are built in declaration order, so Create goes out after AbstractObject exists and
// before the Impl is allocated.
RTPProtocol::RTPProtocol(LoadspringPort& port)
    : AbstractObject(port, "RTPProtocol"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl(port)) {}

RTPProtocol::~RTPProtocol() = default;

RTPProtocol::Impl& RTPProtocol::impl() const { return *fImpl; }

bool RTPProtocol::Initialize() {
    RegisterAttribute("LocalPort", &RTPProtocol::LocalPortGet);
    RegisterAttribute("RemoteAddress", &RTPProtocol::RemoteAddressGet);
    RegisterAttribute("RemotePort", &RTPProtocol::RemotePortGet);
    RegisterAttribute("LocalSSRC", &RTPProtocol::LocalSSRCGet);
    // The child is built and initialized in a local holder; only after Initialize returns does the
    // Impl take it.
    ChildObject<RTPSessionInfo> sessionInfo(new RTPSessionInfo(*this));
    sessionInfo->Initialize();
    impl().sessionInfo = std::move(sessionInfo);
    return AbstractObject::Initialize();
}

bool RTPProtocol::Finalize() {
    // The session information goes with the state; no command.
    std::unique_ptr<Impl> state = std::move(fImpl);
    state.reset();
    return AbstractObject::Finalize();
}

void RTPProtocol::RefreshImpl() {}

LoadspringPort* RTPProtocol::PortGet() { return &impl().port; }

RTPSessionInfo* RTPProtocol::SessionInfo() {
    // After Finalize there is no state, so the result comes from an empty ChildObject's Get.
    if (!fImpl) return ChildObject<RTPSessionInfo>().Get();
    return impl().sessionInfo.Get();
}

void RTPProtocol::SessionCreate() {
    if (impl().inboundStarted) return;
    // The flag is set only after the command returns, so a failed start can be retried.
    Send<Command::StartInbound>();
    impl().inboundStarted = true;
}

void RTPProtocol::SessionDestroy() {
    if (!impl().inboundStarted) return;
    Send<Command::StopInbound>();
    impl().inboundStarted = false;
}

void RTPProtocol::SessionAddDestination(const std::string& address, int port) {
    RemoteAddressSet(address);
    RemotePortSet(port);
    Send<Command::StartOutbound>();
}

// Defines the Set/Get pair of each settings row against the state fields declared in Impl.
LS_RTP_SETTINGS(LS_SETTING_DEFINE, (RTPProtocol, Command, impl()))

void RTPProtocol::LocalSSRCSet(unsigned int ssrc) {
    // Zero-extends, so 4294967295 goes out as 4294967295, never as -1.
    const long long value = static_cast<long long>(ssrc);
    Send<Command::SetLocalSSRC>(value);
    impl().localSsrc = value;
}

int RTPProtocol::LocalSSRCGet() const {
    // Narrows to the low 32 bits and reads them as signed, so a kept 2147483648 returns
    // -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<unsigned long long>(impl().localSsrc)));
}

void RTPProtocol::OutboundInitialTimeStampSet(long long timestamp) {
    Send<Command::SetOutboundInitialTimeStamp>(timestamp);
    impl().initialTimestamp = timestamp;
}

std::uint32_t RTPProtocol::OutboundInitialTimeStampGet() const {
    // Keeps the low 32 bits: 4294967301 (2^32 + 5) reads 5, and -1 reads 4294967295.
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(impl().initialTimestamp));
}

void RTPProtocol::OutboundSecretSet(const std::vector<unsigned char>& secret) {
    Send<Command::SetOutboundSecret>(secret);
}

void RTPProtocol::OutboundPadSet(const std::vector<unsigned char>& pad) { Send<Command::SetOutboundPad>(pad); }

void RTPProtocol::InboundSecretSet(const std::vector<unsigned char>& secret) {
    Send<Command::SetInboundSecret>(secret);
}

void RTPProtocol::InboundPadSet(const std::vector<unsigned char>& pad) { Send<Command::SetInboundPad>(pad); }

void RTPProtocol::OutboundContribSourceAdd(long long source) {
    // Works on a copy so that a refused send leaves the kept list untouched. With [7, 9], adding
    // 11 sends [7, 9, 11] and -1 sends []; -1 can never be added as a source.
    std::vector<long long> sources = impl().contributingSources;
    if (source == -1) {
        sources.clear();
    } else {
        sources.push_back(source);
    }
    Send<Command::SetOutboundContributingSources>(sources);
    impl().contributingSources = std::move(sources);
}

std::vector<long long> RTPProtocol::OutboundContribSourceGet() const { return impl().contributingSources; }

void RTPProtocol::OutboundPayloadBlockSet(const std::vector<RTPPayloadBlock>& blocks) {
    // Copies each block field by field into the wire type, in order; an empty input sends an empty
    // list.
    std::vector<Command::PayloadBlock> wire;
    wire.reserve(blocks.size());
    for (const RTPPayloadBlock& block : blocks) {
        Command::PayloadBlock converted;
        converted.first = block.first;
        converted.second = block.second;
        converted.third = block.third;
        converted.fourth = block.fourth;
        converted.fifth = block.fifth;
        converted.bytes = block.bytes;
        wire.push_back(std::move(converted));
    }
    Send<Command::SetOutboundPayloadBlock>(wire);
}

void RTPProtocol::InboundPayloadBufferSizeSet(int size) {
    Send<Command::SetInboundPayloadBufferSize>(static_cast<std::int32_t>(size));
}

std::vector<RTPProtocol::PacketInfo> RTPProtocol::InboundGetLastPackets(int count) {
    return Send<Command::GetLastPackets>(static_cast<std::int32_t>(count));
}

std::vector<std::vector<unsigned char>> RTPProtocol::InboundGetLastPayload(int count) {
    std::vector<std::vector<unsigned char>> payloads;
    // Moves each payload out of the temporary packet list, so no payload bytes are copied.
    for (PacketInfo& packet : InboundGetLastPackets(count)) payloads.push_back(std::move(packet.payload));
    return payloads;
}

// The port's ProtocolRtpAdd, ProtocolRtpGet and ProtocolRtpRemove.
LS_PORT_CHILD_OPERATIONS(RTPProtocol, ProtocolRtp)

}  // namespace API
