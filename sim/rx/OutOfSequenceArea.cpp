/*
 * Builds the out-of-sequence checkers on the shared receiver machinery of sim/rx/Receivers.h.
 * CheckerState adds a sequence-number tag to the common receiver state and turns the contents a
 * port received in a window into counters. State stores those checkers by id. The constructor
 * creates that store and installs every handler in one call, and the test controls read it on the
 * server loop.
 */
#include "sim/rx/OutOfSequenceArea.h"

#include <algorithm>
#include <utility>

#include "sim/rx/Receivers.h"
#include "sim/rx/TagSettings.h"
#include "sim/stream/TransmitCounts.h"
#include "types/OutOfSequenceCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = OutOfSequenceArea::RemoteId;
namespace Commands = Morvanta::Communication::OutOfSequence;
using CounterMap = Commands::CounterMap;
using Id = Commands::CounterId;

namespace {

struct CheckerState : ReceiverState<CounterMap> {
    using ReceiverState::ReceiverState;

    // The tag commands change these settings, but counted() reads only the contents' own fields,
    // never this tag.
    TagSettings tag{packet::TagType::SequenceNumber};

    // See the header for the mapping.
    CounterMap counted(const std::vector<Content>& received, long long timestamp, long long duration,
                       const Traffic&) const {
        // The basic counters come from the filter's count of matching contents; timestamp and
        // duration fill Timestamp and IntervalDuration.
        CounterMap map = CounterMapOf<CounterMap>(filter.count(received), timestamp, duration);
        long long outOfSequence = 0, invalid = 0, missing = 0, gap = 0;
        for (const Content& content : received) {
            if (!filter.matches(content)) continue;
            // A tagged content brings its own precomputed tallies, and gap keeps the largest:
            // contents with gaps 3 and 5 give 5, not 8.
            if (content.sequenceTag) {
                outOfSequence += content.outOfSequence;
                missing += content.missing;
                gap = std::max<long long>(gap, content.biggestGap);
            } else {
                // An untagged content adds all of its frames, which is its count rather than 1.
                invalid += content.count;
            }
        }
        map[Id::OutOfSequenceCount] = outOfSequence;
        map[Id::InvalidSequenceCount] = invalid;
        map[Id::MissingPacketCount] = missing;
        map[Id::BiggestSequenceGap] = gap;
        return map;
    }
};

}  // namespace

struct OutOfSequenceArea::State : Receivers<CheckerState> {
    using Receivers::Receivers;
};

// The kind text names checkers in errors, and passing TagCommandList also installs the nine tag
// handlers.
OutOfSequenceArea::OutOfSequenceArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(MakeReceivers<State, Commands::ReceiverCommands>(sim, std::move(ports), std::move(traffic),
                                                              "out-of-sequence checker", Commands::TagCommandList())) {}

std::string OutOfSequenceArea::filter(const RemoteId& checker) const { return fState->filter(checker); }

std::vector<RemoteId> OutOfSequenceArea::checkers() const { return fState->ids(); }

}  // namespace sim
}  // namespace loadspring
