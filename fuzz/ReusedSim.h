#pragma once
// What the fuzz targets that drive the simulated server share: one sim with
// every area for the whole run (never destroyed: the run ends with the
// process), put back between inputs by a reset that empties each area's
// objects and state and keeps the handlers installed, which costs next to
// nothing beside a new sim.

#include "sim/Areas.h"
#include "sim/core/SimServer.h"

#include <google/protobuf/stubs/logging.h>

namespace loadspring::sim::fuzz {

struct ReusedSim {
    SimServer server;
    Areas areas{server};

    // As a new sim with every area (SimServer::reset).
    void reset() { server.reset(); }
};

// The message library reports each missing required field on stderr; the
// fuzzer meets thousands of them.
inline void QuietMessageLibrary() { google::protobuf::SetLogHandler(nullptr); }

}  // namespace loadspring::sim::fuzz
