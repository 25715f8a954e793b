// The result lines of the estimators: the motion per base period ("M=") and per day ("µ=").
#pragma once

#include <cstdint>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// ERRORS -1 shows no count. ESTIMATE and SPREAD are per base period of BASE days.
void PRINTRESULT(PERIOD P, std::int16_t ERRORS, std::int16_t STEP, long double DAILY,
                 long double BASE, SXG ESTIMATE, SXG SPREAD);

}  // namespace zorvat
