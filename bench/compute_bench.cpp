// Computing a whole subtable: 200 entries of Arabic collected years by steps of one year,
// whose multipliers count the days of the years one by one (the costliest kind). The time of
// one subtable must stay within 50 microseconds.
#include <benchmark/benchmark.h>

#include "calendar/calendar.h"
#include "compute/compute_state.h"
#include "compute/subtable.h"

namespace zorvat {
namespace {

void BM_COMPUTE_SUBTABLE(benchmark::State& state) {
    TABLE t;
    t.ERA = AR;
    DEFAULTINTERCALATION(AR, t.INTERCALATION);
    t.MPD = SXG{0, {0, 59, 8, 19, 37}};
    NEWINFO = INFORECORD{0, MAXNUMVAL, 4, 600, 1, false};
    EPOCHVALUE = SXG{280, {0, 15, 44, 2, 50}};
    LASTVALUE = SXG{91, {0, 8, 34, 17, 8}};
    for (auto _ : state) {
        COMPUTE_SUBTABLE(t, COL, 0, MAXNUMVAL);
        benchmark::DoNotOptimize(NEWCR);
    }
    state.SetItemsProcessed(state.iterations() * MAXNUMVAL);
}

BENCHMARK(BM_COMPUTE_SUBTABLE)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvat
