// The graph's canvas: pixels of 16-colour indices, the drawing primitives on them, and the
// record of what was drawn, from which the same picture is written as SVG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvat {

struct PaletteColor {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The standard VGA palette in index order.
inline constexpr std::array<PaletteColor, 16> VGA_PALETTE = {{{0x00, 0x00, 0x00},
                                                              {0x00, 0x00, 0xAA},
                                                              {0x00, 0xAA, 0x00},
                                                              {0x00, 0xAA, 0xAA},
                                                              {0xAA, 0x00, 0x00},
                                                              {0xAA, 0x00, 0xAA},
                                                              {0xAA, 0x55, 0x00},
                                                              {0xAA, 0xAA, 0xAA},
                                                              {0x55, 0x55, 0x55},
                                                              {0x55, 0x55, 0xFF},
                                                              {0x55, 0xFF, 0x55},
                                                              {0x55, 0xFF, 0xFF},
                                                              {0xFF, 0x55, 0x55},
                                                              {0xFF, 0x55, 0xFF},
                                                              {0xFF, 0xFF, 0x55},
                                                              {0xFF, 0xFF, 0xFF}}};

inline constexpr std::uint16_t SOLID_PATTERN = 0xFFFF;

// Fonts of the canvas: the fixed-pitch and the proportional face.
inline constexpr int FIXED_FONT = 0;
inline constexpr int SANS_FONT = 3;

enum class DrawKind : std::uint8_t { Clear, Bar, Line, Text };

// One drawing operation as recorded. A text is anchored at (x1, y1) and keeps its style.
struct DrawOp {
    DrawKind kind = DrawKind::Clear;
    std::uint8_t color = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint16_t pattern = SOLID_PATTERN;
    int font = SANS_FONT, direction = 0, size = 0, horiz = 0, vert = 0;
    std::string text;  // code page 437
};

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // row by row
    std::vector<DrawOp> record;
    std::uint64_t version = 0;  // changes with every drawing, so a window redraws only then

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// A glyph as 1-bit pixels: `bits` holds width x height bytes of 0 or 1, row by row; its top
// row lies `top` rows above the baseline, its first column `left` columns right of the pen.
struct Glyph {
    int left = 0, top = 0, width = 0, height = 0, advance = 0;
    std::vector<std::uint8_t> bits;
};

// The ascender and descender of a face at a size, in whole pixels (both positive).
struct FaceMetrics {
    int ascender = 0, descender = 0;
};

// Where the canvas finds its letters; the platform fills it from font files.
struct GlyphSource {
    virtual ~GlyphSource() = default;
    virtual bool metrics(int font, int size, FaceMetrics& out) = 0;
    // The glyph of a Unicode character, or nullptr when the face cannot give one.
    virtual const Glyph* glyph(int font, int size, char32_t c) = 0;
};

struct TextStyle {
    int font = SANS_FONT, direction = 0, size = 12, horiz = 0, vert = 2;
};

// A canvas of the size, every pixel colour 0, nothing recorded.
Canvas make_canvas(int width, int height);

void clear_canvas(Canvas& canvas, std::uint8_t color);
// Fills the rectangle with both corners included, in either order; clipped.
void fill_bar(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t color);
// Bresenham from the first point; pattern bit (i mod 16) decides the i-th pixel; clipped.
void draw_line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t color,
               std::uint16_t pattern);

// The width of a code page 437 text: the sum of its glyphs' advances.
int text_width(GlyphSource& glyphs, const TextStyle& style, const std::string& cp437);
// Draws the text anchored at (x, y) by the style's justification and direction.
void draw_text(Canvas& canvas, GlyphSource& glyphs, const TextStyle& style, int x, int y,
               const std::string& cp437, std::uint8_t color);

}  // namespace zorvat
