#pragma once
// What the tests of streams and their children share: a fixture that adds
// streams to one port.

#include <string>

#include "PortTestSupport.h"
#include "api/stream/Stream.h"
#include "rpc/Pack.h"

namespace streamtest {

using namespace porttest;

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

}  // namespace streamtest
