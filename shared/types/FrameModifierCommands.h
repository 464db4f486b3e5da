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

#define LS_FRAME_MODIFIER_COMMANDS(X, C)                                                         \
    /* Add a field modifier to a frame and answer its remote id. */                              \
    X(C, AddIncrementalFieldModifier, RPC::RemoteId, RPC::RemoteId)                              \
    X(C, AddRandomFieldModifier, RPC::RemoteId, RPC::RemoteId)                                   \
    X(C, DestroyFieldModifier, void, RPC::RemoteId)                                              \
    /* The field: `length` bytes (1 to 7) from `offset` bytes into the frame (below the MDL). */ \
    X(C, GetFieldModifierOffset, std::int32_t, RPC::RemoteId)                                    \
    X(C, SetFieldModifierOffset, void, RPC::RemoteId, std::int32_t)                              \
    X(C, GetFieldModifierLength, std::int32_t, RPC::RemoteId)                                    \
    X(C, SetFieldModifierLength, void, RPC::RemoteId, std::int32_t)                              \
    /* The values written: from the initial value by the step, within minimum and maximum. */    \
    X(C, GetFieldModifierInitialValue, long long, RPC::RemoteId)                                 \
    X(C, SetFieldModifierInitialValue, void, RPC::RemoteId, long long)                           \
    X(C, GetFieldModifierMinimumValue, long long, RPC::RemoteId)                                 \
    X(C, SetFieldModifierMinimumValue, void, RPC::RemoteId, long long)                           \
    X(C, GetFieldModifierMaximumValue, long long, RPC::RemoteId)                                 \
    X(C, SetFieldModifierMaximumValue, void, RPC::RemoteId, long long)                           \
    X(C, GetFieldModifierValueStep, long long, RPC::RemoteId)                                    \
    X(C, SetFieldModifierValueStep, void, RPC::RemoteId, long long)

LS_COMMANDS(FrameModifierCommands, LS_FRAME_MODIFIER_COMMANDS, FrameModifier);

}  // namespace Communication
}  // namespace Morvanta
