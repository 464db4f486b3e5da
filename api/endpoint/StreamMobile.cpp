/*
 * Implements the mobile traffic stream. The constructor creates the stream on the device's server.
 * Impl keeps the local state: the frame settings as server values, the ports and destination
 * address cached on first read, the frames and the two result holders. Each setter sends the new
 * value to the server; the port and address setters store it locally only after the send returns.
 * Finalize moves Impl out, so every later call through impl() throws std::logic_error, and then
 * sends the destroy command.
 */
#include "api/endpoint/StreamMobile.h"

#include <stdexcept>
#include <utility>

#include "api/core/ChildList.h"
#include "api/core/Duration.h"
#include "api/core/ResultHolder.h"
#include "api/core/ServerValue.h"
#include "api/endpoint/FrameMobile.h"
#include "api/endpoint/Roamlet.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"
#include "types/RangedValue.h"
#include "types/StreamCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Stream;

namespace {

using Port = Morvanta::Communication::RangedValue<int, 1, 2147483647>;

}  // namespace

class StreamMobile::Impl {
public:
    // The results go before the frames, first added first.
    ~Impl() {
        // The history is reset before the snapshot, and both before the frames are cleared.
        history.Reset();
        result.Reset();
        frames.Clear();
    }

    // A read-through value: the local copy unless it is `none`, else the
    // server's answer, which is kept (`none` too, so the next read asks again).
    template <class T, class Ask>
    static const T& ReadThrough(T& local, const T& none, Ask ask) {
        // A stored port of 0 asks the server. An answer of 8080 is kept, so the next read is
        // local; an answer of 0 means the next read asks again.
        if (local == none) local = ask();
        return local;
    }

    // Starting values of the server-backed settings, read by the getters through ServerValue.
    ServerValue<std::int64_t> numberOfFrames{100};
    ServerValue<std::int64_t> interFrameGap{10000000};
    ServerValue<std::int64_t> initialTimeToWait{0};
    ServerValue<std::int32_t> typeOfService{0};
    std::string destinationAddress;
    std::int32_t destinationPort = 0;
    std::int32_t sourcePort = 0;
    ChildList<FrameMobile> frames;
    ResultHolder<StreamResultSnapshot> result;
    ResultHolder<StreamResultHistory> history;
};

// Create is sent in the base initializer. If it fails, Impl is never made.
StreamMobile::StreamMobile(Roamlet& device)
    : AbstractObject(device, "StreamMobile"),
      ClientObject(device.getClient(), device.Send<Command::Create>()),
      fImpl(new Impl) {}

// Without Finalize the server object stays: the results and frames are
// released (by the Impl) but "Stream.Destroy" is not sent.
StreamMobile::~StreamMobile() = default;

StreamMobile::Impl& StreamMobile::impl() const {
    // fImpl is null only after Finalize has moved it out.
    if (!fImpl) throw std::logic_error("StreamMobile used after it was finalized");
    return *fImpl;
}

bool StreamMobile::Initialize() {
    RegisterAttribute("Source Port", [this] { return SourcePortGet(); });
    RegisterAttribute("Destination Address", [this] { return DestinationAddressGet(); });
    RegisterAttribute("Destination Port", [this] { return DestinationPortGet(); });
    RegisterAttribute("NumberOfFrames", [this] { return NumberOfFramesGet(); });
    RegisterAttribute("InterPacketGap", [this] { return Duration(InterFrameGapGet()); });
    RegisterAttribute("InitialTimeToWait", [this] { return Duration(InitialTimeToWaitGet()); });
    return AbstractObject::Initialize();
}

bool StreamMobile::Finalize() {
    // fImpl is null before the results and frames are released.
    std::unique_ptr<Impl> released = std::move(fImpl);
    released.reset();
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

// The snapshot takes no missing interval duration from the stream's history.
void StreamMobile::RefreshImpl() { impl().result.Renew(*this, getClient(), getRemoteId(), IntervalSource()); }

std::int64_t StreamMobile::NumberOfFramesGet() const { return impl().numberOfFrames.Get(); }
void StreamMobile::NumberOfFramesSet(std::int64_t count) {
    impl().numberOfFrames.Set(count, [this](std::int64_t v) { Send<Command::SetNumberOfFrames>(v); });
}

std::int64_t StreamMobile::InterFrameGapGet() const { return impl().interFrameGap.Get(); }
void StreamMobile::InterFrameGapSet(std::int64_t gap) {
    impl().interFrameGap.Set(gap, [this](std::int64_t v) { Send<Command::SetInterFrameGap>(v); });
}

std::int64_t StreamMobile::InitialTimeToWaitGet() const { return impl().initialTimeToWait.Get(); }
void StreamMobile::InitialTimeToWaitSet(std::int64_t wait) {
    impl().initialTimeToWait.Set(wait, [this](std::int64_t v) { Send<Command::SetInitialTimeToWait>(v); });
}

std::int32_t StreamMobile::TypeOfServiceGet() const { return impl().typeOfService.Get(); }
void StreamMobile::TypeOfServiceSet(std::int32_t tos) {
    impl().typeOfService.Set(tos, [this](std::int32_t v) { Send<Command::SetTypeOfService>(v); });
}

std::int32_t StreamMobile::SourcePortGet() const {
    return Impl::ReadThrough(impl().sourcePort, 0, [this] { return Send<Command::GetLocalPort>(); });
}
void StreamMobile::SourcePortSet(std::int32_t port) {
    // The port is checked against the range 1 to 2147483647 before anything is sent, so 0 never
    // reaches the server.
    const Port checked(port);
    Send<Command::SetLocalPort>(checked.get());
    // Stored only after the send returns, so a failed send leaves the cached port unchanged.
    impl().sourcePort = checked.get();
}

std::int32_t StreamMobile::DestinationPortGet() const {
    return Impl::ReadThrough(impl().destinationPort, 0, [this] { return Send<Command::GetRemotePort>(); });
}
void StreamMobile::DestinationPortSet(std::int32_t port) {
    const Port checked(port);
    Send<Command::SetRemotePort>(checked.get());
    impl().destinationPort = checked.get();
}

std::string StreamMobile::DestinationAddressGet() const {
    // An empty address counts as unknown, so every read asks the server until a non-empty address
    // is stored.
    return Impl::ReadThrough(impl().destinationAddress, std::string(),
                             [this] { return Send<Command::GetRemoteAddress>(); });
}
void StreamMobile::DestinationAddressSet(const std::string& address) {
    Send<Command::SetRemoteAddress>(address);
    impl().destinationAddress = address;
}

void StreamMobile::ResultClear() {
    Send<Command::ClearCounters>();
    // Peek touches only results already made. Results not yet made are not created just to be
    // cleared.
    if (StreamResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
    if (StreamResultHistory* history = impl().history.Peek()) history->Clear();
}

StreamResultSnapshot* StreamMobile::ResultGet() {
    // The snapshot gets the interval source; the history holder does not.
    return impl().result.Get(*this, getClient(), getRemoteId(), IntervalSource());
}
StreamResultHistory* StreamMobile::ResultHistoryGet() { return impl().history.Get(*this, getClient(), getRemoteId()); }

// Frames are created with this stream as parent and listed in the order added.
FrameMobile* StreamMobile::FrameAdd() { return impl().frames.Create(*this); }
std::vector<FrameMobile*> StreamMobile::FrameGet() const { return impl().frames.Items(); }
void StreamMobile::FrameDestroy(FrameMobile& frame) { impl().frames.Remove(&frame); }

}  // namespace API
