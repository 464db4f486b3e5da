/*
 * Ties a remote network monitor's lifetime to this object. The base initializer creates the
 * monitor on the device, the body builds the history object, and Finalize tears both down in the
 * reverse order.
 */
#include "api/endpoint/NetworkInfoMonitor.h"

#include "api/core/ChildObject.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/Roamlet.h"
#include "types/NetworkInfoCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MobileDevice;

class NetworkInfoMonitor::Impl {
public:
    ChildObject<NetworkInfoMonitorResultHistory> history;
};

NetworkInfoMonitor::NetworkInfoMonitor(Roamlet& device, DeviceInfo& deviceInfo)
    : AbstractObject(deviceInfo, "NetworkInfoMonitor"),
      ClientObject<NetworkInfoMonitor>(device.getClient(), device.Send<Wire::NetworkInfoMonitorCreate>()) {
    // Any failure while building or initializing the history sends the destroy below and rethrows.
    try {
        std::unique_ptr<Impl> impl(new Impl);
        // The history is given this monitor and initialized at once, so ResultHistoryGet hands out
        // an initialized object.
        impl->history = ChildObject<NetworkInfoMonitorResultHistory>(new NetworkInfoMonitorResultHistory(*this));
        impl->history->Initialize();
        fImpl = std::move(impl);
    } catch (...) {
        SendNoWait<Wire::NetworkInfoMonitorDestroy>();  // the server made the monitor already
        throw;
    }
}

NetworkInfoMonitor::~NetworkInfoMonitor() { fImpl.reset(); }

bool NetworkInfoMonitor::Initialize() { return AbstractObject::Initialize(); }

bool NetworkInfoMonitor::Finalize() {
    fImpl.reset();
    SendNoWait<Wire::NetworkInfoMonitorDestroy>();
    return AbstractObject::Finalize();
}

// Empty: the monitor itself keeps no data to reload.
void NetworkInfoMonitor::RefreshImpl() {}

NetworkInfoMonitorResultHistory* NetworkInfoMonitor::ResultHistoryGet() { return fImpl->history.Get(); }

}  // namespace API
