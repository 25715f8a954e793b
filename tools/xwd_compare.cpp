// Compares an X window dump (xwd, TrueColor) with a PNG pixel for pixel: the end-to-end test
// of the graph's window holds its screenshot against the picture Alt-W saved.
// Usage: zorvat_xwd_compare SHOT.xwd PICTURE.png; exit code 0 when equal, 1 when not, 2 when
// a file cannot be read.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads four bytes from `at`, the first as the most significant; the callers here read only within
// the first 80 bytes, which the size check covers.
std::uint32_t big_endian_word(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// The value of one colour channel: the masked bits scaled to 0..255.
unsigned channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    // The shift counts the zero bits below the mask: a mask of 0xF800 gives shift 11 and max 31,
    // so the value 31 scales to 255; an 8-bit mask gives max 255 and leaves the value unchanged.
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const std::uint32_t max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SHOT.xwd PICTURE.png\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string xwd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 100 bytes cover header fields 0 to 19, the highest field read below.
    if (xwd.size() < 100) {
        std::fprintf(stderr, "%s: not an XWD file\n", argv[1]);
        return 2;
    }
    auto field = [&](int i) { return big_endian_word(xwd, static_cast<std::size_t>(i) * 4); };
    // The header is a sequence of 32-bit big-endian words; `field(i)` reads word i.
    const std::uint32_t header_size = field(0), format = field(2), width = field(4),
                        height = field(5), byte_order = field(7), bits_per_pixel = field(11),
                        bytes_per_line = field(12), red = field(14), green = field(15),
                        blue = field(16), ncolors = field(19);
    // Only field 1 equal to 7 and field 2 equal to 2, with 24 or 32 bits per pixel, are accepted;
    // anything else is refused with code 2.
    if (field(1) != 7 || format != 2 || (bits_per_pixel != 32 && bits_per_pixel != 24)) {
        std::fprintf(stderr, "%s: not a TrueColor ZPixmap dump\n", argv[1]);
        return 2;
    }
    // The pixels follow the header and a colour map of `ncolors` entries of 12 bytes each.
    const std::size_t data = header_size + static_cast<std::size_t>(ncolors) * 12;
    // The whole pixel area must lie in the file before any pixel is read: a header of 100 bytes,
    // no colours and 600 lines of 3200 bytes need 1,920,100 bytes.
    if (xwd.size() < data + static_cast<std::size_t>(bytes_per_line) * height) {
        std::fprintf(stderr, "%s: the dump is cut short\n", argv[1]);
        return 2;
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[2])) {
        std::fprintf(stderr, "%s: %s\n", argv[2], image.message);
        return 2;
    }
    // libpng is asked for 8-bit RGB whatever the file holds, so each pixel is three bytes in
    // `rgb`.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 packs the rows tightly, matching the index `(y * width + x) * 3` used
    // below.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], image.message);
        return 2;
    }
    // Different sizes are a difference (code 1), not an unreadable file (code 2).
    if (image.width != width || image.height != height) {
        std::printf("sizes differ: the window %ux%u, the picture %ux%u\n", width, height,
                    image.width, image.height);
        return 1;
    }
    // Rows are located by `bytes_per_line`, which may be more than `width * bytes` when lines are
    // padded.
    const std::size_t bytes = bits_per_pixel / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = data + static_cast<std::size_t>(y) * bytes_per_line + x * bytes;
            std::uint32_t pixel = 0;
            for (std::size_t k = 0; k < bytes; ++k) {
                const auto b = static_cast<unsigned char>(xwd[at + k]);
                // With byte order 1 the first byte is the most significant, otherwise the least:
                // bytes 0x11, 0x22, 0x33 give 0x112233 or 0x332211.
                if (byte_order == 1)
                    pixel = pixel << 8 | b;
                else
                    pixel |= static_cast<std::uint32_t>(b) << (8 * k);
            }
            const std::size_t p = (static_cast<std::size_t>(y) * width + x) * 3;
            const unsigned r = channel(pixel, red), g = channel(pixel, green),
                           b = channel(pixel, blue);
            // The first differing pixel, scanning rows from the top, ends the comparison with code
            // 1.
            if (r != rgb[p] || g != rgb[p + 1] || b != rgb[p + 2]) {
                std::printf("pixel %u,%u differs: the window %u,%u,%u, the picture %u,%u,%u\n", x,
                            y, r, g, b, rgb[p], rgb[p + 1], rgb[p + 2]);
                return 1;
            }
        }
    std::printf("equal: %ux%u\n", width, height);
    return 0;
}
