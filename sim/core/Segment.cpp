/*
 * Answers what a shared segment carried without stepping through frames. send checks a TxSchedule
 * and compiles each frame into size runs over a repeating period, join and leave record when each
 * port is live, and drop and swap mark run-wide frame numbers k. Every query first turns a time
 * window into a range of frame numbers with Run::indices, whose inverse is Run::timeOf. collect
 * splits that range per frame and per size run, counts it with modular arithmetic, and applies the
 * drop and swap sets only on the receive path. received and sent fold the pieces with Merged,
 * while materialize lists single frames, at most limit of them, in send order.
 */
#include "sim/core/Segment.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace loadspring {
namespace sim {

namespace {

// The length of the pseudo-random size sequence, after which it repeats.
constexpr std::int64_t kRandomPeriod = 256;
constexpr std::int64_t kMinimumSize = 60;
// Both the end of an open live entry and the ceiling that send keeps all schedule arithmetic
// under.
constexpr std::int64_t kNever = TxSchedule::kNever;

// The ceiling of a / b for b > 0.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a / b + (a % b > 0 ? 1 : 0); }

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::invalid_argument("Segment: " + what);
}

// The positions n in [0, count) with n mod period in [from, to).
std::int64_t CountBelow(std::int64_t count, std::int64_t period, std::int64_t from, std::int64_t to) {
    // Whole periods each add to - from, and the partial period of count % period positions adds
    // the part of it inside [from, to). Example: count 10, period 4, [1, 3) gives 2 * 2 + clamp(1,
    // 0, 2) = 5, the positions 1, 2, 5, 6 and 9.
    return count / period * (to - from) + std::clamp(count % period - from, std::int64_t{0}, to - from);
}

// The first n >= lo and the last n < hi with n mod period in [from, to); the
// caller knows one exists.
std::int64_t FirstIn(std::int64_t lo, std::int64_t period, std::int64_t from, std::int64_t to) {
    // Example with period 4 and [1, 3): lo 5 (q 1) is in range and returned, lo 4 (q 0) moves up
    // to 5, and lo 7 (q 3) is past the range, so it moves to the next period's 9. Called with
    // first + 1, it steps to the next match after first.
    const std::int64_t q = lo % period;
    if (q < from) return lo - q + from;
    if (q < to) return lo;
    return lo - q + period + from;
}
std::int64_t LastIn(std::int64_t hi, std::int64_t period, std::int64_t from, std::int64_t to) {
    // Works on m = hi - 1, the last candidate. Example with period 4 and [1, 3): hi 8 gives m 7 (q
    // 3), past the range, so 6; hi 6 gives 5 itself; hi 5 gives m 4 (q 0), before the range, so
    // the previous period's 2. Called with last as hi, it steps to the previous match.
    const std::int64_t m = hi - 1, q = m % period;
    if (q >= to) return m - q + to - 1;
    if (q >= from) return m;
    return m - q - period + to - 1;
}

// The SplitMix64 generator: it advances state by a fixed increment and mixes the result, so the
// same starting state always yields the same sequence.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// One entry per (run, frame, size).
std::vector<Content> Merged(std::vector<Content> contents) {
    // received yields one entry per live window, so the same content can appear several times;
    // sorting by key makes those entries adjacent.
    auto key = [](const Content& c) { return std::make_tuple(c.run, c.frame, c.size); };
    std::sort(contents.begin(), contents.end(), [&](const Content& a, const Content& b) { return key(a) < key(b); });
    std::vector<Content> merged;
    for (Content& c : contents) {
        if (!merged.empty() && key(merged.back()) == key(c)) {
            Content& m = merged.back();
            // An entry that counted nothing carries no send times, so only entries with count > 0
            // bring first and last, and a merged entry that still has count 0 takes them from the
            // first counted one.
            if (c.count > 0) {
                m.first = m.count > 0 ? std::min(m.first, c.first) : c.first;
                m.last = m.count > 0 ? std::max(m.last, c.last) : c.last;
            }
            m.count += c.count;
            m.missing += c.missing;
            m.outOfSequence += c.outOfSequence;
            m.biggestGap = std::max(m.biggestGap, c.biggestGap);
        } else {
            merged.push_back(std::move(c));
        }
    }
    return merged;
}

}  // namespace

std::vector<std::uint8_t> Content::data() const {
    // Zero-filled first, so a size beyond the frame's bytes leaves zeros after them. Example: 14
    // bytes at size 64 give the 14 bytes and 50 zeros; a size below the byte count copies only
    // size bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
    std::copy_n(frameBytes->begin(), std::min(bytes.size(), frameBytes->size()), bytes.begin());
    return bytes;
}

bool Content::broadcast() const {
    // A frame shorter than six bytes has no full destination and counts as unicast.
    return frameBytes->size() >= 6 &&
           std::all_of(frameBytes->begin(), frameBytes->begin() + 6, [](std::uint8_t b) { return b == 0xff; });
}

std::int64_t Segment::Frame::sizeAt(std::int64_t occurrence) const {
    // The size runs cover [0, period) in ascending from; upper_bound finds the first run starting
    // past the position, so the one before it holds it. Example: Growing 60..64 step 2 iteration 3
    // has runs [0,3) 60, [3,6) 62, [6,9) 64 and period 9, so occurrence 10 is position 1, size 60.
    const std::int64_t position = occurrence % period;
    const auto it = std::upper_bound(sizes.begin(), sizes.end(), position,
                                     [](std::int64_t p, const SizeRun& run) { return p < run.from; });
    return std::prev(it)->size;
}

std::int64_t Segment::Run::timeOf(std::int64_t k) const {
    const TxSchedule& s = schedule;
    const std::int64_t base = s.start + s.wait;
    if (s.burstSize == 0) return base + k * s.gap;
    // A burst period runs from one burst's first frame to the next burst's first. Example:
    // burstSize 3, gap 10 and interBurstGap 50 give period 70, and k 4 (burst 1, second frame)
    // leaves at base + 70 + 10 = base + 80.
    const std::int64_t period = (s.burstSize - 1) * s.gap + s.interBurstGap;
    return base + k / s.burstSize * period + k % s.burstSize * s.gap;
}

std::int64_t Segment::Run::firstAtOrAfter(std::int64_t time) const {
    const TxSchedule& s = schedule;
    // The smallest k whose send time is at or after time; any time up to the first send gives 0.
    const std::int64_t d = time - (s.start + s.wait);
    if (d <= 0) return 0;
    if (s.burstSize == 0) return CeilDiv(d, s.gap);
    const std::int64_t burstSpan = (s.burstSize - 1) * s.gap;
    const std::int64_t period = burstSpan + s.interBurstGap;
    const std::int64_t burst = d / period, into = d % period;
    // An offset past the burst's last frame lies in the inter-burst gap, so the next burst's first
    // frame is the answer. With the example at timeOf, time base + 75 has burst 1 and into 5,
    // within the burst span 20, so k = 3 + ceil(5 / 10) = 4, sent at base + 80.
    if (into > burstSpan) return (burst + 1) * s.burstSize;
    return burst * s.burstSize + CeilDiv(into, s.gap);
}

std::pair<std::int64_t, std::int64_t> Segment::Run::indices(std::int64_t t0, std::int64_t t1) const {
    // Both the stop time and count cap the end. The start is capped by the end so the range is
    // never reversed, and an empty range has first == second.
    std::int64_t end = firstAtOrAfter(std::min(t1, schedule.stop));
    if (schedule.count >= 0) end = std::min(end, schedule.count);
    return {std::min(firstAtOrAfter(t0), end), end};
}

void Segment::join(PortId port, std::int64_t time) {
    // Only an open entry (to kNever) counts as live, so a port that left may join again and gets a
    // new entry.
    for (const Live& live : fLive)
        if (live.port == port && live.to == TxSchedule::kNever) return;
    fLive.push_back(Live{port, time, TxSchedule::kNever});
}

void Segment::leave(PortId port, std::int64_t time) {
    // Closes every open entry of the port; a leave earlier than the join gives an empty window
    // rather than a reversed one.
    for (Live& live : fLive)
        if (live.port == port && live.to == TxSchedule::kNever) live.to = std::max(time, live.from);
}

std::size_t Segment::send(PortId sender, TxSchedule schedule) {
    const TxSchedule& s = schedule;
    Require(s.gap >= 1, "gap below 1");
    Require(s.wait >= 0, "negative wait");
    Require(s.count >= -1, "count below -1");
    Require(s.burstSize >= 0 && s.interBurstGap >= 0, "negative burst setting");
    // A one-frame burst has a burst span of 0, so with no inter-burst gap its period would be 0
    // and timeOf would give every frame the same time.
    Require(s.burstSize == 0 || s.burstSize > 1 || s.interBurstGap >= 1, "bursts of one frame without a gap");

    // Times past the clock's range never come, so no arithmetic has to reach
    // them: a wait beyond it leaves the run waiting for good, bursts whose
    // period runs beyond it send their first burst only (as one frame per
    // gap), and a growing size sequence longer than the range keeps each
    // size as often as fits.
    const std::int64_t room = kNever - std::max<std::int64_t>(s.start, 0);
    // s aliases schedule, so the stored run keeps the capped wait; the cap keeps start + wait, the
    // base of every send time, within int64.
    if (schedule.wait > room) schedule.wait = room;
    // True when (burstSize - 1) * gap + interBurstGap would exceed kNever; dividing instead of
    // multiplying keeps the test itself from overflowing. The run then becomes a plain run of at
    // most burstSize frames one gap apart, the first burst.
    if (s.burstSize > 1 && s.gap > (kNever - s.interBurstGap) / (s.burstSize - 1)) {
        schedule.count = s.count < 0 ? s.burstSize : std::min(s.count, s.burstSize);
        schedule.burstSize = 0;
        schedule.interBurstGap = 0;
    }

    Run run{sender, {}, {}, {}, {}};
    // One stream for the whole run: each Random frame continues where the previous frame's draws
    // ended, and every run starts from the same state.
    std::uint64_t seed = 0;
    for (const TxFrame& tx : s.frames) {
        const SizeSequence& q = tx.sizes;
        Require(q.minimum >= kMinimumSize && q.minimum <= q.maximum, "sizes out of order or below 60");
        // Period 1 with one size run [0, 1) is the Fixed case; the other kinds overwrite the
        // period below. The bytes are copied once and shared by every Content of the frame.
        Frame frame{std::make_shared<const std::vector<std::uint8_t>>(tx.bytes), 1, {}, tx.timeTag, tx.sequenceTag};
        switch (q.kind) {
            case SizeSequence::Kind::Fixed: frame.sizes.push_back(SizeRun{q.minimum, 0, 1}); break;
            case SizeSequence::Kind::Growing: {
                Require(q.step >= 1 && q.iteration >= 1, "step or iteration below 1");
                const std::int64_t steps = (q.maximum - q.minimum) / q.step + 1;
                // Caps iteration so that period = steps * iteration stays within int64. Example:
                // minimum 60, maximum 64 and step 2 give steps 4 / 2 + 1 = 3, the sizes 60, 62 and
                // 64.
                const std::int64_t iteration = std::min(q.iteration, kNever / steps);
                for (std::int64_t i = 0; i < steps; ++i)
                    frame.sizes.push_back(SizeRun{q.minimum + i * q.step, i * iteration, (i + 1) * iteration});
                frame.period = steps * iteration;
                break;
            }
            case SizeSequence::Kind::Random: {
                // Minimum and maximum are both inclusive, so the range has one more value than
                // their difference.
                const auto range = static_cast<std::uint64_t>(q.maximum - q.minimum) + 1;
                for (std::int64_t i = 0; i < kRandomPeriod; ++i)
                    frame.sizes.push_back(
                        SizeRun{q.minimum + static_cast<std::int64_t>(SplitMix(seed) % range), i, i + 1});
                frame.period = kRandomPeriod;
                break;
            }
        }
        run.frames.push_back(std::move(frame));
    }
    run.schedule = std::move(schedule);
    // The run keeps its compiled frames in run.frames, so the TxFrames are no longer needed.
    run.schedule.frames.clear();
    fRuns.push_back(std::move(run));
    // Runs are never removed, so this index stays a valid run id for stop, drop, swap and the
    // queries.
    return fRuns.size() - 1;
}

void Segment::stop(std::size_t run, std::int64_t time) {
    // Called for its check only: it throws std::out_of_range for an unknown run before the
    // reference below is taken.
    runAt(run);
    std::int64_t& stop = fRuns[run].schedule.stop;
    stop = std::min(stop, time);
}

bool Segment::transmitting(std::size_t id, std::int64_t time) const {
    const Run& run = runAt(id);
    if (run.frames.empty() || time >= run.schedule.stop) return false;
    // Example: with count 100, a time after the 100th send gives firstAtOrAfter 100 or more, so
    // false; a time before the first send gives 0, so true.
    return run.schedule.count < 0 || run.firstAtOrAfter(time) < run.schedule.count;
}

const Segment::Run& Segment::runAt(std::size_t run) const {
    if (run >= fRuns.size()) throw std::out_of_range("Segment: no run " + std::to_string(run));
    return fRuns[run];
}

namespace {

// The frame's impairments among its sends [nLo, nHi): the sends dropped and
// those that arrive after the next send (both of them in the window and
// neither dropped), as occurrences n of the frame.
struct Impairments {
    std::set<std::int64_t> dropped;
    std::set<std::int64_t> late;

    Impairments(const std::set<std::int64_t>& droppedK, const std::set<std::int64_t>& swappedK, std::int64_t f,
                std::int64_t frames, std::int64_t nLo, std::int64_t nHi) {
        auto occurrences = [&](const std::set<std::int64_t>& ks, std::int64_t hi, std::set<std::int64_t>& out) {
            // Occurrence n of frame f is run frame k = n * frames + f, so the scan starts at the
            // window's first such k and stops before hi * frames; k % frames picks frame f and k /
            // frames gives n.
            for (auto k = ks.lower_bound(nLo * frames + f); k != ks.end() && *k < hi * frames; ++k)
                if (*k % frames == f) out.insert(*k / frames);
        };
        occurrences(droppedK, nHi, dropped);
        // A send is late only against the following send n + 1, which must be in the window too,
        // hence nHi - 1 as the bound.
        occurrences(swappedK, nHi - 1, late);
        // A swap with either send dropped changes no order that arrives, so it is not counted.
        for (auto n = late.begin(); n != late.end();)
            n = dropped.count(*n) + dropped.count(*n + 1) > 0 ? late.erase(n) : std::next(n);
    }
    bool empty() const { return dropped.empty() && late.empty(); }
    // Of a set of occurrences, those whose position in the size sequence's
    // period lies in [from, to).
    static std::int64_t CountIn(const std::set<std::int64_t>& ns, std::int64_t period, std::int64_t from,
                                std::int64_t to) {
        return std::count_if(ns.begin(), ns.end(),
                             [&](std::int64_t n) { return n % period >= from && n % period < to; });
    }
    // The longest run of consecutive dropped sends that starts at a position in [from, to).
    std::int64_t biggestGap(std::int64_t period, std::int64_t from, std::int64_t to) const {
        std::int64_t biggest = 0;
        for (auto n = dropped.begin(); n != dropped.end(); ++n) {
            // Starting only at a drop whose predecessor was not dropped measures each gap once,
            // from its first send; gaps stop at the window's edge, since dropped holds only the
            // window's sends.
            if (dropped.count(*n - 1) > 0 || *n % period < from || *n % period >= to) continue;
            std::int64_t length = 1;
            while (dropped.count(*n + length) > 0) ++length;
            biggest = std::max(biggest, length);
        }
        return biggest;
    }
};

}  // namespace

void Segment::collect(std::size_t id, std::int64_t t0, std::int64_t t1, bool receiving,
                      std::vector<Content>& out) const {
    const Run& run = fRuns[id];
    const auto [kLo, kHi] = run.indices(t0, t1);
    if (kLo >= kHi) return;
    const auto frames = static_cast<std::int64_t>(run.frames.size());
    for (std::int64_t f = 0; f < frames; ++f) {
        // The occurrences n of frame f among the run's frames [kLo, kHi).
        const std::int64_t nLo = std::max<std::int64_t>(0, CeilDiv(kLo - f, frames));
        // Both bounds are ceil((k - f) / frames), the first n with n * frames + f at or past k,
        // clamped to 0. Example: frames 3, kLo 4, kHi 10, f 2 give nLo 1 and nHi 3, the
        // occurrences 1 and 2, run frames 5 and 8.
        const std::int64_t nHi = std::max<std::int64_t>(0, CeilDiv(kHi - f, frames));
        if (nLo >= nHi) continue;
        const Frame& frame = run.frames[static_cast<std::size_t>(f)];
        // Sent queries see every send: with empty sets the impairments stay empty and missing,
        // outOfSequence and biggestGap stay 0.
        const Impairments impaired = receiving ? Impairments(run.dropped, run.swapped, f, frames, nLo, nHi)
                                               : Impairments({}, {}, f, frames, nLo, nHi);
        for (const SizeRun& s : frame.sizes) {
            Content c;
            c.run = id;
            c.frame = static_cast<std::size_t>(f);
            c.size = s.size;
            c.frameBytes = frame.bytes;
            c.timeTag = frame.timeTag;
            c.sequenceTag = frame.sequenceTag;
            // The occurrences in [nLo, nHi) at this size's positions, as the difference of two
            // counts from 0.
            c.count = CountBelow(nHi, frame.period, s.from, s.to) - CountBelow(nLo, frame.period, s.from, s.to);
            if (c.count == 0) continue;
            // count > 0 ensures a matching occurrence exists at both ends, as FirstIn and LastIn
            // need.
            std::int64_t first = FirstIn(nLo, frame.period, s.from, s.to);
            std::int64_t last = LastIn(nHi, frame.period, s.from, s.to);
            if (!impaired.empty()) {
                c.missing = Impairments::CountIn(impaired.dropped, frame.period, s.from, s.to);
                c.outOfSequence = Impairments::CountIn(impaired.late, frame.period, s.from, s.to);
                c.biggestGap = impaired.biggestGap(frame.period, s.from, s.to);
                // A content whose sends were all dropped keeps count 0 but is still reported, so
                // its missing sends show.
                c.count -= c.missing;
                // Dropped sends are not the first or the last that arrived.
                while (c.count > 0 && impaired.dropped.count(first) > 0)
                    first = FirstIn(first + 1, frame.period, s.from, s.to);
                while (c.count > 0 && impaired.dropped.count(last) > 0) last = LastIn(last, frame.period, s.from, s.to);
            }
            // With nothing arrived, first and last stay 0.
            if (c.count > 0) {
                // Converts occurrence n back to the run frame number k to get its send time.
                c.first = run.timeOf(first * frames + f);
                c.last = run.timeOf(last * frames + f);
            }
            out.push_back(std::move(c));
        }
    }
}

void Segment::drop(std::size_t run, std::int64_t k) {
    runAt(run);
    fRuns[run].dropped.insert(k);
}

void Segment::swap(std::size_t run, std::int64_t k) {
    runAt(run);
    fRuns[run].swapped.insert(k);
}

std::vector<std::pair<std::int64_t, std::int64_t>> Segment::liveWindows(PortId port, std::int64_t t0,
                                                                        std::int64_t t1) const {
    std::vector<std::pair<std::int64_t, std::int64_t>> windows;
    for (const Live& live : fLive) {
        // Each live entry intersected with [t0, t1); an empty intersection is left out.
        const std::int64_t from = std::max(t0, live.from), to = std::min(t1, live.to);
        if (live.port == port && from < to) windows.emplace_back(from, to);
    }
    return windows;
}

std::vector<Content> Segment::received(PortId port, std::int64_t t0, std::int64_t t1) const {
    // A port never receives its own runs; each live window is collected separately and Merged
    // joins the pieces.
    std::vector<Content> contents;
    for (const auto& [from, to] : liveWindows(port, t0, t1))
        for (std::size_t run = 0; run < fRuns.size(); ++run)
            if (fRuns[run].sender != port) collect(run, from, to, true, contents);
    return Merged(std::move(contents));
}

std::vector<Content> Segment::sent(std::size_t run, std::int64_t t0, std::int64_t t1) const {
    // collect does not check the id itself, so it is checked here first.
    runAt(run);
    std::vector<Content> contents;
    collect(run, t0, t1, false, contents);
    return Merged(std::move(contents));
}

std::vector<SentFrame> Segment::materialize(PortId port, std::int64_t t0, std::int64_t t1, std::size_t limit,
                                            Direction direction) const {
    struct Pick {
        std::int64_t time;
        std::size_t run;
        std::int64_t k;
    };
    const bool sent = direction == Direction::Sent;
    // A sender's runs end when it leaves; a receiver hears only while live.
    const std::vector<std::pair<std::int64_t, std::int64_t>> windows =
        sent ? std::vector<std::pair<std::int64_t, std::int64_t>>{{t0, t1}} : liveWindows(port, t0, t1);
    std::vector<Pick> picks;
    for (const auto& [from, to] : windows) {
        for (std::size_t id = 0; id < fRuns.size(); ++id) {
            const Run& run = fRuns[id];
            if ((run.sender == port) != sent || run.frames.empty()) continue;
            const auto [kLo, kHi] = run.indices(from, to);
            // Each run's frames come in time order, so the overall first limit frames are among
            // each run's first limit; picking no more per run bounds the work by limit, runs and
            // windows, not by frames sent.
            const auto take = std::min<std::uint64_t>(static_cast<std::uint64_t>(kHi - kLo), limit);
            // Dropped frames leave but never arrive.
            std::size_t taken = 0;
            for (std::int64_t k = kLo; k < kHi && taken < take; ++k) {
                // Skipped drops do not count toward take, so a receiver still gets up to take
                // arrived frames while any remain in range.
                if (!sent && run.dropped.count(k) > 0) continue;
                picks.push_back(Pick{run.timeOf(k), id, k});
                ++taken;
            }
        }
    }
    // Equal times are ordered by run id and then frame number, so the order is deterministic.
    std::sort(picks.begin(), picks.end(),
              [](const Pick& a, const Pick& b) { return std::tie(a.time, a.run, a.k) < std::tie(b.time, b.run, b.k); });
    // Cut only after sorting, since picks from different runs and windows interleave in time.
    if (picks.size() > limit) picks.resize(limit);

    std::vector<SentFrame> frames;
    for (const Pick& p : picks) {
        const Run& run = fRuns[p.run];
        const auto count = static_cast<std::int64_t>(run.frames.size());
        const auto f = static_cast<std::size_t>(p.k % count);
        const Frame& frame = run.frames[f];
        // p.k / count is the frame's occurrence n, which selects its size; data() then cuts or
        // pads the bytes to it.
        const Content content{p.run, f, frame.sizeAt(p.k / count), frame.bytes, 1, p.time, p.time};
        frames.push_back(SentFrame{p.time, p.run, f, content.data()});
    }
    return frames;
}

TrafficTotals Segment::Sum(const std::vector<Content>& contents) {
    TrafficTotals totals;
    for (const Content& c : contents) {
        // Each content adds count frames and count * size bytes to the broadcast or unicast total,
        // chosen by its destination.
        TrafficCount& count = c.broadcast() ? totals.broadcast : totals.unicast;
        count.frames += c.count;
        count.bytes += c.byteCount();
    }
    return totals;
}

}  // namespace sim
}  // namespace loadspring
