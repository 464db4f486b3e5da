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

// A figure line computed after all benchmarks ran, from their times (seconds
// per iteration, by benchmark name) or from what a benchmark kept; an empty
// line is left out.
using Times = std::map<std::string, double>;
using FigureLine = std::function<std::string(const Times&)>;

std::vector<Figure>& Figures();
std::vector<FigureLine>& FigureLines();

struct RegisterFigure {
    explicit RegisterFigure(Figure f) { Figures().push_back(std::move(f)); }
    explicit RegisterFigure(FigureLine line) { FigureLines().push_back(std::move(line)); }
};

}  // namespace lsbench
