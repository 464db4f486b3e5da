#pragma once
// A network information monitor on an endpoint device: once created
// ("MobileDevice.NetworkInfoMonitorCreate" with the device's remote id) the
// device samples its network state once per sampling interval, and the
// monitor's history fetches the samples. The monitor itself only creates
// and destroys the remote monitor and holds its history (the same object for
// its whole life, empty until its first refresh).
//
// Made and released by the device information (NetworkInfoMonitorAdd,
// NetworkInfoMonitorRemove). The release releases the history and its
// samples, then sends "MobileDevice.NetworkInfoMonitorDestroy" without
// waiting (its errors are dropped). A construction that fails once the
// server made the monitor sends that destroy command too before the error
// leaves.

#include <memory>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class DeviceInfo;
class NetworkInfoMonitorResultHistory;
class Roamlet;

class NetworkInfoMonitor : public AbstractObject,
                           public Morvanta::RPC::ClientObject<NetworkInfoMonitor>,
                           public proxy::Proxiable<NetworkInfoMonitor> {
public:
    NetworkInfoMonitor(Roamlet& device, DeviceInfo& deviceInfo);
    ~NetworkInfoMonitor() override;

    bool Initialize() override;
    /// Releases the history, then destroys the remote monitor without waiting.
    bool Finalize() override;
    void RefreshImpl() override;

    /// Returns the result history of the network monitor (the same object on every call).
    NetworkInfoMonitorResultHistory* ResultHistoryGet();

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
