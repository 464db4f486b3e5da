#pragma once
// What the state of an area below the ports starts with: the server whose loop
// it runs on and the port area it checks ports with and follows (and, for the
// areas that count frames, the segment's traffic). Copies of the areas share
// their state. An area's state derives from one of these and inherits its
// constructor:
//
//   struct IPv4Area::State : PortLinks {
//       using PortLinks::PortLinks;
//       ObjectStore<Protocol> protocols{"IPv4 protocol"};
//   };

#include <utility>

#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

struct PortLinks {
    PortLinks(SimServer& sim, PortArea ports) : sim(sim), ports(std::move(ports)) {}

    SimServer& sim;
    PortArea ports;
};

struct PortTrafficLinks : PortLinks {
    PortTrafficLinks(SimServer& sim, PortArea ports, Traffic traffic)
        : PortLinks(sim, std::move(ports)), traffic(std::move(traffic)) {}

    Traffic traffic;
};

}  // namespace sim
}  // namespace loadspring
