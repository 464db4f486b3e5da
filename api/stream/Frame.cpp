/*
 * Implements the client side of a stream frame. Construction creates the server's frame and copies
 * its four automatic-field flags into Impl. Setters go through ServerValue, and getters read only
 * that cache. Impl owns every child (the tags, the size and field modifiers and the result
 * objects), which are built on demand or installed by the helpers below. Finalize sends the
 * destroy command and then drops Impl; after that, every method that goes through impl() throws
 * std::logic_error. A frame holds at most one field modifier, while setting a size modifier
 * replaces the one held.
 */
#include "api/stream/Frame.h"

#include <stdexcept>
#include <utility>

#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/core/ServerValue.h"
#include "api/core/Utilities.h"
#include "api/stream/FrameFieldModifierIncremental.h"
#include "api/stream/FrameFieldModifierRandom.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/FrameSizeModifierRandom.h"
#include "api/stream/Stream.h"
#include "types/FrameCommands.h"
#include "types/ServerErrors.h"

namespace API {

namespace Command = Morvanta::Communication::Frame;

namespace {

// Starting content: 60 zero bytes, which BytesGet returns until the first accepted BytesSet.
constexpr std::size_t kInitialLength = 60;

// Turns hex text into bytes. The conversion allocates the buffer it hands back through raw and
// returns its length; the bytes are copied into a vector and the buffer is freed with delete[].
// The library's std::invalid_argument and std::out_of_range are rethrown as the API's own
// exceptions with the same message.
std::vector<unsigned char> ParseBytes(const std::string& text) {
    unsigned char* raw = nullptr;
    unsigned int count = 0;
    try {
        count = ConvertStringToByteString(text, &raw);
    } catch (const std::invalid_argument& e) {
        throw PrivateExceptions::InvalidArgumentException(e.what());
    } catch (const std::out_of_range& e) {
        throw PrivateExceptions::OutOfRange(e.what());
    }
    std::vector<unsigned char> bytes(raw, raw + count);
    delete[] raw;
    return bytes;
}

}  // namespace

class Frame::Impl {
public:
    // Impl keeps only a reference to the stream, so the stream must outlive the frame's Impl.
    explicit Impl(Stream& stream) : stream(stream) {}

    Stream& stream;
    // The four flags start false; the constructor replaces each one with the server's value only
    // when the matching read command is offered.
    ServerValue<bool> l3AutoChecksum{false};
    ServerValue<bool> l3AutoLength{false};
    ServerValue<bool> l4AutoChecksum{false};
    ServerValue<bool> l4AutoLength{false};
    ServerValue<std::vector<unsigned char>> bytes{std::vector<unsigned char>(kInitialLength, 0)};
    // Released last to first: the history, the snapshot, the field modifier,
    // the size modifier, the sequence tag, then the time tag.
    ResultHolder<FrameTagTx> timeTag;
    ResultHolder<FrameTagTx> sequenceTag;
    ChildObject<FrameSizeModifier> sizeModifier;
    ChildObject<FrameFieldModifier> fieldModifier;
    ResultHolder<FrameResultSnapshot> result;
    ResultHolder<FrameResultHistory> history;
};

namespace {

// A flag's start value: the server's, when it offers the read command.
template <class Get>
void ReadFlag(const Frame& frame, ServerValue<bool>& flag) {
    // HasCommand is checked first, so a server without the read command leaves the flag at its
    // false default instead of failing construction.
    if (frame.HasCommand<Get>()) flag = ServerValue<bool>(frame.Send<Get>());
}

// Sends the flag and keeps it once the server accepted it.
template <class Set>
void WriteFlag(const Frame& frame, ServerValue<bool>& flag, bool enable) {
    flag.Set(enable, [&frame](bool accepted) { frame.Send<Set>(accepted); });
}

}  // namespace

// The ClientObject base initializer sends Create through the stream, so the server's frame exists
// before fImpl is built and before the flag reads in the body.
Frame::Frame(Stream& stream)
    : AbstractObject(stream, "Frame"),
      ClientObject(stream.getClient(), stream.Send<Command::Create>()),
      fImpl(new Impl(stream)) {
    try {
        ReadFlag<Command::GetL3AutoChecksumEnabled>(*this, fImpl->l3AutoChecksum);
        ReadFlag<Command::GetL3AutoLengthEnabled>(*this, fImpl->l3AutoLength);
        ReadFlag<Command::GetL4AutoChecksumEnabled>(*this, fImpl->l4AutoChecksum);
        ReadFlag<Command::GetL4AutoLengthEnabled>(*this, fImpl->l4AutoLength);
    } catch (...) {
        // The server made the frame already: no frame of ours may stay behind.
        SendNoWait<Command::Destroy>();
        throw;
    }
}

// Defaulted here, where Impl is complete, so the unique_ptr can delete it.
Frame::~Frame() = default;

bool Frame::Initialize() {
    // Each attribute is a lambda over this that reads the cached values; evaluated after Finalize,
    // it would throw std::logic_error through impl().
    RegisterAttribute("Contents", [this] { return BytesGet(); });
    RegisterAttribute("EnableL3AutoChecksum", [this] { return L3AutoChecksumGet() ? "1" : "0"; });
    RegisterAttribute("EnableL3AutoLength", [this] { return L3AutoLengthGet() ? "1" : "0"; });
    RegisterAttribute("EnableL4AutoChecksum", [this] { return L4AutoChecksumGet() ? "1" : "0"; });
    RegisterAttribute("EnableL4AutoLength", [this] { return L4AutoLengthGet() ? "1" : "0"; });
    return AbstractObject::Initialize();
}

bool Frame::Finalize() {
    // Destroy is sent before the children are released. fImpl.reset() then tears them down in the
    // order stated in Impl, and from this point on impl() throws.
    SendNoWait<Command::Destroy>();
    fImpl.reset();
    return AbstractObject::Finalize();
}

Frame::Impl& Frame::impl() const {
    // Guards every member: a null fImpl means the frame was finalized.
    if (!fImpl) throw std::logic_error("Frame used after it was finalized");
    return *fImpl;
}

Stream* Frame::StreamGet() { return &impl().stream; }
const Stream* Frame::StreamGet() const { return &impl().stream; }

// ParseBytes runs before Set, so malformed text throws before any command is sent and the cached
// content stays as it was.
void Frame::BytesSet(const std::string& bytes) {
    impl().bytes.Set(ParseBytes(bytes),
                     [this](const std::vector<unsigned char>& accepted) { Send<Command::SetBytes>(accepted); });
}

// Reads only the cache and sends nothing; with the header's two digits per byte, the initial 60
// zero bytes read as 120 zeros.
std::string Frame::BytesGet() const { return ToHexString(impl().bytes.Get()); }

void Frame::L3AutoChecksumEnable(bool enable) {
    WriteFlag<Command::SetL3AutoChecksumEnabled>(*this, impl().l3AutoChecksum, enable);
}
// Each Set... and Is... member only forwards to the matching ...Enable or ...Get member.
void Frame::SetL3AutoChecksum(bool enable) { L3AutoChecksumEnable(enable); }
bool Frame::L3AutoChecksumGet() const { return impl().l3AutoChecksum.Get(); }
bool Frame::IsL3AutoChecksumEnabled() const { return L3AutoChecksumGet(); }

void Frame::L3AutoLengthEnable(bool enable) {
    WriteFlag<Command::SetL3AutoLengthEnabled>(*this, impl().l3AutoLength, enable);
}
void Frame::SetL3AutoLength(bool enable) { L3AutoLengthEnable(enable); }
bool Frame::L3AutoLengthGet() const { return impl().l3AutoLength.Get(); }
bool Frame::IsL3AutoLengthEnabled() const { return L3AutoLengthGet(); }

void Frame::L4AutoChecksumEnable(bool enable) {
    WriteFlag<Command::SetL4AutoChecksumEnabled>(*this, impl().l4AutoChecksum, enable);
}
void Frame::SetL4AutoChecksum(bool enable) { L4AutoChecksumEnable(enable); }
bool Frame::L4AutoChecksumGet() const { return impl().l4AutoChecksum.Get(); }
bool Frame::IsL4AutoChecksumEnabled() const { return L4AutoChecksumGet(); }

void Frame::L4AutoLengthEnable(bool enable) {
    WriteFlag<Command::SetL4AutoLengthEnabled>(*this, impl().l4AutoLength, enable);
}
void Frame::SetL4AutoLength(bool enable) { L4AutoLengthEnable(enable); }
bool Frame::L4AutoLengthGet() const { return impl().l4AutoLength.Get(); }
bool Frame::IsL4AutoLengthEnabled() const { return L4AutoLengthGet(); }

void Frame::ResultClear() {
    // The server is cleared first; if this throws, the client-side objects keep their counters.
    Send<Command::ClearCounters>();
    // Only result objects that already exist are cleared, and a null from Peek skips that step.
    // The size modifier's results are cleared through the modifier itself.
    if (FrameResultHistory* history = impl().history.Peek()) history->Clear();
    if (FrameResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
    if (FrameSizeModifier* modifier = impl().sizeModifier.get()) modifier->ResultClear();
}

FrameResultSnapshot* Frame::ResultGet() {
    // The first call builds the snapshot from the frame's client and remote id; later calls return
    // the held one.
    return impl().result.Get(*this, getClient(), getRemoteId(), HistoryIntervalOf(*this));
}
FrameResultHistory* Frame::ResultHistoryGet() { return impl().history.Get(*this, getClient(), getRemoteId()); }

// The time and sequence tags live in separate slots, so the two tag types never share an object.
FrameTagTx* Frame::FrameTagTimeGet() { return impl().timeTag.Get(*this, *this, FrameTagType::TimeStamp); }

FrameTagTx* Frame::FrameTagSequenceGet() { return impl().sequenceTag.Get(*this, *this, FrameTagType::SequenceNumber); }

// Gives the header's ModifierFieldGet<T> a non-template way into the slot, so it can dynamic_cast
// without seeing Impl.
FrameFieldModifier* Frame::heldFieldModifier() const { return impl().fieldModifier.get(); }

namespace {

// A new child of kind T, initialized, in the slot; the slot's previous
// child is released only once the new one stands.
template <class T, class Base>
T* Install(Frame& frame, ChildObject<Base>& slot) {
    // If T's constructor throws, nothing has been stored and the slot is unchanged.
    T* added = new T(frame);
    // The handle owns the new child before Initialize runs, so if Initialize throws, the handle
    // releases it and the slot still holds the previous child.
    ChildObject<Base> handle(added);
    added->Initialize();
    // Only here is the previous child released, replaced by the new one.
    slot = std::move(handle);
    return added;
}

// A new field modifier of kind T in the frame's one slot.
template <class T>
T* AddFieldModifier(Frame& frame, ChildObject<FrameFieldModifier>& slot) {
    // The check covers both kinds: while an incremental modifier is held, adding a random one
    // throws and nothing is created.
    if (slot) throw Morvanta::Communication::UnsupportedConfig("Multiple Frame Field Modifiers");
    return Install<T>(frame, slot);
}

// The held modifier of one kind as a list of one, or an empty list.
template <class T>
std::vector<T*> HeldAsList(T* held) {
    return held != nullptr ? std::vector<T*>{held} : std::vector<T*>{};
}

// Releases the slot's modifier when it is `modifier`.
template <class Base>
void DestroyHeld(ChildObject<Base>& slot, const Base& modifier) {
    // Compares addresses after conversion to the base type. A modifier that is not in the slot,
    // including one of the other kind, leaves the slot as it is.
    if (slot.get() == &modifier) slot.Reset();
}

// A new size modifier of kind T in place of the held one, which stays when the new one fails.
template <class T>
T* SetSizeModifier(Frame& frame, ChildObject<FrameSizeModifier>& slot) {
    // Unlike the field modifiers, there is no check for a held one: Install replaces it.
    return Install<T>(frame, slot);
}

}  // namespace

FrameFieldModifierIncremental* Frame::ModifierFieldIncrementalAdd() {
    return AddFieldModifier<FrameFieldModifierIncremental>(*this, impl().fieldModifier);
}

std::vector<FrameFieldModifierIncremental*> Frame::ModifierFieldIncrementalGet() {
    // ModifierFieldGet casts the held modifier; a held random one yields null here, so the list
    // comes back empty.
    return HeldAsList(ModifierFieldGet<FrameFieldModifierIncremental>());
}

void Frame::ModifierFieldIncrementalDestroy(FrameFieldModifierIncremental& modifier) {
    DestroyHeld<FrameFieldModifier>(impl().fieldModifier, modifier);
}

FrameFieldModifierRandom* Frame::ModifierFieldRandomAdd() {
    return AddFieldModifier<FrameFieldModifierRandom>(*this, impl().fieldModifier);
}

std::vector<FrameFieldModifierRandom*> Frame::ModifierFieldRandomGet() {
    return HeldAsList(ModifierFieldGet<FrameFieldModifierRandom>());
}

void Frame::ModifierFieldRandomDestroy(FrameFieldModifierRandom& modifier) {
    DestroyHeld<FrameFieldModifier>(impl().fieldModifier, modifier);
}

FrameSizeModifierGrowing* Frame::ModifierSizeGrowingSet() {
    return SetSizeModifier<FrameSizeModifierGrowing>(*this, impl().sizeModifier);
}

FrameSizeModifierRandom* Frame::ModifierSizeRandomSet() {
    return SetSizeModifier<FrameSizeModifierRandom>(*this, impl().sizeModifier);
}

FrameSizeModifier* Frame::ModifierSizeGet() const { return impl().sizeModifier.get(); }

FrameSizeModifierGrowing* Frame::ModifierSizeGrowingGet() const {
    // dynamic_cast gives null when no size modifier is held or the held one is of the random kind.
    return dynamic_cast<FrameSizeModifierGrowing*>(ModifierSizeGet());
}

FrameSizeModifierRandom* Frame::ModifierSizeRandomGet() const {
    return dynamic_cast<FrameSizeModifierRandom*>(ModifierSizeGet());
}

void Frame::ModifierSizeGrowingDestroy(FrameSizeModifierGrowing& modifier) {
    DestroyHeld<FrameSizeModifier>(impl().sizeModifier, modifier);
}

void Frame::ModifierSizeRandomDestroy(FrameSizeModifierRandom& modifier) {
    DestroyHeld<FrameSizeModifier>(impl().sizeModifier, modifier);
}

}  // namespace API
