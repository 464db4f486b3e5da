#pragma once
// Taking the segment's frames one by one, for the consumers that hold frames
// rather than counts (captures, packet dumps). Counting stays closed-form;
// a consumer materializes frames only up to its own bound, so a read after
// 10^9 frames costs what the bound allows, not what was sent.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/core/Segment.h"

namespace loadspring {
namespace sim {

// Takes the frames of [cursor, now) in send order, chunk by chunk, and
// leaves the cursor at `now`:
//   take(t0, t1, limit)  the first `limit` frames of [t0, t1) in send order
//                        (Traffic::frames, Traffic::sentFrames or a merge)
//   room()               how many frames the consumer still wants; 0 ends
//                        the taking (the frames left are not looked at)
//   anyWanted(t0, t1)    closed-form: whether [t0, t1) holds a frame the
//                        consumer wants; when not, the window is skipped whole
//   keep(frame)          one frame, in send order
// A chunk holds at least kMinimumChunk frames.
template <class Take, class Room, class AnyWanted, class Keep>
void TakeFrames(std::int64_t& cursor, std::int64_t now, Take&& take, Room&& room, AnyWanted&& anyWanted, Keep&& keep) {
    constexpr std::size_t kMinimumChunk = 4096;
    while (cursor < now && room() > 0) {
        if (!anyWanted(cursor, now)) break;
        const std::size_t chunk = std::max<std::size_t>(room(), kMinimumChunk);
        std::vector<SentFrame> taken = take(cursor, now, chunk);
        if (taken.empty()) break;
        std::int64_t next = now;
        if (taken.size() == chunk) {
            // More may follow at the last instant: take that instant next round.
            const std::int64_t last = taken.back().time;
            if (taken.front().time == last) {
                next = last + 1;
            } else {
                while (taken.back().time == last) taken.pop_back();
                next = last;
            }
        }
        for (SentFrame& frame : taken) keep(frame);
        cursor = next;
    }
    cursor = std::max(cursor, now);
}

}  // namespace sim
}  // namespace loadspring
