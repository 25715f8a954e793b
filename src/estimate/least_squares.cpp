/*
 * Estimates the parameter per base period of a subtable with a least-squares line through the
 * origin: each entry's value, with its revolutions restored, is fitted against its multiplier. The
 * spread is the root of the summed squared circular residuals divided by the summed squared
 * multipliers. Whole multipliers are summed exactly in tenth-place units, and fractions of hours
 * fall back to long double. FINDNS and BASEPERIODSTR give the places and the wording of the base
 * period for display.
 */
#include "estimate/least_squares.h"

#include <cmath>
#include <cstdlib>

#include "calendar/periods.h"
#include "estimate/exact_units.h"

namespace zorvat {

namespace {

long double units_to_degrees(i128 v) {
    return static_cast<long double>(v) / static_cast<long double>(UNITS_PER_DEGREE);
}

// A whole multiplier small enough that 200 products x y of 32-bit degree counts in tenth-place
// units (below 2^91) add up within 128 bits.
bool is_whole(long double x) {
    return x == std::floor(x) && std::fabs(x) < 268435456.0L;  // 2^28
}

struct LsEntry {
    long double x;
    i128 y;  // in units of the tenth place, revolutions restored
};

}  // namespace

// Gives the places to show for a value of size s. Degrees of 5 or more give 0 places, and other
// nonzero degrees give 1. Otherwise k is the first nonzero place, plus one when its digit is below
// 5, at most 10. Example: 0;0,3 gives k = 2 and digit 3, so 3 places; an all-zero value gives 10.
std::int16_t FINDNS(SXG s) {
    if (s.DEGREES != 0) return s.DEGREES >= 5 ? 0 : 1;
    std::int16_t k = 10;
    for (std::int16_t i = 1; i <= 9; ++i) {
        if (s.DIGITS[static_cast<std::size_t>(i)] != 0) {
            k = i;
            break;
        }
    }
    const std::int16_t places = s.DIGITS[static_cast<std::size_t>(k)] < 5 ? k + 1 : k;
    return places > 10 ? std::int16_t{10} : places;
}

std::string BASEPERIODSTR(PERIOD P, std::int16_t STEP) {
    // STEP 1 gives the singular word; any other step is written with its number, for example "3
    // days".
    const auto counted = [STEP](const char* one, const char* many) {
        return STEP == 1 ? std::string(one) : std::to_string(STEP) + many;
    };
    switch (P) {
        case FRA:
            return "hour";
        case PAR:
            return counted("minute", " minutes");
        case HOU:
            return counted("hour", " hours");
        case DAY:
            return counted("day", " days");
        case MON:
        case ZOD:
            return "day";
        case EXT:
            return "year";
        case SI1:
        case SI2:
        case COL:
            return counted("year", " years");
        // Any other period gives an empty word.
        default:
            return "";
    }
}

LsFit least_squares_fit(const TABLE& table, PERIOD P) {
    LsFit fit;
    SETUNDEFINED(fit.estimate);
    SETUNDEFINED(fit.spread);
    const INFORECORD& info = table.INFOLIST[P];
    if (info.NUMVAL <= 0) return fit;
    const long double step_motion =
        EXTMOD360(DAYS_IN_BASE(table.ERA, P, info.STEP) * SXGTOREAL(table.MPD));

    std::array<LsEntry, MAXNUMVAL> entries{};
    std::int16_t n = 0;
    bool whole = true;
    // Entries past MAXNUMVAL are cut off. An entry is skipped when its multiplier is not positive,
    // its index is out of range or its value is undefined.
    for (std::int16_t N = 1; N <= info.NUMVAL && N <= MAXNUMVAL; ++N) {
        const long double x =
            MULT(table.ERA, table.INTERCALATION, P, info.STEP, N, info.EPOCH_GIVEN);
        if (!(x > 0)) continue;
        const int index = info.OFFSET + N;
        if (index < 1 || index > MAXNUMVAL) continue;
        SXG y = table.CR[static_cast<std::size_t>(index)];
        if (P == COL) SUBTRACT(y, table.CR[0], y);
        if (UNDEFINED(y)) continue;
        // E is the number of whole revolutions that brings y near the mean motion times x; they
        // are restored before the fit.
        const std::int32_t E =
            MYROUND((step_motion * x - static_cast<long double>(y.DEGREES)) / 360);
        // 360 E must be a 32-bit degree count, as the sexagesimal sum would need it.
        if (E == UNDEF || std::llabs(static_cast<long long>(E) * 360) > MAXLONGINT) continue;
        entries[static_cast<std::size_t>(n)] = {
            x, to_units(y) + static_cast<i128>(E) * UNITS_PER_CIRCLE};
        // A single fractional or oversized multiplier sends the whole fit down the long double
        // path.
        whole = whole && is_whole(x);
        ++n;
    }
    // n is reported even when no estimate follows.
    fit.n = n;
    if (n == 0) return fit;

    i128 estimate_units = 0;
    if (whole) {
        i128 sxy = 0;
        i128 sxx = 0;
        for (std::int16_t i = 0; i < n; ++i) {
            const auto x = static_cast<i128>(entries[static_cast<std::size_t>(i)].x);
            sxy += entries[static_cast<std::size_t>(i)].y * x;
            sxx += x * x;
        }
        // The integer quotient drops any fraction of a tenth-place unit, truncating toward zero.
        estimate_units = sxy / sxx;
    } else {
        // Fractions of hours: the multipliers have no common small denominator.
        long double sxy = 0;
        long double sxx = 0;
        for (std::int16_t i = 0; i < n; ++i) {
            const LsEntry& e = entries[static_cast<std::size_t>(i)];
            sxy += units_to_degrees(e.y) * e.x;
            sxx += e.x * e.x;
        }
        estimate_units = static_cast<i128>(sxy / sxx * static_cast<long double>(UNITS_PER_DEGREE));
    }
    SXG estimate = from_units(estimate_units);
    // A quotient whose degrees do not fit 32 bits leaves both the estimate and the spread
    // undefined.
    if (UNDEFINED(estimate)) return fit;
    SXGMOD360(estimate);
    // The estimate is reduced to one circle and rounded to nine places before the residuals use
    // it.
    MODERNROUNDINGSXG(estimate, 9);
    const i128 e_units = to_units(estimate);

    long double ss = 0;
    long double sxx = 0;
    for (std::int16_t i = 0; i < n; ++i) {
        const LsEntry& e = entries[static_cast<std::size_t>(i)];
        i128 d;
        if (whole) {
            d = e.y - e_units * static_cast<i128>(e.x);
        } else {
            d = e.y - static_cast<i128>(static_cast<long double>(e_units) * e.x);
        }
        // Each residual is folded onto the shorter way round the circle, so a difference of 350°
        // counts as 10°.
        if (d < 0) d = -d;
        d %= UNITS_PER_CIRCLE;
        if (d > UNITS_PER_CIRCLE / 2) d = UNITS_PER_CIRCLE - d;
        const long double r = units_to_degrees(d);
        ss += r * r;
        sxx += e.x * e.x;
    }
    SXG spread;
    // The spread is sqrt(sum of r² / sum of x²) in degrees, then rounded to nine places.
    REALTOSXG(std::sqrt(ss / sxx), spread);
    if (UNDEFINED(spread)) return fit;
    MODERNROUNDINGSXG(spread, 9);
    fit.estimate = estimate;
    fit.spread = spread;
    return fit;
}

}  // namespace zorvat
