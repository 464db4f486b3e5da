#pragma once
// What the HTTP server tests share: servers on ports of the sim, their ids as
// the journal shows them, and "HTTP.Server.<command>" lines.

#include <string>

#include "HTTPClientTestSupport.h"
#include "api/http/HTTPServer.h"
#include "sim/http/HTTPServerArea.h"

namespace httptest {

using loadspring::sim::HTTPServerArea;

class HTTPServerFixture : public HTTPClientFixture {
protected:
    HTTPServerArea& Servers() { return SimAreas().httpServers; }

    // A new server on a new port (or on `port`); the requests so far are forgotten.
    API::HTTPServer* NewServer(API::LoadspringPort* port = nullptr) {
        if (port == nullptr) port = fPort ? fPort : (fPort = NewPort());
        API::HTTPServer* server = port->ProtocolHttpServerAdd();
        Sim().clearJournal();
        return server;
    }
    // "HTTP.Server.<command> [server id]" and "... [server id, value]".
    static std::string ServerCall(const std::string& command, const API::HTTPServer& server) {
        return Request("HTTP.Server." + command, {IdText(server)});
    }
    static std::string ServerCall(const std::string& command, const API::HTTPServer& server, const std::string& value) {
        return Request("HTTP.Server." + command, {IdText(server), value});
    }
};

}  // namespace httptest
