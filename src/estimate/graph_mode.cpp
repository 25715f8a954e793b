/*
 * Picks the window mode, font sizes and spacing from a table tried from the largest screen down.
 */
#include "estimate/graph_mode.h"

namespace zorvat {

GRAPH_MODE_CHOICE choose_graph_mode(std::int32_t screen_width, std::int32_t screen_height) {
    struct Row {
        std::int32_t width, height;
        GRAPH_MODE_CHOICE choice;
    };
    static constexpr Row ROWS[] = {{1024, 768, {7, 18, 16, 14, 4}},
                                   {800, 600, {6, 16, 14, 12, 2}},
                                   {640, 480, {4, 14, 12, 10, 0}}};
    // The comparison is strict: a 1024 by 768 screen gets the 800 by 600 row, and anything below
    // 641 by 481 gets mode -1.
    for (const Row& r : ROWS)
        if (screen_width > r.width && screen_height > r.height) return r.choice;
    return {};
}

}  // namespace zorvat
