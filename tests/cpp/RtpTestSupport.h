#pragma once
// What the RTP and RTCP tests share: a port on the sim with its endpoints,
// an endpoint's id as the journal shows it, and two ports with IPv4
// addresses for exchanges.

#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/rtp/RTCPProtocol.h"
#include "api/rtp/RTPProtocol.h"
#include "rpc/Pack.h"
#include "sim/rtp/RtpArea.h"

namespace rtptest {

using namespace porttest;
using loadspring::sim::RtpArea;
using Fault = SimServer::Fault;
using Tree = SimServer::Tree;
using Bytes = std::vector<unsigned char>;

class RtpFixture : public PortFixture {
protected:
    RtpArea& Endpoints() { return SimAreas().rtp; }

    // A new endpoint on the test's port; the requests so far are forgotten.
    API::RTPProtocol* NewRtp() {
        API::RTPProtocol* rtp = Port()->ProtocolRtpAdd();
        Sim().clearJournal();
        return rtp;
    }
    API::RTCPProtocol* NewRtcp() {
        API::RTCPProtocol* rtcp = Port()->ProtocolRtcpAdd();
        Sim().clearJournal();
        return rtcp;
    }

    // "<command> [endpoint id, values...]".
    static std::string Call(const std::string& command, const Morvanta::RPC::AbstractClientObject& object,
                            std::vector<std::string> values = {}) {
        values.insert(values.begin(), IdText(object));
        return Request(command, values);
    }
    // The next request of the command fails with a server error.
    void Refuse(const std::string& command) { Sim().inject(command, Fault::error({"InvalidConfig"}, "refused"), 1); }
    // The next request of the command gets this result.
    void Answer(const std::string& command, const Tree& result) {
        Sim().inject(command, Fault::resultCode(100, result), 1);
    }
};

}  // namespace rtptest
