/*
 * Implements the capture commands of the simulated server. Each capture is a CaptureState in an
 * ObjectStore keyed by capture id and tied to one port. Recording is lazy: a handler that reads or
 * changes a capture first calls current(), whose catchUp pulls the port's received frames from the
 * capture's cursor up to the clock's now through TakeFrames, keeping those the filter matches
 * until the buffer is full. Start clears what is held and moves the cursor to now, and Stop folds
 * the running time into ranBefore. The test controls run on the server loop against the same
 * shared State, so every copy of the area sees the same captures.
 */
#include "sim/capture/CaptureArea.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "sim/port/PortLinks.h"
#include "sim/rx/ReceiveFilter.h"
#include "sim/stream/TakeFrames.h"
#include "types/CaptureCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = CaptureArea::RemoteId;
namespace Commands = Morvanta::Communication::Capture;
using StatusId = Commands::StatusInfoId;

namespace {

// The values reported as State by GetStatus: kActive while started, kInactive otherwise.
constexpr long long kActive = 3;
constexpr long long kInactive = 2;

// One held frame: its sim time, its bytes, and whether it counts as a CRC error.
struct Recorded {
    std::int64_t time;
    std::vector<std::uint8_t> bytes;
    bool badCrc;
};

struct CaptureState {
    CaptureState(RemoteId port, std::size_t bufferFrames) : port(std::move(port)), bufferFrames(bufferFrames) {}

    RemoteId port;
    std::size_t bufferFrames;
    ReceiveFilter filter;
    bool started = false;
    std::int64_t startedAt = 0;
    std::int64_t ranBefore = 0;  // of the current recording, up to its last stop
    std::int64_t cursor = 0;     // the segment's frames before this time are taken
    std::vector<Recorded> frames;
    std::int64_t bytes = 0;
    std::int64_t errors = 0;

    // With bufferFrames 0 a capture is full from the start and never keeps a frame.
    bool full() const { return frames.size() >= bufferFrames; }
    // Example: ranBefore 0, started at 100, now 250 gives 150; after a Stop at 250, ranBefore is
    // 150 and the duration stays 150 whatever the clock says later.
    std::int64_t duration(std::int64_t now) const { return ranBefore + (started ? now - startedAt : 0); }

    // A frame arriving when full is dropped before anything is counted, so bytes and errors only
    // ever describe held frames.
    void keep(std::int64_t time, std::vector<std::uint8_t> data, bool badCrc) {
        if (full()) return;
        bytes += static_cast<std::int64_t>(data.size());
        errors += badCrc ? 1 : 0;
        frames.push_back(Recorded{time, std::move(data), badCrc});
    }
    // Only the held frames and their totals go; started, cursor, timing and filter stay, so a
    // started capture keeps recording.
    void forget() {
        frames.clear();
        bytes = errors = 0;
    }

    // Keeps the matching frames the port received since the cursor, up to the buffer.
    void catchUp(const Traffic& traffic, std::int64_t now) {
        // While stopped, the cursor follows the clock, so frames received meanwhile are never
        // taken by a later catch-up; max keeps the cursor from moving back.
        if (!started) {
            cursor = std::max(cursor, now);
            return;
        }
        // The callbacks give TakeFrames the port's frames in a window up to a limit, the room left
        // in the buffer, whether the window holds any content the filter counts, and the sink for
        // each taken frame.
        TakeFrames(
            cursor, now,
            [&](std::int64_t t0, std::int64_t t1, std::size_t limit) { return traffic.frames(port, t0, t1, limit); },
            [&] { return full() ? std::size_t(0) : bufferFrames - frames.size(); },
            [&](std::int64_t t0, std::int64_t t1) { return filter.count(traffic.contents(port, t0, t1)).packets > 0; },
            [&](SentFrame& frame) {
                // Frames taken from the segment are always kept with badCrc false; only inject()
                // can add CRC errors.
                if (filter.matches(frame)) keep(frame.time, std::move(frame.data), false);
            });
    }
};

}  // namespace

struct CaptureArea::State : PortTrafficLinks {
    using PortTrafficLinks::PortTrafficLinks;

    ObjectStore<CaptureState> captures{"capture"};    // by capture, hanging on its port
    // Read only when a capture is created, so changing it leaves existing captures' buffers as
    // they are.
    std::size_t bufferFrames = kDefaultBufferFrames;  // of new captures

    // The capture, with what it received up to now taken.
    CaptureState& current(const RemoteId& id) {
        // An unknown id fails here, before any catch-up changes state.
        CaptureState& capture = captures.require(id);
        capture.catchUp(traffic, sim.clock().now());
        return capture;
    }
    // For the test controls: a missing capture throws std::invalid_argument, and nothing is caught
    // up.
    CaptureState& live(const RemoteId& id) {
        CaptureState* capture = captures.find(id);
        if (capture == nullptr) throw std::invalid_argument("CaptureArea: no live capture " + id.toString());
        return *capture;
    }
};

namespace {

// The area's test controls on the control endpoint: inject-frame PORT HEX [bad-crc], capture-fill ID COUNT [SIZE]
void InstallControls(SimServer& sim, CaptureArea area) {
    // The optional third word must be exactly "bad-crc"; anything else is refused.
    sim.addControlVerb("inject-frame", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("port id"));
        const std::vector<std::uint8_t> frame = control::HexBytes(words.next("frame bytes"));
        bool badCrc = false;
        if (!words.done()) {
            const std::string flag = words.next("bad-crc");
            if (flag != "bad-crc") throw std::invalid_argument("expected bad-crc: " + flag);
            badCrc = true;
        }
        words.end();
        area.inject(id, frame, badCrc);
        return std::string();
    });
    sim.addControlVerb("capture-fill", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("capture id"));
        const long long count = control::Integer(words.next("count"), "the count");
        // The size defaults to 60 bytes; both ranges are checked before words.end() rejects extra
        // words.
        const long long size = words.done() ? 60 : control::Integer(words.next("size"), "the size");
        if (count < 0 || count > 1000000) throw std::invalid_argument("not 0 to 1000000 frames");
        if (size < 0 || size > 1000000) throw std::invalid_argument("not 0 to 1000000 bytes");
        words.end();
        area.fill(id, static_cast<std::size_t>(count), static_cast<std::size_t>(size));
        return std::string();
    });
}

}  // namespace

CaptureArea::CaptureArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;

    // Add checks that the port exists, and the new capture copies the current bufferFrames.
    HandleCreateDestroy<Commands::Add, Commands::Destroy>(
        sim, state, &State::captures, [state](const RemoteId& port) { state->ports.require(port); },
        [state](const RemoteId&, const RemoteId& port) { return CaptureState(port, state->bufferFrames); });

    sim.handle<Commands::SetFilter>([state](SimServer::Call&, const RemoteId& id, const std::string& text) {
        ReceiveFilter filter(text);  // compiled first: a refused text changes nothing
        // Frames received so far were judged by the filter of their time.
        state->current(id).filter = std::move(filter);
    });
    sim.handle<Commands::Start>([state](SimServer::Call& call, const RemoteId& id) {
        // No catch-up is needed: forget() drops everything held and the cursor jumps to now, so
        // earlier frames are never taken; starting a started capture likewise begins a new
        // recording.
        CaptureState& capture = state->captures.require(id);
        const std::int64_t now = call.sim.clock().now();
        capture.forget();
        capture.started = true;
        capture.startedAt = now;
        capture.ranBefore = 0;
        capture.cursor = now;
    });
    sim.handle<Commands::Stop>([state](SimServer::Call& call, const RemoteId& id) {
        // Catching up first takes the frames up to now into the recording that is ending, before
        // started turns false.
        CaptureState& capture = state->current(id);
        if (!capture.started) return;
        capture.ranBefore = capture.duration(call.sim.clock().now());
        capture.started = false;
    });
    sim.handle<Commands::Clear>([state](SimServer::Call&, const RemoteId& id) { state->current(id).forget(); });

    sim.handle<Commands::GetStatus>([state](SimServer::Call& call, const RemoteId& id) {
        // The catch-up makes the counts include everything received up to now.
        const CaptureState& capture = state->current(id);
        Commands::StatusInfoMap status;
        status[StatusId::PacketCount] = static_cast<long long>(capture.frames.size());
        status[StatusId::ByteCount] = capture.bytes;
        status[StatusId::ErrorCount] = capture.errors;
        status[StatusId::Duration] = capture.duration(call.sim.clock().now());
        status[StatusId::State] = capture.started ? kActive : kInactive;
        return status;
    });
    sim.handleBatched<Commands::GetFrames>(
        [state](SimServer::Call& call, const RemoteId& id, long long offset, long long count) {
            // Checked before any catch-up, so a refused call changes nothing.
            if (offset < 0 || count < 0) {
                throw Morvanta::Communication::InvalidConfig("Negative offset or count: " + std::to_string(offset) +
                                                             ", " + std::to_string(count));
            }
            const CaptureState& capture = state->current(id);
            Commands::CaptureResult result;
            result.timestamp = call.sim.clock().now();
            const auto held = static_cast<long long>(capture.frames.size());
            // Example: 5 held, offset 3, count 10 gives end 3 + min(10, 2) = 5; offset 7 gives
            // max(0, -2) = 0, so end is 7 and no frame is returned.
            const long long end = offset + std::min(count, std::max(0LL, held - offset));
            for (long long i = offset; i < end; ++i) {
                const Recorded& frame = capture.frames[static_cast<std::size_t>(i)];
                result.frames.emplace_back(frame.time, frame.bytes);
            }
            return result;
        },
        [state](const RemoteId& id) { state->captures.require(id); });

    // Destroying a port drops the captures held on it.
    state->ports.cascadeTo(Held(state, &State::captures));
    // A reset drops every capture and restores the default buffer for new ones.
    sim.onReset([state] {
        state->captures.clear();
        state->bufferFrames = kDefaultBufferFrames;
    });
    // The controls hold a copy of the area, which shares this State.
    InstallControls(sim, *this);
}

std::string CaptureArea::filter(const RemoteId& capture) const {
    return fState->sim.onLoop([&] { return fState->live(capture).filter.expression(); });
}

std::vector<RemoteId> CaptureArea::captures() const {
    return fState->sim.onLoop([&] { return fState->captures.ids(); });
}

// Each started capture on the port first catches up, so segment frames before now are kept ahead
// of the injected one; every matching capture keeps its own copy.
void CaptureArea::inject(const RemoteId& port, std::vector<std::uint8_t> frame, bool badCrc) {
    fState->sim.onLoop([&] {
        State& s = *fState;
        if (!s.ports.exists(port)) throw std::invalid_argument("CaptureArea: no live port " + port.toString());
        const std::int64_t now = s.sim.clock().now();
        s.captures.forEach([&](const RemoteId&, CaptureState& capture) {
            if (capture.port != port) return;
            capture.catchUp(s.traffic, now);
            if (capture.started && capture.filter.matches(frame)) {
                capture.keep(now, frame, badCrc);
            }
        });
    });
}

// Frames are kept whatever the capture's state and filter, stamped now, after a catch-up so that
// earlier segment frames come first.
void CaptureArea::fill(const RemoteId& capture, std::size_t count, std::size_t size) {
    fState->sim.onLoop([&] {
        State& s = *fState;
        CaptureState& target = s.live(capture);
        const std::int64_t now = s.sim.clock().now();
        target.catchUp(s.traffic, now);
        for (std::size_t i = 0; i < count && !target.full(); ++i) {
            std::vector<std::uint8_t> bytes(size, 0);
            // Frame i carries its low 4 bytes big-endian at the end: i = 258, size 60 sets bytes
            // 59 = 2 and 58 = 1, with 57 and 56 zero; a 2-byte frame holds only the low two.
            for (std::size_t b = 0; b < 4 && b < size; ++b)
                bytes[size - 1 - b] = static_cast<std::uint8_t>(i >> (8 * b));
            target.keep(now, std::move(bytes), false);
        }
    });
}

// Takes effect only for captures created afterwards.
void CaptureArea::setBufferFrames(std::size_t frames) {
    fState->sim.onLoop([&] { fState->bufferFrames = frames; });
}

}  // namespace sim
}  // namespace loadspring
