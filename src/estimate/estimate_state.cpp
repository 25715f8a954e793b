/*
 * Defines the estimators' shared state with its starting values; reset_estimate_state restores
 * exactly those values, emptying every DISPLAY line and setting MINLINE back to -1, meaning no
 * least line.
 */
#include "estimate/estimate_state.h"

namespace zorvat {

std::int16_t DELTAY = 0;
std::int16_t FONT = 3, FONTHEADINGSIZE = 0, FONTNORMALSIZE = 0, FONTSMALLSIZE = 0;
std::array<std::string, MAXDISPLAYLINES + 1> DISPLAY;
std::int16_t CURRENTDISPLAYLINE = 0, LASTDISPLAYLINE = 0;
std::int16_t MINLINE = -1;
bool OPEN_END = false;

void reset_estimate_state() {
    DELTAY = 0;
    FONT = 3;
    FONTHEADINGSIZE = FONTNORMALSIZE = FONTSMALLSIZE = 0;
    for (std::string& line : DISPLAY)
        line.clear();
    CURRENTDISPLAYLINE = LASTDISPLAYLINE = 0;
    MINLINE = -1;
    OPEN_END = false;
}

}  // namespace zorvat
