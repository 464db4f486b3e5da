#pragma once
// The results of a raw packet capture: the capture's status counters as the
// server last reported them ("Capture.GetStatus") and, as child objects,
// every frame the server recorded, downloaded in capture order and never
// twice. Built by the capture's first ResultGet(), which downloads once; it
// has no server object and sends every command with the capture's remote id.
//
// A refresh (Refresh()) reads the status, fetches the frames beyond those
// held in pages of at most 1000 ("Capture.GetFrames" [id, offset, count],
// offset = frames held), and reads the status again, which the counters then
// show. A page without frames ends the download: the frames so far are kept
// and the status is read all the same. The batched results refresh
// ("Capture.GetFrames/Batch" [ids, offsets, counts]) fetches one page of
// 1000 per snapshot and leaves the counters as they are; without the batch
// form each snapshot is refreshed on its own.
//
// The snapshot is no description child of its capture: a Refresh() or
// DescriptionGet() of the capture or anything above it does not reach it.
//
// Clear() (also run by the capture's Start) releases the frames, then sends
// "Capture.Clear"; after its success the counters are unavailable.
// Finalize sends "Capture.Clear" (its errors are dropped: the capture is
// being released) and releases the frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "types/Batch.h"
#include "types/CaptureCommands.h"

namespace API {

class CaptureRawPacket;
class CapturedFrame;

class CaptureResultSnapshot
    : public AbstractRefreshableResult,
      private RefreshableResultImpl<CaptureResultSnapshot,
                                    Morvanta::Communication::Bound<Morvanta::Communication::Capture::GetFrames>>,
      public proxy::Proxiable<CaptureResultSnapshot> {
public:
    using Command = Morvanta::Communication::Bound<Morvanta::Communication::Capture::GetFrames>;

    /// Downloads the capture's status and frames once; an error propagates
    /// and releases the frames fetched so far.
    explicit CaptureResultSnapshot(CaptureRawPacket& capture);
    ~CaptureResultSnapshot() override;

    bool Initialize() override;
    bool Finalize() override;
    /// One refresh: status, the frames beyond those held, status again.
    void RefreshImpl() override;

    /// Frames recorded (PacketCount). Counters raise DomainError "The counter
    /// ... is unavailable" when the last status lacks them (and after Clear).
    int64_t PacketCountGet() const;
    /// Bytes recorded (ByteCount).
    int64_t ByteCountGet() const;
    /// Frames recorded with a bad CRC (ErrorCount).
    int64_t ErrorCountGet() const;
    /// How long the capture recorded, in nanoseconds (Duration).
    int64_t CaptureDurationGet() const;
    /// The capture's state: "unknown", "unavailable", "inactive", "active"
    /// (0 to 3), "invalid" for any other code.
    std::string StateNameGet() const;

    /// The frames held, in capture order.
    std::vector<CapturedFrame*> FramesGet();
    /// The frame at `index`; at or past the number held, raises ConfigError
    /// "Value outside of allowed range: ...".
    CapturedFrame* FramesGetByIndex(unsigned int index);

    /// Releases the frames, then clears the server's recording; the counters become
    /// unavailable once the server cleared. The file name and the refresh
    /// timestamp stay. The next refresh downloads from the first frame again.
    void Clear();

    /// Saves the frames held as a pcap file with microsecond timestamps
    /// (created or overwritten); refreshes nothing. A file that cannot be
    /// opened or written raises ConfigError "Invalid argument: Could not open
    /// <name>" (or "Could not write <name>").
    void PcapSave(const std::string& fileName);
    /// The same with nanosecond timestamps.
    void PcapNanoSave(const std::string& fileName);
    /// The name of the last completed save; empty before the first.
    const std::string& PcapLastFileNameGet() const;
    /// The time of the server's last answer with frames, ns since the epoch; 0 before.
    int64_t RefreshTimestampGet() const;

    // The batched refresh: this snapshot's [capture id, frames held, 1000],
    // and its record of the reply (frames appended, timestamp taken).
    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const;
    void AcceptResult(const Morvanta::Communication::Capture::CaptureResult& result);

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
