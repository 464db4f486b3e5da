#pragma once
// The filter of a receive object of the simulated server (a basic trigger
// now; the size distribution trigger, the out-of-sequence checker and the
// latency receivers select their frames the same way): a BPF filter text for
// Ethernet frames, compiled once, and matched once per distinct frame
// content the segment reports (a run's frame at one size), never per frame,
// so that counts stay closed-form at any frame rate. The answer for each
// content is kept for the filter's life.
//
// The empty text matches every frame. A text libpcap refuses, or one that
// holds a NUL byte, fails with the server error BadFilter and libpcap's
// message.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "sim/core/BpfFilter.h"
#include "sim/core/Segment.h"
#include "sim/stream/TransmitCounts.h"

namespace loadspring {
namespace sim {

class ReceiveFilter {
public:
    // Matches every frame.
    ReceiveFilter();
    explicit ReceiveFilter(const std::string& expression);
    // Matches no frame (what libpcap would refuse as rejecting every packet);
    // `expression` says why.
    static ReceiveFilter Nothing(std::string expression);

    const std::string& expression() const;
    bool matches(const Content& content) const;
    // A frame taken from the segment one by one, judged as its content (kept
    // per run, frame and size like the contents').
    bool matches(const SentFrame& frame) const;
    // Bytes that come from elsewhere (a frame a test injects), judged alone.
    bool matches(const std::vector<std::uint8_t>& bytes) const;
    // The frames of the matching contents: packets, bytes, first and last
    // time, sizes.
    TxCount count(const std::vector<Content>& contents) const;

private:
    using Key = std::tuple<std::size_t, std::size_t, std::int64_t>;  // run, frame, size

    std::string fExpression;
    std::shared_ptr<const BpfFilter> fFilter;  // none: every frame (unless fNothing)
    bool fNothing = false;
    mutable std::map<Key, bool> fMatches;
};

}  // namespace sim
}  // namespace loadspring
