/*
 * Holds the last outcome code and table name; reset clears both.
 */
#include "dialogue/dialogue_state.h"

namespace zorvat {

std::int16_t EXITCODE = 0;
STRING60 DEFNAME;

void reset_dialogue_state() {
    EXITCODE = 0;
    DEFNAME.clear();
}

}  // namespace zorvat
