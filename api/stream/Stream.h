#pragma once
// A transmit stream of a test port: the client-side mirror of the server's
// stream ("Stream.Create" with the port's remote id), created by the port's
// TxStreamAdd and released by TxStreamRemove or with the port.
//
// The three transmit settings are kept as the last values the server
// accepted (ServerValue): a getter never asks, a setter sends one command and
// keeps the value only after the reply. Defaults: 100 frames, a gap of 10 ms,
// no initial wait. The client passes every value on unchecked; the server
// decides what it accepts.
//
// A schedule group can hold the stream (ScheduleGroup::MembersAdd) and start
// and stop it with other members; the group holds it weakly, so a released
// stream drops out of its groups.
//
// The stream holds at most one timing modifier (bursts or a normal
// distribution) and, apart from it, at most one stream-level size modifier
// (growing or random); adding one puts it in place and then releases the
// previous one of its slot, which sends nothing.
//
// Finalize releases the run-time status, the result history, the result
// snapshot, the timing modifier, the size modifier, then the frames (first
// added first), then sends "Stream.Destroy" without waiting, every error
// dropped.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/server/GroupSchedulableObject.h"
#include "api/stream/AbstractStream.h"
#include "rpc/ClientObject.h"

namespace API {

class AbstractModifier;
class Frame;
class LoadspringPort;
class MultipleBurstModifier;
class NormalDistributionTimingModifier;
class StreamGrowingSizeModifier;
class StreamRandomSizeModifier;
class StreamRuntimeStatus;

class Stream : public AbstractStream,
               public AbstractObject,
               public GroupSchedulableObject,
               public Morvanta::RPC::ClientObject<Stream>,
               public proxy::Proxiable<Stream> {
public:
    /// Sends "Stream.Create" [port remote id] and keeps the returned id; a
    /// failing request propagates and leaves nothing behind.
    explicit Stream(LoadspringPort& port);
    ~Stream() override;

    /// Registers "NumberOfFrames", "InterPacketGap" and "InitialTimeToWait".
    bool Initialize() override;
    /// Sends "Stream.Destroy" without waiting.
    bool Finalize() override;

    /// The port the stream transmits on.
    LoadspringPort* PortGet();
    const LoadspringPort* PortGet() const;

    /// The number of frames a run transmits (100 by default); -1 transmits
    /// until the stream is stopped. Answered from the last accepted value.
    std::int64_t NumberOfFramesGet() const override;
    /// Sets the number of frames a run transmits on the server; -1: until
    /// stopped. Kept once the server accepted it.
    void NumberOfFramesSet(std::int64_t count) override;
    /// The gap from the start of one frame to the next, in nanoseconds
    /// (10000000, 10 ms, by default).
    std::int64_t InterFrameGapGet() const override;
    /// Sets the gap between frames, in nanoseconds; the server refuses 0 and
    /// less.
    void InterFrameGapSet(std::int64_t gap) override;
    /// The wait from the start of a run to the first frame, in nanoseconds (0 by default).
    std::int64_t InitialTimeToWaitGet() const override;
    /// Sets the wait before the first frame, in nanoseconds; the server
    /// refuses a negative wait.
    void InitialTimeToWaitSet(std::int64_t wait) override;

    /// Starts a run of the stream; the server also clears the counters of the
    /// stream and of its frames.
    void Start();
    /// Stops the stream's run.
    void Stop();
    /// Clears the transmit counters of the stream and of its frames on the
    /// server; once the server accepted, forgets the
    /// counters of the stream's result snapshot, then of its history, on the
    /// client side (the frames' results keep theirs until refreshed).
    void ResultClear() override;

    /// The stream's transmit counters: built on the first call, which fetches
    /// them once, the same object afterwards (call its Refresh for new
    /// counters). A failing first call keeps nothing.
    StreamResultSnapshot* ResultGet() override;
    /// The stream's transmit history: built on the first call, which fetches
    /// the samples once, the same object afterwards. A failing first call
    /// keeps nothing.
    StreamResultHistory* ResultHistoryGet() override;

    /// The stream's run-time status: built (and asked once) on the first
    /// call, the same object afterwards; call its Refresh for a new answer. A
    /// failing first call keeps nothing.
    StreamRuntimeStatus* StatusGet();

    /// Adds a frame at the end of the stream's frames, created on the server:
    /// 60 zero bytes until its BytesSet, the automatic fields as the server
    /// starts them.
    Frame* FrameAdd();
    /// The stream's frames, in the order they were added (the order of transmission).
    std::vector<Frame*> FrameGet() const;
    /// Releases the frame (destroyed on the server without waiting for the
    /// answer); the others keep their order. A frame of another stream is ignored.
    void FrameDestroy(Frame& frame);

    /// Gives the stream bursts (sent to the server at once: 1000000000 ns
    /// between bursts of 100 frames); replaces the timing modifier the stream had.
    MultipleBurstModifier* MultipleBurstModifierAdd();
    /// Varies the stream's gaps by a normal distribution (sent to the server
    /// at once with the variance 10000000); replaces the timing modifier the
    /// stream had.
    NormalDistributionTimingModifier* NormalDistributionTimingModifierAdd();
    /// The timing modifier, as its own class; without one, raises RuntimeError
    /// "std::runtime_error: API::ChildObject<API::AbstractModifier>*: value not set.".
    AbstractModifier* ModifierTimingGet() const;
    /// Releases the timing modifier, if any; nothing is sent, the server keeps
    /// the last timing setting.
    void ModifierTimingDestroy();

    /// Deprecated since 2.3.0: give the frames their own size modifiers
    /// (Frame.ModifierSizeGrowingSet). Gives every frame of the stream a growing
    /// size modifier with 60, 1514, 1, 1 (bytes, bytes, bytes, times); frames added
    /// later keep their own until ReCommitValues. Replaces the stream's size modifier
    /// of either kind; when the sizes do not fit the port, the held one stays.
    StreamGrowingSizeModifier* GrowingSizeModifierAdd();
    /// Deprecated since 2.3.0: give the frames their own size modifiers
    /// (Frame.ModifierSizeRandomSet). Gives every frame of the stream a random
    /// size modifier with 60 and 1514 bytes; replaces the stream's size modifier of
    /// either kind, as GrowingSizeModifierAdd.
    StreamRandomSizeModifier* RandomSizeModifierAdd();
    /// Deprecated since 2.3.0. The stream-level size modifier, as its own class, or None.
    AbstractModifier* ModifierFrameGet() const;
    /// Deprecated since 2.3.0. Releases the stream-level size modifier, if any; nothing is
    /// sent and the frames keep their size modifiers.
    void ModifierFrameDestroy();

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
