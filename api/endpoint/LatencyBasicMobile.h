#pragma once
// The basic latency receiver of an endpoint device: the device reads the time
// tag of the UDP frames it receives that match the receiver's filter settings
// (source address, UDP source port, UDP destination port; see
// api/endpoint/EndpointReceiveFilter.h) during its listening duration, and
// keeps their minimum, average and maximum latency and jitter. Created by the
// device's RxLatencyBasicAdd ("Latency.Basic.Create" with the device's remote
// id on the meeting-server connection; nothing else is sent), listed by
// RxLatencyBasicGet, released by RxLatencyBasicRemove or with the device.
//
// Where and how the time tag is read lives on the device only: every tag
// operation is one request. Its results are the port receiver's classes,
// made on first request and kept. ResultClear sends
// "Latency.Basic.ClearCounters" first and clears the local results only once
// it succeeded.
//
// Finalize releases the history, then the snapshot, then sends
// "Latency.Basic.Destroy" without waiting (every error dropped), then the
// receive tag. Any operation after it raises std::logic_error.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/endpoint/EndpointReceiveFilter.h"
#include "api/rx/Latency.h"
#include "api/rx/ServerTagSettings.h"
#include "rpc/ClientObject.h"

namespace API {

class Roamlet;
class LatencyBasicResultHistory;
class LatencyBasicResultSnapshot;

class LatencyBasicMobile : public Latency,
                           public Morvanta::RPC::ClientObject<LatencyBasicMobile>,
                           public proxy::Proxiable<LatencyBasicMobile> {
public:
    /// Sends "Latency.Basic.Create" [device remote id] and keeps the returned
    /// id; a failing request propagates and leaves nothing behind.
    explicit LatencyBasicMobile(Roamlet& endpoint);
    ~LatencyBasicMobile() override;
    LatencyBasicMobile(const LatencyBasicMobile&) = delete;
    LatencyBasicMobile& operator=(const LatencyBasicMobile&) = delete;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Releases the results, sends "Latency.Basic.Destroy" without waiting,
    /// then releases the receive tag.
    bool Finalize() override;

    LS_ENDPOINT_RECEIVE_FILTER_MEMBERS

#ifndef SWIG
    LS_SERVER_TAG_SETTINGS_OVERRIDES
#endif

    /// The cumulative latency counters: made (and filled) on the first call,
    /// the same object afterwards.
    LatencyBasicResultSnapshot* ResultGet();
    /// The history of the latency counters: made (and filled) on the first
    /// call, the same object afterwards.
    LatencyBasicResultHistory* ResultHistoryGet();
    /// Resets the counters on the device; once that succeeded, empties the
    /// local history and zeroes the local snapshot (none is made).
    void ResultClear();

private:
    class Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
