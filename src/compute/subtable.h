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

// A copy of TP, named "Tabular differences" and belonging to no zij file, whose corrected
// values are the differences of successive corrected values of TP (modulo 360; the first
// entry of collected years from the epoch value, of the others from zero); the fractions of
// hours are hidden and the epoch value is undefined. nullptr when memory is short.
std::unique_ptr<TABLE> tabular_differences(const TABLE& TP);

}  // namespace zorvat
