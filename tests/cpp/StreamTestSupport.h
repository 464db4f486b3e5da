#pragma once
// What the tests of streams and their children share: a fixture that adds
// streams to one port, and one that adds frames to one of its streams.

#include <cstddef>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/stream/Frame.h"
#include "api/stream/Stream.h"
#include "rpc/Pack.h"

namespace streamtest {

using namespace porttest;

// An Ethernet frame of `length` bytes (as Frame::BytesSet takes it) to the
// broadcast address or to 00:11:22:33:44:55.
inline std::string EthernetBytes(bool broadcast, std::size_t length) {
    std::string hex = (broadcast ? "ffffffffffff" : "001122334455") + std::string("0202020202020800");
    hex.resize(2 * length, '0');
    return hex;
}

// The arguments of a request for these owners: "[INT64[a]]", "[INT64[a, b]]".
template <class Owner>
std::string IdsOf(const std::vector<const Owner*>& owners) {
    if (owners.size() == 1) return "[" + Morvanta::RPC::Pack(owners[0]->getRemoteId()).toString() + "]";
    std::vector<Morvanta::RPC::RemoteId> ids;
    for (const Owner* owner : owners) ids.push_back(owner->getRemoteId());
    return "[" + Morvanta::RPC::Pack(ids).toString() + "]";
}

class StreamFixture : public PortFixture {
protected:
    // A new stream on the fixture's port (made on the first call); the requests so far are forgotten.
    API::Stream* NewStream() {
        if (fPort == nullptr) fPort = NewPort();
        API::Stream* stream = fPort->TxStreamAdd();
        Sim().clearJournal();
        return stream;
    }
    // The stream's remote id as the journal shows it.
    static std::string Id(const API::Stream& stream) { return Morvanta::RPC::Pack(stream.getRemoteId()).toString(); }

    API::LoadspringPort* fPort = nullptr;
};

class FrameFixture : public StreamFixture {
protected:
    // A new frame on the fixture's stream (made on the first call); the requests so far are forgotten.
    API::Frame* NewFrame() {
        if (fStream == nullptr) fStream = NewStream();
        API::Frame* frame = fStream->FrameAdd();
        Sim().clearJournal();
        return frame;
    }
    // The frame's remote id as the journal shows it.
    static std::string Id(const API::Frame& frame) { return Morvanta::RPC::Pack(frame.getRemoteId()).toString(); }
    using StreamFixture::Id;

    API::Stream* fStream = nullptr;
};

}  // namespace streamtest
