#pragma once
// Benchmarks that compare against a baseline register the pair here; the
// runner prints each ratio after all benchmarks ran.

#include <string>
#include <vector>

namespace lsbench {

struct Ratio {
    std::string label;
    std::string measured;  // benchmark name
    std::string baseline;  // benchmark name
    double target;         // bound on measured/baseline (or on throughput); 0: shown without a target
    bool atMost;           // true: measured/baseline <= target
};

std::vector<Ratio>& Ratios();

struct RegisterRatio {
    explicit RegisterRatio(Ratio r) { Ratios().push_back(std::move(r)); }
};

}  // namespace lsbench
