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
#include "api/rx/FilteredReceiver.h"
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

#ifndef SWIG
    LS_SERVER_TAG_SETTINGS_OVERRIDES
#endif

    // Initialize, Finalize, FilterSet, FilterGet, ResultClear, ResultGet and
    // ResultHistoryGet (api/rx/FilteredReceiver.h).
    LS_FILTERED_RECEIVER_MEMBERS(OutOfSequence)
};

}  // namespace API
