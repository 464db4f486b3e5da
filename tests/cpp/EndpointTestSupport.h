#pragma once
// What the tests of the meeting-server connection and the endpoint devices
// share: a simulated meeting server (sim/MeetingAreas.h), a root of the
// test's own, the journal as text.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/core/ChildObject.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/Roamlet.h"
#include "api/server/Loadspring.h"
#include "rpc/Pack.h"
#include "sim/MeetingAreas.h"
#include "sim/core/SimServer.h"
#include "ServerTestSupport.h"

namespace endpointtest {

using namespace std::chrono_literals;
using loadspring::sim::EndpointArea;
using loadspring::sim::MeetingAreas;
using loadspring::sim::SimServer;
using servertest::Calls;
using servertest::kSecond;
using servertest::LogCapture;
using servertest::Request;
using servertest::WaitUntil;

// The identifiers of the sim's three default devices.
inline std::string DeviceId(std::size_t index) { return EndpointArea::Defaults().at(index).identifier; }

// A simulated meeting server with its areas, started.
struct SimMeetingServer {
    SimMeetingServer() : sim("127.0.0.1"), areas(sim) { sim.start(); }
    SimServer sim;
    MeetingAreas areas;
};

// A started meeting server and a root of the test's own; the root goes first.
class EndpointFixture : public ::testing::Test {
protected:
    // A new connection to the sim; the connect requests are forgotten.
    API::Gatherwell* Connect() {
        API::Gatherwell* gatherwell = fRoot->GatherwellAdd("127.0.0.1", Sim().port(), 5 * kSecond);
        Sim().clearJournal();
        return gatherwell;
    }
    // The test's first connection, made on first use.
    API::Gatherwell* Meeting() {
        if (fMeeting == nullptr) fMeeting = Connect();
        return fMeeting;
    }
    // A default device through the first connection; its creation is forgotten.
    API::Roamlet* Device(std::size_t index = 0) {
        API::Roamlet* device = Meeting()->DeviceGet(DeviceId(index));
        Sim().clearJournal();
        return device;
    }
    // The same, locked by the test's connection.
    API::Roamlet* LockedDevice(std::size_t index = 0) {
        API::Roamlet* device = Device(index);
        device->Lock(true);
        Sim().clearJournal();
        return device;
    }
    // Sets the heartbeat interval the sim's device keeps (0: always in contact,
    // so its scenario replies leave at once).
    void SetHeartbeat(std::size_t index, long long interval) {
        Area().update(DeviceId(index), [interval](EndpointArea::Device& d) { d.heartbeatInterval = interval; });
    }
    // The text form of the device's remote id as the journal shows it.
    static std::string IdText(const API::Roamlet& device) {
        return Morvanta::RPC::Pack(device.getRemoteId()).toString();
    }
    // The commands received, without their arguments.
    std::vector<std::string> Commands() const {
        std::vector<std::string> names;
        for (const SimServer::Request& r : fServer.sim.journal()) names.push_back(r.command);
        return names;
    }
    std::size_t Count(const std::string& command) const { return fServer.sim.requests(command).size(); }

    SimServer& Sim() { return fServer.sim; }
    EndpointArea& Area() { return fServer.areas.endpoints; }

    SimMeetingServer fServer;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    API::Gatherwell* fMeeting = nullptr;
};

}  // namespace endpointtest
