#pragma once
// Children of a port that none of the port's own lists holds: the port takes
// ownership, initializes them and releases them with its other children
// (after the capabilities, before the child lists). For kinds whose list is
// not in the port's table and for tests of the release order.

#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"

namespace API {
namespace Detail {

// Initializes the child and keeps it; when Initialize() throws, the child is
// released and the error propagates.
AbstractObject* AttachToPort(LoadspringPort& port, ChildObject<AbstractObject> child);

}  // namespace Detail
}  // namespace API
