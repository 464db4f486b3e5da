#pragma once
// The nine commands through which a tagged receiver keeps its frame tag
// settings on the server, declared in the receiver's own command namespace
// (so "OutOfSequence.SetTagFormat", "Latency.Basic.SetTagFormat", ...):
//
//   #define LS_LATENCY_COMMANDS(X, C) ... LS_TAG_COMMANDS(X, C::Basic)
//
// Each names the receiver by its remote id. A position counts bytes from the
// end of the frame back to the start of the tag and travels as INT32 with
// the same 32 bits as the unsigned value. The format reply is read as sent,
// so that the client can refuse a tag type it does not know instead of
// taking it for a default. The nine in this order are TagCommandList, for
// the server end (sim/rx/TagSettings.h).

#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/FrameTag.h"

#define LS_TAG_ROWS(X, C)                                                      \
    X(C, SetTagFormat, void, ::Morvanta::RPC::RemoteId, ::packet::TagFormat)   \
    X(C, SetTagMetrics, void, ::Morvanta::RPC::RemoteId, ::packet::TagMetrics) \
    X(C, SetTagPosition, void, ::Morvanta::RPC::RemoteId, int)                 \
    X(C, SetDefaultTagFormat, void, ::Morvanta::RPC::RemoteId)                 \
    X(C, SetDefaultTagMetrics, void, ::Morvanta::RPC::RemoteId)                \
    X(C, SetDefaultTagPosition, void, ::Morvanta::RPC::RemoteId)               \
    X(C, GetTagFormat, TagFormatReply, ::Morvanta::RPC::RemoteId)              \
    X(C, GetTagMetrics, ::packet::TagMetrics, ::Morvanta::RPC::RemoteId)       \
    X(C, GetTagPosition, int, ::Morvanta::RPC::RemoteId)

#define LS_TAG_COMMANDS(X, C)                                                                  \
    X##_EXTRA(C, using TagFormatReply = std::tuple<::packet::TagType, int>;) LS_TAG_ROWS(X, C) \
        X##_EXTRA(C, using TagCommandList = LS_COMMAND_LIST_OF(LS_TAG_ROWS, C);)
