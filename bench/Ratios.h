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
    double target;         // bound on measured/baseline (or on throughput); 0: none, the ratio is shown
    bool atMost;           // true: measured/baseline <= target
};

std::vector<Ratio>& Ratios();

struct RegisterRatio {
    explicit RegisterRatio(Ratio r) { Ratios().push_back(std::move(r)); }
};

// A plain figure with a target and no baseline: a counter of one benchmark
// (or its time per iteration), scaled into the unit shown.
struct Figure {
    std::string label;
    std::string benchmark;  // benchmark name
    std::string counter;    // counter name; empty: the time per iteration in seconds
    double scale;           // shown value = value * scale
    std::string unit;
    double target;  // bound on the shown value
    bool atMost;    // true: shown value <= target
};

std::vector<Figure>& Figures();

struct RegisterFigure {
    explicit RegisterFigure(Figure f) { Figures().push_back(std::move(f)); }
};

}  // namespace lsbench
