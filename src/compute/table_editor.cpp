#include "compute/table_editor.h"

namespace zorvat {

// Not built yet.
void PERFORM_MODIFY(TABLE*) {}
void EDITSUBTABLE(TABLE*, PERIOD) {}

}  // namespace zorvat
