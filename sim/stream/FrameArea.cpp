/*
 * Keeps the frames of streams and serves the script's frame commands: bytes, payload, automatic
 * checksum and length flags, size modifiers and the two tags. Each frame is stored as a child of
 * its stream, so it goes with the stream and on the server reset. Traffic pulls a stream's frames
 * through a provider installed at construction, which turns each frame's size modifier into a
 * SizeSequence. ClearCounters clears the frame's traffic counters and tells the listeners, and a
 * "frame" control verb dumps one frame as JSON for tests.
 */
#include "sim/stream/FrameArea.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sim/core/ControlText.h"
#include "sim/core/Listeners.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/Property.h"
#include "types/FrameCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = FrameArea::RemoteId;
namespace Errors = Morvanta::Communication;
namespace Commands = Morvanta::Communication::Frame;

struct FrameArea::State {
    State(SimServer& sim, StreamArea streams, Traffic traffic)
        : sim(sim), streams(std::move(streams)), traffic(std::move(traffic)) {}

    SimServer& sim;
    StreamArea streams;
    Traffic traffic;
    // Keyed by frame id; each frame is a child of its stream, which is what framesOf and the
    // stream cascade rely on.
    ObjectStore<FrameArea::Frame> frames{"frame"};

    // What a run of the stream sends: its frames in creation order.
    std::vector<Traffic::FrameSettings> framesOf(const RemoteId& stream) const {
        std::vector<Traffic::FrameSettings> sent;
        frames.forEach([&](const RemoteId& id, const Frame& f) {
            if (f.stream != stream) return;
            const SizeModifier& m = f.sizeModifier;
            // Without a modifier the size is fixed at the byte count raised to 60: a 20-byte frame
            // goes out as 60 bytes, a 100-byte one as 100.
            SizeSequence sizes = SizeSequence::Fixed(std::max<std::int64_t>(60, f.bytes.size()));
            // A set modifier overrides the fixed size; Random ignores step and iteration.
            if (m.kind == SizeModifier::Growing)
                sizes = SizeSequence::Growing(m.minimum, m.maximum, m.step, m.iteration);
            if (m.kind == SizeModifier::Random) sizes = SizeSequence::Random(m.minimum, m.maximum);
            sent.push_back(Traffic::FrameSettings{
                id, TxFrame{{f.bytes.begin(), f.bytes.end()}, sizes, f.tags[0].enabled, f.tags[1].enabled}});
        });
        return sent;
    }
    // Told the id on "Frame.ClearCounters".
    Listeners<RemoteId> clearListeners;
};

namespace {

using State = FrameArea::State;
using Call = SimServer::Call;
using SizeModifier = FrameArea::SizeModifier;
using Tag = FrameArea::Tag;

void RefuseBelow(long long value, long long least) {
    // The error text is the refused value itself.
    if (value < least) throw Errors::InvalidConfig(std::to_string(value));
}

// A size setting the frame's port can send: sizes 60 to the MDL, minimum not above maximum.
void CheckSizes(const State& state, const FrameArea::Frame& f, long long minimum, long long maximum) {
    const long long mdl = state.streams.mdlOf(f.stream);
    // Both bounds must lie in 60..MDL; with an MDL of 1518, minimum 64 and maximum 2000 is refused
    // as "2000".
    for (long long size : {minimum, maximum}) {
        if (size < 60 || size > mdl) throw Errors::InvalidConfig(std::to_string(size));
    }
    // Checked after the range, so an out-of-range value is reported before the order of the two.
    if (minimum > maximum) throw Errors::InvalidConfig(std::to_string(minimum));
}

// The frame's tag of `type`; a type other than 0 or 1 is refused.
Tag& TagOf(FrameArea::Frame& f, packet::TagType type) {
    const int index = static_cast<int>(type);
    // Only 0 and 1 index the two-element tag array.
    if (index != 0 && index != 1) throw Errors::InvalidConfig(std::to_string(index));
    return f.tags[index];
}

}  // namespace

// Frames shorter than 60 bytes count as 60, the smallest size sent.
int FrameArea::Frame::length() const { return std::max(static_cast<int>(bytes.size()), 60); }

// Positions count from the frame's end to the start of the tag. A tag placed by SetTagPosition
// keeps its position. Otherwise it goes at the very end, unless the other tag is enabled. If the
// other tag is placed at 20 with length 6, it leaves 14 bytes: a 10-byte tag fits and goes at 10,
// while a 16-byte tag goes in front of it at 36.
int FrameArea::PlacedPosition(const Frame& f, packet::TagType type) {
    const bool sequence = type == packet::TagType::SequenceNumber;
    const Tag& self = f.tags[sequence ? 1 : 0];
    const Tag& other = f.tags[sequence ? 0 : 1];
    if (self.position) return *self.position;
    const int length = self.metrics.length;
    if (!other.enabled) return length;
    if (other.position) {
        // Behind the placed tag when the bytes between it and the end hold this
        // one, else right in front of it.
        const int room = *other.position - other.metrics.length;
        return room >= length ? length : *other.position + length;
    }
    // With both tags automatic, the sequence tag sits directly in front of the other one, which
    // stays at the end: if the other tag is 20 bytes and the sequence tag 6, they go at 26 and 20.
    return sequence ? other.metrics.length + length : length;
}

namespace {

// The area's test controls on the control endpoint: frame ID
void InstallControls(SimServer& sim, FrameArea area) {
    sim.addControlVerb("frame", [area](control::Words& words) {
        const RemoteId id = control::IdOf(words.next("frame id"));
        words.end();
        // Works on a copy from find, so the dump does not read the store directly.
        const std::optional<FrameArea::Frame> found = area.find(id);
        if (!found) throw std::invalid_argument("no such frame");
        const FrameArea::Frame& f = *found;
        using Kind = SizeModifier;
        const char* size = f.sizeModifier.kind == Kind::Growing  ? "growing"
                           : f.sizeModifier.kind == Kind::Random ? "random"
                                                                 : "none";
        return control::JsonObject()
            .add("stream", control::Json(f.stream.toString()))
            .add("bytes", control::Json(control::Hex(f.bytes)))
            .add("l3AutoChecksum", f.l3AutoChecksum)
            .add("l3AutoLength", f.l3AutoLength)
            .add("l4AutoChecksum", f.l4AutoChecksum)
            .add("l4AutoLength", f.l4AutoLength)
            .add("sizeModifier", control::Json(size))
            .add("minimum", f.sizeModifier.minimum)
            .add("maximum", f.sizeModifier.maximum)
            .add("step", f.sizeModifier.step)
            .add("iteration", f.sizeModifier.iteration)
            .add("counterClears", static_cast<long long>(f.counterClears))
            .text();
    });
}

}  // namespace

FrameArea::FrameArea(SimServer& sim, StreamArea streams, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(streams), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;
    // Unknown ids throw the store's InvalidConfig through require.
    const auto frame = [state](const RemoteId& id) -> Frame& { return state->frames.require(id); };

    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::frames,
        [state](const RemoteId& stream) {
            state->streams.require(stream);
            // Where streams allow one frame only, a second frame for the same stream is refused.
            if (state->streams.oneFrameOnly() && state->frames.firstChildOf(stream) != nullptr) {
                throw Errors::OnlyOneFrameAllowed("Only one frame per stream is supported on a mobile device");
            }
        },
        [](const RemoteId& id, const RemoteId& stream) {
            Frame added;
            added.id = id;
            added.stream = stream;
            return added;
        });
    sim.handle<Commands::SetBytes>([state, frame](Call&, const RemoteId& id, const std::vector<unsigned char>& bytes) {
        Frame& f = frame(id);
        const int mdl = state->streams.mdlOf(f.stream);
        // Only the upper bound is checked; frames shorter than 60 bytes are accepted and counted
        // as 60 by length().
        if (bytes.size() > static_cast<std::size_t>(mdl)) throw Errors::FrameSizeExceedsMDL(mdl);
        f.bytes = bytes;
    });
    sim.handle<Commands::SetPayload>(
        [state, frame](Call&, const RemoteId& id, const std::vector<unsigned char>& bytes) {
            Frame& f = frame(id);
            const int mdl = state->streams.mdlOf(f.stream);
            if (bytes.size() > static_cast<std::size_t>(mdl)) throw Errors::FrameSizeExceedsMDL(mdl);
            f.payload = bytes;
        });
    HandleProperty<Commands::GetL3AutoChecksumEnabled, Commands::SetL3AutoChecksumEnabled>(sim, frame,
                                                                                           &Frame::l3AutoChecksum);
    HandleProperty<Commands::GetL3AutoLengthEnabled, Commands::SetL3AutoLengthEnabled>(sim, frame,
                                                                                       &Frame::l3AutoLength);
    HandleProperty<Commands::GetL4AutoChecksumEnabled, Commands::SetL4AutoChecksumEnabled>(sim, frame,
                                                                                           &Frame::l4AutoChecksum);
    HandleProperty<Commands::GetL4AutoLengthEnabled, Commands::SetL4AutoLengthEnabled>(sim, frame,
                                                                                       &Frame::l4AutoLength);
    sim.handle<Commands::SetGrowingSizeModifier>([state, frame](Call&, const RemoteId& id, long long minimum,
                                                                long long maximum, long long step,
                                                                long long iteration) {
        Frame& f = frame(id);
        // Sizes are checked first, then step and then iteration, each of which must be at least 1.
        CheckSizes(*state, f, minimum, maximum);
        RefuseBelow(step, 1);
        RefuseBelow(iteration, 1);
        f.sizeModifier = SizeModifier{SizeModifier::Growing, minimum, maximum, step, iteration};
    });
    sim.handle<Commands::SetRandomSizeModifier>(
        [state, frame](Call&, const RemoteId& id, long long minimum, long long maximum) {
            Frame& f = frame(id);
            CheckSizes(*state, f, minimum, maximum);
            // Random uses no step or iteration, so both are stored as zero.
            f.sizeModifier = SizeModifier{SizeModifier::Random, minimum, maximum, 0, 0};
        });
    sim.handle<Commands::ClearCounters>([state, frame](Call&, const RemoteId& id) {
        // counterClears is only reported by the control dump; traffic counters and listeners are
        // cleared and told as well.
        ++frame(id).counterClears;
        state->traffic.clearFrame(id);
        state->clearListeners.tell(id);
    });

    sim.handle<Commands::EnableTag>([frame](Call&, const RemoteId& id, packet::TagType type, bool enable) {
        TagOf(frame(id), type).enabled = enable;
    });
    sim.handle<Commands::SetTagPosition>([frame](Call&, const RemoteId& id, packet::TagType type, int position) {
        Frame& f = frame(id);
        Tag& tag = TagOf(f, type);
        // A tag must fit between its own length and the frame's length: a 6-byte tag in a 60-byte
        // frame takes 6 to 60.
        if (position < tag.metrics.length || position > f.length())
            throw Errors::InvalidConfig(std::to_string(position));
        tag.position = position;
    });
    sim.handle<Commands::SetAutomaticTagPosition>(
        [frame](Call&, const RemoteId& id, packet::TagType type) { TagOf(frame(id), type).position.reset(); });
    sim.handle<Commands::GetTagPosition>([frame](Call&, const RemoteId& id, packet::TagType type) {
        Frame& f = frame(id);
        // Called only so that a bad tag type is refused.
        TagOf(f, type);
        return PlacedPosition(f, type);
    });
    sim.handle<Commands::GetTagFormat>([frame](Call&, const RemoteId& id, packet::TagType type) {
        const packet::TagFormat& format = TagOf(frame(id), type).format;
        return Commands::TagFormatReply(format.type, format.format);
    });
    sim.handle<Commands::GetTagMetrics>(
        [frame](Call&, const RemoteId& id, packet::TagType type) { return TagOf(frame(id), type).metrics; });

    state->streams.cascadeTo(Held(state, &State::frames));
    sim.clearOnReset(state, &State::frames);
    // Held weakly: the traffic lives as long as the server.
    const std::weak_ptr<State> weak = state;
    state->traffic.provideFrames([weak](const RemoteId& stream) {
        const std::shared_ptr<State> alive = weak.lock();
        // Once the area is gone, every stream reports no frames.
        return alive ? alive->framesOf(stream) : std::vector<Traffic::FrameSettings>();
    });
    // The control verb gets a copy of the area, which shares fState.
    InstallControls(sim, *this);
}

std::vector<FrameArea::Frame> FrameArea::frames() const {
    return fState->sim.onLoop([&] { return fState->frames.values(); });
}

std::optional<FrameArea::Frame> FrameArea::find(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->frames.copyOf(id); });
}

// Throws the store's unknown-id error.
void FrameArea::require(const RemoteId& id) const { fState->frames.require(id); }

void FrameArea::onClearCounters(std::function<void(const RemoteId& frame)> listener) {
    fState->sim.onLoop([&] { fState->clearListeners.add(std::move(listener)); });
}

// Entries of `store` that are children of a frame go when that frame goes.
void FrameArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->frames.cascadeTo(std::move(store)); }

// A frame's MDL is the MDL of its stream.
int FrameArea::mdlOf(const RemoteId& id) const { return fState->streams.mdlOf(fState->frames.require(id).stream); }

}  // namespace sim
}  // namespace loadspring
