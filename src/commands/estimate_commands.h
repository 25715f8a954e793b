// The estimators of a table's mean motion.
#pragma once

#include "data/table.h"

namespace zorvat {

// The least-squares estimate of every subtable of TABLE, assuming modern rounding.
void PERFORM_LS(TABLEPOINTER table);

}  // namespace zorvat
