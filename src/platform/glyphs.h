// The canvas's letters from font files: Liberation Sans and Liberation Mono, rendered by
// FreeType as 1-bit glyphs, so that every pixel is exactly its colour.
#pragma once

#include <memory>
#include <string>

#include "graphics/canvas.h"

namespace zorvat {

struct FontFiles {
    std::string sans, mono;  // empty when not found
};

// Asks fontconfig for the two families and takes a match only when it is that family
// (fontconfig silently offers another); then the Debian paths.
FontFiles find_font_files();

// Glyphs from the files, loaded at first use and kept. A face whose file cannot be read gives
// no metrics and no glyphs.
std::unique_ptr<GlyphSource> make_font_glyphs(const FontFiles& files);
// The same with the files found (find_font_files) at first use.
std::unique_ptr<GlyphSource> make_system_font_glyphs();

}  // namespace zorvat
