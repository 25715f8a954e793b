// What the table viewer and the table listing show of tables: the common grid of arguments
// of up to three tables, the text of a value for an argument, the difference of two values
// in units of the last place, and the listing WR writes. Pure: no console, no files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/table.h"

namespace zorvat {

// The grid of arguments on which the subtables P of the tables are shown together: first
// argument FA, step ST, and the last row NV (row I stands for FA + I x ST). A subtable with a
// step of 0 or less takes no part in the choice of ST; NV is 0 when there is no step.
void DETERMINE_RANGE(std::int16_t NUMTABS, const TABLE* TP1, const TABLE* TP2, const TABLE* TP3,
                     PERIOD P, std::int32_t& NV, std::int32_t& FA, std::int32_t& ST);

// The value of table TP for argument ARG of subtable P (manuscript when MC), in VALUE, and
// its text: five blanks and the value, or blanks and a dash where its last digit would stand
// when the table has no value for ARG (VALUE is then undefined).
std::string VALUESTRING(const TABLE* TP, PERIOD P, std::int32_t ARG, bool MC, SXG& VALUE);

// VALUE1 - VALUE2 (VALUE2 rounded by ROUNDING to NUMSEX places) in units of place NUMSEX,
// the shorter way round the circle, as 11 characters: blanks, the sign and the count; five
// blanks for no difference, "-" when a value is undefined, "*" when the count has more than
// six digits.
std::string ERRORSTRING(SXG VALUE1, SXG VALUE2, std::int16_t NUMSEX);

// One table of a listing, in its manuscript (MC) or corrected version.
struct LISTEDTABLE {
    const TABLE* TP = nullptr;
    bool MC = false;
};

// The listing WR writes of up to six tables, in code page 437 with LF line ends: their
// numbers and names, then for each subtable of the first table its name and, entry by entry,
// the first table's argument and the value of every table at that entry in the display mode
// in force. A table that lacks the entry shows a dash where its last digit would stand.
std::string tables_listing(const std::vector<LISTEDTABLE>& tables);

}  // namespace zorvat
