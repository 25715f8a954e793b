// The least number of errors criterion: every tabular value confines the parameter per base
// period to an open interval, and the parameters inside the most intervals reproduce the most
// values. The ends are ordered by their exact values; the ten-place quotients are only shown.
#pragma once

#include <array>
#include <cstdint>

#include "data/sxg.h"
#include "data/table.h"
#include "estimate/exact_units.h"

namespace zorvat {

// An end of an admissible interval as an exact fraction (y ± half unit) / x, in units of the
// tenth place: QUOTIENT + REMAINDER / DENOMINATOR, 0 <= REMAINDER < DENOMINATOR.
struct EXACTEND {
    i128 QUOTIENT = 0;
    std::int64_t REMAINDER = 0;
    std::int64_t DENOMINATOR = 1;
};

// The order of the bound list: ascending, and at equal values upper ends first, so that
// intervals that merely touch never overlap.
bool exact_less(const EXACTEND& a, const EXACTEND& b);
bool exact_equal(const EXACTEND& a, const EXACTEND& b);

struct BOUNDRECORD {
    SXG BOUND;  // the end as shown, the ten-place quotient
    bool UPPER = true;
    EXACTEND EXACT;
};

struct INTERVALRECORD {
    SXG LOWERBOUND;  // undefined when the entry gives no interval
    SXG UPPERBOUND;
};

// The bounds of one subtable: filled in entry order, then sorted once.
struct BOUNDTABLE {
    std::array<BOUNDRECORD, 2 * MAXNUMVAL> NODES{};
    std::int16_t COUNT = 0;
    bool SORTED = true;
};

// One record per entry with a positive multiplier, in the order of the entries.
struct INTERVALTABLE {
    std::array<INTERVALRECORD, MAXNUMVAL> NODES{};
    std::int16_t COUNT = 0;
};

// Per-run settings of the criterion.
struct LNESETTINGS {
    std::uint8_t ROUNDING = 0;  // 0 modern rounding, 1 truncation
    std::int16_t FIRSTARG = 1;  // collected-years entries analysed
    std::int16_t LASTARG = 1;
    SXG EPOCHVALUE;     // subtracted from every collected-years entry
    bool SHOWN = true;  // false: only the counts are wanted, not the ten-place ends
};

void INITIALIZE_BOUNDLIST(BOUNDTABLE& list);
// Adds an end; false when the list is full. The list is sorted again before it is read.
bool INSERT_BOUND(BOUNDTABLE& list, SXG value, const EXACTEND& exact, bool upper);
void sort_boundlist(BOUNDTABLE& list);
void INITIALIZE_INTERVALLIST(INTERVALTABLE& list);
bool INSERT_INTERVAL(INTERVALTABLE& list, SXG lower, SXG upper);

// Fills both lists for subtable P and returns the number of values: entries that gave both
// ends. The bound list comes back sorted.
std::int16_t CREATE_BOUNDLIST_AND_INTERVALLIST(const TABLE& table, PERIOD P,
                                               const LNESETTINGS& settings, BOUNDTABLE& bounds,
                                               INTERVALTABLE& intervals);

// The least count of values not reproduced, over the open stretches between the bounds;
// the number of values when no stretch reproduces any value.
std::int16_t DETERMINE_MINERR(const BOUNDTABLE& list, std::int16_t number_of_values);

// The reals of the first and last bound; both 0 for an empty list.
void DETERMINE_FIRST_AND_LAST_BOUNDS(const BOUNDTABLE& list, long double& first, long double& last);

// The running count of the sweep past NODE: the count of the stretch that begins there. It
// starts at the number of values before the first node.
inline std::int16_t count_after(std::int16_t count, const BOUNDRECORD& node) {
    return static_cast<std::int16_t>(node.UPPER ? count + 1 : count - 1);
}

// A stretch of least count: its centre and half width per base period, from the shown ends.
struct LNESTRETCH {
    SXG CENTRE;
    SXG HALFWIDTH;
};

struct LNERESULT {
    std::int16_t NUMBER_OF_VALUES = 0;  // 0: no data available
    std::int16_t LEAST = 0;             // == NUMBER_OF_VALUES: no estimation possible
    std::array<LNESTRETCH, 2 * MAXNUMVAL> STRETCHES{};
    std::int16_t NUMSTRETCHES = 0;
};

// The whole analysis of one subtable, in ascending order of the stretches.
void analyse_subtable(const TABLE& table, PERIOD P, const LNESETTINGS& settings, BOUNDTABLE& bounds,
                      INTERVALTABLE& intervals, LNERESULT& result);

// The least count of the collected years over all their entries with EPOCH as epoch value;
// -1 when no entry gives bounds.
std::int16_t least_count_with_epoch(const TABLE& table, std::uint8_t rounding, SXG epoch,
                                    BOUNDTABLE& bounds, INTERVALTABLE& intervals,
                                    std::int16_t& number_of_values);
// The same with CR[0] as epoch value.
std::int16_t PERFORM_SIMPLE_LNE(const TABLE& table, std::uint8_t rounding);

// The search for the epoch value of the collected years with the fewest errors, in steps of
// one unit of the place after their last. The table is only read.
enum class EpochSearch { found, no_data, not_estimable };
struct OPTIMUMEPOCH {
    EpochSearch OUTCOME = EpochSearch::no_data;
    SXG OPTIMALEPOCH;
    std::int16_t OPTIMALNUMERRORS = 0;
    std::int16_t PLACES = 1;  // the places the result is shown with
};
inline constexpr int EPOCH_SEARCH_STEPS = 3600;  // the most steps in either direction
OPTIMUMEPOCH optimum_epoch_value(const TABLE& table, std::uint8_t rounding);

}  // namespace zorvat
