#pragma once
// What the tests of ports and their layer configurations share: the server
// fixture (whose sim serves every area) and a connected port.

#include <string>
#include <vector>

#include "ServerTestSupport.h"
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
    API::LoadspringServer* Server() {
        if (fConnection == nullptr) fConnection = Connect();
        return fConnection;
    }
    // "Port.X [INT64[<id>]...": the text form of a port's remote id as the journal shows it.
    static std::string IdText(const API::LoadspringPort& port) {
        return Morvanta::RPC::Pack(port.getRemoteId()).toString();
    }

    API::LoadspringServer* fConnection = nullptr;
};

}  // namespace porttest
