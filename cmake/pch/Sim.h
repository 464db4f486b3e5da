#pragma once
// The headers most files of the simulated servers include, precompiled once
// per build when LS_PCH is on (cmake/Precompiled.cmake).

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/ControlText.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortLinks.h"
#include "types/ServerErrors.h"
