#pragma once
// The simulated test server's out-of-sequence checkers of ports, receive
// objects as sim/rx/Receivers.h describes them:
//
//   "OutOfSequence.Create", "OutOfSequence.Destroy", "OutOfSequence.SetFilter",
//   "OutOfSequence.ClearCounters" (the tag settings stay),
//   "OutOfSequence.GetCounters", "OutOfSequence.GetHistoryCounters" (both
//   also "/Batch"), "OutOfSequence.Get/SetIntervalDuration",
//   "OutOfSequence.Get/SetIntervalBufferLength";
//   the nine tag commands: the sequence tag's format, metrics and position
//   (sim/rx/TagSettings.h)
//
// Counters follow the traffic of the segment: of the frames the checker's
// port received since the checker was made or last cleared, those whose
// content its filter matches (ReceiveFilter: once per distinct content,
// closed-form). Per counter:
//   PacketCount, ByteCount, TimestampFirst, TimestampLast, FramesizeMinimum,
//   FramesizeMaximum   every matching frame, as a basic trigger counts it
//                      (the last four once a frame counted)
//   InvalidSequenceCount  matching frames without a sequence tag
//   OutOfSequenceCount    sequence-tagged frames that arrived after their
//                         frame's next send (Content::outOfSequence)
//   MissingPacketCount    sequence-tagged sends lost on the way (Content::missing)
//   BiggestSequenceGap    the longest run of one frame's consecutive lost sends
//                         (Content::biggestGap, the largest within the window
//                         asked: a run split by an interval's end counts as two)
//   Timestamp             now for the counters, the interval's start for a sample
//   IntervalDuration      always
// The valid frames a client derives (PacketCount less InvalidSequenceCount)
// are thus the sequence-tagged ones. The tag settings are kept and reported;
// the sim reads a frame's tag wherever the frame carries it.
//
// Test controls (run on the server loop; a checker that does not live:
// std::invalid_argument):
//   filter(checker)     the filter text the server holds
//   checkers()          the live checkers' ids, in creation order

#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class OutOfSequenceArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // Installs the handlers on `sim`; checkers hang on the ports of `ports`
    // and count what they receive on `traffic` (copies share their state).
    OutOfSequenceArea(SimServer& sim, PortArea ports, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    std::string filter(const RemoteId& checker) const;
    std::vector<RemoteId> checkers() const;

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
