#pragma once
// Measures one request from the moment its body is serialized until its reply
// callback runs, and logs the round trip once at INFO.

#include <atomic>
#include <chrono>
#include <string>

namespace Morvanta {
namespace RPC {
namespace Detail {

class Benchmark {
public:
    explicit Benchmark(std::string name) : fName(std::move(name)), fStart(std::chrono::system_clock::now()) {}
    ~Benchmark() {
        if (!fReported.load()) report();
    }
    Benchmark(const Benchmark&) = delete;
    Benchmark& operator=(const Benchmark&) = delete;

    void report() const;

private:
    std::string fName;
    std::chrono::system_clock::time_point fStart;
    mutable std::atomic<bool> fReported{false};
};

}  // namespace Detail
}  // namespace RPC
}  // namespace Morvanta
