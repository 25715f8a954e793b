#include "estimate/squeeze.h"

#include <cmath>
#include <cstdlib>

#include "calendar/periods.h"
#include "estimate/exact_units.h"

namespace zorvat {

SQUEEZE squeeze_subtable(const TABLE& table, PERIOD P, std::uint8_t rounding) {
    SQUEEZE result;
    SETUNDEFINED(result.ESTIMATE);
    SETUNDEFINED(result.SPREAD);
    const INFORECORD& info = table.INFOLIST[P];
    if (info.NUMVAL <= 0) return result;
    // Fractions of hours run from the largest fraction down: entry 2 is half an hour, and a
    // subtable of one entry has none.
    const std::int32_t N = P == FRA ? 2 : info.NUMVAL;
    if (N > info.NUMVAL) return result;
    const long double x = MULT(table.ERA, table.INTERCALATION, P, info.STEP, N, info.EPOCH_GIVEN);
    if (!(x > 0)) return result;
    std::int64_t p = 0;
    std::int64_t q = 1;
    if (!exact_multiplier(P, N, x, p, q)) return result;
    const int index = info.OFFSET + N;
    if (index < 1 || index > MAXNUMVAL) return result;
    SXG y = table.CR[static_cast<std::size_t>(index)];
    if (P == COL) SUBTRACT(y, table.CR[0], y);
    if (UNDEFINED(y)) return result;
    const long double step_motion =
        EXTMOD360(SXGTOREAL(table.MPD) * DAYS_IN_BASE(table.ERA, P, info.STEP));
    // The revolution count is taken as it comes, negative or not.
    const std::int32_t R = MYROUND((step_motion * x - static_cast<long double>(y.DEGREES)) / 360);
    if (R == UNDEF || std::llabs(360LL * R) > MAXLONGINT) return result;
    const i128 value = to_units(y) + static_cast<i128>(R) * UNITS_PER_CIRCLE;
    const i128 half = place_unit(info.NUMSEX) / 2;
    const i128 low = rounding == 0 ? value - half : value;
    const i128 high = rounding == 0 ? value + half : value + 2 * half;
    // Both ends are signed, without a wrap at zero. The centre (low + high) / 2x and the half
    // width (high - low) / 2x are each one exact quotient, truncated in the tenth place as
    // long division truncates it.
    const i128 centre = (low + high) * q / (2 * static_cast<i128>(p));
    const i128 half_width = (high - low) * q / (2 * static_cast<i128>(p));
    const SXG estimate = from_units(mod_circle(centre));
    const SXG spread = from_units(half_width);
    if (UNDEFINED(estimate) || UNDEFINED(spread)) return result;
    result.ESTIMATE = estimate;
    result.SPREAD = spread;
    return result;
}

}  // namespace zorvat
