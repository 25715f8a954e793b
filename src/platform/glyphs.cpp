/*
 * Finds the Liberation Sans and Liberation Mono font files and renders their characters with
 * FreeType as 1-bit glyphs for the canvas. The search asks fontconfig first and falls back to two
 * fixed directories. FontGlyphs opens both faces on its first request for metrics or a glyph,
 * running the search at that moment when it was made by make_system_font_glyphs. Later requests
 * reuse the faces and two caches keyed by font and pixel size, so each glyph and each set of
 * metrics is computed once for the life of the object.
 */
#include "platform/glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <strings.h>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>

namespace zorvat {

namespace {

// Gives the file of the best match for `family` in regular style, or an empty string. A fontconfig
// configuration is built and destroyed on every call.
std::string fontconfig_file(const char* family) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_STYLE,
                                        FcTypeString, "Regular", static_cast<char*>(nullptr));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match) {
            FcChar8* found_family = nullptr;
            FcChar8* found_file = nullptr;
            // The match is accepted only when its family equals the requested one ignoring case,
            // because fontconfig returns its nearest font even when it is of another family.
            if (FcPatternGetString(match, FC_FAMILY, 0, &found_family) == FcResultMatch &&
                FcPatternGetString(match, FC_FILE, 0, &found_file) == FcResultMatch &&
                strcasecmp(reinterpret_cast<const char*>(found_family), family) == 0)
                file = reinterpret_cast<const char*>(found_file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

// The fontconfig answer wins; otherwise the first of the two directories holding `file_name` as a
// regular file. The error_code overload keeps a missing or unreadable directory from throwing.
std::string font_file(const char* family, const char* file_name) {
    std::string file = fontconfig_file(family);
    if (!file.empty()) return file;
    for (const char* dir :
         {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"}) {
        const std::string path = std::string(dir) + file_name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

// Both faces are owned here and released in the destructor. `loaded` makes the search and the face
// opening run once, even when they fail.
struct FontGlyphs final : GlyphSource {
    FontFiles files;
    bool find_files = false;
    FT_Library library = nullptr;
    FT_Face sans = nullptr, mono = nullptr;
    bool loaded = false;
    // Every glyph is kept in a std::map that is never erased from, so a pointer returned by
    // glyph() stays valid as long as this object does.
    std::map<std::tuple<int, int, char32_t>, Glyph> cache;
    std::map<std::pair<int, int>, FaceMetrics> metric_cache;

    explicit FontGlyphs(FontFiles f) : files(std::move(f)) {}
    FontGlyphs(const FontGlyphs&) = delete;
    FontGlyphs& operator=(const FontGlyphs&) = delete;
    ~FontGlyphs() override {
        if (sans) FT_Done_Face(sans);
        if (mono) FT_Done_Face(mono);
        if (library) FT_Done_FreeType(library);
    }

    // A file that is missing or fails to open leaves its face null, and every later request for
    // that font gets nullptr.
    FT_Face face(int font, int size) {
        if (!loaded) {
            loaded = true;
            if (find_files) files = find_font_files();
            if (FT_Init_FreeType(&library) != 0) library = nullptr;
            if (library && !files.sans.empty() &&
                FT_New_Face(library, files.sans.c_str(), 0, &sans) != 0)
                sans = nullptr;
            if (library && !files.mono.empty() &&
                FT_New_Face(library, files.mono.c_str(), 0, &mono) != 0)
                mono = nullptr;
        }
        // Any font other than FIXED_FONT uses the sans face. The pixel size is set again on every
        // call because the two sizes share one face object; a size of 0 or less gives nullptr.
        FT_Face f = font == FIXED_FONT ? mono : sans;
        if (!f || size <= 0 || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size)) != 0)
            return nullptr;
        return f;
    }

    bool metrics(int font, int size, FaceMetrics& out) override {
        // The font is normalised to FIXED_FONT or SANS_FONT, as in face(), so every non-fixed font
        // shares one cache entry.
        const auto key = std::make_pair(font == FIXED_FONT ? FIXED_FONT : SANS_FONT, size);
        if (const auto it = metric_cache.find(key); it != metric_cache.end()) {
            out = it->second;
            return true;
        }
        FT_Face f = face(font, size);
        if (!f) return false;
        // Whole pixels: the ascender rounded up, the descender down, as the hinted sizes are.
        const long asc = f->size->metrics.ascender, desc = f->size->metrics.descender;
        // FreeType gives these in 26.6 fixed point. An ascender of 780 becomes (780 + 63) >> 6 =
        // 13, and a descender of -200 becomes (200 + 63) >> 6 = 4, stored as a positive depth.
        out.ascender = static_cast<int>((asc + 63) >> 6);
        out.descender = static_cast<int>((-desc + 63) >> 6);
        metric_cache[key] = out;
        return true;
    }

    const Glyph* glyph(int font, int size, char32_t c) override {
        const auto key = std::make_tuple(font == FIXED_FONT ? FIXED_FONT : SANS_FONT, size, c);
        if (const auto it = cache.find(key); it != cache.end()) return &it->second;
        // FreeType renders into the face's single glyph slot, which the next load overwrites, so
        // the bitmap is copied into `g` at once.
        FT_Face f = face(font, size);
        if (!f ||
            FT_Load_Char(f, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
            return nullptr;
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Glyph g;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        // The advance is rounded to the nearest pixel: 480 (7.5 px) gives (480 + 32) >> 6 = 8.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.bits.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
        for (int r = 0; r < g.height; ++r) {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
            for (int col = 0; col < g.width; ++col) {
                // In mono mode each row packs 8 pixels a byte with the leftmost in the high bit;
                // column 10 is bit 7 - 2 = 5 of byte 1. A grey bitmap counts a pixel as set from
                // 128 on.
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                    ? (row[col / 8] >> (7 - col % 8) & 1) != 0
                                    : row[col] >= 128;
                g.bits[static_cast<std::size_t>(r * g.width + col)] = on ? 1 : 0;
            }
        }
        return &cache.emplace(key, std::move(g)).first->second;
    }
};

}  // namespace

FontFiles find_font_files() {
    return {font_file("Liberation Sans", "LiberationSans-Regular.ttf"),
            font_file("Liberation Mono", "LiberationMono-Regular.ttf")};
}

std::unique_ptr<GlyphSource> make_font_glyphs(const FontFiles& files) {
    return std::make_unique<FontGlyphs>(files);
}

// The files stay empty until the first use, when face() sees `find_files` and runs the search.
std::unique_ptr<GlyphSource> make_system_font_glyphs() {
    auto glyphs = std::make_unique<FontGlyphs>(FontFiles{});
    glyphs->find_files = true;
    return glyphs;
}

}  // namespace zorvat
