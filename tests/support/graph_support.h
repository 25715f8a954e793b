// The graphics every test has: an offscreen window on an 800 x 600 screen and the fonts'
// glyphs, installed afresh before each test.
#pragma once

#include "graphics/canvas.h"
#include "graphics/window.h"

namespace zorvat::testing {

OffscreenWindow& test_window();
GlyphSource& test_glyphs();
// Installs both, the window as new.
void install_test_graphics();

}  // namespace zorvat::testing
