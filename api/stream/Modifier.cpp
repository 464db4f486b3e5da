/*
 * Stores the owning stream and the modifier kind at construction and returns them unchanged;
 * Initialize and Finalize only defer to AbstractObject.
 */
#include "api/stream/Modifier.h"

#include "api/stream/Stream.h"

namespace API {

// The stream is both the modifier's parent in the object tree and the stream the getters return.
AbstractModifier::AbstractModifier(Stream& stream, const std::string& typeName, ModifierType kind)
    : AbstractObject(stream, typeName), fStream(stream), fKind(kind) {}

AbstractModifier::~AbstractModifier() = default;

bool AbstractModifier::Initialize() { return AbstractObject::Initialize(); }
bool AbstractModifier::Finalize() { return AbstractObject::Finalize(); }

Stream* AbstractModifier::GetLoadspringStream() { return &fStream; }
const Stream* AbstractModifier::GetLoadspringStream() const { return &fStream; }

ModifierType AbstractModifier::TypeGet() const { return fKind; }

}  // namespace API
