/*
 * Holds one offscreen window and one glyph source for the whole run, each built on first use;
 * installing replaces the window with a fresh one and points the graphics at both.
 */
#include "support/graph_support.h"

#include <memory>

#include "graphics/graphics_state.h"
#include "platform/glyphs.h"

namespace zorvat::testing {

OffscreenWindow& test_window() {
    static OffscreenWindow window;
    return window;
}

GlyphSource& test_glyphs() {
    static const std::unique_ptr<GlyphSource> glyphs = make_font_glyphs(find_font_files());
    return *glyphs;
}

void install_test_graphics() {
    test_window() = OffscreenWindow{};
    set_graph_window(&test_window());
    set_graph_glyphs(&test_glyphs());
}

}  // namespace zorvat::testing
