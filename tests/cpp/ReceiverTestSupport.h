#pragma once
// What the tests of the ports' receive objects share: a fixture that makes
// them on one port, and the samples of the conformance adapters of their
// traffic counter families (ResultFamilyConformance.h).

#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameTagTx.h"
#include "api/stream/Stream.h"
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

    // On another port: a stream of one frame per millisecond, `frames` in all
    // (-1: until stopped), alternating a frame of 100 bytes that carries the
    // time tag (`timeTag`) or the sequence tag, to the broadcast address when
    // `taggedBroadcast`, and, when `untagged`, a frame of 200 bytes without a
    // tag to the other address.
    API::Stream* TaggedStream(long long frames, bool timeTag, bool taggedBroadcast, bool untagged) {
        API::LoadspringPort* sender = Server()->PortCreate("nontrunk-2");
        API::Stream* stream = sender->TxStreamAdd();
        stream->NumberOfFramesSet(frames);
        stream->InterFrameGapSet(1000000LL);
        API::Frame* tagged = stream->FrameAdd();
        tagged->BytesSet(EthernetBytes(taggedBroadcast, 100));
        (timeTag ? tagged->FrameTagTimeGet() : tagged->FrameTagSequenceGet())->Enable(true);
        if (untagged) stream->FrameAdd()->BytesSet(EthernetBytes(!taggedBroadcast, 200));
        return stream;
    }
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
