/*
 * Writes the canvas as a 4-bit palette PNG. write_png packs two colour indices into each byte, the
 * even x in the high half, and opens the file with stdio. encode() then hands the rows and the
 * 16-colour palette to libpng. A failure while opening, encoding or closing comes back as an I/O
 * code from io_code_from_errno.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace zorvat {

namespace {

// libpng reports errors by a long jump; nothing with a destructor lives in this frame.
bool encode(std::FILE* f, const Canvas& canvas, const std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back here with setjmp returning nonzero. Both structs are destroyed
    // (info may still be null) and the function reports failure.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width),
                 static_cast<png_uint_32>(canvas.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = {VGA_PALETTE[static_cast<std::size_t>(i)].r,
                      VGA_PALETTE[static_cast<std::size_t>(i)].g,
                      VGA_PALETTE[static_cast<std::size_t>(i)].b};
    png_set_PLTE(png, info, palette, 16);
    // Filtering is turned off, so each row is stored unfiltered.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int write_png(const Canvas& canvas, const std::string& path) {
    // Two pixels a byte, rounded up: a width of 5 gives 3 bytes a row, and x = 4 goes to the high
    // half of byte 2.
    const std::size_t stride = (static_cast<std::size_t>(canvas.width) + 1) / 2;
    std::vector<png_byte> packed(stride * static_cast<std::size_t>(canvas.height), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.height));
    for (int y = 0; y < canvas.height; ++y) {
        png_bytep row = packed.data() + stride * static_cast<std::size_t>(y);
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < canvas.width; ++x)
            row[x / 2] =
                static_cast<png_byte>(row[x / 2] | (canvas.at(x, y) & 15) << (x % 2 == 0 ? 4 : 0));
    }
    // errno is cleared so that a nonzero value after encoding was set during this write.
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return io_code_from_errno(errno, true);
    const bool encoded = encode(f, canvas, rows);
    // errno is taken before fclose, which may change it. When encoding left none, EIO is used, so
    // a failed close still gives an error code and never 0.
    const int write_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (encoded && closed) return 0;
    return io_code_from_errno(write_errno != 0 ? write_errno : EIO, true);
}

}  // namespace zorvat
