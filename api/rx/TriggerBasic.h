#pragma once
// The basic receive trigger of a port: the server counts the frames the port
// receives that match the trigger's filter (a BPF filter text; empty: every
// frame). Created by the port's RxTriggerBasicAdd ("Trigger.CreateBasic"
// with the port's remote id), which then initializes it: "Trigger.SetFilter"
// with the empty text and "Trigger.ClearCounters". Released by
// RxTriggerBasicRemove or with the port.
//
// The filter is kept as the last text the server accepted; a new filter
// (also the same text again) clears the counters and the local results.
// The cumulative snapshot and the history are made on first request and
// released with the trigger (see TriggerBasicResultFamily.h).
//
// Finalize releases the snapshot, then the history, then sends
// "Trigger.Destroy" without waiting, every error dropped.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/rx/FilteredReceiver.h"
#include "api/rx/Trigger.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;
class TriggerBasicResultHistory;
class TriggerBasicResultSnapshot;

class TriggerBasic : public Trigger,
                     public Morvanta::RPC::ClientObject<TriggerBasic>,
                     public proxy::Proxiable<TriggerBasic> {
public:
    /// Sends "Trigger.CreateBasic" [port remote id] and keeps the returned id;
    /// a failing request propagates and leaves nothing behind.
    explicit TriggerBasic(LoadspringPort& port);

    // Initialize, Finalize, FilterSet, FilterGet, ResultClear, ResultGet and
    // ResultHistoryGet (api/rx/FilteredReceiver.h).
    LS_FILTERED_RECEIVER_MEMBERS(TriggerBasic)
};

}  // namespace API
