// The least number of errors criterion on the collected-years fixture: the intervals, the
// sweep and the stretches of one subtable within 150 microseconds, and the whole epoch search
// (some 60 least counts) within 10 milliseconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "collected_years_fixture.h"
#include "estimate/least_errors.h"

namespace zorvat {
namespace {

void BM_PERFORM_LNE(benchmark::State& state) {
    const TABLE t = collected_years_bench_table();
    LNESETTINGS settings;
    settings.LASTARG = MAXNUMVAL;
    settings.EPOCHVALUE = t.CR[0];
    const auto bounds = std::make_unique<BOUNDTABLE>();
    const auto intervals = std::make_unique<INTERVALTABLE>();
    const auto result = std::make_unique<LNERESULT>();
    analyse_subtable(t, COL, settings, *bounds, *intervals, *result);
    if (result->LEAST != 4) {
        state.SkipWithError("the fixture should count its four miscopied values");
        return;
    }
    for (auto _ : state) {
        analyse_subtable(t, COL, settings, *bounds, *intervals, *result);
        benchmark::DoNotOptimize(result->LEAST);
    }
}

void BM_OPTIMUM_EPOCH_VALUE(benchmark::State& state) {
    const TABLE t = collected_years_bench_table();
    for (auto _ : state) {
        OPTIMUMEPOCH best = optimum_epoch_value(t, 0);
        benchmark::DoNotOptimize(best);
    }
}

BENCHMARK(BM_PERFORM_LNE)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OPTIMUM_EPOCH_VALUE)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvat
