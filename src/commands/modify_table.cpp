// MO: the table editor on a table of the internal zij.
#include "commands/commands.h"
#include "compute/table_editor.h"
#include "data/table_dialogues.h"

namespace zorvat {

void MODIFY() {
    bool mc = false;
    TABLE* TP = SELECTTABLE("Modify", mc);
    if (TP != nullptr) PERFORM_MODIFY(TP);
}

}  // namespace zorvat
