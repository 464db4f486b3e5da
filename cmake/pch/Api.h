#pragma once
// The headers most files of the client library include, precompiled once per
// build when LS_PCH is on (cmake/Precompiled.cmake).

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
