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

// What a run collected: each benchmark's seconds per iteration and its counters.
using Times = std::map<std::string, double>;
struct Results {
    Times times;
    std::map<std::string, std::map<std::string, double>> counters;
    // A counter of a benchmark, or (empty name) its time per iteration; false when it did not run.
    bool value(const std::string& benchmark, const std::string& counter, double& out) const;
};

// A figure line computed after all benchmarks ran; an empty line is left out.
using FigureLine = std::function<std::string(const Results&)>;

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
// The figure's line with its verdict; empty when its benchmark did not run.
std::string FigureText(const Figure& figure, const Results& results);

std::vector<FigureLine>& Figures();

struct RegisterFigure {
    explicit RegisterFigure(FigureLine line) { Figures().push_back(std::move(line)); }
    explicit RegisterFigure(Figure figure)
        : RegisterFigure(FigureLine([figure](const Results& results) { return FigureText(figure, results); })) {}
};

}  // namespace lsbench
