#pragma once
// What the fuzz targets that drive the simulated server share: one sim with
// every area for the whole run (never destroyed: the run ends with the
// process), put back between inputs by a reset and its areas installed anew,
// which costs far less than a new sim.
#include <optional>

#include "sim/Areas.h"
#include "sim/core/SimServer.h"

#include <google/protobuf/stubs/logging.h>

namespace loadspring::sim::fuzz {

struct ReusedSim {
    SimServer server;
    std::optional<Areas> areas;

    // As a new sim: the server reset, its areas installed anew.
    void reset() {
        areas.reset();
        server.reset();
        areas.emplace(server);
    }
};

// The message library reports each missing required field on stderr; the
// fuzzer meets thousands of them.
inline void QuietMessageLibrary() { google::protobuf::SetLogHandler(nullptr); }

}  // namespace loadspring::sim::fuzz
