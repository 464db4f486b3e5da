#pragma once
// The simulated test server's raw packet captures of ports:
//
//   "Capture.Add"        [port] -> new capture id; inactive, empty filter
//   "Capture.Destroy"    [capture]
//   "Capture.SetFilter"  [capture, text]: a BPF filter for Ethernet frames
//                        (empty: every frame); a text libpcap refuses, or one
//                        with a NUL byte: BadFilter with libpcap's message,
//                        and the filter stays. Frames recorded so far stay.
//   "Capture.Start"      [capture]: a new recording from now on (the frames
//                        of the last one are forgotten); also when started
//   "Capture.Stop"       [capture]: recording ends now; what it holds stays
//   "Capture.Clear"      [capture]: forgets the frames held; a started
//                        capture goes on recording from now on
//   "Capture.GetStatus"  [capture] -> {PacketCount, ByteCount, ErrorCount,
//                        Duration, State}: the frames and bytes held, those
//                        with a bad CRC, how long the recording ran (on the
//                        sim clock) and State 3 while started, else 2
//   "Capture.GetFrames"  [capture, offset, count] -> [now, frames]: the frames
//                        held from `offset` on, at most `count` of them
//                        (negative numbers: InvalidConfig); also "/Batch"
//                        with [ids, offsets, counts]
//
// While started, a capture keeps the frames its port receives from the
// segment whose bytes its filter matches, stamped with their send time, and
// the frames injected at its port (inject()), up to its buffer of
// kDefaultBufferFrames frames (setBufferFrames()); later frames are not kept. Frames are taken from the segment one by
// one (Traffic::frames) only when the recording is read, and only up to the buffer; a window in which no frame content
// matches is skipped without taking any.
//
// A command naming an unknown capture (or "Capture.Add" an unknown port)
// fails with InvalidConfig and changes nothing. A destroyed port's captures
// go with it.
//
// Test controls (run on the server loop; a capture or port that does not
// live: std::invalid_argument):
//   filter(capture)            the filter text the server holds
//   captures()                 the live captures' ids, in creation order
//   inject(port, bytes, bad)   a frame the port receives now (its bytes
//                              without the CRC; `badCrc`: with a wrong CRC),
//                              kept by the port's started captures that match it
//   fill(capture, n, size)     n frames of `size` bytes kept by the capture
//                              now, whatever its state and filter (frame i
//                              carries i in its last 4 bytes, big-endian)
//   setBufferFrames(n)         the buffer of the captures made from now on

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class CaptureArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // The most frames one capture holds, unless set otherwise.
    static constexpr std::size_t kDefaultBufferFrames = 100000;

    // Installs the handlers on `sim`; captures hang on the ports of `ports`
    // and record what they receive on `traffic` (copies share their state).
    CaptureArea(SimServer& sim, PortArea ports, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    std::string filter(const RemoteId& capture) const;
    std::vector<RemoteId> captures() const;
    void inject(const RemoteId& port, std::vector<std::uint8_t> frame, bool badCrc = false);
    void fill(const RemoteId& capture, std::size_t count, std::size_t size = 60);
    void setBufferFrames(std::size_t frames);

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
