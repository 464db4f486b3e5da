#pragma once
// The loops of a results-refresh benchmark, for a setup that holds the
// results (Results(), Root(), Forget() to drop the sim's journal and
// CheckOneRequestPerClass(), empty when one batched refresh sent one request
// per class): the batched refresh, checked first, and each result refreshed
// alone. Each reports the time per result as "per_result".

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "api/core/AbstractRefreshableResult.h"

namespace lsbench {

inline void PerResult(benchmark::State& state, std::size_t results) {
    state.counters["per_result"] = benchmark::Counter(
        static_cast<double>(results), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The batched refresh of a setup's results, unchecked.
template <class Setup>
void RefreshBatchedLoop(benchmark::State& state, Setup& setup) {
    for (auto _ : state) {
        setup.Root().ResultsRefresh(setup.Results());  // one request per class
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}

template <class Setup>
void RefreshBatched(benchmark::State& state) {
    Setup setup;
    const std::string failure = setup.CheckOneRequestPerClass();
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    RefreshBatchedLoop(state, setup);
}

template <class Setup>
void RefreshEachAlone(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        for (API::AbstractRefreshableResult* result : setup.Results()) result->Refresh();
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}

}  // namespace lsbench
