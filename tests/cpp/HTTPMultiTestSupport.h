#pragma once
// What the HTTP multi-session tests share: clients and servers on ports of
// the sim, their ids as the journal shows them, "HTTP.MultiClient.<command>"
// and "HTTP.MultiServer.<command>" lines, and two ports with addresses for flows.

#include <cstdint>
#include <string>

#include "PortTestSupport.h"
#include "api/http/HTTPMultiClient.h"
#include "api/http/HTTPMultiServer.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/LoadspringPort.h"
#include "rpc/Pack.h"

namespace multitest {

using namespace porttest;

class HTTPMultiFixture : public PortFixture {
protected:
    // A new client (server) on the fixture's port; the requests so far are forgotten.
    API::HTTPMultiClient* NewClient() {
        API::HTTPMultiClient* client = Port()->ProtocolHttpMultiClientAdd();
        Sim().clearJournal();
        return client;
    }
    API::HTTPMultiServer* NewServer() {
        API::HTTPMultiServer* server = Port()->ProtocolHttpMultiServerAdd();
        Sim().clearJournal();
        return server;
    }
    void Advance(std::int64_t nanoseconds) { Sim().clock().advance(nanoseconds); }

    static std::string ClientCall(const std::string& command, const API::HTTPMultiClient& client,
                                  const std::string& value = std::string()) {
        return value.empty() ? Request("HTTP.MultiClient." + command, {IdText(client)})
                             : Request("HTTP.MultiClient." + command, {IdText(client), value});
    }
    static std::string ServerCall(const std::string& command, const API::HTTPMultiServer& server,
                                  const std::string& value = std::string()) {
        return value.empty() ? Request("HTTP.MultiServer." + command, {IdText(server)})
                             : Request("HTTP.MultiServer." + command, {IdText(server), value});
    }
    template <class T>
    static std::string Wire(const T& value) {
        return Morvanta::RPC::Pack(value).toString();
    }
};

}  // namespace multitest
