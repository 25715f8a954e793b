// Computing a subtable from its last tabular value and the table's daily mean motion, and
// the table of tabular differences. Pure computation on the edit state: no console.
#pragma once

#include <cstdint>
#include <memory>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// The motion up to the last entry of the subtable under edit: for collected years LASTVALUE
// - EPOCHVALUE (modulo 360 when the epoch value is the larger), else LASTVALUE.
void FINDTOTALMOTION(PERIOD P, SXG& TOTALMOTION);

// The motion of subtable P of TP for a multiplier of 1, from the edit state: the last value
// with the whole revolutions the table's MPD says it has completed, divided by the last
// entry's multiplier and rounded up in place 10. Zero when the last entry stands for no
// time; undefined when the total motion is.
SXG subtable_base(const TABLE& TP, PERIOD P);

// How many values subtable P of TP may have: the table's free space together with what the
// subtable holds now, so that no value lies beyond index MAXNUMVAL.
std::int16_t subtable_space(const TABLE& TP, PERIOD P);

// Sets NEWMS[I] and NEWCR[I] of entries FARG..LARG of subtable P of TP to the computed
// value, rounded half up to NEWINFO.NUMSEX places with the degrees taken modulo 360; entry 0
// of collected years is EPOCHVALUE. Other entries are left as they are.
void COMPUTE_SUBTABLE(const TABLE& TP, PERIOD P, std::int16_t FARG, std::int16_t LARG);

// Removes subtable P of TP: the later values and offsets move down by its NUMVAL, the freed
// tail and, for collected years, the epoch value become zero; SAVED false.
void DISCARD_SUBTABLE(TABLE& TP, PERIOD P);

// Writes the edit state (NEWINFO, NEWMS, NEWCR) into TP as subtable P: a new subtable goes
// after the others; a changed number of values moves the later values and offsets. SAVED
// becomes false when anything in the table changes. False, with TP untouched, when the
// values would reach beyond index MAXNUMVAL.
bool COMMIT_SUBTABLE(TABLE& TP, PERIOD P, bool NEWSUBTABLE);

// The single-years subtable with the smaller increment comes first: the records of SI1 and
// SI2 are exchanged (the values stay where their offsets point). True when they were.
bool order_single_years(TABLE& TP);

// What moving the leap year at entry ARGI of subtable P (NUMVAL entries) did: the entries to
// recompute (none when LARG < FARG), whether the key was refused, and whether the entries
// below the cursor are to be recomputed and so cleared from the screen.
struct LeapYearMove {
    std::int16_t FARG = 1, LARG = 0;
    bool refused = false;
    bool clear_below = false;
};
// Moves the leap year (or the epagomenal days) of TP's calendar at entry ARGI; SAVED false
// when INTERCALATION changed.
LeapYearMove move_leap_year(TABLE& TP, std::int16_t ARGI, std::int16_t NUMVAL);

// A copy of TP, named "Tabular differences" and belonging to no zij file, whose corrected
// values are the differences of successive corrected values of TP (modulo 360; the first
// entry of collected years from the epoch value, of the others from zero); the fractions of
// hours are hidden and the epoch value is undefined. nullptr when memory is short.
std::unique_ptr<TABLE> tabular_differences(const TABLE& TP);

}  // namespace zorvat
