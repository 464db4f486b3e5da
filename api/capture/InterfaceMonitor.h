#pragma once
// The interface monitor of a test interface: the server counts the frames the
// interface receives (Rx) and transmits (Tx), each direction through its own
// filter (a BPF filter text; empty: every frame) and its own switch, sampled
// in intervals of a settable duration and kept for a settable number of
// intervals. Created by the interface's InterfaceMonitorCreate
// ("InterfaceMonitor.Create" with the interface's remote id) and released by
// InterfaceMonitorDestroy or with the interface; the server has no destroy
// command, so releasing sends nothing.
//
// Setters send and wait: a value the server refuses raises its error and the
// local copy keeps what it held. Start, Stop and ResultClear are not awaited
// and report nothing. The two sampling settings are asked once and kept (a
// successful set stores them); the monitor and its result history share that
// one copy.
//
// The counters are read through the result snapshot (ResultGet) and the
// result history (ResultHistoryGet), made on first request.

#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/ResultFamily.h"
#include "rpc/ClientObject.h"

namespace API {

class InterfaceMonitorResultHistory;
class InterfaceMonitorResultSnapshot;
class LoadspringInterface;

class InterfaceMonitor : public AbstractObject,
                         public Morvanta::RPC::ClientObject<InterfaceMonitor>,
                         public proxy::Proxiable<InterfaceMonitor> {
public:
    /// Sends "InterfaceMonitor.Create" [interface remote id] and keeps the
    /// returned id. A server without that command: UnsupportedFeature
    /// "InterfaceMonitor", nothing sent; a refusal propagates.
    explicit InterfaceMonitor(LoadspringInterface& interface);
    ~InterfaceMonitor() override;

    /// Registers "Rx.Filter", "Tx.Filter", "Rx.Enabled", "Tx.Enabled",
    /// "Sampling.Interval" and "Sampling.BufferLength".
    bool Initialize() override;
    /// Releases the result history, then the snapshot; sends nothing.
    bool Finalize() override;

    /// Empties the snapshot and the history (when made), then starts the
    /// monitor on the server without waiting for the answer.
    void Start();
    /// Stops the monitor on the server without waiting for the answer.
    void Stop();
    /// Empties the history and the snapshot (when made), then clears the
    /// server's counters without waiting for the answer.
    void ResultClear();

    /// Sets both directions' filter on the server (a BPF filter text; empty:
    /// every frame), kept once the server accepted it.
    void FilterSet(const std::string& bpf);
    /// Sets the receive filter on the server, kept once accepted.
    void RxFilterSet(const std::string& bpf);
    /// Sets the transmit filter on the server, kept once accepted.
    void TxFilterSet(const std::string& bpf);
    /// The receive filter the server accepted last; asks nothing.
    std::string RxFilterGet() const;
    /// The transmit filter the server accepted last; asks nothing.
    std::string TxFilterGet() const;
    /// Sets whether received frames are counted, on the server.
    void RxEnabledSet(bool enabled);
    /// Sets whether transmitted frames are counted, on the server.
    void TxEnabledSet(bool enabled);
    /// Whether received frames are counted (true at first); asks nothing.
    bool RxEnabledGet() const;
    /// Whether transmitted frames are counted (true at first); asks nothing.
    bool TxEnabledGet() const;

    /// The sampling interval in nanoseconds: asked once, then kept.
    long long SamplingIntervalDurationGet() const;
    /// Sets the sampling interval on the server, in nanoseconds; kept once
    /// accepted, whatever the value (0 and negative ones included), so the
    /// next get asks nothing.
    void SamplingIntervalDurationSet(long long duration);
    /// The number of intervals the server keeps: asked once, then kept.
    long long SamplingBufferLengthGet() const;
    /// Sets the number of intervals the server keeps; kept once accepted,
    /// whatever the value (0 and negative ones included), so the next get
    /// asks nothing.
    void SamplingBufferLengthSet(long long length);

    /// The interface the monitor was created on.
    LoadspringInterface* GetLoadspringInterface();

    /// The result snapshot, made (and filled) on the first call; a failing
    /// first call keeps nothing and the next call tries again.
    InterfaceMonitorResultSnapshot* ResultGet();
    /// The result history, made (and filled) on the first call; a failing
    /// first call keeps nothing and the next call tries again.
    InterfaceMonitorResultHistory* ResultHistoryGet();

    /// The sampling settings as far as known, shared with the result history.
    SamplingCache& SamplingGet();

private:
    class Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
