/*
 * Keeps a capture's downloaded frames and its last status in an Impl, whose refresh runs both at
 * construction and in RefreshImpl. A refresh reads the status, fetches frames from an offset equal
 * to the number held, then reads the status again. The batched path appends one page per reply and
 * leaves the status alone. Pages are only ever appended, so the frames stay in capture order, and
 * every method that goes through impl() raises logic_error once Finalize has moved the Impl out.
 */
#include "api/capture/CaptureResultSnapshot.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "api/capture/CaptureRawPacket.h"
#include "api/capture/CapturedFrame.h"
#include "api/capture/PCAPWriter.h"
#include "api/core/ChildList.h"
#include "api/core/CounterSource.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"

namespace API {

namespace Wire = Morvanta::Communication::Capture;
using StatusId = Wire::StatusInfoId;

namespace {

// Frames per "Capture.GetFrames" request.
constexpr long long kPageSize = 1000;

}  // namespace

// Owns the frames, made as children of the snapshot, and the status read last. The capture is held
// by reference, so it must outlive the Impl.
class CaptureResultSnapshot::Impl {
public:
    Impl(CaptureRawPacket& capture, CaptureResultSnapshot& snapshot) : capture(capture), snapshot(snapshot) {}

    // The single refresh: status, the missing frames page by page, status again.
    void refresh() {
        const Wire::StatusInfoMap first = capture.Send<Wire::GetStatus>();
        const long long* reported = first.find(StatusId::PacketCount);
        // Frames still missing: with 2500 reported and 0 held this is 2500, fetched as pages of
        // 1000, 1000 and 500 at offsets 0, 1000 and 2000. A status without PacketCount counts as
        // 0, and a count at or below the frames held skips the loop.
        long long remaining = (reported ? *reported : 0) - held();
        while (remaining > 0) {
            const long long count = std::min(remaining, kPageSize);
            const Wire::CaptureResult page = capture.Send<Wire::GetFrames>(held(), count);
            appendFrames(page.frames);
            // The timestamp is taken from every page answered, an empty page included.
            refreshTimestamp = page.timestamp;
            // A page without frames makes no progress: stop with what arrived.
            if (page.frames.empty()) break;
            remaining -= static_cast<long long>(page.frames.size());
        }
        // The counters show this second read, so they may report more frames than were downloaded
        // if the capture kept recording.
        status = capture.Send<Wire::GetStatus>();
    }

    void appendFrames(const std::vector<Wire::FrameInfo>& records) {
        // Each record becomes a child frame appended after those held, which keeps held() equal to
        // the next offset to ask for.
        for (const Wire::FrameInfo& record : records) frames.Create(snapshot, record.timestamp, record.bytes);
    }

    long long held() const { return static_cast<long long>(frames.Size()); }

    CaptureRawPacket& capture;
    CaptureResultSnapshot& snapshot;
    ChildList<CapturedFrame> frames;
    Wire::StatusInfoMap status;
    std::string pcapLastFileName;
    long long refreshTimestamp = 0;
};

CaptureResultSnapshot::CaptureResultSnapshot(CaptureRawPacket& capture)
    : AbstractRefreshableResult(capture, "CaptureResult", &capture.getClient()), fImpl(new Impl(capture, *this)) {
    fImpl->refresh();
    // Reached only once the refresh succeeded; taking the snapshot out of the capture's children
    // keeps the capture's Refresh or description from reaching it.
    capture.UnregisterChild(this);
}

// Without Finalize nothing is sent; the frames go with the implementation.
CaptureResultSnapshot::~CaptureResultSnapshot() = default;

bool CaptureResultSnapshot::Initialize() {
    RegisterAttribute("PacketCount", &CaptureResultSnapshot::PacketCountGet);
    RegisterAttribute("ByteCount", [this] { return DataSize(ByteCountGet()).toString(); });
    RegisterAttribute("ErrorCount", &CaptureResultSnapshot::ErrorCountGet);
    RegisterAttribute("Active for", [this] { return Duration(CaptureDurationGet()).toString(); });
    RegisterAttribute("Pcap.LastFileName", [this] { return PcapLastFileNameGet(); });
    RegisterAttribute("State", &CaptureResultSnapshot::StateNameGet);
    RegisterAttribute("Refresh.Timestamp", [this] { return Duration(RefreshTimestampGet()).toString(); });
    return AbstractRefreshableResult::Initialize();
}

bool CaptureResultSnapshot::Finalize() {
    // Moving fImpl out first makes any later use through impl() raise logic_error.
    std::unique_ptr<Impl> released = std::move(fImpl);
    // The capture is on its way out: a server that cannot clear changes nothing here.
    try {
        released->capture.Send<Wire::Clear>();
    } catch (...) {
    }
    released->frames.Clear();
    released.reset();
    return AbstractRefreshableResult::Finalize();
}

void CaptureResultSnapshot::RefreshImpl() { impl().refresh(); }

CaptureResultSnapshot::Impl& CaptureResultSnapshot::impl() const {
    if (!fImpl) throw std::logic_error("CaptureResultSnapshot used after it was finalized");
    return *fImpl;
}

int64_t CaptureResultSnapshot::PacketCountGet() const {
    return Detail::RequireCounter(impl().status, StatusId::PacketCount);
}
int64_t CaptureResultSnapshot::ByteCountGet() const {
    return Detail::RequireCounter(impl().status, StatusId::ByteCount);
}
int64_t CaptureResultSnapshot::ErrorCountGet() const {
    return Detail::RequireCounter(impl().status, StatusId::ErrorCount);
}
int64_t CaptureResultSnapshot::CaptureDurationGet() const {
    return Detail::RequireCounter(impl().status, StatusId::Duration);
}

std::string CaptureResultSnapshot::StateNameGet() const {
    static const char* const kStates[] = {"unknown", "unavailable", "inactive", "active"};
    const long long state = Detail::RequireCounter(impl().status, StatusId::State);
    // Codes 0 to 3 index kStates, so 3 gives "active", while -1 or 4 give "invalid" instead of
    // reading past the table.
    return state >= 0 && state <= 3 ? kStates[state] : "invalid";
}

std::vector<CapturedFrame*> CaptureResultSnapshot::FramesGet() { return impl().frames.Items(); }

CapturedFrame* CaptureResultSnapshot::FramesGetByIndex(unsigned int index) {
    const Impl& i = impl();
    // Rejects an index equal to Size() too: with 3 frames held, only 0 to 2 are valid.
    if (index >= i.frames.Size()) throw PrivateExceptions::OutOfRange();
    return i.frames.At(index);
}

void CaptureResultSnapshot::Clear() {
    Impl& i = impl();
    i.frames.Clear();
    i.capture.Send<Wire::Clear>();
    // The status is emptied only after the server cleared, so if Send throws the frames are
    // already gone but the counters stay readable. With the list empty, the next refresh asks from
    // offset 0.
    i.status.clear();
}

namespace {

void Save(const ChildList<CapturedFrame>& frames, const std::string& fileName, Detail::PCAPPrecision precision) {
    Detail::PCAPWriter writer(fileName, precision);
    for (const auto& frame : frames) {
        const std::vector<unsigned char>& bytes = frame->BufferGet();
        writer.write(frame->TimestampGet(), bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    writer.Close();
}

}  // namespace

void CaptureResultSnapshot::PcapSave(const std::string& fileName) {
    Save(impl().frames, fileName, Detail::PCAPPrecision::Microseconds);
    // The name is recorded only after Save returned, so a failed save keeps the previous name.
    impl().pcapLastFileName = fileName;
}

void CaptureResultSnapshot::PcapNanoSave(const std::string& fileName) {
    Save(impl().frames, fileName, Detail::PCAPPrecision::Nanoseconds);
    impl().pcapLastFileName = fileName;
}

const std::string& CaptureResultSnapshot::PcapLastFileNameGet() const { return impl().pcapLastFileName; }

int64_t CaptureResultSnapshot::RefreshTimestampGet() const { return impl().refreshTimestamp; }

void CaptureResultSnapshot::AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const {
    const Impl& i = impl();
    // One page per snapshot, at an offset equal to the frames held: with a thousand frames held
    // the request is [id, 1000, 1000].
    batch.Append(i.capture.getRemoteId(), i.held(), kPageSize);
}

void CaptureResultSnapshot::AcceptResult(const Wire::CaptureResult& result) {
    Impl& i = impl();
    // Unlike refresh, this path reads no status, so the counters keep their earlier values.
    i.appendFrames(result.frames);
    i.refreshTimestamp = result.timestamp;
}

}  // namespace API
