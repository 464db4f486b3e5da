#pragma once
// The base of the stream-level size modifiers (StreamGrowingSizeModifier,
// StreamRandomSizeModifier), the older way of varying the frame sizes of a
// whole stream; the frames' own size modifiers (Frame::ModifierSizeGrowingSet,
// ModifierSizeRandomSet) replace them. A stream-level size modifier has no
// server object: it keeps its values on the client and writes them into the
// size modifier of the same kind of every frame the stream holds.

#include <cstdint>
#include <string>

#include "api/stream/Modifier.h"

namespace API {

class SizeModifier : public AbstractModifier {
public:
    ~SizeModifier() override;

    bool Initialize() override;
    bool Finalize() override;

    /// Raises API::PrivateExceptions::FrameTooSmall for a size below 60 and
    /// FrameSizeExceedsMDL above the port's maximum MDL ("Port.GetMaximumMDL",
    /// asked on each check); a negative setting arrives here as a very large size.
    void checkSize(std::uint64_t size) const;

protected:
    SizeModifier(Stream& stream, const std::string& typeName, ModifierType kind);
};

}  // namespace API
