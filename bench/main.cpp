// Runs every benchmark, then prints the registered ratios against their baselines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "Ratios.h"

namespace lsbench {
std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}
}  // namespace lsbench

namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) fTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& times() const { return fTimes; }

private:
    std::map<std::string, double> fTimes;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios (measured / baseline, same run):\n");
    for (const lsbench::Ratio& r : lsbench::Ratios()) {
        auto m = reporter.times().find(r.measured);
        auto b = reporter.times().find(r.baseline);
        if (m == reporter.times().end() || b == reporter.times().end() || b->second <= 0) continue;
        const double ratio = m->second / b->second;
        const bool ok = r.atMost ? ratio <= r.target : ratio >= r.target;
        std::printf("  %-52s %6.2f  (target %s %.2f) %s\n", r.label.c_str(), ratio, r.atMost ? "<=" : ">=", r.target,
                    ok ? "met" : "MISSED");
    }
    return 0;
}
