#pragma once
// What the HTTP client tests share: a port on the sim with its HTTP clients,
// the client's id as the journal shows it, and a recorder in place of the
// waits' sleeps.

#include <cstdint>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/http/HTTPClient.h"
#include "api/http/HTTPWaitSleep.h"
#include "rpc/Pack.h"
#include "sim/http/HTTPClientArea.h"

namespace httptest {

using namespace porttest;
using loadspring::sim::HTTPClientArea;

constexpr std::int64_t kMillisecond = 1000000;

// The sleeps of the waits, in nanoseconds, while it lives; nothing sleeps.
class SleepRecorder {
public:
    SleepRecorder() : fPrevious(API::Detail::SetHTTPWaitSleep(&Record)) { Sleeps().clear(); }
    ~SleepRecorder() { API::Detail::SetHTTPWaitSleep(fPrevious); }
    SleepRecorder(const SleepRecorder&) = delete;
    SleepRecorder& operator=(const SleepRecorder&) = delete;

    // The sleeps so far, in milliseconds where they are whole ones.
    static std::vector<std::int64_t>& Sleeps() {
        static std::vector<std::int64_t> sleeps;
        return sleeps;
    }
    static std::vector<std::int64_t> Milliseconds() {
        std::vector<std::int64_t> ms;
        for (std::int64_t ns : Sleeps()) ms.push_back(ns / kMillisecond);
        return ms;
    }

private:
    static void Record(std::int64_t nanoseconds) { Sleeps().push_back(nanoseconds); }
    API::Detail::HTTPWaitSleep fPrevious;
};

class HTTPClientFixture : public PortFixture {
protected:
    HTTPClientArea& Clients() { return SimAreas().httpClients; }

    // A new client on a new port (or on `port`); the requests so far are forgotten.
    API::HTTPClient* NewClient(API::LoadspringPort* port = nullptr) {
        if (port == nullptr) port = fPort ? fPort : (fPort = NewPort());
        API::HTTPClient* client = port->ProtocolHttpClientAdd();
        Sim().clearJournal();
        return client;
    }
    // "HTTP.Client.<command> [client id]".
    static std::string ClientCall(const std::string& command, const API::HTTPClient& client) {
        return Request("HTTP.Client." + command, {IdText(client)});
    }

    API::LoadspringPort* fPort = nullptr;
};

}  // namespace httptest
