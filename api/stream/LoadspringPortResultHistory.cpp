/*
 * Builds a port's receive history from the port itself, passing the port and its remote id to the
 * base.
 */
#include "api/stream/LoadspringPortResultHistory.h"

#include "api/port/LoadspringPort.h"

namespace API {

LoadspringPortResultHistory::LoadspringPortResultHistory(LoadspringPort& port)
    : ResultHistoryBase(port, port.getRemoteId()) {}
LoadspringPortResultHistory::~LoadspringPortResultHistory() = default;

}  // namespace API
