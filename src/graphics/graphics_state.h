// State of the graphics window.
#pragma once

#include <cstdint>

namespace zorvat {

extern std::int16_t GRAPHDRIVER;
// -1 whenever no graphics window is open.
extern std::int16_t GRAPHMODE;
// The largest pixel coordinates of the drawing area, and its centre.
extern std::int16_t MAX_X, MAX_Y, MID_X, MID_Y;

void reset_graphics_state();

}  // namespace zorvat
