// The table viewer: up to three tables side by side, one subtable at a time, twenty rows
// to a page, with a column of differences for two tables.
#pragma once

#include <cstdint>

#include "data/table.h"

namespace zorvat {

// Shows NUMTABS tables (1..3), each in its manuscript (MCk true) or corrected version;
// COMPARE adds the differences of two tables. Returns when the user presses Esc. Changes
// nothing but the display mode (Alt+D).
void PRINT(std::int16_t NUMTABS, const TABLE* TP1, const TABLE* TP2, const TABLE* TP3, bool MC1,
           bool MC2, bool MC3, bool COMPARE);

}  // namespace zorvat
