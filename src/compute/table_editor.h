// The table editor: the subtables of a table added, edited, replaced and discarded, entry
// by entry with the value editor, and committed into the table's values.
#pragma once

#include "data/table.h"

namespace zorvat {

// The table editor on TP; returns when the user presses Esc.
void PERFORM_MODIFY(TABLE* TP);
// Edits, creates or removes subtable P of TP.
void EDITSUBTABLE(TABLE* TP, PERIOD P);

// The table editor's menu (15 lines) at the cursor.
void MODIFYTABLEMENU();

}  // namespace zorvat
