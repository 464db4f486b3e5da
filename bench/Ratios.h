#pragma once
// Benchmarks that compare against a baseline register the pair here; the
// runner prints each ratio after all benchmarks ran.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lsbench {

struct Ratio {
    std::string label;
    std::string measured;  // benchmark name
    std::string baseline;  // benchmark name
    double target;         // bound on measured/baseline (or on throughput)
    bool atMost;           // true: measured/baseline <= target
};

std::vector<Ratio>& Ratios();

struct RegisterRatio {
    explicit RegisterRatio(Ratio r) { Ratios().push_back(std::move(r)); }
};

// A figure without a baseline: a line computed after all benchmarks ran,
// from their times (seconds per iteration, by benchmark name) or from what a
// benchmark kept; an empty line is left out.
using Times = std::map<std::string, double>;
using Figure = std::function<std::string(const Times&)>;

std::vector<Figure>& Figures();

struct RegisterFigure {
    explicit RegisterFigure(Figure f) { Figures().push_back(std::move(f)); }
};

}  // namespace lsbench
