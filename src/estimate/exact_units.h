// Sexagesimal values as whole numbers of units of the tenth place, so that sums, products and
// comparisons of the estimators are exact.
#pragma once

#include <cstdint>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

using i128 = __int128;

constexpr i128 units_per_degree() {
    i128 s = 1;
    for (int i = 0; i < 10; ++i)
        s *= 60;
    return s;
}
inline constexpr i128 UNITS_PER_DEGREE = units_per_degree();
inline constexpr i128 UNITS_PER_CIRCLE = 360 * UNITS_PER_DEGREE;

// Signed places are summed with their signs.
i128 to_units(const SXG& a);
// Truncated fields, all of the value's sign; undefined when the degrees leave 32 bits.
SXG from_units(i128 v);
// One unit of place N (N <= 0: one degree, N above 10: the tenth place), in tenth-place units.
i128 place_unit(std::int16_t N);
// The multiplier x of entry N of subtable P as an exact fraction p / q: whole for every
// period, 2/3 and 1/N for fractions of hours; false when it has none.
bool exact_multiplier(PERIOD P, std::int32_t N, long double x, std::int64_t& p, std::int64_t& q);
// v reduced to [0, 360°).
i128 mod_circle(i128 v);

}  // namespace zorvat
