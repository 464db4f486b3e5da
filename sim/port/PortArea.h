#pragma once
// The simulated test server's ports:
//
//   "Port.Create"           [interface id, user identity] -> new port id; the
//                           identity is listed as a user of the interface
//                           ("Server.GetUsers") while the port lives
//   "Port.Destroy"          [port id]; the user listing goes too
//   "Port.Start", "Port.Stop"              [port id]; recorded as running / not,
//                           and the run listeners are told; "Server.StartPorts"
//                           and "Server.StopPorts" (the server area's) do the
//                           same for each id that names a live port
//   "Port.SetMDL"           [port id, INT32]; above the port's maximum MDL:
//                           server error FrameSizeExceedsMDL (the maximum as text)
//   "Port.GetMDL", "Port.GetMaximumMDL"    [port id] -> INT32 (1514 and 9014 at first)
//   "Port.SetMAC"           [port id, text]; a text that is no MAC address:
//                           server error BadMACAddress
//   "Port.CapabilitiesGet"  [port id] -> the list set with setCapabilities (empty at first)
//   "Port.ResetCounters"    [port id]; counted, and the areas that keep
//                           counters are told (onResetCounters)
//
// Interface name, speed and switch id, which a port forwards, are the server
// area's ("Interface.GetSpeed", "Interface.GetSwitchId").
//
// A command naming an unknown port (never created, or destroyed) fails with
// the server error InvalidConfig and changes nothing; so does "Port.Create"
// on an unknown interface.
//
// Other areas that hang objects on ports (VLAN tags, IPv4 and IPv6
// protocols, streams, ...) keep them in an ObjectStore with the port as
// parent, and use:
//   require(id)              InvalidConfig when `id` names no live port
//   find(id) / exists(id)    a copy of the port's state / whether it lives
//   cascadeTo(store)         the store's objects of a port go with the port
//   onResetCounters(listener) called with the id on "Port.ResetCounters",
//                            after it was counted, so they can clear counters
//   onCreated(listener), onDestroyed(listener)   called with the id after a
//                            port was created, before it is removed
//   onRun(listener)          called with the id and true on a start, false on
//                            a stop
// Install such an area after this one (sim/Areas.h does).
//
// The state is shared by the handlers and every copy of the area; it is used
// on the server loop only (the test controls below run there).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "sim/server/ServerArea.h"
#include "types/Capability.h"

namespace loadspring {
namespace sim {

class PortArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    struct Port {
        RemoteId id;
        RemoteId interfaceId;
        std::string user;  // the identity sent with "Port.Create"
        int mdl = 1514;
        int maximumMdl = 9014;
        std::string mac;  // as last accepted; empty at first
        bool running = false;
        int counterResets = 0;
    };

    // Installs the handlers on `sim` (before or after it started); users are
    // listed through `server` (a copy shares its state).
    PortArea(SimServer& sim, ServerArea server);

    // ---- for other areas ------------------------------------------------------------------------
    // InvalidConfig when `id` names no live port.
    void require(const RemoteId& id) const;
    std::optional<Port> find(const RemoteId& id) const;
    bool exists(const RemoteId& id) const;
    // The objects of `store` that hang on a port are removed with the port.
    void cascadeTo(std::weak_ptr<StoreBase> store);
    // Called on the server's thread.
    void onResetCounters(std::function<void(const RemoteId& port)> listener);
    void onCreated(std::function<void(const RemoteId& port)> listener);
    // With the id on "Port.Destroy", before the port and what hangs on it
    // go, so that an area can act for it.
    void onDestroyed(std::function<void(const RemoteId& port)> listener);
    void onRun(std::function<void(const RemoteId& port, bool start)> listener);

    // ---- test controls ----------------------------------------------------------------------------
    // The live ports, in creation order.
    std::vector<Port> ports() const;
    // The maximum MDL of ports created from now on, and of one live port.
    void setMaximumMDL(int maximum);
    void setMaximumMDL(const RemoteId& port, int maximum);
    // What "Port.CapabilitiesGet" answers, for every port.
    void setCapabilities(Morvanta::Communication::CapabilityList capabilities);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
