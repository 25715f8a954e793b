// State of the dialogue layer.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace zorvat {

// Outcome of the last interactive routine.
extern std::int16_t EXITCODE;
// The last table name entered; offered again by Up in a name field.
extern STRING60 DEFNAME;

void reset_dialogue_state();

}  // namespace zorvat
