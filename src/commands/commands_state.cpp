/*
 * Holds TOTALLINES, the branch listing's line count, and its reset.
 */
#include "commands/commands_state.h"

namespace zorvat {

std::uint16_t TOTALLINES = 0;

void reset_commands_state() {
    TOTALLINES = 0;
}

}  // namespace zorvat
