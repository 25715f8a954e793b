// Reference arithmetic for tests, apart from the program's: a value as an exact count of units
// of the tenth sexagesimal place (60^-10 degree).
#pragma once

#include <cstddef>

#include "data/sxg.h"

namespace zorvat::testing {

using RefUnits = __int128;

constexpr RefUnits ref_power60(int n) {
    RefUnits p = 1;
    for (int i = 0; i < n; ++i)
        p *= 60;
    return p;
}

inline constexpr RefUnits REF_DEGREE = ref_power60(10);
inline constexpr RefUnits REF_CIRCLE = 360 * REF_DEGREE;

// Signed places are summed with their signs.
inline RefUnits ref_units(const SXG& v) {
    RefUnits u = RefUnits{v.DEGREES} * REF_DEGREE;
    for (int i = 1; i <= 10; ++i)
        u += RefUnits{v.DIGITS[static_cast<std::size_t>(i)]} * ref_power60(10 - i);
    return u;
}

inline RefUnits ref_mod360(RefUnits u) {
    u %= REF_CIRCLE;
    return u < 0 ? u + REF_CIRCLE : u;
}

}  // namespace zorvat::testing
