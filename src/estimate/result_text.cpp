/*
 * Prints the result lines of an estimate. When the base period is not one day, it first prints an
 * "M=" line per base period. It then moves the estimate by whole revolutions toward BASE times
 * DAILY and converts both values to per day for the "µ=" line. Each line takes its number of
 * places from FINDNS of its own spread. An undefined value, or a conversion that fails, prints the
 * single no-estimation line instead.
 */
#include "estimate/result_text.h"

#include <cstdlib>
#include <numeric>
#include <string>

#include "base/cp437.h"
#include "data/sxg_text.h"
#include "dialogue/console.h"
#include "estimate/least_squares.h"

namespace zorvat {

namespace {

void no_estimation() {
    write_line("No estimation is possible for this subtable.");
}

// Hours and their parts divide a day by the exact fraction STEP/24 or STEP/1440, so that a
// step that does not divide the day is not rounded to a whole factor.
bool per_day_of_fraction(SXG& value, std::int32_t per_day, std::int32_t step) {
    // Cutting the common factor first keeps the multiplier small: hours with STEP 6 give g = 6, so
    // the value is multiplied by 4 and divided by 1.
    const std::int32_t g = std::gcd(per_day, step);
    MULTIPLYINTEGER(value, per_day / g, value);
    if (UNDEFINED(value)) return false;
    DIVIDEINTEGER(value, step / g, value, false);
    return !UNDEFINED(value);
}

}  // namespace

bool to_daily(PERIOD P, std::int16_t STEP, long double BASE, SXG& value) {
    switch (P) {
        case FRA:
            // A fraction-of-hours value is taken per hour, so it is multiplied by 24.
            return per_day_of_fraction(value, 24, 1);
        case HOU:
            // A step of zero or less is refused before it can reach the gcd and the division.
            return STEP > 0 && per_day_of_fraction(value, 24, STEP);
        case PAR:
            return STEP > 0 && per_day_of_fraction(value, 1440, STEP);
        default:
            // The negated test also refuses a NaN base.
            if (!(BASE > 0)) return false;
            DIVIDE(value, BASE, value, false);
            return !UNDEFINED(value);
    }
}

void PRINTRESULT(PERIOD P, std::int16_t ERRORS, std::int16_t STEP, long double DAILY,
                 long double BASE, SXG ESTIMATE, SXG SPREAD) {
    if (UNDEFINED(ESTIMATE) || UNDEFINED(SPREAD)) {
        no_estimation();
        return;
    }
    // With a one-day base there is neither an M line nor a conversion: the values are already per
    // day.
    if (BASE != 1) {
        const std::int16_t k = FINDNS(SPREAD);
        // Four spaces match the width of the "NN: " count prefix on the µ line.
        std::string line = ERRORS >= 0 ? "    " : "";
        line += "M=";
        line += SXGTOSTRCOMPR(ESTIMATE, k).view();
        line += "  ±"_cp;
        line += SXGTOSTRCOMPR(SPREAD, k).view();
        line += "  °/"_cp;
        line += BASEPERIODSTR(P, STEP);
        write_line(line);
        // Example: BASE 30, DAILY 13.2 and 36° give R = round((396 - 36) / 360) = 1, so the
        // degrees become 396.
        const std::int32_t R =
            MYROUND((BASE * DAILY - static_cast<long double>(ESTIMATE.DEGREES)) / 360);
        const long long degrees = static_cast<long long>(ESTIMATE.DEGREES) + 360LL * R;
        if (R == UNDEF || std::llabs(degrees) > MAXLONGINT) {
            no_estimation();
            return;
        }
        ESTIMATE.DEGREES = static_cast<std::int32_t>(degrees);
        // The spread is converted but not moved by revolutions.
        if (!to_daily(P, STEP, BASE, ESTIMATE) || !to_daily(P, STEP, BASE, SPREAD)) {
            no_estimation();
            return;
        }
    }
    const std::int16_t k = FINDNS(SPREAD);
    std::string line;
    if (ERRORS >= 0) {
        if (ERRORS < 10) line += ' ';
        line += std::to_string(ERRORS) + ": ";
    }
    line += "µ="_cp;
    line += SXGTOSTRCOMPR(ESTIMATE, k).view();
    line += "  ±"_cp;
    line += SXGTOSTRCOMPR(SPREAD, k).view();
    line += "  °/day"_cp;
    write_line(line);
}

}  // namespace zorvat
