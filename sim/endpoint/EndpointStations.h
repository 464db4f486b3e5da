#pragma once
// The endpoint devices of a simulated meeting server as stations of a test
// server's segment (sim/core/Segment.h), so that their traffic objects and
// the test server's ports reach each other:
//
// - Each registered device is one station, with the MAC and the IPv4 address
//   it reports (NetworkInfoArea::addressesOf), made when a remote id of it is
//   first used and receiving from the start of the clock: a receiver counts
//   what reached the device from its own creation or clear on.
// - Its UDP streams send with its scenario: a scenario start starts every
//   stream of the device at the start time (after the stream's wait, its
//   count of frames one gap apart), "MobileDevice.Stop" stops them. Each frame
//   is an Ethernet frame from the device to the stream's remote address
//   (IPv4 or IPv6) and ports, with the stream's type of service, the frame's
//   payload and its time tag when enabled; its destination MAC is that of the
//   test server's port holding the address, else broadcast. At least 60 bytes.
// - Its receive triggers, basic latency receivers and latency trackers count
//   the UDP frames of the segment sent to the device's IPv4 address whose
//   source address (when set), source port and destination port match their
//   settings (a port never set: EndpointFilterSettings::kDefaultUdpPort), with
//   the BPF filter that composes ("udp and dst host D and src host S and udp
//   src port P and udp dst port Q"). A source address that is no dotted IPv4
//   address, a port above 65535 or a device without an IPv4 address selects
//   nothing. The filter is composed when the receiver is made and at each
//   setting, with the device's address of that moment.
//
// Both servers run on one clock (SimServer::useClockOf). The meeting server's
// handlers wait for the test server's loop (a port's MAC); that loop never
// waits for the meeting server's.

#include <memory>
#include <optional>
#include <string>

#include "sim/core/Segment.h"
#include "sim/core/SimServer.h"
#include "sim/endpoint/EndpointArea.h"
#include "sim/endpoint/NetworkInfoArea.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/PortArea.h"
#include "sim/rx/EndpointFilter.h"
#include "sim/stream/FrameArea.h"
#include "sim/stream/StreamArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class EndpointStations {
public:
    // `traffic` is the meeting server's, on the test server's segment
    // (Traffic(meeting, test traffic)); the test server's ports and IPv4
    // protocols give the destination MACs.
    EndpointStations(SimServer& meeting, EndpointArea devices, NetworkInfoArea& networks, Traffic traffic,
                     SimServer& test, IPv4Area testIPv4, PortArea testPorts);

    // `owners` (the devices) with their streams run by the devices' scenarios.
    StreamOwners withScenarios(StreamOwners owners) const;
    // The filter of a device's receiver.
    EndpointFilterOf filterOf() const;
    // The frames of the devices' streams are sent as UDP datagrams built from
    // the streams' and frames' settings (after both areas were installed).
    void sendFramesOf(StreamArea streams, FrameArea frames);

    // ---- test controls --------------------------------------------------------------------------
    // The device's station on the segment; none while no remote id of it was used.
    std::optional<Segment::PortId> station(const std::string& identifier) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
