// Runs every benchmark, then prints the registered ratios against their baselines.
// Google Benchmark's own flags apply: --benchmark_filter, --benchmark_out (with
// --benchmark_out_format), --benchmark_format, --benchmark_color,
// --benchmark_counters_tabular, ...
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Ratios.h"

namespace lsbench {
std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}
std::vector<FigureLine>& Figures() {
    static std::vector<FigureLine> figures;
    return figures;
}

bool Results::value(const std::string& benchmark, const std::string& counter, double& out) const {
    if (counter.empty()) {
        auto time = times.find(benchmark);
        if (time == times.end()) return false;
        out = time->second;
        return true;
    }
    auto found = counters.find(benchmark);
    if (found == counters.end()) return false;
    auto value = found->second.find(counter);
    if (value == found->second.end()) return false;
    out = value->second;
    return true;
}

std::string FigureText(const Figure& f, const Results& results) {
    double value = 0;
    if (!results.value(f.benchmark, f.counter, value)) return std::string();
    value *= f.scale;
    const bool ok = f.atMost ? value <= f.target : value >= f.target;
    char line[512];
    std::snprintf(line, sizeof line, "%-52s %9.3g %s  (target %s %g %s) %s", f.label.c_str(), value, f.unit.c_str(),
                  f.atMost ? "<=" : ">=", f.target, f.unit.c_str(), ok ? "met" : "MISSED");
    return line;
}
}  // namespace lsbench

namespace {

// The display options Google Benchmark takes from its own flags and their
// environment variables (BENCHMARK_COLOR, ...), read before Initialize
// consumes the flags: the runner supplies its own display reporter, which the
// library would otherwise leave at its built-in options.
struct DisplayOptions {
    std::string format = "console";
    std::string color = "auto";
    bool tabular = false;
};

// As the library reads a flag's text: empty, or anything but 0/f/n/false/no/off, is true.
bool IsTruthy(std::string value) {
    if (value.empty()) return true;
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (value.size() == 1)
        return std::isalnum(static_cast<unsigned char>(value[0])) && value != "0" && value != "f" && value != "n";
    return value != "false" && value != "no" && value != "off";
}

DisplayOptions ReadDisplayOptions(int argc, char** argv) {
    DisplayOptions options;
    if (const char* format = std::getenv("BENCHMARK_FORMAT")) options.format = format;
    if (const char* color = std::getenv("BENCHMARK_COLOR")) options.color = color;
    if (const char* tabular = std::getenv("BENCHMARK_COUNTERS_TABULAR")) options.tabular = IsTruthy(tabular);
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&argument](const std::string& flag, std::string& out) {
            if (argument.compare(0, flag.size() + 1, flag + "=") == 0) {
                out = argument.substr(flag.size() + 1);
                return true;
            }
            if (argument != flag) return false;
            out.clear();
            return true;
        };
        std::string text;
        if (value("--benchmark_format", text)) options.format = text;
        if (value("--benchmark_color", text)) options.color = text;
        if (value("--benchmark_counters_tabular", text)) options.tabular = IsTruthy(text);
    }
    return options;
}

// Colour on a terminal that shows it ("auto"), else as the flag says.
bool UseColor(const std::string& color) {
    if (color != "auto") return IsTruthy(color);
    const char* term = std::getenv("TERM");
    return isatty(fileno(stdout)) != 0 && term != nullptr && std::string(term) != "dumb";
}

std::unique_ptr<benchmark::BenchmarkReporter> MakeDisplayReporter(const DisplayOptions& options) {
    if (options.format == "json") return std::make_unique<benchmark::JSONReporter>();
    if (options.format == "csv") {
        // Deprecated by the library, still offered by its flag.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    }
    int output = benchmark::ConsoleReporter::OO_None;
    if (UseColor(options.color)) output |= benchmark::ConsoleReporter::OO_Color;
    if (options.tabular) output |= benchmark::ConsoleReporter::OO_Tabular;
    return std::make_unique<benchmark::ConsoleReporter>(static_cast<benchmark::ConsoleReporter::OutputOptions>(output));
}

// Shows the runs with the display reporter the flags ask for and keeps each
// benchmark's time and counters for the ratios and figures.
class CollectingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CollectingReporter(std::unique_ptr<benchmark::BenchmarkReporter> display) : fDisplay(std::move(display)) {}

    bool ReportContext(const Context& context) override { return fDisplay->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;  // a failed run has no figure
            // Times in seconds, so that ratios do not depend on each benchmark's display unit.
            fResults.times[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& counter : run.counters)
                fResults.counters[run.benchmark_name()][counter.first] = counter.second;
        }
        fDisplay->ReportRuns(runs);
    }
    void Finalize() override { fDisplay->Finalize(); }

    const lsbench::Results& results() const { return fResults; }
    const std::map<std::string, double>& times() const { return fResults.times; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> fDisplay;
    lsbench::Results fResults;
};

}  // namespace

int main(int argc, char** argv) {
    const DisplayOptions display = ReadDisplayOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter(MakeDisplayReporter(display));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.times().empty()) return 0;  // nothing ran (a filter, --benchmark_list_tests)

    // Beside JSON or CSV on standard output, the ratios go to standard error.
    FILE* out = display.format == "console" ? stdout : stderr;
    std::fprintf(out, "\nRatios (measured / baseline, same run):\n");
    for (const lsbench::Ratio& r : lsbench::Ratios()) {
        if (r.baseline.empty()) {  // a throughput target
            double rate = 0;
            if (!reporter.results().value(r.measured, "items_per_second", rate)) continue;
            const bool ok = r.atMost ? rate <= r.target : rate >= r.target;
            std::fprintf(out, "  %-52s %9.0f  (target %s %.0f) %s\n", r.label.c_str(), rate,
                         r.atMost ? "<=" : ">=", r.target, ok ? "met" : "MISSED");
            continue;
        }
        auto m = reporter.times().find(r.measured);
        auto b = reporter.times().find(r.baseline);
        if (m == reporter.times().end() || b == reporter.times().end() || b->second <= 0) continue;
        const double ratio = m->second / b->second;
        if (r.target <= 0) {
            std::fprintf(out, "  %-52s %6.2f\n", r.label.c_str(), ratio);
            continue;
        }
        const bool ok = r.atMost ? ratio <= r.target : ratio >= r.target;
        std::fprintf(out, "  %-52s %6.2f  (target %s %.2f) %s\n", r.label.c_str(), ratio,
                     r.atMost ? "<=" : ">=", r.target, ok ? "met" : "MISSED");
    }
    bool figureHeading = false;
    for (const lsbench::FigureLine& figure : lsbench::Figures()) {
        const std::string line = figure(reporter.results());
        if (line.empty()) continue;
        if (!figureHeading) std::fprintf(out, "\nFigures (same run):\n");
        figureHeading = true;
        std::fprintf(out, "  %s\n", line.c_str());
    }
    return 0;
}
