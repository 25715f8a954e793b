/*
 * Holds the graph's global state and installs the window, glyph source and key source into it.
 * reset_graphics_state closes any open window and restores the defaults, keeping those three
 * installed.
 */
#include "graphics/graphics_state.h"

namespace zorvat {

std::int16_t GRAPHDRIVER = 0;
std::int16_t GRAPHMODE = -1;
std::int16_t MAX_X = 0, MAX_Y = 0, MID_X = 0, MID_Y = 0;
GraphState GRAPH;

void set_graph_window(GraphWindow* window) {
    GRAPH.window = window;
}

void set_graph_glyphs(GlyphSource* glyphs) {
    GRAPH.glyphs = glyphs;
}

void set_graph_key_source(GraphKeySource keys) {
    GRAPH.keys = keys;
}

void reset_graphics_state() {
    GRAPHDRIVER = 0;
    GRAPHMODE = -1;
    MAX_X = MAX_Y = MID_X = MID_Y = 0;
    if (GRAPH.open && GRAPH.window) GRAPH.window->close();
    GraphState fresh;
    fresh.window = GRAPH.window;
    fresh.glyphs = GRAPH.glyphs;
    fresh.keys = GRAPH.keys;
    GRAPH = std::move(fresh);
}

}  // namespace zorvat
