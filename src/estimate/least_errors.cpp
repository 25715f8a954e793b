/*
 * Turns each entry of a subtable into an open interval of the parameter per base period, keeping
 * the ends as exact fractions, then sweeps the sorted ends to find the least count of errors.
 * CREATE_BOUNDLIST_AND_INTERVALLIST fills both lists and sorts the bounds. DETERMINE_MINERR and
 * analyse_subtable then read the bounds in order, so the sort must come first.
 * least_count_with_epoch reruns the collected-years analysis for one epoch value, and
 * optimum_epoch_value repeats it while stepping the epoch both ways.
 */
#include "estimate/least_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calendar/periods.h"

namespace zorvat {

namespace {

// n / d, d > 0, n >= 0.
EXACTEND exact_end(i128 n, std::int64_t d) {
    EXACTEND e;
    e.DENOMINATOR = d;
    // QUOTIENT holds the whole units and REMAINDER the rest of the division; n >= 0 keeps
    // REMAINDER in [0, d). Example: n = 7 and d = 2 give 3 and 1/2.
    e.QUOTIENT = n / d;
    e.REMAINDER = static_cast<std::int64_t>(n % d);
    return e;
}

// The ten-place end that is shown: the exact end truncated in the tenth place, as long
// division by a whole multiplier gives it. Truncation keeps the shown ends in the order of
// the exact ones.
SXG shown_end(const EXACTEND& e) {
    return from_units(e.QUOTIENT);
}

// Whether the end's degrees fit the 32 bits of a sexagesimal value.
bool fits_degrees(const EXACTEND& e) {
    // MAXLONGINT + 1 whole degrees is the first quotient whose degrees no longer fit in 32 bits.
    return e.QUOTIENT < (static_cast<i128>(MAXLONGINT) + 1) * UNITS_PER_DEGREE;
}

bool bound_before(const BOUNDRECORD& a, const BOUNDRECORD& b) {
    if (exact_less(a.EXACT, b.EXACT)) return true;
    if (exact_less(b.EXACT, a.EXACT)) return false;
    // At equal exact values an upper end goes before a lower one; two uppers or two lowers keep no
    // particular order between themselves.
    return a.UPPER && !b.UPPER;
}

long double exact_to_real(const EXACTEND& e) {
    const long double units =
        static_cast<long double>(e.QUOTIENT) +
        static_cast<long double>(e.REMAINDER) / static_cast<long double>(e.DENOMINATOR);
    // The fraction is added in units before the division by units per degree, so the result is in
    // degrees, rounded to long double.
    return units / static_cast<long double>(UNITS_PER_DEGREE);
}

}  // namespace

bool exact_less(const EXACTEND& a, const EXACTEND& b) {
    // Unequal quotients decide at once; only equal quotients compare their fractions by
    // cross-multiplying.
    if (a.QUOTIENT != b.QUOTIENT) return a.QUOTIENT < b.QUOTIENT;
    // Both remainders are below their denominators (< 2^62): the products fit 128 bits.
    return static_cast<i128>(a.REMAINDER) * b.DENOMINATOR <
           static_cast<i128>(b.REMAINDER) * a.DENOMINATOR;
}

bool exact_equal(const EXACTEND& a, const EXACTEND& b) {
    // Two ends are equal when neither is less, so remainders 1/2 and 2/4 over the same quotient
    // are equal.
    return !exact_less(a, b) && !exact_less(b, a);
}

void INITIALIZE_BOUNDLIST(BOUNDTABLE& list) {
    list.COUNT = 0;
    list.SORTED = true;
}

bool INSERT_BOUND(BOUNDTABLE& list, SXG value, const EXACTEND& exact, bool upper) {
    // When the list is full the new end is dropped and false is returned; COUNT and SORTED stay
    // unchanged.
    if (list.COUNT >= static_cast<std::int16_t>(list.NODES.size())) return false;
    list.NODES[static_cast<std::size_t>(list.COUNT)] = {value, upper, exact};
    ++list.COUNT;
    // Every insertion clears SORTED, so sort_boundlist sorts again even when the new end already
    // came last in order.
    list.SORTED = false;
    return true;
}

void sort_boundlist(BOUNDTABLE& list) {
    if (list.SORTED) return;
    // Only the first COUNT nodes are sorted; the rest of the array is left as it was.
    std::sort(list.NODES.begin(), list.NODES.begin() + list.COUNT, bound_before);
    list.SORTED = true;
}

void INITIALIZE_INTERVALLIST(INTERVALTABLE& list) {
    list.COUNT = 0;
}

bool INSERT_INTERVAL(INTERVALTABLE& list, SXG lower, SXG upper) {
    if (list.COUNT >= static_cast<std::int16_t>(list.NODES.size())) return false;
    list.NODES[static_cast<std::size_t>(list.COUNT)] = {lower, upper};
    ++list.COUNT;
    return true;
}

std::int16_t CREATE_BOUNDLIST_AND_INTERVALLIST(const TABLE& table, PERIOD P,
                                               const LNESETTINGS& settings, BOUNDTABLE& bounds,
                                               INTERVALTABLE& intervals) {
    std::int16_t number_of_values = 0;
    const INFORECORD& info = table.INFOLIST[P];
    if (info.NUMVAL <= 0) return 0;
    // unit is one step of the subtable's last place in tenth-place units. 2 * half equals unit at
    // every place but the tenth, where a unit of 1 makes half 0 and both ends equal the value.
    const i128 unit = place_unit(info.NUMSEX);
    const i128 half = unit / 2;
    // Truncation admits one whole unit above the value, modern rounding half a unit either side.
    const i128 below = settings.ROUNDING == 0 ? half : 0;
    const i128 above = settings.ROUNDING == 0 ? half : 2 * half;
    // This is the mean motion over one base period of STEP, reduced to the circle; it is used only
    // to guess the revolutions dropped from each value.
    const long double step_motion =
        EXTMOD360(DAYS_IN_BASE(table.ERA, P, info.STEP) * SXGTOREAL(table.MPD));

    std::int32_t first = 1;
    std::int32_t last = info.NUMVAL;
    // Only the collected years honour FIRSTARG and LASTARG; every other subtable takes all its
    // entries.
    if (P == COL) {
        first = settings.FIRSTARG;
        last = std::min<std::int32_t>(settings.LASTARG, info.NUMVAL);
    }
    // When the range starts after entry 1, the multiplier of the entry before it is subtracted, so
    // the multipliers count from the start of the range.
    const long double origin = P == COL && first > 1 ? MULT(table.ERA, table.INTERCALATION, P,
                                                            info.STEP, first - 1, info.EPOCH_GIVEN)
                                                     : 0;
    for (std::int32_t N = std::max(first, 1); N <= last; ++N) {
        const long double x =
            MULT(table.ERA, table.INTERCALATION, P, info.STEP, N, info.EPOCH_GIVEN) - origin;
        // A zero, negative or NaN multiplier gives neither bounds nor an interval record.
        if (!(x > 0)) continue;
        SXG lower_shown;
        SXG upper_shown;
        SETUNDEFINED(lower_shown);
        SETUNDEFINED(upper_shown);
        // OFFSET places entry N in CR. An index outside 1..MAXNUMVAL leaves y undefined, and the
        // entry then gives only an undefined interval record.
        const int index = info.OFFSET + N;
        std::int64_t p = 0;
        std::int64_t q = 1;
        SXG y;
        SETUNDEFINED(y);
        if (index >= 1 && index <= MAXNUMVAL) {
            y = table.CR[static_cast<std::size_t>(index)];
            // Collected-years entries are measured from the epoch value given in the settings.
            if (P == COL) SUBTRACT(y, settings.EPOCHVALUE, y);
        }
        if (!UNDEFINED(y) && exact_multiplier(P, N, x, p, q)) {
            // k is the number of whole revolutions added so that y + 360k lies near the mean
            // motion times x; a negative guess is raised to 0.
            std::int32_t k = MYROUND((step_motion * x - static_cast<long double>(y.DEGREES)) / 360);
            if (k != UNDEF && k < 0) k = 0;
            const long long degrees = static_cast<long long>(y.DEGREES) + 360LL * k;
            // The restored value must be a 32-bit degree count, as the sexagesimal sum needs.
            if (k != UNDEF && std::llabs(360LL * k) <= MAXLONGINT &&
                std::llabs(degrees) <= MAXLONGINT) {
                // This is the value in tenth-place units with the k revolutions restored.
                const i128 value = to_units(y) + static_cast<i128>(k) * UNITS_PER_CIRCLE;
                // A value below half a unit restores to a lower end below zero: the
                // parameter is never negative.
                const i128 low = std::max<i128>(value - below, 0);
                const i128 high = value + above;
                // The end is value / x with x = p / q, so the numerator is multiplied by q and
                // then divided by p. Example: low = 100 units and x = 2/3 give 300 / 2 = 150 units
                // exactly.
                const EXACTEND lower = exact_end(low * q, p);
                if (settings.SHOWN) lower_shown = shown_end(lower);
                if (high >= 0) {
                    const EXACTEND upper = exact_end(high * q, p);
                    if (settings.SHOWN) upper_shown = shown_end(upper);
                    // Both ends must fit 32-bit degrees before either is stored. The lower end
                    // goes in first, and the value is counted only when its upper end is stored
                    // too.
                    if (fits_degrees(lower) && fits_degrees(upper) &&
                        INSERT_BOUND(bounds, lower_shown, lower, false)) {
                        if (INSERT_BOUND(bounds, upper_shown, upper, true)) ++number_of_values;
                    }
                } else {
                    // No parameter of zero or more reproduces a value below zero: it is an
                    // error whatever the parameter.
                    ++number_of_values;
                }
            }
        }
        // Every entry with a positive multiplier leaves one interval record. Undefined ends mark
        // entries that gave no bounds, and also every entry when SHOWN is false.
        INSERT_INTERVAL(intervals, lower_shown, upper_shown);
    }
    sort_boundlist(bounds);
    return number_of_values;
}

std::int16_t DETERMINE_MINERR(const BOUNDTABLE& list, std::int16_t number_of_values) {
    // Before the first end no interval contains the parameter, so every value counts as an error.
    std::int16_t errors = number_of_values;
    std::int16_t least = number_of_values;
    for (std::int16_t i = 0; i < list.COUNT; ++i) {
        const BOUNDRECORD& node = list.NODES[static_cast<std::size_t>(i)];
        // Lower ends only lower the count and upper ends raise it, so checking just before each
        // upper end finds the least. Example: ends 1L, 2L, 3U, 4U of two values give counts 2, 1,
        // then 0 before 3U, so the least is 0.
        if (node.UPPER && errors < least) least = errors;
        errors = count_after(errors, node);
    }
    return least;
}

void DETERMINE_FIRST_AND_LAST_BOUNDS(const BOUNDTABLE& list, long double& first,
                                     long double& last) {
    if (list.COUNT == 0) {
        first = 0;
        last = 0;
        return;
    }
    // This needs the sorted list: node 0 and node COUNT - 1 are the smallest and largest ends,
    // converted to degrees.
    first = exact_to_real(list.NODES[0].EXACT);
    last = exact_to_real(list.NODES[static_cast<std::size_t>(list.COUNT - 1)].EXACT);
}

void analyse_subtable(const TABLE& table, PERIOD P, const LNESETTINGS& settings, BOUNDTABLE& bounds,
                      INTERVALTABLE& intervals, LNERESULT& result) {
    INITIALIZE_BOUNDLIST(bounds);
    INITIALIZE_INTERVALLIST(intervals);
    result.NUMSTRETCHES = 0;
    result.NUMBER_OF_VALUES =
        CREATE_BOUNDLIST_AND_INTERVALLIST(table, P, settings, bounds, intervals);
    // LEAST starts at the number of values, which also means no estimate when that number is 0.
    result.LEAST = result.NUMBER_OF_VALUES;
    if (result.NUMBER_OF_VALUES <= 0) return;
    result.LEAST = DETERMINE_MINERR(bounds, result.NUMBER_OF_VALUES);
    if (result.LEAST >= result.NUMBER_OF_VALUES) return;  // no value is ever reproduced
    std::int16_t count = result.NUMBER_OF_VALUES;
    // Walks each pair of neighbouring ends. count_after(a) is the count of the open stretch
    // between a and b, and only stretches at the least count are kept.
    for (std::int16_t i = 0; i + 1 < bounds.COUNT; ++i) {
        const BOUNDRECORD& a = bounds.NODES[static_cast<std::size_t>(i)];
        const BOUNDRECORD& b = bounds.NODES[static_cast<std::size_t>(i + 1)];
        count = count_after(count, a);
        if (count > result.LEAST) continue;
        LNESTRETCH& s = result.STRETCHES[static_cast<std::size_t>(result.NUMSTRETCHES++)];
        // The centre (a + b) / 2 and the half width (b - a) / 2 come from the shown ten-place
        // ends, not from the exact fractions.
        ADD(a.BOUND, b.BOUND, s.CENTRE);
        DIVIDEINTEGER(s.CENTRE, 2, s.CENTRE, false);
        SUBTRACT(b.BOUND, a.BOUND, s.HALFWIDTH);
        DIVIDEINTEGER(s.HALFWIDTH, 2, s.HALFWIDTH, false);
    }
}

std::int16_t least_count_with_epoch(const TABLE& table, std::uint8_t rounding, SXG epoch,
                                    BOUNDTABLE& bounds, INTERVALTABLE& intervals,
                                    std::int16_t& number_of_values) {
    LNESETTINGS settings;
    settings.ROUNDING = rounding;
    settings.SHOWN = false;  // only the count is wanted
    // The collected years are analysed over all their entries, with the given epoch subtracted
    // from each.
    settings.FIRSTARG = 1;
    settings.LASTARG = table.INFOLIST[COL].NUMVAL;
    settings.EPOCHVALUE = epoch;
    INITIALIZE_BOUNDLIST(bounds);
    INITIALIZE_INTERVALLIST(intervals);
    number_of_values = CREATE_BOUNDLIST_AND_INTERVALLIST(table, COL, settings, bounds, intervals);
    // Returning -1 keeps "no bounds at all" apart from a count of 0 errors.
    if (number_of_values <= 0) return -1;
    return DETERMINE_MINERR(bounds, number_of_values);
}

std::int16_t PERFORM_SIMPLE_LNE(const TABLE& table, std::uint8_t rounding) {
    BOUNDTABLE bounds;
    INTERVALTABLE intervals;
    std::int16_t number_of_values = 0;
    return least_count_with_epoch(table, rounding, table.CR[0], bounds, intervals,
                                  number_of_values);
}

OPTIMUMEPOCH optimum_epoch_value(const TABLE& table, std::uint8_t rounding) {
    OPTIMUMEPOCH result;
    const INFORECORD& info = table.INFOLIST[COL];
    // When there are no entries, OUTCOME stays no_data.
    if (info.NUMVAL <= 0) return result;
    // A negative place count is treated as 0. The result is shown with one place more than the
    // entries have.
    const std::int16_t numsex = info.NUMSEX < 0 ? std::int16_t{0} : info.NUMSEX;
    result.PLACES = static_cast<std::int16_t>(numsex + 1);
    BOUNDTABLE bounds;
    INTERVALTABLE intervals;
    std::int16_t number_of_values = 0;
    const SXG old_epoch = table.CR[0];
    const std::int16_t old_errors =
        least_count_with_epoch(table, rounding, old_epoch, bounds, intervals, number_of_values);
    // When no entry gave bounds, OUTCOME stays no_data.
    if (old_errors < 0) return result;
    // Ten places cannot hold a step beyond the tenth, nor half a unit of it.
    if (numsex >= 10 || old_errors >= number_of_values) {
        result.OUTCOME = EpochSearch::not_estimable;
        return result;
    }
    SXG step;
    // The search step is one unit of the place after the entries' last place.
    MAKENUNIT(step, static_cast<std::int16_t>(numsex + 1));
    result.OUTCOME = EpochSearch::found;
    result.OPTIMALEPOCH = old_epoch;
    result.OPTIMALNUMERRORS = old_errors;
    // The most errors any epoch can give: every value but one that a stretch reproduces.
    const std::int16_t most = static_cast<std::int16_t>(number_of_values - 1);
    // The search goes upward first, then downward, each pass starting from the old epoch. Only a
    // strictly smaller count replaces the best, so ties keep the earlier find.
    for (const bool upward : {true, false}) {
        SXG epoch = old_epoch;
        for (int n = 0; n < EPOCH_SEARCH_STEPS; ++n) {
            if (upward)
                ADD(epoch, step, epoch);
            else
                SUBTRACT(epoch, step, epoch);
            std::int16_t count = 0;
            std::int16_t errors =
                least_count_with_epoch(table, rounding, epoch, bounds, intervals, count);
            // An epoch that leaves no bounds counts as the most errors, which also ends that
            // direction.
            if (errors < 0) errors = most;
            if (errors < result.OPTIMALNUMERRORS) {
                result.OPTIMALNUMERRORS = errors;
                result.OPTIMALEPOCH = epoch;
            }
            // A direction stops once the count is more than 3 above the old epoch's count or
            // reaches the most. Example: with an old count of 2, it stops at 6 or more.
            if (errors > old_errors + 3 || errors >= most) break;
        }
    }
    return result;
}

}  // namespace zorvat
