// The least-squares fit of 200 Arabic collected years by steps of 30 years, two places,
// computed from a daily motion with four values miscopied. One subtable must stay within
// 100 microseconds.
#include <benchmark/benchmark.h>

#include "calendar/calendar.h"
#include "estimate/least_squares.h"

namespace zorvat {
namespace {

void BM_PERFORM_LS(benchmark::State& state) {
    TABLE t;
    t.ERA = AR;
    DEFAULTINTERCALATION(AR, t.INTERCALATION);
    t.MPD = SXG{0, {0, 59, 8, 19, 37}};
    t.INFOLIST[COL] = INFORECORD{0, MAXNUMVAL, 2, 0, 30, false};
    SXG epoch{280, {0, 15, 44}};
    t.CR[0] = epoch;
    for (std::int32_t n = 1; n <= MAXNUMVAL; ++n) {
        SXG v;
        MULTIPLYINTEGER(t.MPD, n * 10631, v);
        ADD(v, epoch, v);
        SXGMOD360(v);
        MODERNROUNDINGSXG(v, 2);
        t.CR[static_cast<std::size_t>(n)] = v;
    }
    for (std::size_t n : {17u, 60u, 121u, 188u})
        t.CR[n].DIGITS[2] = 7;  // miscopied
    for (auto _ : state) {
        LsFit fit = least_squares_fit(t, COL);
        benchmark::DoNotOptimize(fit);
    }
}

BENCHMARK(BM_PERFORM_LS)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvat
