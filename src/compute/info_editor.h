// The information of a table and of the subtable under edit: its display in three blocks,
// the editor of its ten items, and the questions that specify a new subtable. The subtable's
// items change only the edit state (NEWINFO, EPOCHVALUE, LASTVALUE); the header's items
// (name, mean motion, calendar, intercalation) change the table at once.
#pragma once

#include <bitset>
#include <cstdint>

#include "data/table.h"

namespace zorvat {

// The blocks WRITE_INFO redraws, [1..3].
using INFOBLOCKS = std::bitset<4>;

// Draws block N (1: the table, 2: the subtable's counts, 3: its epoch and last value).
void WRITE_INFO(const TABLE* TP, PERIOD P, std::int16_t N);
// The column and row of each item's value (X and Y of the edit state).
void INITIALIZEXY(const TABLE* TP, PERIOD P, bool FIRSTTIME);
// Edits the information; P = NP2 for the table header alone. CURRARG is the entry under
// the subtable editor's cursor. EXITCODE on return: 4, 6, 11, 12 or 13.
void EDITINFO(TABLE* TP, PERIOD P, std::int16_t& CURRARG);
// Edits one item at the cursor.
void EDITINFOLINE(TABLE* TP, PERIOD P, std::int16_t INFOITEM, bool& CHANGED,
                  INFOBLOCKS& REWRITEINFO);

// The questions for a new subtable, asked in this order; each leaves EXITCODE 5 on Esc.
void ENTEREPOCH(PERIOD P);
void ENTERINCREMENT(const TABLE* TP, PERIOD P);
void ENTERNUMVAL(const TABLE* TP, PERIOD P, std::int16_t& LASTARG);
void CHECKZEROVALUE(const TABLE* TP, PERIOD P);
// The number of places, or -1 on Esc.
std::int16_t ENTERNUMSEX();
void ENTEREPOCHVALUE(const TABLE* TP, PERIOD P);
void ENTERLASTVALUE(const TABLE* TP, PERIOD P, std::int16_t LASTARG);

}  // namespace zorvat
