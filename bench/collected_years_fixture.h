// The subtable the estimators are timed on: 200 Arabic collected years by steps of 30 years,
// two places, computed from the daily motion 0;59,8,19,37, with the epoch value rounded to two
// places and four values miscopied.
#pragma once

#include "calendar/calendar.h"
#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

inline TABLE collected_years_bench_table() {
    TABLE t;
    t.NAME = "Sun";
    t.ERA = AR;
    DEFAULTINTERCALATION(AR, t.INTERCALATION);
    t.MPD = SXG{0, {0, 59, 8, 19, 37}};
    t.INFOLIST[COL] = INFORECORD{0, MAXNUMVAL, 2, 0, 30, false};
    t.TOTNUMVAL = MAXNUMVAL;
    const SXG epoch{280, {0, 16}};
    t.CR[0] = t.MS[0] = epoch;
    for (std::int32_t n = 1; n <= MAXNUMVAL; ++n) {
        SXG v;
        MULTIPLYINTEGER(t.MPD, n * 10631, v);
        ADD(v, epoch, v);
        SXGMOD360(v);
        MODERNROUNDINGSXG(v, 2);
        t.CR[static_cast<std::size_t>(n)] = t.MS[static_cast<std::size_t>(n)] = v;
    }
    for (std::size_t n : {17u, 60u, 121u, 188u})
        t.CR[n].DIGITS[2] = 7;  // miscopied
    return t;
}

}  // namespace zorvat
