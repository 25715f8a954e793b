/*
 * Turns a canvas's recorded drawing operations into one SVG document string, walking the record in
 * order and emitting one element per operation. canvas_svg writes the header with a width, height
 * and matching viewBox, then hands each operation kind to a helper. Clears and bars become filled
 * rects. Lines become stroked lines, with a dash array built from their 16-bit pattern. Texts
 * become text elements placed on a baseline taken from the glyph source's metrics. Colours go
 * through the 16-entry VGA palette, and coordinates through a short number formatter.
 */
#include "graphics/svg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/cp437.h"

namespace zorvat {

namespace {

std::string hex_color(std::uint8_t index) {
    // Only the low four bits pick the entry, so any byte lands in the 16-colour palette; for
    // example 18 gives entry 2.
    const PaletteColor& c = VGA_PALETTE[index & 15];
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string number(double v) {
    char buf[32];
    // %.4g keeps short values short (0.5, 1.118), but large ones come out in exponent form, such
    // as 123456 as 1.235e+05. The check below rewrites those in fixed notation with two decimals.
    std::snprintf(buf, sizeof buf, "%.4g", v);
    if (std::string(buf).find('e') != std::string::npos) std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Only the four characters with meaning in XML text and attribute values are replaced. Every other
// byte, including the parts of multi-byte UTF-8 sequences, is copied unchanged.
std::string escaped(const std::string& utf8) {
    std::string out;
    for (const char ch : utf8) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(ch);
        }
    }
    return out;
}

// The pattern's runs from bit 0 as a dash array, on first (a zero dash when it starts off).
std::string dash_array(std::uint16_t pattern, double unit) {
    std::vector<int> runs;
    bool on = true;
    int run = 0;
    for (int i = 0; i < 16; ++i) {
        const bool bit = (pattern >> i & 1) != 0;
        // A change of bit closes the current run. Example: 0x00FF gives runs 8 on and 8 off. For
        // 0xFF00, bit 0 is already off, so a zero-length dash is pushed first.
        if (bit != on) {
            runs.push_back(run);
            on = bit;
            run = 0;
        }
        ++run;
    }
    runs.push_back(run);
    // SVG repeats an odd-length dash list to make it even, which would swap dashes and gaps on the
    // second pass. A trailing zero gap keeps one 16-step period; 0xFF00 becomes "0 8 8 0".
    if (runs.size() % 2 == 1) runs.push_back(0);
    std::string out;
    // Each run is scaled by the length of one step, so the dashes match pixel steps along the
    // line.
    for (const int r : runs)
        out += (out.empty() ? "" : " ") + number(r * unit);
    return out;
}

std::string rect(int x1, int y1, int x2, int y2, std::uint8_t color) {
    // The corners are inclusive and may come in either order. For (5,2)-(3,2), the rect is x=3 y=2
    // with width 3 and height 1.
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    return "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
           std::to_string(std::abs(x2 - x1) + 1) + "\" height=\"" +
           std::to_string(std::abs(y2 - y1) + 1) + "\" fill=\"" + hex_color(color) + "\"/>\n";
}

// A line through the pixel centres, reaching half a step beyond each end, so that one unit
// of the dash array is one step along the major axis.
std::string line(const DrawOp& op) {
    const int dx = op.x2 - op.x1, dy = op.y2 - op.y1;
    const int major = std::max(std::abs(dx), std::abs(dy));
    // A zero-length line is one pixel, drawn as a 1x1 rect only when bit 0 of the pattern is on.
    if (major == 0)
        return (op.pattern & 1) ? rect(op.x1, op.y1, op.x1, op.y1, op.color) : std::string();
    // Per step along the major axis, one of sx and sy is ±1. For dx=4, dy=2 this gives sx=1,
    // sy=0.5, and unit √1.25 ≈ 1.118 is the true length of that step.
    const double sx = static_cast<double>(dx) / major, sy = static_cast<double>(dy) / major;
    const double unit = std::sqrt(sx * sx + sy * sy);
    std::string out = "<line x1=\"" + number(op.x1 + 0.5 - sx / 2) + "\" y1=\"" +
                      number(op.y1 + 0.5 - sy / 2) + "\" x2=\"" + number(op.x2 + 0.5 + sx / 2) +
                      "\" y2=\"" + number(op.y2 + 0.5 + sy / 2) + "\" stroke=\"" +
                      hex_color(op.color) + "\" stroke-width=\"1\"";
    // A solid pattern needs no dasharray attribute; any other pattern gets one in units of the
    // step length.
    if (op.pattern != SOLID_PATTERN)
        out += " stroke-dasharray=\"" + dash_array(op.pattern, unit) + "\"";
    return out + "/>\n";
}

std::string text(const DrawOp& op, GlyphSource& glyphs) {
    FaceMetrics m;
    glyphs.metrics(op.font, op.size, m);
    // vert 0 treats y1 as the text's top and moves down by the ascender. vert 1 treats y1 as the
    // bottom and shifts by the descender. Any other value uses y1 as the baseline itself.
    int baseline = op.y1;
    if (op.vert == 0) baseline += m.ascender;
    if (op.vert == 1) baseline -= m.descender;
    const char* anchor = op.horiz == 1 ? "middle" : op.horiz == 2 ? "end" : "start";
    const char* family = op.font == FIXED_FONT ? "'Liberation Mono', 'Courier New', monospace"
                                               : "'Liberation Sans', Arial, sans-serif";
    std::string out = "<text x=\"" + std::to_string(op.x1) + "\" y=\"" + std::to_string(baseline) +
                      "\" font-family=\"" + family + "\" font-size=\"" + std::to_string(op.size) +
                      "px\" text-anchor=\"" + anchor + "\" fill=\"" + hex_color(op.color) +
                      "\" xml:space=\"preserve\" style=\"white-space:pre\"";
    // The rotation turns about the given point (x1, y1), not about the adjusted baseline.
    if (op.direction == 90)
        out += " transform=\"rotate(-90 " + std::to_string(op.x1) + " " + std::to_string(op.y1) +
               ")\"";
    // The text is stored in CP437 and converted to UTF-8 to match the document's declared
    // encoding, then escaped.
    return out + ">" + escaped(cp437_to_utf8(op.text)) + "</text>\n";
}

}  // namespace

std::string canvas_svg(const Canvas& canvas, GlyphSource& glyphs) {
    const std::string w = std::to_string(canvas.width), h = std::to_string(canvas.height);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
        "\" shape-rendering=\"crispEdges\" text-rendering=\"optimizeSpeed\">\n";
    for (const DrawOp& op : canvas.record) {
        switch (op.kind) {
            case DrawKind::Clear:
                // A clear covers the whole canvas; the corners are inclusive, so width-1 and
                // height-1 are passed.
                out += rect(0, 0, canvas.width - 1, canvas.height - 1, op.color);
                break;
            case DrawKind::Bar:
                out += rect(op.x1, op.y1, op.x2, op.y2, op.color);
                break;
            case DrawKind::Line:
                out += line(op);
                break;
            case DrawKind::Text:
                out += text(op, glyphs);
                break;
        }
    }
    return out + "</svg>\n";
}

}  // namespace zorvat
