/*
 * Keeps the random modifier's minimum and maximum sizes and sends them to the server through the
 * frame. Each setter copies the pair, replaces one entry, checks both sizes against the port,
 * sends both, and only then stores the copy. A failed check or send therefore leaves the kept pair
 * unchanged. The constructor sends the defaults the same way.
 */
#include "api/stream/FrameSizeModifierRandom.h"

#include "api/stream/Frame.h"
#include "types/FrameCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Frame;

namespace {

// Checks the sizes, sends the setting and answers it once the server accepted it.
std::array<std::int64_t, 2> Sent(const FrameSizeModifierRandom& modifier, const std::array<std::int64_t, 2>& v) {
    // Both sizes are checked on every send, even the one that did not change.
    modifier.checkSize(v[0]);
    modifier.checkSize(v[1]);
    modifier.FrameGet()->Send<Command::SetRandomSizeModifier>(v[0], v[1]);
    return v;
}

}  // namespace

FrameSizeModifierRandom::FrameSizeModifierRandom(Frame& frame)
    : FrameSizeModifier(frame, "FrameSizeModifierRandom"), fValues(Sent(*this, {DEFAULT_MIN_SIZE, DEFAULT_MAX_SIZE})) {}

FrameSizeModifierRandom::~FrameSizeModifierRandom() = default;

bool FrameSizeModifierRandom::Finalize() { return FrameSizeModifier::Finalize(); }

bool FrameSizeModifierRandom::Initialize() {
    RegisterAttribute("Minimum", [this] { return MinimumGet(); });
    RegisterAttribute("Maximum", [this] { return MaximumGet(); });
    return FrameSizeModifier::Initialize();
}

// Found through the frame; the modifier keeps no stream of its own.
Stream* FrameSizeModifierRandom::StreamGet() const { return FrameGet()->StreamGet(); }

// For example, MinimumSet(40) throws FrameTooSmall in checkSize, and fValues keeps {60, 1514}.
void FrameSizeModifierRandom::apply(std::size_t index, std::int64_t value) {
    Values next = fValues;
    next[index] = value;
    fValues = Sent(*this, next);
}

int FrameSizeModifierRandom::MinimumGet() const { return static_cast<int>(fValues[0]); }
void FrameSizeModifierRandom::MinimumSet(int minimum) { apply(0, minimum); }
int FrameSizeModifierRandom::MaximumGet() const { return static_cast<int>(fValues[1]); }
void FrameSizeModifierRandom::MaximumSet(int maximum) { apply(1, maximum); }

}  // namespace API
