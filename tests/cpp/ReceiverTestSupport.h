#pragma once
// What the tests of the ports' receive objects share: a fixture that makes
// them on one port, and the samples of the conformance adapters of their
// traffic counter families (ResultFamilyConformance.h).

#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "api/port/LoadspringPort.h"
#include "rpc/Pack.h"

namespace receivertest {

using namespace streamtest;

// Receive objects of one kind, each made by the port's `Add` on the fixture's port.
template <class Owner, Owner* (API::LoadspringPort::*Add)()>
class ReceiverFixture : public StreamFixture {
protected:
    SimServer& FamilySim() { return Sim(); }
    long long Now() { return Sim().clock().now(); }

    // A new one on the fixture's port (made on the first call); the requests so far are forgotten.
    Owner* NewOwner() {
        if (fPort == nullptr) fPort = NewPort();
        Owner* owner = (fPort->*Add)();
        Sim().clearJournal();
        return owner;
    }
    static std::string IdArgs(const std::vector<const Owner*>& owners) { return IdsOf(owners); }
    static std::string Id(const Owner& owner) { return Morvanta::RPC::Pack(owner.getRemoteId()).toString(); }
};

// `packets` frames of 100 bytes, taken at `timestamp`, with an interval of a second.
template <class Map>
struct TrafficSamples {
    static Map SampleAt(long long timestamp, long long packets) {
        using Id = typename Map::key_type;
        Map map;
        map[Id::PacketCount] = packets;
        map[Id::ByteCount] = packets * 100;
        map[Id::Timestamp] = timestamp;
        map[Id::IntervalDuration] = 1000000000LL;
        return map;
    }
    template <class Result>
    static long long Packets(const Result& result) {
        return result.PacketCountGet();
    }
};

}  // namespace receivertest
