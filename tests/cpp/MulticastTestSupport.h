#pragma once
// What the IGMP and MLD tests share: two connected ports with Ethernet, IPv4
// and IPv6 on them (so that reports cross the segment), the journal lines of
// the multicast commands, and the sim's router.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/LoadspringPort.h"
#include "rpc/Pack.h"
#include "sim/multicast/MulticastArea.h"

namespace multicasttest {

using namespace porttest;
using loadspring::sim::MulticastArea;
using Fault = SimServer::Fault;

// "INT64[7]" or "STRING[\"o7\"]": an object's remote id as the journal shows it.
template <class T>
std::string Id(const T& object) {
    return Morvanta::RPC::Pack(object.getRemoteId()).toString();
}
inline std::string Int(int value) { return "INT32[" + std::to_string(value) + "]"; }
inline std::string Text(const std::string& text) { return "STRING[\"" + text + "\"]"; }

// The commands of the journal, without arguments, in order.
inline std::vector<std::string> Commands(const SimServer& sim) {
    std::vector<std::string> names;
    for (const SimServer::Request& r : sim.journal()) names.push_back(r.command);
    return names;
}

// Two ports with Ethernet and IPv4 (IPv6 when `ipv6`); the journal starts empty.
class MulticastFixture : public PortFixture {
protected:
    void MakePorts(bool ipv6) {
        fPortA = NewPort("trunk-1-1");
        fPortB = fConnection->PortCreate("trunk-1-2");
        for (API::LoadspringPort* port : {fPortA, fPortB}) {
            port->Layer2EthIISet();
            if (ipv6) {
                port->Layer3IPv6Set();
            } else {
                port->Layer3IPv4Set();
            }
        }
        Sim().clearJournal();
    }

    API::IPv4Configuration& IPv4(API::LoadspringPort* port = nullptr) {
        return *(port ? port : fPortA)->Layer3IPv4Get();
    }
    API::IPv6Configuration& IPv6(API::LoadspringPort* port = nullptr) {
        return *(port ? port : fPortA)->Layer3IPv6Get();
    }
    MulticastArea& Router() { return SimAreas().multicast; }
    void Advance(std::int64_t seconds) { Sim().clock().advance(seconds * kSecond); }

    API::LoadspringPort* fPortA = nullptr;
    API::LoadspringPort* fPortB = nullptr;
};

}  // namespace multicasttest
