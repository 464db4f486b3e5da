#pragma once
// What the tests of ports and their layer configurations share: the server
// fixture (whose sim serves every area), a connected port and ports with
// IPv4 addresses for exchanges between them.

#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringInterface.h"
#include "rpc/Client.h"
#include "sim/port/PortArea.h"
#include "sim/port/PortResultsArea.h"

namespace porttest {

using namespace servertest;
using loadspring::sim::PortArea;
using loadspring::sim::PortResultsArea;

// A started sim with every area, and a root of the test's own.
class PortFixture : public ServerFixture {
protected:
    PortArea& Ports() { return SimAreas().ports; }
    PortResultsArea& PortResults() { return SimAreas().portResults; }

    // Connects, creates a port on the named interface and forgets the requests so far.
    API::LoadspringPort* NewPort(const std::string& interfaceName = "trunk-1-1") {
        if (fConnection == nullptr) fConnection = Connect();
        API::LoadspringPort* port = fConnection->PortCreate(interfaceName);
        Sim().clearJournal();
        return port;
    }
    // The test's port on "trunk-1-1", created on first use.
    API::LoadspringPort* Port() { return fTestPort ? fTestPort : (fTestPort = NewPort()); }
    // A port on the interface with an Ethernet II layer and an IPv4 address; the requests so far are forgotten.
    API::LoadspringPort* AddressedPort(const std::string& interfaceName, const std::string& address) {
        API::LoadspringPort* port = NewPort(interfaceName);
        port->Layer2EthIISet();
        port->Layer3IPv4Set()->IpSet(address);
        Sim().clearJournal();
        return port;
    }
    API::LoadspringServer* Server() {
        if (fConnection == nullptr) fConnection = Connect();
        return fConnection;
    }
    // "Port.X [INT64[<id>]...": the text form of a port's remote id as the journal shows it.
    static std::string IdText(const API::LoadspringPort& port) {
        return Morvanta::RPC::Pack(port.getRemoteId()).toString();
    }
    // The same of any other object of the server.
    static std::string IdText(const Morvanta::RPC::AbstractClientObject& object) {
        return Morvanta::RPC::Pack(object.getRemoteId()).toString();
    }

    API::LoadspringServer* fConnection = nullptr;
    // The port of Port(); null until its first use.
    API::LoadspringPort* fTestPort = nullptr;
};

}  // namespace porttest
