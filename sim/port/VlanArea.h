#pragma once
// The simulated test server's VLAN tags, stacked per port from the bottom up
// in the order they were added:
//
//   "VLAN.AddVLANTag"   [port]; beyond the maximum (4 at first): server error
//                       MaxVLANCountExceeded (the maximum as text). While the
//                       command list lacks "VLAN.GetCount" (hideCommand) the
//                       server is of the older generation: one tag per port,
//                       a second one is refused with TechnicalError
//   "VLAN.GetCount"     [port] -> INT32, the number of tags
//   "VLAN.Get<F>ByIndex" [port, index] -> INT32 (DropEligible: 0/1)
//   "VLAN.Set<F>ByIndex" [port, index, value]
//                       F: Id, Priority, DropEligible, ProtocolId; an index
//                       without a tag: InvalidConfig
//   "VLAN.Get<F>", "VLAN.Set<F>"   [port] / [port, value], F: Id, Priority,
//                       DropEligible: the port's first tag; none: InvalidConfig
//
// A new tag has VLAN ID 0, priority 0, drop eligible off. Its protocol id,
// until one is set, is 0x8100 for the innermost (last added) tag and 0x88a8
// for every other. Values outside their field (ID 0..4095, priority 0..7,
// protocol id 0..65535) are refused with InvalidConfig (the value as text).
// A command naming an unknown port fails with InvalidConfig; a destroyed
// port's tags go with it. State is used on the server loop only (the test
// controls run there).

#include <memory>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"

namespace loadspring {
namespace sim {

class VlanArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // One tag as the server applies it (protocol id resolved).
    struct Tag {
        int id = 0;
        int priority = 0;
        bool dropEligible = false;
        int protocolId = 0x8100;
    };

    // Installs the handlers on `sim`; ports are looked up in `ports` (a copy shares its state).
    VlanArea(SimServer& sim, PortArea ports);

    // ---- test controls ----------------------------------------------------------------------------
    // The most tags a port takes from now on.
    void setMaximum(int maximum);
    // The port's tags, bottom first; empty for an unknown port.
    std::vector<Tag> tags(const RemoteId& port) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
