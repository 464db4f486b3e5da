/*
 * Logs a request's round-trip time in microseconds at INFO, then marks it reported so the
 * destructor does not log it again.
 */
#include "rpc/Benchmark.h"

#include "rpc/Logging.h"

namespace Morvanta {
namespace RPC {
namespace Detail {

void Benchmark::report() const {
    const auto now = std::chrono::system_clock::now();
    // Integer division truncates: 2,500,999 ns is logged as 2500 us.
    const long long us = std::chrono::duration_cast<std::chrono::nanoseconds>(now - fStart).count() / 1000;
    LS_LOG(INFO, "RPC: " << fName << " " << us << " us");
    fReported.store(true);
}

}  // namespace Detail
}  // namespace RPC
}  // namespace Morvanta
