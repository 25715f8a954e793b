// The least-squares fit of the collected-years fixture. One subtable must stay within 100
// microseconds.
#include <benchmark/benchmark.h>

#include "collected_years_fixture.h"
#include "estimate/least_squares.h"

namespace zorvat {
namespace {

void BM_PERFORM_LS(benchmark::State& state) {
    const TABLE t = collected_years_bench_table();
    for (auto _ : state) {
        LsFit fit = least_squares_fit(t, COL);
        benchmark::DoNotOptimize(fit);
    }
}

BENCHMARK(BM_PERFORM_LS)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvat
