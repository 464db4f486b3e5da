#pragma once
// The commands of a frame's field modifiers ("FrameModifier." on the wire).
// The add command carries the frame's remote id and answers the modifier's;
// every other command carries the modifier's remote id first. Offset and
// length travel as INT32, the values and the step as INT64.

#include <cstdint>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace FrameModifier {

// Add a field modifier to a frame and answer its remote id.
LS_COMMAND(AddIncrementalFieldModifier, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(AddRandomFieldModifier, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(DestroyFieldModifier, void, RPC::RemoteId);

// The field: `length` bytes (1 to 7) from `offset` bytes into the frame (below the MDL).
LS_COMMAND(GetFieldModifierOffset, std::int32_t, RPC::RemoteId);
LS_COMMAND(SetFieldModifierOffset, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetFieldModifierLength, std::int32_t, RPC::RemoteId);
LS_COMMAND(SetFieldModifierLength, void, RPC::RemoteId, std::int32_t);

// The values written: from the initial value by the step, within minimum and maximum.
LS_COMMAND(GetFieldModifierInitialValue, long long, RPC::RemoteId);
LS_COMMAND(SetFieldModifierInitialValue, void, RPC::RemoteId, long long);
LS_COMMAND(GetFieldModifierMinimumValue, long long, RPC::RemoteId);
LS_COMMAND(SetFieldModifierMinimumValue, void, RPC::RemoteId, long long);
LS_COMMAND(GetFieldModifierMaximumValue, long long, RPC::RemoteId);
LS_COMMAND(SetFieldModifierMaximumValue, void, RPC::RemoteId, long long);
LS_COMMAND(GetFieldModifierValueStep, long long, RPC::RemoteId);
LS_COMMAND(SetFieldModifierValueStep, void, RPC::RemoteId, long long);

}  // namespace FrameModifier

// Every command of this file (see rpc/Command.h).
using FrameModifierCommands =
    RPC::CommandList<FrameModifier::AddIncrementalFieldModifier, FrameModifier::AddRandomFieldModifier,
                     FrameModifier::DestroyFieldModifier, FrameModifier::GetFieldModifierOffset,
                     FrameModifier::SetFieldModifierOffset, FrameModifier::GetFieldModifierLength,
                     FrameModifier::SetFieldModifierLength, FrameModifier::GetFieldModifierInitialValue,
                     FrameModifier::SetFieldModifierInitialValue, FrameModifier::GetFieldModifierMinimumValue,
                     FrameModifier::SetFieldModifierMinimumValue, FrameModifier::GetFieldModifierMaximumValue,
                     FrameModifier::SetFieldModifierMaximumValue, FrameModifier::GetFieldModifierValueStep,
                     FrameModifier::SetFieldModifierValueStep>;

}  // namespace Communication
}  // namespace Morvanta
