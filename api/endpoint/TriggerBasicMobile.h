#pragma once
// The basic receive trigger of an endpoint device: the device counts the UDP
// frames it receives that match the trigger's receive filter settings
// (source address, UDP source port, UDP destination port; see
// api/endpoint/EndpointReceiveFilter.h) during its listening duration.
// Created by the device's RxTriggerBasicAdd ("Trigger.CreateBasic" with the
// device's remote id on the meeting-server connection; nothing else is
// sent, no filter and no clear), listed by RxTriggerBasicGet, released by
// RxTriggerBasicRemove or with the device.
//
// Its results are the port trigger's classes, made on first request and
// kept. ResultClear sends "Trigger.ClearCounters" first and clears the local
// results only once it succeeded, so a refused clear leaves them as they were.
//
// Finalize releases the snapshot, then the history, then sends
// "Trigger.Destroy" without waiting (every error dropped). Any operation
// after it raises std::logic_error.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/endpoint/EndpointReceiveFilter.h"
#include "api/rx/Trigger.h"
#include "rpc/ClientObject.h"

namespace API {

class Roamlet;
class TriggerBasicResultHistory;
class TriggerBasicResultSnapshot;

class TriggerBasicMobile : public Trigger,
                           public Morvanta::RPC::ClientObject<TriggerBasicMobile>,
                           public proxy::Proxiable<TriggerBasicMobile> {
public:
    /// Sends "Trigger.CreateBasic" [device remote id] and keeps the returned
    /// id; a failing request propagates and leaves nothing behind.
    explicit TriggerBasicMobile(Roamlet& endpoint);
    ~TriggerBasicMobile() override;
    TriggerBasicMobile(const TriggerBasicMobile&) = delete;
    TriggerBasicMobile& operator=(const TriggerBasicMobile&) = delete;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Releases the results, then sends "Trigger.Destroy" without waiting.
    bool Finalize() override;

    LS_ENDPOINT_RECEIVE_FILTER_MEMBERS

    /// The cumulative receive counters: made (and filled) on the first call,
    /// the same object afterwards.
    TriggerBasicResultSnapshot* ResultGet();
    /// The history of the receive counters: made (and filled) on the first
    /// call, the same object afterwards.
    TriggerBasicResultHistory* ResultHistoryGet();
    /// Resets the counters on the device; once that succeeded, empties the
    /// local history and zeroes the local snapshot (none is made).
    void ResultClear();

private:
    class Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
