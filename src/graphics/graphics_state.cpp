#include "graphics/graphics_state.h"

namespace zorvat {

std::int16_t GRAPHDRIVER = 0;
std::int16_t GRAPHMODE = -1;
std::int16_t MAX_X = 0, MAX_Y = 0, MID_X = 0, MID_Y = 0;

void reset_graphics_state() {
    GRAPHDRIVER = 0;
    GRAPHMODE = -1;
    MAX_X = MAX_Y = MID_X = MID_Y = 0;
}

}  // namespace zorvat
