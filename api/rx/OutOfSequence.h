#pragma once
// The out-of-sequence checker of a port: the server reads the sequence tag of
// the frames the port receives that match the checker's filter (a BPF filter
// text; empty: every frame) and counts the frames out of sequence, those
// without a valid tag, the sequence numbers missing and the longest run of
// them. Created by the port's RxOutOfSequenceBasicAdd ("OutOfSequence.Create"
// with the port's remote id), which then initializes it:
// "OutOfSequence.SetFilter" with the empty text and
// "OutOfSequence.ClearCounters". Released by RxOutOfSequenceBasicRemove or
// with the port.
//
// The filter is kept as the last text the server accepted; a new filter
// (also the same text again) clears the counters and the local results.
// The tag settings live on the server only: scripts reach them through the
// receive tag (FrameTagGet, FrameTagSet, FrameTagDefaultSet), whose every
// read asks the server. The cumulative snapshot and the history are made on
// first request and released with the checker (see
// OutOfSequenceResultFamily.h).
//
// Finalize releases the snapshot, then the history, then sends
// "OutOfSequence.Destroy" without waiting, every error dropped.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/rx/ServerTagSettings.h"
#include "api/rx/TaggedRx.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;
class OutOfSequenceResultHistory;
class OutOfSequenceResultSnapshot;

class OutOfSequence : public TaggedRx,
                      public Morvanta::RPC::ClientObject<OutOfSequence>,
                      public proxy::Proxiable<OutOfSequence> {
public:
    /// Sends "OutOfSequence.Create" [port remote id] and keeps the returned
    /// id; a failing request propagates and leaves nothing behind.
    explicit OutOfSequence(LoadspringPort& port);
    ~OutOfSequence() override;

    /// Registers "Filter", then sets the empty filter (which clears the counters).
    bool Initialize() override;
    /// Releases the results, then sends "OutOfSequence.Destroy" without waiting.
    bool Finalize() override;

    /// "OutOfSequence.SetFilter": installs a BPF filter text (empty: every
    /// frame); once accepted, keeps it and clears the results (ResultClear).
    /// A text the server refuses raises its error (BadFilter) and changes nothing.
    void FilterSet(const std::string& filter) override;
    /// The filter the server accepted last; asks nothing.
    std::string FilterGet() const override;

    /// Clears the server's counters ("OutOfSequence.ClearCounters"), then, once
    /// the server accepted, the snapshot and the history on the client side
    /// (those that exist; none is made).
    void ResultClear();
    /// The cumulative counters, made (and filled) on the first call.
    OutOfSequenceResultSnapshot* ResultGet();
    /// The history of the counters, made (and filled) on the first call.
    OutOfSequenceResultHistory* ResultHistoryGet();

#ifndef SWIG
    LS_SERVER_TAG_SETTINGS_OVERRIDES
#endif

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
