// Recomputing a table of 200 Arabic collected years by steps of 30 years from a parameter per
// 30 years: the reading of the parameter, the copy and every entry. The time of one
// recomputation must stay within 50 microseconds.
#include <benchmark/benchmark.h>

#include "calendar/calendar.h"
#include "compute/recompute.h"

namespace zorvat {
namespace {

void BM_PERFORM_RECOMPUTATION(benchmark::State& state) {
    TABLE t;
    t.NAME = "Sun";
    t.ERA = AR;
    DEFAULTINTERCALATION(AR, t.INTERCALATION);
    t.MPD = SXG{0, {0, 59, 8}};
    t.INFOLIST[COL] = INFORECORD{0, MAXNUMVAL, 2, 0, 30, false};
    t.TOTNUMVAL = MAXNUMVAL;
    t.CR[0] = t.MS[0] = SXG{280, {0, 16}};
    const SXG PARAMETER{38, {0, 25, 32}};
    if (!PERFORM_RECOMPUTATION(t, PARAMETER).table) {
        state.SkipWithError("the parameter was refused");
        return;
    }
    for (auto _ : state) {
        Recomputation r = PERFORM_RECOMPUTATION(t, PARAMETER);
        benchmark::DoNotOptimize(r.table);
    }
    state.SetItemsProcessed(state.iterations() * MAXNUMVAL);
}

BENCHMARK(BM_PERFORM_RECOMPUTATION)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvat
