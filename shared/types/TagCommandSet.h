#pragma once
// The nine commands through which a tagged receiver keeps its frame tag
// settings on the server, declared in the receiver's own command namespace
// (so "OutOfSequence.SetTagFormat", "Latency.Basic.SetTagFormat", ...):
//
//   namespace Morvanta::Communication::Latency::Basic {
//   LS_TAG_COMMANDS();
//   }
//
// Each names the receiver by its remote id. A position counts bytes from the
// end of the frame back to the start of the tag and travels as INT32 with
// the same 32 bits as the unsigned value. The format reply is read as sent,
// so that the client can refuse a tag type it does not know instead of
// taking it for a default. The nine in this order are TagCommandList, for
// the server end (sim/rx/TagSettings.h). The area's command list names them
// with LS_TAG_LIST(Namespace), right after another entry. cmake/CommandLists.cmake
// counts the nine as declared by the file that uses the one macro, and as
// listed by the list that uses the other.

#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/FrameTag.h"

#define LS_TAG_COMMANDS()                                                                                      \
    LS_COMMAND(SetTagFormat, void, ::Morvanta::RPC::RemoteId, ::packet::TagFormat);                            \
    LS_COMMAND(SetTagMetrics, void, ::Morvanta::RPC::RemoteId, ::packet::TagMetrics);                          \
    LS_COMMAND(SetTagPosition, void, ::Morvanta::RPC::RemoteId, int);                                          \
    LS_COMMAND(SetDefaultTagFormat, void, ::Morvanta::RPC::RemoteId);                                          \
    LS_COMMAND(SetDefaultTagMetrics, void, ::Morvanta::RPC::RemoteId);                                         \
    LS_COMMAND(SetDefaultTagPosition, void, ::Morvanta::RPC::RemoteId);                                        \
    using TagFormatReply = std::tuple<::packet::TagType, int>;                                                 \
    LS_COMMAND(GetTagFormat, TagFormatReply, ::Morvanta::RPC::RemoteId);                                       \
    LS_COMMAND(GetTagMetrics, ::packet::TagMetrics, ::Morvanta::RPC::RemoteId);                                \
    LS_COMMAND(GetTagPosition, int, ::Morvanta::RPC::RemoteId);                                                \
    using TagCommandList =                                                                                     \
        ::Morvanta::RPC::CommandList<SetTagFormat, SetTagMetrics, SetTagPosition, SetDefaultTagFormat,         \
                                     SetDefaultTagMetrics, SetDefaultTagPosition, GetTagFormat, GetTagMetrics, \
                                     GetTagPosition>

// The nine for the area's command list, each with a comma first.
#define LS_TAG_LIST(Namespace)                                                                                      \
    , Namespace::SetTagFormat, Namespace::SetTagMetrics, Namespace::SetTagPosition, Namespace::SetDefaultTagFormat, \
        Namespace::SetDefaultTagMetrics, Namespace::SetDefaultTagPosition, Namespace::GetTagFormat,                 \
        Namespace::GetTagMetrics, Namespace::GetTagPosition
