/*
 * Gives each endpoint device one station on the test server's segment and connects it to the
 * device's traffic objects. The traffic asks stationOf for a remote id's station. The devices'
 * scenario start and stop call run, which forwards to the run listeners that withScenarios
 * collects. Once sendFramesOf has installed the stream and frame areas, the traffic asks framesOf
 * for the Ethernet frames each stream sends. Receivers get their BPF expression from filterFor
 * through filterOf. Every callback holds State weakly and does nothing once State is gone.
 */
#include "sim/endpoint/EndpointStations.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "rpc/Logging.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::RemoteId;
using Bytes = std::vector<std::uint8_t>;

// Shared by the public object and the callbacks it registers; the callbacks lock it only for the
// length of a call, so they never keep it alive.
struct EndpointStations::State {
    State(SimServer& meeting, EndpointArea devices, NetworkInfoArea& networks, Traffic traffic, SimServer& test,
          IPv4Area testIPv4, PortArea testPorts)
        : meeting(meeting),
          devices(std::move(devices)),
          networks(networks),
          traffic(std::move(traffic)),
          test(test),
          testIPv4(std::move(testIPv4)),
          testPorts(std::move(testPorts)) {}

    SimServer& meeting;
    EndpointArea devices;
    NetworkInfoArea& networks;
    Traffic traffic;
    SimServer& test;
    IPv4Area testIPv4;
    PortArea testPorts;
    // Set by sendFramesOf.
    std::optional<StreamArea> streams;
    std::optional<FrameArea> frames;

    // Keyed by identifier, not remote id, so every remote id of one device maps to the same
    // station.
    std::map<std::string, Segment::PortId> stations;  // by device identifier
    // Filled by the onRun hook that withScenarios installs; run calls each of them for every id of
    // a device.
    std::vector<StreamOwners::RunListener> runListeners;

    // Makes the station on the first ask; later asks for the same identifier return the same port
    // id.
    Segment::PortId station(const std::string& identifier) {
        const auto found = stations.find(identifier);
        if (found != stations.end()) return found->second;
        return stations.emplace(identifier, traffic.addStation(0)).first->second;
    }
    // A remote id that names no device gets none, and no station is made for it.
    std::optional<Segment::PortId> stationOf(const RemoteId& device) {
        const std::optional<std::string> identifier = devices.identifierAt(device);
        if (!identifier) return std::nullopt;
        return station(*identifier);
    }

    // Tells the streams of every id of the device to start or stop. A stream
    // that cannot run stays silent; the scenario goes on.
    void run(const std::string& identifier, bool start, std::optional<std::int64_t> at) {
        // Every remote id of the device goes to every listener: with two ids and three listeners,
        // six calls are made.
        for (const RemoteId& id : devices.idsOf(identifier)) {
            for (const StreamOwners::RunListener& listener : runListeners) {
                // A listener that throws is logged and skipped; the remaining listeners and ids
                // still run.
                try {
                    listener(id, start, at);
                } catch (const std::exception& e) {
                    LS_LOG(WARNING, "Simulated meeting server: a stream of device " << identifier
                                                                                    << " cannot run: " << e.what());
                }
            }
        }
    }

    // The MAC of the test server's port that holds the IPv4 address; empty for none.
    std::string macOfPortWith(const std::string& address) {
        // Runs on the test server's loop, which owns its IPv4 and port areas. Capturing `address`
        // by reference holds because onLoop returns the lambda's result, so the lambda has run
        // before it returns.
        return test.onLoop([this, &address] {
            const std::optional<RemoteId> port = testIPv4.portWithAddress(address);
            // The empty string is rejected by ParseMac, so framesOf falls back to broadcast.
            if (!port) return std::string();
            const std::optional<PortArea::Port> found = testPorts.find(*port);
            return found ? found->mac : std::string();
        });
    }

    std::vector<Traffic::FrameSettings> framesOf(const RemoteId& streamId);
    ReceiveFilter filterFor(const RemoteId& device, const EndpointFilterSettings& settings);
};

namespace {

// Only dotted IPv4 text passes; host names and IPv6 addresses fail, because inet_pton with AF_INET
// accepts nothing else.
bool IsIPv4(const std::string& text) {
    in_addr parsed{};
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

// "aa:bb:cc:dd:ee:ff"; anything else gives none.
std::optional<std::array<std::uint8_t, 6>> ParseMac(const std::string& text) {
    // The trailing %c makes the count 7 when anything follows the sixth group, and too few groups
    // make it less than 6, so only exactly six hex groups pass. %2x keeps each group below 256, so
    // the narrowing cast loses nothing.
    std::array<unsigned, 6> parts{};
    char tail = 0;
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &parts[0], &parts[1], &parts[2], &parts[3], &parts[4],
                    &parts[5], &tail) != 6) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 6> mac{};
    for (std::size_t i = 0; i < 6; ++i) mac[i] = static_cast<std::uint8_t>(parts[i]);
    return mac;
}

// Writes the low 16 bits big-endian, for example 0x86dd as 0x86 then 0xdd. The caller must already
// have sized `out`.
void Put16(Bytes& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value);
}

// The one's complement sum of 16-bit words, folded.
std::uint32_t Sum16(const std::uint8_t* data, std::size_t length, std::uint32_t sum = 0) {
    // Bytes pair up big-endian, so 45 00 00 30 sums to 0x4530. An odd last byte counts as a high
    // byte padded with zero. Carries fold back in: 0x1a2b3 becomes 0xa2b3 + 0x1 = 0xa2b4. The seed
    // lets a pseudo-header sum continue into this call.
    for (std::size_t i = 0; i + 1 < length; i += 2) sum += (static_cast<std::uint32_t>(data[i]) << 8) | data[i + 1];
    if (length % 2 == 1) sum += static_cast<std::uint32_t>(data[length - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return sum;
}

// The complement of the folded sum; a sum of 0xffff gives 0.
std::uint16_t Checksum(std::uint32_t sum) { return static_cast<std::uint16_t>(~sum & 0xffff); }

// A UDP checksum of 0 is sent as 0xffff (0 means none).
std::uint16_t UdpChecksum(std::uint32_t sum) {
    const std::uint16_t value = Checksum(sum);
    return value == 0 ? 0xffff : value;
}

// An Ethernet frame with an IPv4 or IPv6 header and a UDP datagram carrying
// `payload`, padded with zeros to 60 bytes.
Bytes UdpFrame(const std::array<std::uint8_t, 6>& destinationMac, const std::array<std::uint8_t, 6>& sourceMac,
               const std::string& source, const std::string& destination, const StreamArea::Stream& stream,
               const std::vector<unsigned char>& payload) {
    in6_addr destination6{};
    // The destination decides the IP version. Text that parses as IPv6 gets a 40-byte IPv6 header;
    // anything else gets a 20-byte IPv4 header.
    const bool v6 = inet_pton(AF_INET6, destination.c_str(), &destination6) == 1;
    const std::size_t ipLength = v6 ? 40 : 20;
    const std::size_t udpLength = 8 + payload.size();
    // A 10-byte payload over IPv4 gives UDP 18 bytes and a frame of 14 + 20 + 18 = 52, later
    // padded to 60. Over IPv6 the frame is 72 bytes with no padding. The buffer is
    // zero-initialised, so unwritten fields, and both checksum fields while they are summed, are
    // 0.
    Bytes frame(14 + ipLength + udpLength);
    std::copy(destinationMac.begin(), destinationMac.end(), frame.begin());
    std::copy(sourceMac.begin(), sourceMac.end(), frame.begin() + 6);
    // The EtherType follows the two MACs.
    Put16(frame, 12, v6 ? 0x86dd : 0x0800);

    std::uint8_t* ip = frame.data() + 14;
    const std::uint8_t tos = static_cast<std::uint8_t>(stream.typeOfService);
    std::uint32_t pseudo = 0;
    if (v6) {
        in6_addr source6{};
        inet_pton(AF_INET6, source.c_str(), &source6);  // none: the unspecified address
        // The type of service becomes the IPv6 traffic class, split across the version byte: 0xb8
        // gives 0x6b then 0x80. The flow label stays 0.
        ip[0] = static_cast<std::uint8_t>(0x60 | (tos >> 4));
        ip[1] = static_cast<std::uint8_t>(tos << 4);
        // The IPv6 payload length counts only the UDP datagram.
        Put16(frame, 14 + 4, static_cast<std::uint32_t>(udpLength));
        ip[6] = 17;  // UDP
        ip[7] = 64;  // hop limit
        std::copy(source6.s6_addr, source6.s6_addr + 16, ip + 8);
        std::copy(destination6.s6_addr, destination6.s6_addr + 16, ip + 24);
        // The pseudo-header starts with the 32 bytes of source and destination address.
        pseudo = Sum16(ip + 8, 32);
    } else {
        in_addr source4{};
        in_addr destination4{};
        inet_pton(AF_INET, source.c_str(), &source4);  // none: 0.0.0.0
        inet_pton(AF_INET, destination.c_str(), &destination4);
        // Version 4 with a header length of 5 words, so no options. Identification, flags and
        // fragment offset stay 0.
        ip[0] = 0x45;
        ip[1] = tos;
        // Unlike IPv6, the total length includes the 20-byte header.
        Put16(frame, 14 + 2, static_cast<std::uint32_t>(20 + udpLength));
        ip[8] = 64;  // time to live
        ip[9] = 17;  // UDP
        std::copy(reinterpret_cast<const std::uint8_t*>(&source4), reinterpret_cast<const std::uint8_t*>(&source4) + 4,
                  ip + 12);
        std::copy(reinterpret_cast<const std::uint8_t*>(&destination4),
                  reinterpret_cast<const std::uint8_t*>(&destination4) + 4, ip + 16);
        // Summed while its own field is still 0, after every other header byte is written.
        Put16(frame, 14 + 10, Checksum(Sum16(ip, 20)));
        // The 8 bytes of source and destination address.
        pseudo = Sum16(ip + 12, 8);
    }

    const std::size_t udp = 14 + ipLength;
    Put16(frame, udp, static_cast<std::uint32_t>(stream.localPort));
    Put16(frame, udp + 2, static_cast<std::uint32_t>(stream.remotePort));
    Put16(frame, udp + 4, static_cast<std::uint32_t>(udpLength));
    std::copy(payload.begin(), payload.end(), frame.begin() + static_cast<std::ptrdiff_t>(udp + 8));
    // Completes the pseudo-header. Adding the plain values gives the same folded sum as their
    // padded words.
    pseudo += 17 + static_cast<std::uint32_t>(udpLength);  // the protocol and the UDP length
    // Must come after the payload copy, because the header and payload are summed with the
    // checksum field still 0.
    Put16(frame, udp + 6, UdpChecksum(Sum16(frame.data() + udp, udpLength, pseudo)));
    // Padding to Ethernet's 60-byte minimum comes after the checksums and is counted in no length
    // field.
    if (frame.size() < 60) frame.resize(60, 0);
    return frame;
}

}  // namespace

// Rebuilt on every call from the current stream, frame and network settings. Nothing is returned
// before sendFramesOf or for an unknown stream.
std::vector<Traffic::FrameSettings> EndpointStations::State::framesOf(const RemoteId& streamId) {
    std::vector<Traffic::FrameSettings> sent;
    if (!streams || !frames) return sent;
    const std::optional<StreamArea::Stream> stream = streams->find(streamId);
    if (!stream) return sent;
    // The source is the device that owns the stream's port. An unknown owner leaves every address
    // empty, giving a zero source MAC and an all-zero source IP.
    const std::optional<std::string> identifier = devices.identifierAt(stream->port);
    const NetworkInfoArea::Addresses from =
        identifier ? networks.addressesOf(*identifier) : NetworkInfoArea::Addresses();
    const bool v6 = !IsIPv4(stream->remoteAddress);
    const std::array<std::uint8_t, 6> broadcast{0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    // IPv6 destinations are never looked up among the test server's ports, so they go to
    // broadcast.
    const std::optional<std::array<std::uint8_t, 6>> portMac =
        v6 ? std::nullopt : ParseMac(macOfPortWith(stream->remoteAddress));
    const std::array<std::uint8_t, 6> sourceMac = ParseMac(from.mac).value_or(std::array<std::uint8_t, 6>{});
    // Scans every frame of the area and keeps this stream's frames, in the area's order.
    for (const FrameArea::Frame& f : frames->frames()) {
        if (f.stream != streamId) continue;
        Bytes bytes = UdpFrame(portMac.value_or(broadcast), sourceMac, v6 ? from.ipv6 : from.ipv4,
                               stream->remoteAddress, *stream, f.payload);
        // Fixed at the built length, padding included: 60 for a short IPv4 frame.
        const std::int64_t size = static_cast<std::int64_t>(bytes.size());
        sent.push_back(Traffic::FrameSettings{
            f.id, TxFrame{std::move(bytes), SizeSequence::Fixed(size), f.tags[0].enabled, f.tags[1].enabled}});
    }
    return sent;
}

ReceiveFilter EndpointStations::State::filterFor(const RemoteId& device, const EndpointFilterSettings& settings) {
    const std::optional<std::string> identifier = devices.identifierAt(device);
    const std::string address = identifier ? networks.addressesOf(*identifier).ipv4 : std::string();
    if (!IsIPv4(address)) return ReceiveFilter::Nothing("the device reports no IPv4 address");
    std::string expression = "udp and dst host " + address;
    if (!settings.sourceAddress.empty()) {
        // Checked: libpcap would look a host name up.
        if (!IsIPv4(settings.sourceAddress)) {
            return ReceiveFilter::Nothing("no IPv4 source address: " + settings.sourceAddress);
        }
        expression += " and src host " + settings.sourceAddress;
    }
    const int sourcePort = settings.sourcePortOrDefault();
    const int destinationPort = settings.destinationPortOrDefault();
    // A port above 65535 gives a filter that selects nothing and names the port.
    for (const int port : {sourcePort, destinationPort}) {
        if (port > 65535) return ReceiveFilter::Nothing("no UDP port: " + std::to_string(port));
    }
    expression +=
        " and udp src port " + std::to_string(sourcePort) + " and udp dst port " + std::to_string(destinationPort);
    return ReceiveFilter(expression);
}

// `devices` and `traffic` go in as lvalues, so the parameters stay usable for the registrations
// below.
EndpointStations::EndpointStations(SimServer& meeting, EndpointArea devices, NetworkInfoArea& networks, Traffic traffic,
                                   SimServer& test, IPv4Area testIPv4, PortArea testPorts)
    : fState(std::make_shared<State>(meeting, devices, networks, traffic, test, std::move(testIPv4),
                                     std::move(testPorts))) {
    // Weakly: the device area and the traffic live as long as the server and
    // hold these functions.
    const std::weak_ptr<State> weak = fState;
    traffic.provideStations([weak](const RemoteId& device) -> std::optional<Segment::PortId> {
        const std::shared_ptr<State> alive = weak.lock();
        return alive ? alive->stationOf(device) : std::nullopt;
    });
    devices.onScenarioStart([weak](const std::string& identifier, std::int64_t at) {
        if (const std::shared_ptr<State> alive = weak.lock()) alive->run(identifier, true, at);
    });
    devices.onScenarioStop([weak](const std::string& identifier, std::int64_t) {
        if (const std::shared_ptr<State> alive = weak.lock()) alive->run(identifier, false, std::nullopt);
    });
    // A reset empties the station map; stations are then made again on first use.
    meeting.clearOnReset(fState, &State::stations);
}

StreamOwners EndpointStations::withScenarios(StreamOwners owners) const {
    const std::weak_ptr<State> weak = fState;
    // Replaces any onRun the owners carried. Each listener given later is appended and called by
    // run at every scenario start and stop.
    owners.onRun = [weak](StreamOwners::RunListener listener) {
        if (const std::shared_ptr<State> alive = weak.lock()) alive->runListeners.push_back(std::move(listener));
    };
    return owners;
}

EndpointFilterOf EndpointStations::filterOf() const {
    const std::weak_ptr<State> weak = fState;
    return [weak](const RemoteId& device, const EndpointFilterSettings& settings) {
        const std::shared_ptr<State> alive = weak.lock();
        // Once State is gone, every receiver filter selects nothing.
        return alive ? alive->filterFor(device, settings) : ReceiveFilter::Nothing("no stations");
    };
}

// The only place a frame source is given to the traffic; until it runs, framesOf has no areas and
// answers nothing.
void EndpointStations::sendFramesOf(StreamArea streams, FrameArea frames) {
    fState->streams = std::move(streams);
    fState->frames = std::move(frames);
    const std::weak_ptr<State> weak = fState;
    fState->traffic.provideFrames([weak](const RemoteId& stream) {
        const std::shared_ptr<State> alive = weak.lock();
        return alive ? alive->framesOf(stream) : std::vector<Traffic::FrameSettings>();
    });
}

std::optional<Segment::PortId> EndpointStations::station(const std::string& identifier) const {
    // Runs on the meeting server's loop, which owns the map. Unlike State::station, it only looks
    // up and never makes a station.
    return fState->meeting.onLoop([this, &identifier]() -> std::optional<Segment::PortId> {
        const auto found = fState->stations.find(identifier);
        if (found == fState->stations.end()) return std::nullopt;
        return found->second;
    });
}

}  // namespace sim
}  // namespace loadspring
