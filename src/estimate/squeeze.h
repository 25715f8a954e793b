// The parameter squeezed out of the one value per subtable that confines it most: the value
// with the largest argument (half an hour for fractions of hours).
#pragma once

#include <cstdint>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

struct SQUEEZE {
    SXG ESTIMATE;  // the centre of the admissible interval, reduced to [0, 360); undefined
    SXG SPREAD;    // when the subtable admits no estimate
};

// ROUNDING 0: modern rounding, 1: truncation.
SQUEEZE squeeze_subtable(const TABLE& table, PERIOD P, std::uint8_t rounding);

}  // namespace zorvat
