// Editing one sexagesimal value in place on the screen: overtyping digits, stepping the last
// place, marking the value missing, undoing a copyist's confusion with an Alt-digit key, and
// recording the difference between the manuscript and the corrected value.
#pragma once

#include <cstdint>

#include "data/sxg.h"

namespace zorvat {

// NUMBER with the digit C at decimal position POS (1 units, 2 tens, 3 hundreds). EXITCODE 0
// and the new number when it is below UPB; otherwise EXITCODE FAILCODE and NUMBER.
std::int16_t SUBSTITUTE(std::int16_t NUMBER, std::int16_t UPB, std::int16_t POS, char C);

// Undoes the confusion of Alt-digit key D in the lowest of places NS .. 1 that admits it,
// else in the integer part as DISPLAYMODE shows it. Beeps when nothing admits it, except in
// the days-and-hours mode, where the integer part is left alone without a sound.
void CORRECT_SCRIBAL_ERROR(SXG& S, std::int16_t NS, char D);

// Edits MEMMS at the cursor, shown with NUMSEX places (one more for an EPOCH value with fewer
// than six). With CORRECT the corrected value MEMCR is edited too: M keeps the present value
// as the corrected one, C edits it, Alt-M and Alt-C make the two equal again. CHANGE_IC lets
// Alt-I ask for the intercalation. EXITCODE: 0 Enter, 5 Escape and 6 Ctrl-C (both values as
// on entry), -1/1 Up/Down, -2/2 PgUp/PgDn, -3/3 Ctrl-Home/Ctrl-End, -4/4 Ctrl-PgUp/Ctrl-PgDn,
// 7 Alt-D (DISPLAYMODE advanced: show the value again and call again), 8 Alt-I. No value with
// an integer part of 360 or more leaves but by Escape or Ctrl-C. The cursor ends where it was.
void EDITSXG(SXG& MEMMS, SXG& MEMCR, bool CORRECT, bool CHANGE_IC, bool EPOCH, std::int16_t NUMSEX);

// "Which type of rounding?": sets ROUNDING (M modern, the default, or T truncation) and
// EXITCODE 0; Escape leaves ROUNDING alone with EXITCODE 5.
void ENTERROUNDINGTYPE();

}  // namespace zorvat
