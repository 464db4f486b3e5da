#pragma once
// What the tests of the root, the connections and the interfaces share: a
// simulated test server with every area (sim/Areas.h), a root of the test's own
// (API::Detail::NewLoadspringRoot, never the process-wide one), the journal
// as text, and the log lines.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/core/ChildObject.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"
#include "rpc/Logging.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace servertest {

using namespace std::chrono_literals;
using loadspring::sim::Areas;
using loadspring::sim::ServerArea;
using loadspring::sim::SimServer;

constexpr std::int64_t kSecond = 1000000000LL;

// The lines of the process logger at `threshold` and above, as "LEVEL text",
// while it lives; afterwards WARNING and no sink again. The logger may still
// run a sink it took just before the capture ended (on another thread), so
// the lines live as long as the sink does.
class LogCapture {
public:
    explicit LogCapture(Morvanta::Logging::LogLevel threshold = Morvanta::Logging::WARNING) {
        using Morvanta::Logging::Logger;
        Logger::Instance().setTreshold(threshold);
        Logger::Instance().setFlushFunction([lines = fLines](const Logger::Line& line) {
            std::lock_guard<std::mutex> lock(lines->mutex);
            lines->lines.push_back(std::string(Morvanta::Logging::ToString(line.first)) + " " + line.second);
        });
    }
    ~LogCapture() {
        using Morvanta::Logging::Logger;
        Logger::Instance().setFlushFunction(Logger::Sink());
        Logger::Instance().setTreshold(Morvanta::Logging::WARNING);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(fLines->mutex);
        return fLines->lines;
    }
    // The lines that begin with `level` ("ERROR", "WARNING", ...).
    std::vector<std::string> lines(const std::string& level) const {
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            if (line.compare(0, level.size() + 1, level + " ") == 0) found.push_back(line);
        }
        return found;
    }

private:
    struct Lines {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Lines> fLines = std::make_shared<Lines>();
};

// A simulated test server serving every area, started.
struct SimTestServer {
    explicit SimTestServer(const std::string& bind = "127.0.0.1") : sim(bind), areas(sim) { sim.start(); }
    SimServer sim;
    Areas areas;
};

// Each request as "Command args", in the order received.
inline std::vector<std::string> Calls(const SimServer& sim) {
    std::vector<std::string> calls;
    for (const SimServer::Request& r : sim.journal()) calls.push_back(r.command + " " + r.args.toString());
    return calls;
}

// An expected journal line, "Command [arg, arg]", from the arguments' texts as
// the test spells them ("INT32[5]", "STRING[\"x\"]", an id's IdText).
inline std::string Request(const std::string& command, const std::vector<std::string>& args = {}) {
    std::string line = command + " [";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i == 0 ? "" : ", ") + args[i];
    return line + "]";
}

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

inline const char* const kCommandList = "RPC.Server.GetCommands []";
inline const char* const kGetInterfaces = "Server.GetInterfaces []";

// A started sim and a root of the test's own; the root goes first.
class ServerFixture : public ::testing::Test {
protected:
    API::Loadspring& Root() { return *fRoot; }
    // Connects to the sim (after the test prepared it) and forgets the connect requests.
    API::LoadspringServer* Connect(const std::string& host = "127.0.0.1") {
        API::LoadspringServer* server = fRoot->ServerAdd(host, fServer.sim.port(), 5 * kSecond);
        fServer.sim.clearJournal();
        return server;
    }
    SimServer& Sim() { return fServer.sim; }
    ServerArea& Area() { return fServer.areas.server; }
    Areas& SimAreas() { return fServer.areas; }

    SimTestServer fServer;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
};

}  // namespace servertest
