// The canvas as a PNG file: colour type 3 (palette), 4 bits a pixel, the 16 colours in index
// order.
#pragma once

#include <string>

#include "graphics/canvas.h"

namespace zorvat {

// 0, or the I/O error code of the failure.
int write_png(const Canvas& canvas, const std::string& path);

}  // namespace zorvat
