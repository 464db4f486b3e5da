// Arbitrary request lines to the control endpoint of the simulated server
// (served in process, ControlEndpoint::handle): every line gets one reply
// line, "ok", "ok VALUE" or "error TEXT", and never a crash. Waits are left
// out, as they block by design.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/core/ControlEndpoint.h"
#include "sim/core/SimServer.h"
#include "sim/Areas.h"

#include <google/protobuf/stubs/logging.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace loadspring::sim;
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (line.rfind("wait", 0) == 0) return 0;

    SimServer sim;
    Areas areas(sim);
    ControlEndpoint control(sim);
    control.setPortResults(areas.portResults);

    const std::string reply = control.handle(line);
    const bool ok = reply == "ok" || reply.rfind("ok ", 0) == 0 || reply.rfind("error ", 0) == 0;
    if (!ok || reply.find('\n') != std::string::npos || reply.find('\r') != std::string::npos) {
        std::fprintf(stderr, "fuzz_control_line: bad reply line of %zu bytes\n", reply.size());
        std::abort();
    }
    return 0;
}
