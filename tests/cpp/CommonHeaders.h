#pragma once
// The headers most test files include, compiled once into a precompiled
// header when LS_TEST_PCH is on (the sanitizer builds of scripts/test): the
// test framework, the standard library, the RPC layer, the client's object
// model and the simulated server. Every test file still includes what it
// uses, so the tests build the same without it.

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
