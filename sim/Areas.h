#pragma once
// Every area of the simulated test server, installed on one SimServer in the
// order their dependencies ask (an area that hangs objects on ports after the
// port area). loadspring-sim, the C++ test fixtures and the other sim
// programs all build this one list; a new area is one line here.

#include "sim/access/DhcpArea.h"
#include "sim/access/PppoeArea.h"
#include "sim/capture/CaptureArea.h"
#include "sim/capture/InterfaceMonitorArea.h"
#include "sim/capture/PacketDumpArea.h"
#include "sim/core/SimServer.h"
#include "sim/http/HTTPClientArea.h"
#include "sim/http/HTTPMultiClientArea.h"
#include "sim/http/HTTPMultiServerArea.h"
#include "sim/http/HTTPSessionInfoArea.h"
#include "sim/http/HTTPServerArea.h"
#include "sim/http/HTTPResultArea.h"
#include "sim/multicast/MulticastArea.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/IPv6Area.h"
#include "sim/port/PortArea.h"
#include "sim/port/PortResultsArea.h"
#include "sim/port/VlanArea.h"
#include "sim/rtp/RtpArea.h"
#include "sim/rx/LatencyTrackerArea.h"
#include "sim/rx/LatencyBasicArea.h"
#include "sim/rx/OutOfSequenceArea.h"
#include "sim/rx/SizeDistributionArea.h"
#include "sim/rx/TriggerArea.h"
#include "sim/server/ScheduleArea.h"
#include "sim/server/ServerArea.h"
#include "sim/session/EchoArea.h"
#include "sim/session/TCPSocketArea.h"
#include "sim/session/TelnetClientArea.h"
#include "sim/stream/FrameArea.h"
#include "sim/stream/FrameModifierArea.h"
#include "sim/stream/StreamArea.h"
#include "sim/stream/StreamResultsArea.h"
#include "sim/stream/Traffic.h"
#include "sim/tcp/TCPSessionInfoArea.h"
#include "sim/tcp/TCPResultArea.h"

namespace loadspring {
namespace sim {

struct Areas {
    // Installs every area's handlers on `sim` (before or after it started).
    explicit Areas(SimServer& sim) : sim(sim) {}

    SimServer& sim;
    // What the streams send and the ports receive; the areas that count hold copies.
    Traffic traffic{sim};
    ServerArea server{sim};
    ScheduleArea schedules{sim};
    PortArea ports{sim, server};
    VlanArea vlans{sim, ports};
    IPv4Area ipv4{sim, ports};
    IPv6Area ipv6{sim, ports};
    PortResultsArea portResults{sim, ports, traffic};
    StreamArea streams{sim, ports, schedules, traffic};
    FrameArea frames{sim, streams, traffic};
    // What the streams and frames sent, as their results report it.
    StreamResultsArea streamResults{sim, streams, frames, traffic.counts()};
    FrameModifierArea frameModifiers{sim, frames};
    // What the ports' triggers counted of what they received.
    TriggerArea triggers{sim, ports, traffic};
    // What the ports' out-of-sequence checkers found in the sequence tags they received.
    OutOfSequenceArea outOfSequence{sim, ports, traffic};
    // The latency the ports' basic latency receivers measured of what they received.
    LatencyBasicArea latencyBasic{sim, ports, traffic};
    // What the ports' size distribution triggers counted per frame size.
    SizeDistributionArea sizeDistributions{sim, ports, traffic};
    // What the ports' latency trackers measured of what they received.
    LatencyTrackerArea latencyTrackers{sim, ports, traffic};
    // What the ports' captures recorded of what they received.
    CaptureArea captures{sim, ports, traffic};
    // The test interfaces' packet dumps: pcap streams of what their ports sent and received.
    PacketDumpArea packetDumps{sim, server, ports, traffic};
    // What the interface monitors counted of what their interfaces received and sent.
    InterfaceMonitorArea interfaceMonitors{sim, server, ports, traffic};
    // The ports' HTTP servers, which serve the clients' requests.
    HTTPServerArea httpServers{sim, server, ports, ipv4, ipv6};
    // The ports' HTTP clients: their requests and captured data.
    HTTPClientArea httpClients{sim, ports, schedules, httpServers};
    // The ports' HTTP multi-session servers, and the clients whose flows reach them (with both sides' counters).
    HTTPMultiServerArea httpMultiServers{sim, ports, ipv4, ipv6};
    HTTPMultiClientArea httpMultiClients{sim, ports, httpMultiServers};
    // The counters of HTTP sessions and their TCP connections, by session information id.
    HTTPResultArea httpResults{sim};
    TCPResultArea tcpResults{sim};
    // The HTTP sessions' descriptions and their TCP views, which register their counters.
    HTTPSessionInfoArea httpSessionInfos{sim, httpClients, httpServers, httpResults};
    TCPSessionInfoArea tcpSessionInfos{sim, httpSessionInfos, tcpResults};
    MulticastArea multicast{sim, ipv4, ipv6, schedules};
    DhcpArea dhcp{sim, ports, ipv4, ipv6};
    PppoeArea pppoe{sim, ports};
    // The ports' RTP and RTCP endpoints: their settings and the packets and reports they exchange.
    RtpArea rtp{sim, ports, ipv4};
    // The ports' ICMP and ICMPv6 echo sessions and the echoes they exchange.
    EchoArea echo{sim, ports, ipv4, ipv6};
    // The ports' TCP sockets and telnet clients, which move real bytes over loopback connections.
    TCPSocketArea tcpSockets{sim, ports};
    TelnetClientArea telnetClients{sim, ports, tcpSockets};
};

}  // namespace sim
}  // namespace loadspring
