#pragma once
// What the two stream-level size modifiers share; each kind is one table
// (StreamSizeKind) of its values' names and defaults and of the frame-level
// modifier that receives them. Not part of the public API.
//
// The values are kept on the client, minimum and maximum first. A new set of
// values is checked before anything is kept or sent: the values after the
// two sizes (step, iteration) must fit the 32-bit setters of the frame-level
// modifier (else API::PrivateExceptions::OutOfRange, nothing asked), then
// the minimum and the maximum pass the modifier's size check (a size beyond
// 32 bits exceeds every maximum MDL) and must fit those setters too. It is
// then kept and copied into every frame the stream holds, in the stream's
// order: into the frame's size modifier of the same kind (a new one with the
// frame-level defaults when the frame holds none, or one of the other kind),
// one setter per value in table order. A failure while copying reaches the
// caller with the new values kept, the earlier frames updated and the later
// ones as they were.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "api/core/Exceptions.h"
#include "api/stream/Frame.h"
#include "api/stream/SizeModifier.h"
#include "api/stream/Stream.h"

namespace API {
namespace Detail {

template <class FrameModifier, std::size_t N>
struct StreamSizeKind {
    static_assert(N >= 2, "the minimum and the maximum come first");
    std::array<const char*, N> names;  // the description attributes, also named in refusals
    std::array<std::int64_t, N> defaults;
    std::array<void (FrameModifier::*)(int), N> setters;  // of the frame-level modifier, one per value
    FrameModifier* (Frame::*held)() const;                // the frame's modifier of this kind, or null
    FrameModifier* (Frame::*set)();                       // a new one in place of the frame's size modifier
};

template <class FrameModifier, std::size_t N>
class StreamSizeValues {
public:
    using Kind = StreamSizeKind<FrameModifier, N>;
    using Values = std::array<std::int64_t, N>;

    // Checks the defaults, keeps them and copies them into the stream's frames.
    StreamSizeValues(const SizeModifier& owner, const Kind& kind)
        : fOwner(owner), fKind(kind), fValues(Checked(kind.defaults)) {
        CommitAll();
    }

    std::int64_t Get(std::size_t index) const { return fValues[index]; }

    void Set(std::size_t index, std::int64_t value) {
        Values next = fValues;
        next[index] = value;
        fValues = Checked(next);
        CommitAll();
    }

    // Registers one description attribute per value, with its decimal text.
    void RegisterAttributes(SizeModifier& owner) const {
        for (std::size_t i = 0; i < N; ++i) owner.RegisterAttribute(fKind.names[i], [this, i] { return fValues[i]; });
    }

    // Copies the kept values into one frame's size modifier of this kind.
    void Commit(Frame& frame) const {
        FrameModifier* modifier = (frame.*fKind.held)();
        if (modifier == nullptr) modifier = (frame.*fKind.set)();
        for (std::size_t i = 0; i < N; ++i) (modifier->*fKind.setters[i])(static_cast<int>(fValues[i]));
    }

private:
    Values Checked(const Values& values) const {
        for (std::size_t i = 2; i < N; ++i) CheckFits32Bits(values, i);
        fOwner.checkSize(static_cast<std::uint64_t>(values[0]));
        fOwner.checkSize(static_cast<std::uint64_t>(values[1]));
        // Only a port whose maximum MDL lies beyond 31 bits lets such a size past the size check.
        CheckFits32Bits(values, 0);
        CheckFits32Bits(values, 1);
        return values;
    }

    void CheckFits32Bits(const Values& values, std::size_t i) const {
        using Limits = std::numeric_limits<int>;
        if (values[i] < Limits::min() || values[i] > Limits::max()) {
            throw PrivateExceptions::OutOfRange(std::string(fKind.names[i]) + " " + std::to_string(values[i]) +
                                                " (allowed: " + std::to_string(Limits::min()) + " to " +
                                                std::to_string(Limits::max()) + ")");
        }
    }

    void CommitAll() const {
        for (Frame* frame : fOwner.GetLoadspringStream()->FrameGet()) Commit(*frame);
    }

    const SizeModifier& fOwner;
    const Kind& fKind;
    Values fValues;
};

}  // namespace Detail
}  // namespace API

// In the kind's source file, at namespace API scope: the members of
// LS_STREAM_SIZE_MODIFIER_MEMBERS (api/stream/SizeModifier.h), from the
// kind's class, its StreamSizeValues type, its table and its ModifierType.
#define LS_STREAM_SIZE_MODIFIER(Class, SizeValues, kind, modifierType)                                         \
    class Class::Impl : public SizeValues {                                                                    \
    public:                                                                                                    \
        using StreamSizeValues::StreamSizeValues;                                                              \
    };                                                                                                         \
                                                                                                               \
    Class::Class(Stream& stream) : SizeModifier(stream, #Class, modifierType), fImpl(new Impl(*this, kind)) {} \
    Class::~Class() = default;                                                                                 \
                                                                                                               \
    bool Class::Initialize() {                                                                                 \
        fImpl->RegisterAttributes(*this);                                                                      \
        return SizeModifier::Initialize();                                                                     \
    }                                                                                                          \
    bool Class::Finalize() { return SizeModifier::Finalize(); }                                                \
                                                                                                               \
    std::int64_t Class::MinimumGet() const { return fImpl->Get(0); }                                           \
    void Class::MinimumSet(std::int64_t minimum) { fImpl->Set(0, minimum); }                                   \
    std::int64_t Class::MaximumGet() const { return fImpl->Get(1); }                                           \
    void Class::MaximumSet(std::int64_t maximum) { fImpl->Set(1, maximum); }                                   \
    void Class::ReCommitValues(Frame& frame) { fImpl->Commit(frame); }
