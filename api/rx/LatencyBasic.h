#pragma once
// The basic latency receiver of a port: the server reads the time tag of
// the frames the port receives that match the receiver's filter (a BPF
// filter text; empty: every frame) and keeps their minimum, average and
// maximum latency, jitter and packet counts. Created by the port's
// RxLatencyBasicAdd ("Latency.Basic.Create" with the port's remote id),
// which then initializes it: "Latency.Basic.SetFilter" with the empty text
// and "Latency.Basic.ClearCounters". Released by RxLatencyBasicRemove or
// with the port.
//
// The filter is kept as the last text the server accepted; a new filter
// (also the same text again) clears the counters and the local results.
// Where and how the time tag is read lives on the server only: every tag
// operation (FrameTagGet's tag, FrameTagSet, FrameTagDefaultSet) is one
// request. The cumulative snapshot and the history are made on first
// request and released with the receiver (see LatencyBasicResultFamily.h).
//
// Finalize releases the snapshot, then the history, then sends
// "Latency.Basic.Destroy" without waiting, every error dropped, then the
// receive tag.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/rx/FilteredReceiver.h"
#include "api/rx/Latency.h"
#include "api/rx/ServerTagSettings.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;
class LatencyBasicResultHistory;
class LatencyBasicResultSnapshot;

class LatencyBasic : public Latency,
                     public Morvanta::RPC::ClientObject<LatencyBasic>,
                     public proxy::Proxiable<LatencyBasic> {
public:
    /// Sends "Latency.Basic.Create" [port remote id] and keeps the returned
    /// id; a failing request propagates and leaves nothing behind.
    explicit LatencyBasic(LoadspringPort& port);

#ifndef SWIG
    LS_SERVER_TAG_SETTINGS_OVERRIDES
#endif

    // Initialize, Finalize, FilterSet, FilterGet, ResultClear, ResultGet and
    // ResultHistoryGet (api/rx/FilteredReceiver.h).
    LS_FILTERED_RECEIVER_MEMBERS(LatencyBasic)
};

}  // namespace API
