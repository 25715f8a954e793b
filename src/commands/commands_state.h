// State of the commands.
#pragma once

#include <cstdint>

namespace zorvat {

// Lines written by a branch listing (LB), for its pauses across directories.
extern std::uint16_t TOTALLINES;

void reset_commands_state();

}  // namespace zorvat
