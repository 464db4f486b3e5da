/*
 * Implements the raw-packet capture attached to a port: the constructor creates the server object,
 * and Impl keeps the last accepted filter and the result snapshot, which is made on first use.
 * Start clears an existing snapshot so it no longer shows frames from the previous recording.
 * Finalize drops the snapshot and sends the destroy command without waiting.
 */
#include "api/capture/CaptureRawPacket.h"

#include <stdexcept>
#include <utility>

#include "api/capture/CaptureResultSnapshot.h"
#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "types/CaptureCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Capture;

class CaptureRawPacket::Impl {
public:
    // Stays empty until ResultGet first asks for the snapshot; Start only clears one that already
    // exists, found through Peek.
    ResultHolder<CaptureResultSnapshot> result;
    std::string filter;
};

CaptureRawPacket::CaptureRawPacket(LoadspringPort& port)
    : Capture(port, "CaptureRawPacket"), ClientObject(port.getClient(), port.Send<Command::Add>()), fImpl(new Impl) {}

// Without Finalize the server object stays: nothing is sent from here.
CaptureRawPacket::~CaptureRawPacket() = default;

bool CaptureRawPacket::Initialize() {
    RegisterAttribute("Filter", [this] { return FilterGet(); });
    return Rx::Initialize();
}

bool CaptureRawPacket::Finalize() {
    std::unique_ptr<Impl> released = std::move(fImpl);
    released->result.Reset();
    released.reset();
    // Impl is gone by now, so impl() would throw; the destroy command uses only the remote id held
    // by ClientObject.
    SendNoWait<Command::Destroy>();
    return Rx::Finalize();
}

CaptureRawPacket::Impl& CaptureRawPacket::impl() const {
    if (!fImpl) throw std::logic_error("CaptureRawPacket used after it was finalized");
    return *fImpl;
}

void CaptureRawPacket::FilterSet(const std::string& filter) {
    // Stored only after the server accepts it, so a refused filter leaves FilterGet unchanged.
    Send<Command::SetFilter>(filter);
    impl().filter = filter;
}

std::string CaptureRawPacket::FilterGet() const { return impl().filter; }

// Built locally from the remote id without any request; for example, an id reading 42 gives
// "Capture_42.out".
std::string CaptureRawPacket::FileNameRemoteGet() { return "Capture_" + getRemoteId().toString() + ".out"; }

void CaptureRawPacket::Start() {
    Send<Command::Start>();
    // Cleared only after the Start command returns, so a failed start keeps the old snapshot
    // contents.
    if (CaptureResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
}

void CaptureRawPacket::Stop() { Send<Command::Stop>(); }

CaptureResultSnapshot* CaptureRawPacket::ResultGet() { return impl().result.Get(*this); }

// The port's RxCaptureBasicAdd, RxCaptureBasicGet and RxCaptureBasicRemove.
LS_PORT_CHILD_OPERATIONS(CaptureRawPacket, RxCaptureBasic)

}  // namespace API
