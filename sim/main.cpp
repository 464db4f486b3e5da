// loadspring-sim: the simulated test server and meeting server.
//
//   loadspring-sim [--bind ADDR] [--port N] [--meeting-port N]
//                  [--control-port N] [--manual-clock]
//   loadspring-sim --help
//
// Prints one line per listener ("test-server ADDR:PORT", "meeting-server
// ADDR:PORT", with --control-port "control 127.0.0.1:PORT") once all accept
// connections, then runs until SIGINT or SIGTERM. The control endpoint (the
// test controls, sim/core/ControlEndpoint.h) is off unless --control-port
// is given and listens on the loopback address only; its requests that begin
// with "meeting" are the meeting server's. The clock follows real
// time unless --manual-clock is given; then it moves only when advanced.

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include <pthread.h>

#include <boost/asio/ip/address.hpp>

#include "sim/Areas.h"
#include "sim/MeetingAreas.h"
#include "sim/core/ControlEndpoint.h"
#include "sim/core/SimServer.h"

namespace {

const char* const kUsage =
    "usage: loadspring-sim [--bind ADDR] [--port N] [--meeting-port N] [--control-port N] [--manual-clock]";

const char* const kHelp =
    "The simulated test server and meeting server.\n"
    "\n"
    "  --bind ADDR          address both servers listen on (default 127.0.0.1)\n"
    "  --port N             test-server port (default 9002; 0 picks a free port)\n"
    "  --meeting-port N     meeting-server port (default 9101; 0 picks a free port)\n"
    "  --control-port N     enables the control endpoint (test controls) on 127.0.0.1:N\n"
    "                       (0 picks a free port; requests that begin with \"meeting\" are\n"
    "                       the meeting server's); off by default\n"
    "  --manual-clock       the clock moves only when advanced through the control endpoint\n"
    "                       (default: it follows real time)\n"
    "  --help               print this text and exit\n"
    "\n"
    "Prints one line per listener (\"test-server ADDR:PORT\", \"meeting-server ADDR:PORT\",\n"
    "with --control-port \"control 127.0.0.1:PORT\") once all accept connections, then\n"
    "runs until SIGINT or SIGTERM.";

struct Options {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 9002;
    std::uint16_t meetingPort = 9101;
    bool help = false;
    std::optional<std::uint16_t> controlPort;
    bool manualClock = false;
};

bool ParsePort(const std::string& text, std::uint16_t& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long value = std::stoul(text);
    if (value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// Returns false (after telling why on stderr) for arguments it cannot use.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            return true;
        }
        if (name == "--manual-clock") {
            options.manualClock = true;
            continue;
        }
        if (name != "--bind" && name != "--port" && name != "--meeting-port" && name != "--control-port") {
            std::cerr << "loadspring-sim: unknown argument: " << name << "\n" << kUsage << std::endl;
            return false;
        }
        if (i + 1 >= argc) {
            std::cerr << "loadspring-sim: " << name << " needs a value\n" << kUsage << std::endl;
            return false;
        }
        const std::string value = argv[++i];
        if (value.rfind("--", 0) == 0) {
            std::cerr << "loadspring-sim: " << name << " needs a value (got the option " << value << ")\n"
                      << kUsage << std::endl;
            return false;
        }
        std::uint16_t controlPort = 0;
        if (name == "--bind") {
            boost::system::error_code invalid;
            boost::asio::ip::make_address(value, invalid);
            if (invalid) {
                std::cerr << "loadspring-sim: not an IP address for --bind: " << value << "\n" << kUsage << std::endl;
                return false;
            }
            options.bind = value;
        } else if (!ParsePort(value, name == "--port"           ? options.port
                                     : name == "--meeting-port" ? options.meetingPort
                                                                : controlPort)) {
            std::cerr << "loadspring-sim: not a port number for " << name << ": " << value << "\n"
                      << kUsage << std::endl;
            return false;
        }
        if (name == "--control-port") options.controlPort = controlPort;
    }
    return true;
}

// Runs `start`; an error names the listener and the address it could not take.
template <class Start>
void Listen(const char* what, const std::string& address, std::uint16_t port, Start&& start) {
    try {
        start();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("cannot listen for the ") + what + " on " + address + ":" +
                                 std::to_string(port) + ": " + e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) return 2;
    if (options.help) {
        std::cout << kUsage << "\n\n" << kHelp << std::endl;
        return 0;
    }

    // Block the stop signals before any thread starts, so that every thread
    // inherits the mask and only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        loadspring::sim::SimServer testServer(options.bind, options.port);
        loadspring::sim::SimServer meetingServer(options.bind, options.meetingPort);
        // The clock follows real time before the areas are installed, so what
        // they start with (the devices' registration, from which their
        // heartbeats count) happens at the time the sim started.
        if (!options.manualClock) testServer.clock().followRealTime();
        loadspring::sim::Areas areas(testServer);
        // The meeting server reads the test server's clock (MeetingAreas).
        const loadspring::sim::MeetingAreas meetingAreas(meetingServer, areas);
        // Only the control endpoint reads the journal.
        testServer.keepJournal(options.controlPort.has_value());
        meetingServer.keepJournal(options.controlPort.has_value());
        std::optional<loadspring::sim::ControlEndpoint> control;
        if (options.controlPort) {
            control.emplace(testServer, "127.0.0.1", *options.controlPort);
            control->addServer("meeting", meetingServer);
        }
        Listen("test server", options.bind, options.port, [&] { testServer.start(); });
        Listen("meeting server", options.bind, options.meetingPort, [&] { meetingServer.start(); });
        if (control) Listen("control endpoint", "127.0.0.1", *options.controlPort, [&] { control->start(); });
        std::cout << "test-server " << options.bind << ":" << testServer.port() << "\n"
                  << "meeting-server " << options.bind << ":" << meetingServer.port() << "\n";
        if (control) std::cout << "control 127.0.0.1:" << control->port() << "\n";
        std::cout << std::flush;

        int received = 0;
        sigwait(&stopSignals, &received);
        if (control) control->stop();
        meetingServer.stop();
        testServer.stop();
    } catch (const std::exception& e) {
        std::cerr << "loadspring-sim: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
