// The size of the error-count graph's window and its fonts, chosen by the screen.
#pragma once

#include <cstdint>

namespace zorvat {

struct GRAPH_MODE_CHOICE {
    std::int16_t mode = -1;  // -1: the screen is too small for any window
    std::int16_t FH = 0, FN = 0, SMALL = 0, D = 0;
};

// The largest window that both dimensions of the screen strictly exceed.
GRAPH_MODE_CHOICE choose_graph_mode(std::int32_t screen_width, std::int32_t screen_height);

}  // namespace zorvat
