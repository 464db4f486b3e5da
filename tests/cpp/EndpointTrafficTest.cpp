// The traffic between an endpoint device and the test server's ports, end to
// end over both connections: the meeting server is joined to the test server
// as loadspring-sim joins them, so the device is a station of the test
// server's segment on the test server's clock. A device's UDP stream sends
// with its scenario and the ports' triggers count it; a port's stream to the
// device's address reaches the device's trigger and latency receivers, which
// select by their filter settings.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/endpoint/FrameMobile.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/LatencyBasicMobile.h"
#include "api/endpoint/LatencyDistributionMobile.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/StreamMobile.h"
#include "api/endpoint/TriggerBasicMobile.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/FrameTagTx.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamResultSnapshot.h"
#include "sim/MeetingAreas.h"

namespace {

using namespace porttest;
using loadspring::sim::EndpointArea;
using loadspring::sim::MeetingAreas;

constexpr std::int64_t kMs = 1000000;
const char* const kPortMac = "00:00:00:00:00:01";
const char* const kPortIp = "10.0.0.1";

// An Ethernet frame with an IPv4 header and a UDP datagram, padded to
// `length` bytes, as Frame::BytesSet takes it (hex).
std::string UdpHex(const std::string& destinationMac, const std::string& sourceMac, const std::string& source,
                   const std::string& destination, int sourcePort, int destinationPort, std::size_t length) {
    const auto mac = [](const std::string& text) {
        std::string hex;
        for (char c : text) {
            if (c != ':') hex += c;
        }
        return hex;
    };
    const auto ip = [](const std::string& text) {
        unsigned a = 0, b = 0, c = 0, d = 0;
        std::sscanf(text.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", a, b, c, d);
        return std::string(hex);
    };
    const auto u16 = [](unsigned value) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04x", value & 0xffff);
        return std::string(hex);
    };
    const unsigned ipLength = static_cast<unsigned>(length - 14);
    std::string hex = mac(destinationMac) + mac(sourceMac) + "0800";
    hex += "4500" + u16(ipLength) + "00000000" + "4011" + "0000" + ip(source) + ip(destination);
    hex += u16(static_cast<unsigned>(sourcePort)) + u16(static_cast<unsigned>(destinationPort)) + u16(ipLength - 20) +
           "0000";
    hex.resize(2 * length, '0');
    return hex;
}

// A test server with a port at 10.0.0.1 (00:00:00:00:00:01) and a meeting
// server joined to it; the root goes before both servers.
class EndpointTrafficTest : public PortFixture {
protected:
    void TearDown() override { fRoot.Reset(); }

    // The first default device, always in contact (its scenario starts at once).
    API::Roamlet* Device() {
        if (fDevice == nullptr) {
            fMeetingAreas.endpoints.update(Identifier(), [](EndpointArea::Device& d) { d.heartbeatInterval = 0; });
            API::Gatherwell* gatherwell = fRoot->GatherwellAdd("127.0.0.1", fMeeting.port(), 5 * kSecond);
            fDevice = gatherwell->DeviceGet(Identifier());
            fDevice->Lock(true);
        }
        return fDevice;
    }
    static std::string Identifier() { return EndpointArea::Defaults().at(0).identifier; }
    std::string DeviceIp() { return fMeetingAreas.networkInfo.addressesOf(Identifier()).ipv4; }
    std::string DeviceMac() { return fMeetingAreas.networkInfo.addressesOf(Identifier()).mac; }

    API::LoadspringPort* AddressedPort() {
        if (fPort == nullptr) {
            fPort = NewPort("trunk-1-1");
            fPort->Layer2EthIISet()->MacSet(kPortMac);
            fPort->Layer3IPv4Set()->IpSet(kPortIp);
        }
        return fPort;
    }
    API::TriggerBasic* PortTrigger(const std::string& filter) {
        API::TriggerBasic* trigger = AddressedPort()->RxTriggerBasicAdd();
        trigger->FilterSet(filter);
        return trigger;
    }
    // The device's stream of `count` frames (-1: until stopped), one a
    // millisecond after `wait`, from UDP port 4000 to 10.0.0.1:5000 with type
    // of service 0x28, and its frame of a four-byte payload.
    API::StreamMobile* DeviceStream(std::int64_t count, std::int64_t wait) {
        API::StreamMobile* stream = Device()->TxStreamAdd();
        stream->NumberOfFramesSet(count);
        stream->InterFrameGapSet(kMs);
        stream->InitialTimeToWaitSet(wait);
        stream->SourcePortSet(4000);
        stream->DestinationPortSet(5000);
        stream->DestinationAddressSet(kPortIp);
        stream->TypeOfServiceSet(0x28);
        stream->FrameAdd()->PayloadSet("01020304");
        return stream;
    }
    void StartScenario() {
        Device()->Prepare();
        Device()->Start();
    }
    void Advance(std::int64_t nanoseconds) { Sim().clock().advance(nanoseconds); }

    static long long Counted(API::TriggerBasic& trigger) {
        API::TriggerBasicResultSnapshot* result = trigger.ResultGet();
        result->Refresh();
        return result->PacketCountGet();
    }
    static long long Sent(API::StreamMobile& stream) {
        stream.Refresh();  // builds a new snapshot
        return stream.ResultGet()->PacketCountGet();
    }

    SimServer fMeeting{"127.0.0.1"};
    MeetingAreas fMeetingAreas{fMeeting, SimAreas()};
    bool fStarted = (fMeeting.start(), true);
    API::Roamlet* fDevice = nullptr;
    API::LoadspringPort* fPort = nullptr;
};

// ---- the device's streams to the ports --------------------------------------------------------

TEST_F(EndpointTrafficTest, ADeviceStreamSendsItsUdpFramesWithTheScenarioAndThePortTriggersCountThem) {
    // Each filter checks one field of the frames the device builds.
    struct FilterCase {
        std::string filter;
        bool matches;
    };
    const std::vector<FilterCase> cases = {
        {"ether dst " + std::string(kPortMac), true},
        {"ether src " + DeviceMac(), true},
        {"ip src " + DeviceIp() + " and ip dst " + kPortIp, true},
        {"udp src port 4000 and udp dst port 5000", true},
        {"ip[1] = 0x28", true},
        {"udp[8:4] = 0x01020304", true},
        {"udp dst port 5001", false},
        {"ip dst 10.0.0.2", false},
    };
    std::vector<API::TriggerBasic*> triggers;
    for (const FilterCase& c : cases) triggers.push_back(PortTrigger(c.filter));
    API::StreamMobile* stream = DeviceStream(10, 5 * kMs);

    Advance(kSecond);  // nothing before the scenario
    EXPECT_EQ(Sent(*stream), 0);
    EXPECT_EQ(Counted(*triggers[0]), 0);

    StartScenario();
    Advance(5 * kMs + 4 * kMs + kMs / 2);  // the wait, then frames at 0 to 4 ms
    EXPECT_EQ(Sent(*stream), 5);
    EXPECT_EQ(Counted(*triggers[3]), 5);
    Advance(kSecond);
    EXPECT_EQ(Sent(*stream), 10);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Counted(*triggers[i]), cases[i].matches ? 10 : 0) << cases[i].filter;
    }
    API::FrameResultSnapshot* frame = stream->FrameGet().front()->ResultGet();
    frame->Refresh();
    EXPECT_EQ(frame->PacketCountGet(), 10);
}

TEST_F(EndpointTrafficTest, StoppingTheScenarioStopsTheDeviceStreams) {
    API::TriggerBasic* trigger = PortTrigger("udp dst port 5000");
    API::StreamMobile* stream = DeviceStream(1000000, 0);  // far more than the scenario sends before its stop
    StartScenario();
    Advance(10 * kMs - kMs / 2);  // frames at 0 to 9 ms
    Device()->Stop();
    Advance(kSecond);
    EXPECT_EQ(Sent(*stream), 10);
    EXPECT_EQ(Counted(*trigger), 10);
}

// ---- the ports' streams to the device ---------------------------------------------------------

TEST_F(EndpointTrafficTest, APortStreamToTheDeviceReachesItsTriggerAndLatencyReceiversByTheirFilter) {
    Sim().onLoop([&] { SimAreas().traffic.setLinkDelay(250000); });
    API::Roamlet* device = Device();
    // Receivers of each kind with the default filter (UDP 4096 to 4096, any source).
    API::TriggerBasicMobile* trigger = device->RxTriggerBasicAdd();
    API::LatencyBasicMobile* latency = device->RxLatencyBasicAdd();
    API::LatencyDistributionMobile* distribution = device->RxLatencyDistributionAdd();
    // Triggers whose settings select or miss the port's frames.
    struct TriggerCase {
        const char* name;
        std::string sourceAddress;  // empty: not set
        int sourcePort;             // 0: not set
        int destinationPort;
        long long counted;
    };
    const std::vector<TriggerCase> cases = {
        {"from the port's address", kPortIp, 0, 0, 10},
        {"from another address", "10.0.0.2", 0, 0, 0},
        {"from a source that is no address", "not-an-address", 0, 0, 0},
        {"from another source port", "", 4097, 0, 0},
        {"to the second frame's port", "", 0, 5555, 10},
        {"to a port above 65535", "", 0, 70000, 0},
    };
    std::vector<API::TriggerBasicMobile*> selecting;
    for (const TriggerCase& c : cases) {
        API::TriggerBasicMobile* t = device->RxTriggerBasicAdd();
        if (!c.sourceAddress.empty()) t->FilterSourceAddressSet(c.sourceAddress);
        if (c.sourcePort != 0) t->FilterUdpSourcePortSet(c.sourcePort);
        if (c.destinationPort != 0) t->FilterUdpDestinationPortSet(c.destinationPort);
        selecting.push_back(t);
    }

    // Ten frames a kind, alternating: time-tagged to UDP port 4096 of the
    // device, and to its port 5555; a third one to another address's port 4096.
    API::Stream* stream = AddressedPort()->TxStreamAdd();
    stream->NumberOfFramesSet(30);
    stream->InterFrameGapSet(kMs);
    API::Frame* tagged = stream->FrameAdd();
    tagged->BytesSet(UdpHex(DeviceMac(), kPortMac, kPortIp, DeviceIp(), 4096, 4096, 100));
    tagged->FrameTagTimeGet()->Enable(true);
    stream->FrameAdd()->BytesSet(UdpHex(DeviceMac(), kPortMac, kPortIp, DeviceIp(), 4096, 5555, 100));
    stream->FrameAdd()->BytesSet(UdpHex(DeviceMac(), kPortMac, kPortIp, "192.168.50.250", 4096, 4096, 100));
    stream->Start();
    Advance(kSecond);

    API::TriggerBasicResultSnapshot* counted = trigger->ResultGet();
    EXPECT_EQ(counted->PacketCountGet(), 10);
    EXPECT_EQ(counted->ByteCountGet(), 1000);
    API::LatencyBasicResultSnapshot* measured = latency->ResultGet();
    EXPECT_EQ(measured->PacketCountGet(), 10);
    EXPECT_EQ(measured->PacketCountInvalidGet(), 0);
    EXPECT_EQ(measured->LatencyMinimumGet(), 250000);
    EXPECT_EQ(measured->LatencyMaximumGet(), 250000);
    API::LatencyDistributionResultSnapshot* histogram = distribution->ResultGet();
    EXPECT_EQ(histogram->PacketCountGet(), 10);
    EXPECT_EQ(histogram->LatencyAverageGet(), 250000);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(selecting[i]->ResultGet()->PacketCountGet(), cases[i].counted) << cases[i].name;
    }
}

}  // namespace
