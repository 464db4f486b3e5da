#pragma once
// The nine tag operations of a tagged receiver (api/rx/TaggedRx.h) whose
// server keeps the settings and answers the commands of
// types/TagCommandSet.h in the receiver's namespace. Each operation sends its
// one command with the receiver's remote id and waits; nothing is kept or
// compared locally, and nothing falls back to another command.
//
//   class LatencyBasic : public Latency, public Morvanta::RPC::ClientObject<LatencyBasic>, ... {
//       LS_SERVER_TAG_SETTINGS_OVERRIDES
//   };
//   LS_SERVER_TAG_SETTINGS(LatencyBasic, Morvanta::Communication::Latency::Basic)   // in the .cpp
//
// Where it differs from a plain forward:
//   - a position travels as INT32 with the same 32 bits (4294967295 as -1),
//     and comes back the same way;
//   - a format of a tag type other than 0 or 1 raises std::logic_error
//     "Invalid tag format" while packing, before anything is sent;
//   - a format reply of another tag type raises
//     API::InvalidEnumException<packet::TagType> instead of reading as a
//     time tag.

#include "api/stream/FrameTagConversions.h"
#include "types/FrameTag.h"

// In the receiver's class body (hidden from the script binding).
#define LS_SERVER_TAG_SETTINGS_OVERRIDES                            \
    void SetTagFormat(const packet::TagFormat& format) override;    \
    void SetTagMetrics(const packet::TagMetrics& metrics) override; \
    void SetTagPosition(unsigned int position) override;            \
    void SetDefaultTagFormat() override;                            \
    void SetDefaultTagMetrics() override;                           \
    void SetDefaultTagPosition() override;                          \
    packet::TagFormat GetTagFormat() const override;                \
    packet::TagMetrics GetTagMetrics() const override;              \
    unsigned int GetTagPosition() const override;

// In the receiver's source file, at namespace API scope; `Commands` is the
// namespace of its tag commands.
#define LS_SERVER_TAG_SETTINGS(Class, Commands)                                                                       \
    void Class::SetTagFormat(const packet::TagFormat& format) { Send<Commands::SetTagFormat>(format); }               \
    void Class::SetTagMetrics(const packet::TagMetrics& metrics) { Send<Commands::SetTagMetrics>(metrics); }          \
    void Class::SetTagPosition(unsigned int position) { Send<Commands::SetTagPosition>(static_cast<int>(position)); } \
    void Class::SetDefaultTagFormat() { Send<Commands::SetDefaultTagFormat>(); }                                      \
    void Class::SetDefaultTagMetrics() { Send<Commands::SetDefaultTagMetrics>(); }                                    \
    void Class::SetDefaultTagPosition() { Send<Commands::SetDefaultTagPosition>(); }                                  \
    packet::TagFormat Class::GetTagFormat() const { return TagFormatOfReply(Send<Commands::GetTagFormat>()); }        \
    packet::TagMetrics Class::GetTagMetrics() const { return Send<Commands::GetTagMetrics>(); }                       \
    unsigned int Class::GetTagPosition() const { return static_cast<unsigned int>(Send<Commands::GetTagPosition>()); }
