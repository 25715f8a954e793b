/*
 * Rasterizes onto the canvas's one-byte-per-pixel buffer: filled bars, patterned lines, and code
 * page 437 text built from a glyph source. Every pixel write goes through plot, which drops points
 * outside the canvas, so callers may pass any coordinates. Each routine here ends by bumping
 * version. None of them touches the record.
 */
#include "graphics/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "base/cp437.h"

namespace zorvat {

namespace {

void plot(Canvas& canvas, int x, int y, std::uint8_t color) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    // Pixels are row-major, so (x, y) lives at y * width + x.
    canvas.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
                  static_cast<std::size_t>(x)] = color;
}

// round(i * minor / major) with halves toward the second point, for 0 <= i <= major.
int minor_offset(long long i, long long minor, long long major) {
    // Rounds half away from the first point. Example: i 1, minor 1, major 2 gives twice 4 and step
    // 4 / 4 = 1. The sign is applied after the magnitude, so both directions round alike.
    const long long twice = 2 * i * std::llabs(minor) + major;
    const long long step = twice / (2 * major);
    return static_cast<int>(minor < 0 ? -step : step);
}

}  // namespace

Canvas make_canvas(int width, int height) {
    Canvas c;
    // Negative sizes become 0, which leaves an empty pixel vector.
    c.width = std::max(width, 0);
    c.height = std::max(height, 0);
    c.pixels.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 0);
    return c;
}

void clear_canvas(Canvas& canvas, std::uint8_t color) {
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), color);
    ++canvas.version;
}

void fill_bar(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t color) {
    // Clamping can leave left > right or top > bottom for a rectangle wholly off the canvas, and
    // then the loops draw nothing.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), canvas.width - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), canvas.height - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            plot(canvas, x, y, color);
    ++canvas.version;
}

void draw_line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t color,
               std::uint16_t pattern) {
    // Differences are taken in long long so that extreme int coordinates cannot overflow.
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const long long major = std::max(std::llabs(dx), std::llabs(dy));
    // A tie, such as an exact diagonal, steps along x.
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    for (long long i = 0; i <= major; ++i) {
        // A skipped pixel still advances i, so the dash pattern keeps its phase along the whole
        // line.
        if ((pattern >> (i % 16) & 1) == 0) continue;
        int x = x1, y = y1;
        // Equal end points give major 0, which plots the first point alone if pattern bit 0 is
        // set.
        if (major > 0) {
            const int along = static_cast<int>(i);
            if (x_major) {
                x = x1 + (dx < 0 ? -along : along);
                y = y1 + minor_offset(i, dy, major);
            } else {
                y = y1 + (dy < 0 ? -along : along);
                x = x1 + minor_offset(i, dx, major);
            }
        }
        plot(canvas, x, y, color);
    }
    ++canvas.version;
}

int text_width(GlyphSource& glyphs, const TextStyle& style, const std::string& cp437) {
    int width = 0;
    for (const char ch : cp437) {
        const Glyph* g =
            glyphs.glyph(style.font, style.size, CP437_TO_UNICODE[static_cast<unsigned char>(ch)]);
        // A character without a glyph adds no width.
        if (g) width += g->advance;
    }
    return width;
}

void draw_text(Canvas& canvas, GlyphSource& glyphs, const TextStyle& style, int x, int y,
               const std::string& cp437, std::uint8_t color) {
    FaceMetrics m;
    // Without metrics nothing is drawn and version is left unchanged.
    if (!glyphs.metrics(style.font, style.size, m)) return;
    const int w = text_width(glyphs, style, cp437);
    // The text laid out horizontally, relative to the anchor.
    int baseline = 0;
    // vert 0 puts the ascender line at the anchor row, vert 1 the descender line, and any other
    // value the baseline.
    if (style.vert == 0) baseline = m.ascender;
    if (style.vert == 1) baseline = -m.descender;
    int pen = 0;
    // horiz 1 centres the text (w / 2 truncated), horiz 2 ends it at the anchor, and any other
    // value starts it there.
    if (style.horiz == 1) pen = -(w / 2);
    if (style.horiz == 2) pen = -w;
    // Only direction 90 turns the text; every other value draws it horizontally.
    const bool upwards = style.direction == 90;
    for (const char ch : cp437) {
        const Glyph* g =
            glyphs.glyph(style.font, style.size, CP437_TO_UNICODE[static_cast<unsigned char>(ch)]);
        if (!g) continue;
        for (int r = 0; r < g->height; ++r)
            for (int c = 0; c < g->width; ++c) {
                if (!g->bits[static_cast<std::size_t>(r * g->width + c)]) continue;
                const int dx = pen + g->left + c;
                const int dy = baseline - g->top + r;
                // Reading upwards is the horizontal text turned a quarter to the left about
                // the anchor's corner: the pixel square at (dx, dy) lands at (dy, -dx - 1).
                if (upwards)
                    plot(canvas, x + dy, y - dx - 1, color);
                else
                    plot(canvas, x + dx, y + dy, color);
            }
        // The pen advances even for a glyph with no set bits, such as a space.
        pen += g->advance;
    }
    ++canvas.version;
}

}  // namespace zorvat
