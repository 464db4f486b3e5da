#pragma once
// The headers most C++ test files include, precompiled once per build when
// LS_PCH is on (cmake/Precompiled.cmake).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/core/Proxy.h"
#include "api/port/LoadspringPort.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"
#include "rpc/Client.h"
#include "rpc/Pack.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"
