// Arbitrary request lines to the control endpoint of the simulated server
// with every area, and of a meeting server with its areas after the word
// "meeting" (served in process, ControlEndpoint::handle): every line gets one
// reply line, "ok", "ok VALUE" or "error TEXT", and never a crash. Waits are
// left out, as they block by design.
//
// An input is up to kMostLines lines, served in turn on one sim, so that a
// control meets the objects the lines before it made. A line
//
//   @COMMAND [TREE]
//
// is a request of the command to the server (TREE in the journal's text
// form, an empty list when left out) instead of a control: "@Port.Create
// [STRING[\"1/0\"]]" makes the port 1 that "counters 1 ..." then sets (the
// ids start at 1 again for every input).
//
// One sim serves the whole run: between inputs it is reset (SimServer::reset:
// every area's objects and state go, the handlers and verbs stay).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "ReusedSim.h"
#include "sim/MeetingAreas.h"
#include "sim/core/ControlEndpoint.h"
#include "sim/core/ControlText.h"

namespace {

using namespace loadspring::sim;

constexpr std::size_t kMostLines = 16;

struct Sim : fuzz::ReusedSim {
    Sim() { control.addServer("meeting", meeting); }
    void reset() {
        fuzz::ReusedSim::reset();
        meeting.reset();
    }
    SimServer meeting;
    MeetingAreas meetingAreas{meeting};
    ControlEndpoint control{server};
};

Sim& TheSim() {
    static Sim* const sim = new Sim;  // never destroyed: the run ends with the process
    return *sim;
}

void Serve(Sim& sim, const std::string& line) {
    if (line.rfind("wait", 0) == 0 || line.rfind("meeting wait", 0) == 0) return;
    if (line.rfind('@', 0) == 0) {
        const std::size_t space = line.find(' ');
        const std::string command = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        SimServer::Tree args{std::vector<SimServer::Tree>()};
        try {
            if (space != std::string::npos) args = control::ParseTree(line.substr(space + 1));
            (void)sim.server.dispatchForTest(command, args);
        } catch (const std::invalid_argument&) {  // not a tree
        } catch (const std::logic_error&) {       // a fault held the reply back
        }
        return;
    }
    const std::string reply = sim.control.handle(line);
    const bool ok = reply == "ok" || reply.rfind("ok ", 0) == 0 || reply.rfind("error ", 0) == 0;
    if (!ok || reply.find('\n') != std::string::npos || reply.find('\r') != std::string::npos) {
        std::fprintf(stderr, "fuzz_control_line: bad reply line of %zu bytes\n", reply.size());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietMessageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Sim& sim = TheSim();
    sim.reset();

    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    for (std::size_t n = 0; n < kMostLines && at <= input.size(); ++n) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        Serve(sim, input.substr(at, end - at));
        at = end + 1;
    }
    return 0;
}
