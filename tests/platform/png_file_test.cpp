/*
 * Writes a canvas with write_png and reads it back through libpng's simplified API. It checks the
 * header fields and that every pixel decodes to its VGA palette colour. A second test checks the
 * code returned for a missing directory.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

TEST(PngFile, ReadsBackAsTheCanvas) {
    testing::TempDir dir;
    Canvas c = make_canvas(33, 7);  // an odd width: the last byte of a row holds one pixel
    // (x * 7 + y * 3) % 16 uses all 16 colours: on row 0, x = 0 to 15 gives each colour once.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            c.pixels[static_cast<std::size_t>(y * c.width + x)] =
                static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
    const std::string path = dir.file("graph.png");
    ASSERT_EQ(write_png(c, path), 0);

    const std::string bytes = testing::read_file(path);
    // The signature and the IHDR chunk take 33 bytes together, so a file of no more than that
    // holds no image data.
    ASSERT_GT(bytes.size(), 33u);
    // The chunk type follows the 8-byte signature and the 4-byte length. Width and height follow
    // it, which puts bit depth at 24 and colour type at 25.
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(bytes[24]), 4);  // bit depth
    EXPECT_EQ(static_cast<int>(bytes[25]), 3);  // colour type: palette

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    // The format must be set before PNG_IMAGE_SIZE and finish_read, because both use it.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 33u);
    ASSERT_EQ(image.height, 7u);
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means packed rows, so pixel (x, y) starts at (y * width + x) * 3.
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const PaletteColor& want = VGA_PALETTE[c.at(x, y)];
            const std::size_t at = static_cast<std::size_t>((y * c.width + x) * 3);
            EXPECT_EQ(rgb[at], want.r) << x << "," << y;
            EXPECT_EQ(rgb[at + 1], want.g) << x << "," << y;
            EXPECT_EQ(rgb[at + 2], want.b) << x << "," << y;
        }
}

TEST(PngFile, ReportsADirectoryThatDoesNotExist) {
    testing::TempDir dir;
    EXPECT_EQ(write_png(make_canvas(4, 4), dir.file("missing/graph.png")), IO_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace zorvat
