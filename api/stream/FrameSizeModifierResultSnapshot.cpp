#include "api/stream/FrameSizeModifierResultSnapshot.h"

#include "api/stream/Frame.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameSizeModifier.h"

namespace API {

Frame* FrameSizeModifierResultFamily::HistoryOwnerOf(AbstractObject* parent) {
    const auto* modifier = dynamic_cast<FrameSizeModifier*>(parent);
    return modifier == nullptr ? nullptr : modifier->FrameGet();
}

FrameSizeModifierResultSnapshot::FrameSizeModifierResultSnapshot(FrameSizeModifier& owner)
    : ResultSnapshotBase(owner, owner.FrameGet()->getClient(), owner.FrameGet()->getRemoteId()) {}
FrameSizeModifierResultSnapshot::~FrameSizeModifierResultSnapshot() = default;

}  // namespace API
