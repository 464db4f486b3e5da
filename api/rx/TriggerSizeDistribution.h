#pragma once
// The size distribution trigger of a port: the server counts the frames the
// port receives that match the trigger's filter (a BPF filter text; empty:
// every frame), in total and per exact frame size, with the frames below
// and above its size range. Created by the port's
// RxTriggerSizeDistributionAdd ("SizeDistribution.Create" with the port's
// remote id), which then initializes it: "SizeDistribution.SetFilter" with
// the empty text. Released by RxTriggerSizeDistributionRemove or with the
// port.
//
// The filter is kept as the last text the server accepted; setting it
// leaves the counters to the server and the snapshot as it is. The
// cumulative snapshot is made on the first ResultGet() and released with the
// trigger; there is no history and no frame tag.
//
// Finalize releases the snapshot, then sends "SizeDistribution.Destroy"
// without waiting, every error dropped.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/rx/Trigger.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;
class TriggerSizeDistributionResultSnapshot;

class TriggerSizeDistribution : public Trigger,
                                public Morvanta::RPC::ClientObject<TriggerSizeDistribution>,
                                public proxy::Proxiable<TriggerSizeDistribution> {
public:
    /// Sends "SizeDistribution.Create" [port remote id] and keeps the returned
    /// id; a failing request propagates and leaves nothing behind.
    explicit TriggerSizeDistribution(LoadspringPort& port);
    ~TriggerSizeDistribution() override;

    /// Sets the empty filter.
    bool Initialize() override;
    /// Releases the snapshot, then sends "SizeDistribution.Destroy" without waiting.
    bool Finalize() override;
    /// Sends nothing: a refresh of the trigger refreshes its snapshot.
    void RefreshImpl() override;

    /// Installs a BPF filter text on the server (empty: every frame) and keeps
    /// it once the server accepted it. A text the server refuses raises its
    /// error (ConfigError "Bad filter: ...") and keeps the previous one.
    void FilterSet(const std::string& filter) override;
    /// The filter the server accepted last; asks nothing.
    std::string FilterGet() const override;

    /// The cumulative counters with the frames per size, made (and filled
    /// with one request) on the first call; the same object afterwards.
    TriggerSizeDistributionResultSnapshot* ResultGet();
    /// Clears the server's counters; once the server cleared, the
    /// snapshot (when there is one) is emptied until its next refresh.
    void ResultClear();

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
