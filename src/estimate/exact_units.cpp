#include "estimate/exact_units.h"

#include <cmath>

namespace zorvat {

i128 to_units(const SXG& a) {
    i128 v = a.DEGREES;
    for (int i = 1; i <= 10; ++i)
        v = v * 60 + a.DIGITS[static_cast<std::size_t>(i)];
    return v;
}

SXG from_units(i128 v) {
    SXG a;
    const bool negative = v < 0;
    const i128 m = negative ? -v : v;
    // One 128-bit division; the places then come from a 64-bit remainder.
    const i128 whole = m / UNITS_PER_DEGREE;
    auto rest = static_cast<std::uint64_t>(m % UNITS_PER_DEGREE);
    if (whole > MAXLONGINT) {
        SETUNDEFINED(a);
        return a;
    }
    for (int i = 10; i >= 1; --i) {
        const auto d = static_cast<std::int8_t>(rest % 60);
        a.DIGITS[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(negative ? -d : d);
        rest /= 60;
    }
    a.DEGREES = static_cast<std::int32_t>(negative ? -whole : whole);
    return a;
}

i128 place_unit(std::int16_t N) {
    const int places = N <= 0 ? 0 : (N > 10 ? 10 : N);
    i128 u = 1;
    for (int i = places; i < 10; ++i)
        u *= 60;
    return u;
}

i128 mod_circle(i128 v) {
    v %= UNITS_PER_CIRCLE;
    return v < 0 ? v + UNITS_PER_CIRCLE : v;
}

namespace {
constexpr long double EXACT_LIMIT = 4.0e18L;  // a multiplier that still fits 62 bits
}  // namespace

bool exact_multiplier(PERIOD P, std::int32_t N, long double x, std::int64_t& p, std::int64_t& q) {
    if (x == std::floor(x) && x < EXACT_LIMIT) {
        p = static_cast<std::int64_t>(x);
        q = 1;
        return true;
    }
    if (P != FRA || N <= 0) return false;
    // Fractions of hours: the first entry is 2/3 of an hour, entry N one N-th.
    if (N == 1 && x == 2.0L / 3) {
        p = 2;
        q = 3;
        return true;
    }
    if (x == 1.0L / static_cast<long double>(N)) {
        p = 1;
        q = N;
        return true;
    }
    return false;
}

}  // namespace zorvat
