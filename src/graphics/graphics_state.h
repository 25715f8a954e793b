// State of the graphics window.
#pragma once

#include <cstdint>
#include <deque>

#include "graphics/canvas.h"
#include "graphics/window.h"

namespace zorvat {

extern std::int16_t GRAPHDRIVER;
// -1 whenever no graphics window is open.
extern std::int16_t GRAPHMODE;
// The largest pixel coordinates of the drawing area, and its centre.
extern std::int16_t MAX_X, MAX_Y, MID_X, MID_Y;

// Keys typed in the terminal reach the graph too: the console's key reading, handed in by the
// program (the core reads no console).
struct GraphKeySource {
    bool (*waiting)() = nullptr;
    char (*read)() = nullptr;
};

// The window's drawing state. The installed window, glyphs and key source outlive a reset.
struct GraphState {
    Canvas canvas;
    GraphWindow* window = nullptr;
    GlyphSource* glyphs = nullptr;
    GraphKeySource keys;
    bool open = false;
    std::int16_t result = 0;
    std::uint8_t color = 15, bkcolor = 0, fill_color = 15;
    std::uint16_t line_pattern = SOLID_PATTERN;
    int cp_x = 0, cp_y = 0;
    TextStyle text;
    std::deque<unsigned char> queue;  // keys of the window not yet read
    bool close_requested = false;
    // After a 0 the scan code comes from the same source: 1 the window, 2 the terminal.
    int extended_from = 0;
};

extern GraphState GRAPH;

void set_graph_window(GraphWindow* window);
void set_graph_glyphs(GlyphSource* glyphs);
void set_graph_key_source(GraphKeySource keys);

// Closes a window left open and forgets what was drawn.
void reset_graphics_state();

}  // namespace zorvat
