// The canvas's record as an SVG picture: one element per drawing operation, in order.
#pragma once

#include <string>

#include "graphics/canvas.h"

namespace zorvat {

// UTF-8 SVG text of the recorded drawing; the glyph source gives the texts' baselines.
std::string canvas_svg(const Canvas& canvas, GlyphSource& glyphs);

}  // namespace zorvat
