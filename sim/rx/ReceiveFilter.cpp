/*
 * Wraps a compiled BPF filter for receive objects and caches each answer by run, frame and size,
 * so a repeated content is matched only once. The constructor either compiles the text or throws
 * BadFilter, while Nothing builds a filter that rejects everything. The Content and SentFrame
 * overloads share that cache, the raw-bytes overload bypasses it, and count sums the matching
 * contents.
 */
#include "sim/rx/ReceiveFilter.h"

#include <stdexcept>
#include <utility>

#include "sim/stream/Traffic.h"
#include "types/ServerErrors.h"

#include <string>

namespace loadspring {
namespace sim {

ReceiveFilter::ReceiveFilter() = default;

ReceiveFilter::ReceiveFilter(const std::string& expression) : fExpression(expression) {
    // Leaving fFilter null makes every matches overload return !fNothing, which is true here.
    if (expression.empty()) return;
    if (expression.find('\0') != std::string::npos)
        throw Morvanta::Communication::BadFilter("the expression holds a NUL byte");
    try {
        fFilter = std::make_shared<const BpfFilter>(expression);
    } catch (const std::invalid_argument& e) {
        // The error's template says "Bad filter" already: the text goes on
        // with the expression and libpcap's reason.
        std::string reason = e.what();
        // A reason that starts with this prefix keeps only the rest, so BadFilter's own "Bad
        // filter" wording is not doubled; any other reason passes whole.
        const std::string prefix = "Invalid filter expression ";
        if (reason.compare(0, prefix.size(), prefix) == 0) reason.erase(0, prefix.size());
        throw Morvanta::Communication::BadFilter(reason);
    }
}

ReceiveFilter ReceiveFilter::Nothing(std::string expression) {
    ReceiveFilter nothing;
    nothing.fExpression = std::move(expression);
    nothing.fNothing = true;
    return nothing;
}

const std::string& ReceiveFilter::expression() const { return fExpression; }

bool ReceiveFilter::matches(const Content& content) const {
    // With no compiled filter, the default and empty-text filters match everything and Nothing
    // matches nothing.
    if (!fFilter) return !fNothing;
    // A content seen again in a later window hits the cache, and the map grows for the filter's
    // whole life.
    const Key key{content.run, content.frame, content.size};
    const auto found = fMatches.find(key);
    if (found != fMatches.end()) return found->second;
    const bool match = fFilter->matches(content.data());
    fMatches.emplace(key, match);
    return match;
}

bool ReceiveFilter::matches(const SentFrame& frame) const {
    if (!fFilter) return !fNothing;
    Content content;
    content.run = frame.run;
    content.frame = frame.frame;
    content.size = static_cast<std::int64_t>(frame.data.size());
    // Not owned: the bytes are only read during the call.
    content.frameBytes = std::shared_ptr<const std::vector<std::uint8_t>>(std::shared_ptr<void>(), &frame.data);
    content.count = 1;
    return matches(content);
}

bool ReceiveFilter::matches(const std::vector<std::uint8_t>& bytes) const {
    // Injected bytes have no run or frame to key on, so they are matched uncached every time.
    return fFilter ? fFilter->matches(bytes) : !fNothing;
}

TxCount ReceiveFilter::count(const std::vector<Content>& contents) const {
    TxCount total;
    for (const Content& c : contents) {
        // AddTo folds in the matching content's frames, packets, bytes, times and sizes.
        if (matches(c)) AddTo(total, c);
    }
    return total;
}

}  // namespace sim
}  // namespace loadspring
