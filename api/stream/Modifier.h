#pragma once
// The base of every modifier a stream holds: the timing modifiers
// (MultipleBurstModifier, NormalDistributionTimingModifier) and the
// stream-level size modifiers. A modifier has no server object of its own;
// it configures its stream through stream commands that carry the stream's
// remote id. Its parent in the object tree is the stream, which owns it in
// one of its two modifier slots.

#include <string>

#include "api/core/AbstractObject.h"

namespace API {

class Stream;

// The kind of a stream modifier (ModifierType_ constants for scripts).
enum class ModifierType { GrowingSize = 0, RandomSize = 1, MultiBurst = 2, NormalDistributionTiming = 3 };

class AbstractModifier : public AbstractObject {
public:
    ~AbstractModifier() override;

    bool Initialize() override;
    bool Finalize() override;

    /// The stream the modifier belongs to.
    Stream* GetLoadspringStream();
    const Stream* GetLoadspringStream() const;

    /// The kind of the modifier (ModifierType_ constants).
    ModifierType TypeGet() const;

protected:
    AbstractModifier(Stream& stream, const std::string& typeName, ModifierType kind);

private:
    Stream& fStream;
    const ModifierType fKind;
};

}  // namespace API
