/*
 * Builds every latency receiver as a tagged receiver of the time stamp tag. Initialize and
 * Finalize only forward to TaggedRx.
 */
#include "api/rx/Latency.h"

namespace API {

Latency::Latency(AbstractObject& owner, const std::string& type) : TaggedRx(owner, type, FrameTagType::TimeStamp) {}

Latency::~Latency() = default;

// Derived receivers call this from their own Initialize; LatencyDistribution does so after
// registering its attribute.
bool Latency::Initialize() { return TaggedRx::Initialize(); }

bool Latency::Finalize() { return TaggedRx::Finalize(); }

}  // namespace API
