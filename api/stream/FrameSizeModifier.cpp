/*
 * Holds what every size modifier of a frame shares: the reference to its frame, a result snapshot
 * built on demand, and the size check. ResultGet builds the snapshot from the frame's client,
 * remote id and history interval. Finalize drops the snapshot first, and checkSize reaches the
 * port through the frame's stream.
 */
#include "api/stream/FrameSizeModifier.h"

#include <string>

#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameSizeCheck.h"
#include "api/stream/FrameSizeModifierResultSnapshot.h"
#include "api/stream/Stream.h"

namespace API {

FrameSizeModifier::FrameSizeModifier(Frame& frame, const char* typeName)
    : AbstractObject(frame, typeName), fFrame(frame), fResult(new ResultHolder<FrameSizeModifierResultSnapshot>()) {}

FrameSizeModifier::~FrameSizeModifier() = default;

bool FrameSizeModifier::Finalize() {
    // The snapshot is dropped before the base's own finalization runs.
    fResult->Reset();
    return AbstractObject::Finalize();
}

Frame* FrameSizeModifier::FrameGet() const { return &fFrame; }

FrameSizeModifierResultSnapshot* FrameSizeModifier::ResultGet() {
    // The query uses the frame's remote id, not the modifier's.
    return fResult->Get(*this, fFrame.getClient(), fFrame.getRemoteId(), HistoryIntervalOf(fFrame));
}

void FrameSizeModifier::ResultClear() {
    // Peek builds nothing, so a clear before the first ResultGet does nothing at all.
    if (FrameSizeModifierResultSnapshot* snapshot = fResult->Peek()) snapshot->Clear();
}

void FrameSizeModifier::checkSize(std::int64_t size) const {
    // The port is reached through frame, then stream, then port on every check.
    Detail::CheckFrameSize(*fFrame.StreamGet()->PortGet(), size);
}

}  // namespace API
