#pragma once
// The simulated test server's interface monitors of test interfaces:
//
//   "InterfaceMonitor.Create"        [interface] -> new id; stopped, empty
//                                    filters, both directions enabled (an
//                                    unknown interface: InvalidConfig)
//   "InterfaceMonitor.Start"         [id]: counts afresh from now on
//   "InterfaceMonitor.Stop"          [id]: counts nothing from now on; what it
//                                    counted stays
//   "InterfaceMonitor.ClearCounters" [id]: counts afresh from now on, no
//                                    closed samples; the sampling settings stay
//   "InterfaceMonitor.SetFilter", "SetRxFilter", "SetTxFilter" [id, text]: a
//                                    BPF filter for Ethernet frames (empty:
//                                    every frame) for both directions or one;
//                                    a text libpcap refuses: BadFilter, and
//                                    the filters stay
//   "InterfaceMonitor.SetRxEnabled", "SetTxEnabled" [id, bool]: whether a
//                                    direction is counted at all
//   the result commands (sim/core/SampledResults.h; 1 s and 10 samples at
//   first), counted from the traffic on the sim clock, the history's
//   intervals closing on the clock
//
// Rx counts what the ports on the monitor's interface received, Tx what
// their streams sent, each through its filter (once per distinct content):
// Timestamp, IntervalDuration, <dir>PacketCount and <dir>ByteCount always,
// <dir>TimestampFirst, <dir>TimestampLast, <dir>FramesizeMinimum and
// <dir>FramesizeMaximum once a frame counted. A command naming an unknown
// monitor fails with InvalidConfig and changes nothing.
//
// Test controls (run on the server loop; an unknown monitor: std::invalid_argument):
//   monitors()             the monitors' ids, in creation order
//   filters(id)            the receive and the transmit filter the server holds

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/server/ServerArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class InterfaceMonitorArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    InterfaceMonitorArea(SimServer& sim, ServerArea server, PortArea ports, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    std::vector<RemoteId> monitors() const;
    std::pair<std::string, std::string> filters(const RemoteId& monitor) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
