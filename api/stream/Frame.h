#pragma once
// One frame of a port's transmit stream: the client-side mirror of the
// server's frame ("Frame.Create" with the stream's remote id), created by
// the stream's FrameAdd and released by FrameDestroy or with the stream.
//
// The content is an Ethernet frame without its frame check sequence; the
// client keeps a copy (60 zero bytes until the first BytesSet, which are not
// sent) and stores new bytes only after the server accepted them. The four
// automatic-field flags ask the server to recompute layer 3 and layer 4
// checksums and lengths before each transmission; they start with the
// server's values where the server offers the read commands ("Frame.Get...
// Enabled"), else off, and are kept once the server accepted a change.
// Getters send nothing.
//
// A construction that fails after the server created the frame (a flag read)
// sends "Frame.Destroy" without waiting before the error propagates.
// Finalize sends "Frame.Destroy" without waiting, every error dropped, then
// releases the children: the result history, the result snapshot, the field
// modifier (which sends its own destroy), the size modifier (with its result
// snapshot), the sequence tag and the time tag.

#include <memory>
#include <string>
#include <vector>

#include "api/stream/FrameFieldModifier.h"
#include "api/stream/FrameSizeModifier.h"
#include "api/stream/FrameTagTx.h"

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class Stream;
class FrameFieldModifierIncremental;
class FrameResultHistory;
class FrameResultSnapshot;
class FrameFieldModifierRandom;
class FrameSizeModifierGrowing;
class FrameSizeModifierRandom;

class Frame : public AbstractObject, public Morvanta::RPC::ClientObject<Frame>, public proxy::Proxiable<Frame> {
public:
    /// Sends "Frame.Create" [stream remote id], then reads the four flags the
    /// server offers; a failure propagates and leaves nothing behind.
    explicit Frame(Stream& stream);
    ~Frame() override;

    /// Registers "Contents" and the four "Enable..." flags ("1" or "0").
    bool Initialize() override;
    /// Sends "Frame.Destroy" without waiting.
    bool Finalize() override;

    /// The stream the frame belongs to.
    Stream* StreamGet();
    const Stream* StreamGet() const;

    /// Sets the frame's content from hexadecimal text, two digits per byte;
    /// white space and "0x" prefixes are ignored ("0x01 0x02", "01 02" and
    /// "0102" are the same two bytes). An odd number of digits raises
    /// ConfigError "Invalid argument: ...", another character ConfigError
    /// "Value outside of allowed range: ..."; nothing is sent then. The server
    /// refuses more bytes than the port's MDL (ConfigError "Frame size exceeds
    /// MDL of ..."). The new content is kept once the server accepted it.
    void BytesSet(const std::string& bytes);
    /// The content as two lower-case hexadecimal digits per byte, no separators;
    /// 60 zero bytes until the first BytesSet.
    std::string BytesGet() const;

    /// Sets whether the server recomputes the IPv4 header checksum before each
    /// transmission.
    void L3AutoChecksumEnable(bool enable);
    /// The same as L3AutoChecksumEnable.
    void SetL3AutoChecksum(bool enable);
    /// Whether the server recomputes the IPv4 header checksum (last accepted value).
    bool L3AutoChecksumGet() const;
    /// The same as L3AutoChecksumGet.
    bool IsL3AutoChecksumEnabled() const;

    /// Sets whether the server recomputes the layer 3 length field before each
    /// transmission.
    void L3AutoLengthEnable(bool enable);
    /// The same as L3AutoLengthEnable.
    void SetL3AutoLength(bool enable);
    /// Whether the server recomputes the layer 3 length field (last accepted value).
    bool L3AutoLengthGet() const;
    /// The same as L3AutoLengthGet.
    bool IsL3AutoLengthEnabled() const;

    /// Sets whether the server recomputes the UDP or TCP checksum before each
    /// transmission.
    void L4AutoChecksumEnable(bool enable);
    /// The same as L4AutoChecksumEnable.
    void SetL4AutoChecksum(bool enable);
    /// Whether the server recomputes the UDP or TCP checksum (last accepted value).
    bool L4AutoChecksumGet() const;
    /// The same as L4AutoChecksumGet.
    bool IsL4AutoChecksumEnabled() const;

    /// Sets whether the server recomputes the layer 4 length field before each
    /// transmission.
    void L4AutoLengthEnable(bool enable);
    /// The same as L4AutoLengthEnable.
    void SetL4AutoLength(bool enable);
    /// Whether the server recomputes the layer 4 length field (last accepted value).
    bool L4AutoLengthGet() const;
    /// The same as L4AutoLengthGet.
    bool IsL4AutoLengthEnabled() const;

    /// Clears the frame's transmit counters on the server; once the server
    /// accepted, forgets the counters of the frame's
    /// result history, then of its snapshot, then of its size modifier's
    /// snapshot, on the client side.
    void ResultClear();

    /// The frame's transmit counters: built on the first call, which fetches
    /// them once, the same object afterwards (call its Refresh for new
    /// counters). A failing first call keeps nothing.
    FrameResultSnapshot* ResultGet();
    /// The frame's transmit history: built on the first call, which fetches
    /// the samples once, the same object afterwards. A failing first call
    /// keeps nothing.
    FrameResultHistory* ResultHistoryGet();

    /// Adds an incremental field modifier, created on the server. A frame
    /// holds one field modifier: with one of either kind held, raises
    /// ConfigError "Multiple Frame Field Modifiers" and nothing changes.
    FrameFieldModifierIncremental* ModifierFieldIncrementalAdd();
    /// The held incremental field modifier as a list of one, or an empty list.
    std::vector<FrameFieldModifierIncremental*> ModifierFieldIncrementalGet();
    /// Removes the held field modifier when it is `modifier` (destroyed on the
    /// server too); another modifier changes nothing.
    void ModifierFieldIncrementalDestroy(FrameFieldModifierIncremental& modifier);

    /// Adds a random field modifier, created on the server. A frame holds one
    /// field modifier: with one of either kind held, raises ConfigError
    /// "Multiple Frame Field Modifiers" and nothing changes.
    FrameFieldModifierRandom* ModifierFieldRandomAdd();
    /// The held random field modifier as a list of one, or an empty list.
    std::vector<FrameFieldModifierRandom*> ModifierFieldRandomGet();
    /// Removes the held field modifier when it is `modifier` (destroyed on the
    /// server too); another modifier changes nothing.
    void ModifierFieldRandomDestroy(FrameFieldModifierRandom& modifier);

    /// Sets a growing size modifier with the default sizes on the server,
    /// replacing the held size modifier of either kind; when the defaults do
    /// not fit the port (ConfigError "Frame size exceeds MDL of ...") or the
    /// server refuses, the held one stays.
    FrameSizeModifierGrowing* ModifierSizeGrowingSet();
    /// Sets a random size modifier with the default sizes on the server,
    /// replacing the held size modifier of either kind, as ModifierSizeGrowingSet.
    FrameSizeModifierRandom* ModifierSizeRandomSet();
    /// The held size modifier, or None.
    FrameSizeModifier* ModifierSizeGet() const;
    /// The held size modifier when it is a growing one, else None.
    FrameSizeModifierGrowing* ModifierSizeGrowingGet() const;
    /// The held size modifier when it is a random one, else None.
    FrameSizeModifierRandom* ModifierSizeRandomGet() const;
    /// Releases the held size modifier when it is `modifier` (nothing is sent:
    /// the server keeps the setting); another modifier changes nothing.
    void ModifierSizeGrowingDestroy(FrameSizeModifierGrowing& modifier);
    /// Releases the held size modifier when it is `modifier`, as ModifierSizeGrowingDestroy.
    void ModifierSizeRandomDestroy(FrameSizeModifierRandom& modifier);

    /// The frame's time tag (FrameTagType_TimeStamp): made on the first call,
    /// which disables the tag on the server, and the same object afterwards.
    FrameTagTx* FrameTagTimeGet();
    /// The frame's sequence tag (FrameTagType_SequenceNumber): made on the
    /// first call, which disables the tag on the server, and the same object
    /// afterwards.
    FrameTagTx* FrameTagSequenceGet();

    /// The held field modifier as a T (null when none is held or it is no T).
    template <class T = FrameFieldModifier>
    T* ModifierFieldGet() const {
        return dynamic_cast<T*>(heldFieldModifier());
    }

private:
    class Impl;
    Impl& impl() const;
    FrameFieldModifier* heldFieldModifier() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
