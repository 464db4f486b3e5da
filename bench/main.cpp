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
            if (run.run_type != Run::RT_Iteration) continue;
            // Times in seconds, so that ratios do not depend on each benchmark's display unit.
            fTimes[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto items = run.counters.find("items_per_second");
            if (items != run.counters.end()) fRates[run.benchmark_name()] = items->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& times() const { return fTimes; }
    const std::map<std::string, double>& rates() const { return fRates; }

private:
    std::map<std::string, double> fTimes;
    std::map<std::string, double> fRates;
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
        if (r.baseline.empty()) {  // a throughput target
            auto rate = reporter.rates().find(r.measured);
            if (rate == reporter.rates().end()) continue;
            const bool ok = r.atMost ? rate->second <= r.target : rate->second >= r.target;
            std::printf("  %-52s %9.0f  (target %s %.0f) %s\n", r.label.c_str(), rate->second,
                        r.atMost ? "<=" : ">=", r.target, ok ? "met" : "MISSED");
            continue;
        }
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
