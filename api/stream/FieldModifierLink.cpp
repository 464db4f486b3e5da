/*
 * Sends a frame field modifier's set and get commands and stores each value on the link only after
 * its Send call has returned, so the fields follow what the server replied or accepted.
 */
#include "api/stream/FieldModifierLink.h"

namespace API {
namespace Detail {

namespace Command = Morvanta::Communication::FrameModifier;

void FieldModifierLink::SetOffset(std::int32_t value) {
    Send<Command::SetFieldModifierOffset>(value);
    offset = value;
}

void FieldModifierLink::SetLength(std::int32_t value) {
    Send<Command::SetFieldModifierLength>(value);
    length = value;
}

void FieldModifierLink::ReadRange(bool withInitial) {
    if (withInitial) initial = Send<Command::GetFieldModifierInitialValue>();
    // When withInitial is false, the stored initial value is left as it was, while minimum and
    // maximum are read on every call.
    minimum = Send<Command::GetFieldModifierMinimumValue>();
    maximum = Send<Command::GetFieldModifierMaximumValue>();
}

void FieldModifierLink::ReadField() {
    offset = Send<Command::GetFieldModifierOffset>();
    length = Send<Command::GetFieldModifierLength>();
}

}  // namespace Detail
}  // namespace API
