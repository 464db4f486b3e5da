/*
 * Constructs the size-modifier snapshot by passing its owner, client, the frame's remote id and
 * the frame's interval source to the snapshot base. The interval source is moved in, not copied.
 */
#include "api/stream/FrameSizeModifierResultSnapshot.h"

#include <utility>

namespace API {

FrameSizeModifierResultSnapshot::FrameSizeModifierResultSnapshot(AbstractObject& owner,
                                                                 const Morvanta::RPC::Client& client,
                                                                 const Morvanta::RPC::RemoteId& frameId,
                                                                 IntervalSource frameInterval)
    : ResultSnapshotBase(owner, client, frameId, std::move(frameInterval)) {}
FrameSizeModifierResultSnapshot::~FrameSizeModifierResultSnapshot() = default;

}  // namespace API
