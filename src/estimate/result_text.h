// The result lines of the estimators: the motion per base period ("M=") and per day ("µ=").
#pragma once

#include <cstdint>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// A motion per base period of BASE days made a motion per day; hours and their parts by the
// exact fraction STEP/24 or STEP/1440. False when it cannot be.
bool to_daily(PERIOD P, std::int16_t STEP, long double BASE, SXG& value);

// ERRORS -1 shows no count. ESTIMATE and SPREAD are per base period of BASE days.
void PRINTRESULT(PERIOD P, std::int16_t ERRORS, std::int16_t STEP, long double DAILY,
                 long double BASE, SXG ESTIMATE, SXG SPREAD);

}  // namespace zorvat
