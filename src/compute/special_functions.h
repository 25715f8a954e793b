// The tables SP makes out of one or two tables: sums, differences, the mean elongation
// halved from a double elongation table, and the double elongation rebuilt from the Moon
// and the Sun. Pure computation on tables outside the zij: the caller chooses and numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// By their number in SP's menu.
enum class SpecialFunction : std::uint8_t { sum = 1, difference, halving, double_elongation };

// The NAME the new table gets.
std::string_view special_table_name(SpecialFunction f);

// Halves one double elongation value S, restoring the half revolution its reduction modulo
// 360 removed: MIB is the unreduced motion per base period, so MUL x MIB + EPOCH predicts
// the whole double elongation. An undefined S, or one that cannot be predicted, is undefined.
void HALFVALUE(SXG& S, long double MUL, long double EPOCH, long double MIB);

// Turns TP, a copy of the first table chosen, into the function's table: its NAME, its
// values (manuscript and corrected) and MPD, for halving its NUMSEX; it is not saved.
// SECOND is the second table of the sum, the difference and the reconstruction (the solar
// table); an entry of TP that the second table's subtable does not reach is undefined.
void make_special_table(SpecialFunction f, TABLE& TP, const TABLE* SECOND);

}  // namespace zorvat
