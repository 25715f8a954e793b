// State of the parameter estimators: the error-count graph's sizes and its list of interval
// lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zorvat {

inline constexpr int MAXDISPLAYLINES = 100;

// Extra vertical spacing in pixels by window size: 0, 2 or 4.
extern std::int16_t DELTAY;
// The font of most texts (3, the proportional face) and the sizes in pixels; the small size
// is set but not drawn with.
extern std::int16_t FONT, FONTHEADINGSIZE, FONTNORMALSIZE, FONTSMALLSIZE;
// The interval lines of the current subtable, [1..100]; index 0 unused.
extern std::array<std::string, MAXDISPLAYLINES + 1> DISPLAY;
extern std::int16_t CURRENTDISPLAYLINE, LASTDISPLAYLINE;
// The first line whose count is the least number of errors; -1 when none.
extern std::int16_t MINLINE;
// A run of lines within the limit is open and still needs its closing line.
extern bool OPEN_END;

void reset_estimate_state();

}  // namespace zorvat
