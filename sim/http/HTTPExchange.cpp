/*
 * Computes one simulated HTTP exchange in closed form from its Plan and an optional End. Each
 * query derives where the exchange stands at a time t from the plan's rate, round trip and segment
 * size, without stepping through events. stop and reset only record an End, which every later
 * query then honours.
 */
#include "sim/http/HTTPExchange.h"

#include <algorithm>
#include <utility>

namespace loadspring {
namespace sim {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// A 128-bit integer holds products such as bytes times nanoseconds per second, which can overflow
// 64 bits for large payloads.
__extension__ typedef __int128 Wide;

// a * b / c, rounded up; all three at least 0, c above 0.
std::int64_t MulDivUp(std::int64_t a, std::int64_t b, std::int64_t c) {
    // Adding c - 1 before dividing rounds up: a = 1460, b = 10^9, c = 3 gives 486666666667.
    return static_cast<std::int64_t>((static_cast<Wide>(a) * b + c - 1) / c);
}

}  // namespace

HTTPExchange::HTTPExchange(Plan plan) : fPlan(std::move(plan)) {
    // Clamping the rate and segment size to at least 1 keeps every division by them defined;
    // negative round trips and values become 0.
    fPlan.bytesPerSecond = std::max<std::int64_t>(fPlan.bytesPerSecond, 1);
    fPlan.maximumSegmentSize = std::max<std::int32_t>(fPlan.maximumSegmentSize, 1);
    fPlan.roundTrip = std::max<std::int64_t>(fPlan.roundTrip, 0);
    fPlan.value = std::max<long long>(fPlan.value, 0);
}

std::int64_t HTTPExchange::payloadTotal() const {
    if (fPlan.type == RequestType::Size) return fPlan.value;
    // A duration request moves what the rate allows in its time, rounded down: 125000000 bytes/s
    // for 2e9 ns gives 250000000 bytes.
    return static_cast<std::int64_t>(static_cast<Wide>(fPlan.bytesPerSecond) * fPlan.value / kNanosecondsPerSecond);
}

std::int64_t HTTPExchange::payloadEndsAt() const {
    if (fPlan.type == RequestType::Duration) return establishedAt() + fPlan.value;
    // A size request ends once its last byte moved, rounded up to whole ns: 1460 bytes at
    // 125000000 bytes/s take 11680 ns.
    return establishedAt() + MulDivUp(payloadTotal(), kNanosecondsPerSecond, fPlan.bytesPerSecond);
}

std::int64_t HTTPExchange::payloadStopsAt() const {
    const std::int64_t end = payloadEndsAt();
    return fEnd ? std::min(end, fEnd->at) : end;
}

// Whole segments move: the bytes of the segments complete after `elapsed`
// ns of payload, and the whole payload once its last byte moved.
std::int64_t HTTPExchange::bytesAfter(std::int64_t elapsed) const {
    if (elapsed <= 0) return 0;
    const std::int64_t total = payloadTotal();
    const Wide raw = static_cast<Wide>(elapsed) * fPlan.bytesPerSecond / kNanosecondsPerSecond;
    // Once the rate would cover the whole payload, a trailing partial segment counts as moved too.
    if (raw >= total) return total;
    const std::int64_t mss = fPlan.maximumSegmentSize;
    // Otherwise only complete segments count: with an MSS of 1460, 3000 raw bytes report 2920.
    return static_cast<std::int64_t>(raw) / mss * mss;
}

std::int64_t HTTPExchange::payloadBytes(std::int64_t t) const {
    if (fPlan.refused) return 0;
    // Clamping t to the stop time freezes the count at a cut; a t before establishment gives a
    // non-positive elapsed and so 0.
    return bytesAfter(std::min(t, payloadStopsAt()) - establishedAt());
}

std::int64_t HTTPExchange::payloadSegments(std::int64_t t) const {
    const std::int64_t bytes = payloadBytes(t);
    return (bytes + fPlan.maximumSegmentSize - 1) / fPlan.maximumSegmentSize;
}

std::optional<std::int64_t> HTTPExchange::lastPayloadAt(std::int64_t t) const {
    const std::int64_t bytes = payloadBytes(t);
    if (bytes == 0) return std::nullopt;
    // The time those bytes finished at the plan's rate, never later than the payload's end.
    return std::min(payloadEndsAt(), establishedAt() + MulDivUp(bytes, kNanosecondsPerSecond, fPlan.bytesPerSecond));
}

std::optional<std::int64_t> HTTPExchange::cutAt() const {
    if (!fEnd) return std::nullopt;
    return fEnd->at;
}

HTTPExchange::Status HTTPExchange::status(Side, std::int64_t t) const {
    // A cut that took effect outranks every other state, even while connecting; the side is not
    // consulted.
    if (fEnd && t >= fEnd->at) return fEnd->cause == Failure::Reset ? Status::Error : Status::Stopped;
    if (t < establishedAt()) return Status::Connecting;
    // A refused request turns into Error at the time it would have been established.
    if (fPlan.refused) return Status::Error;
    return t < finishedAt() ? Status::Running : Status::Finished;
}

HTTPExchange::Failure HTTPExchange::failure(std::int64_t t) const {
    if (fEnd && t >= fEnd->at) return fEnd->cause;
    if (fPlan.refused && t >= establishedAt()) return Failure::Refused;
    return Failure::None;
}

bool HTTPExchange::ended(std::int64_t t) const {
    const Status now = status(Side::Client, t);
    return now == Status::Finished || now == Status::Stopped || now == Status::Error;
}

void HTTPExchange::cut(Failure cause, std::int64_t t) {
    t = std::max(t, fPlan.startedAt);
    // Nothing changes once the exchange finished, was refused, or a cut took effect by t.
    if (ended(t)) return;
    if (cause == Failure::Reset && fPlan.refused) return;  // no connection to reset
    // An earlier scheduled cut wins; a later scheduled one is replaced by this earlier one.
    if (fEnd && fEnd->at <= t) return;
    fEnd = End{cause, t};
}

void HTTPExchange::stop(std::int64_t t) { cut(Failure::None, t); }

void HTTPExchange::reset(std::int64_t t) { cut(Failure::Reset, t); }

HTTPExchange::View HTTPExchange::view(Side side, std::int64_t t) const {
    View view;
    view.status = status(side, t);
    const std::int64_t bytes = payloadBytes(t);
    const std::int64_t segments = payloadSegments(t);
    // The server sends for toClient exchanges, the client otherwise; the other end gets the same
    // counts as received.
    const bool sends = toClient() == (side == Side::Server);
    (sends ? view.bytesSent : view.bytesReceived) = bytes;
    (sends ? view.segmentsSent : view.segmentsReceived) = segments;

    // What happened before the exchange was cut short (or at all) by t.
    const std::int64_t cutAt = fEnd ? fEnd->at : INT64_MAX;
    // Hides times after t or after the cut.
    const auto happened = [t, cutAt](std::int64_t at) -> std::optional<std::int64_t> {
        if (at <= t && at <= cutAt) return at;
        return std::nullopt;
    };
    if (side == Side::Client) {
        view.synAt = happened(fPlan.startedAt);
    } else if (!fPlan.refused) {
        // The server gets the SYN half a round trip after the client sent it.
        view.synAt = happened(fPlan.startedAt + fPlan.roundTrip / 2);
    }
    if (fPlan.refused) return view;
    view.establishedAt = happened(establishedAt());
    if (bytes > 0) {
        const std::int64_t first = std::min<std::int64_t>(fPlan.maximumSegmentSize, payloadTotal());
        // Not filtered through happened: bytes > 0 already means the first segment moved by t and
        // before any cut.
        view.firstByteAt = establishedAt() + MulDivUp(first, kNanosecondsPerSecond, fPlan.bytesPerSecond);
    }
    // Empty whenever a cut came before the payload's end.
    view.lastByteAt = happened(payloadEndsAt());
    if (view.status == Status::Finished) view.finAt = finishedAt();
    return view;
}

}  // namespace sim
}  // namespace loadspring
