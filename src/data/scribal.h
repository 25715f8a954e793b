// Scribal corrections: the typical confusions of a copyist between numbers (7 read for 50,
// a tens digit 3 for 1, ...) applied to a value in one stroke, and the overtyping of one
// decimal position of a number. No console here: the callers sound the alarm.
#pragma once

#include <array>
#include <cstdint>

#include "data/sxg.h"

namespace zorvat {

// The scan codes of Alt-1 .. Alt-9 and Alt-0.
inline constexpr int FIRST_ALT_DIGIT = 120;
inline constexpr int LAST_ALT_DIGIT = 129;

// A constant for each Alt-digit key, indexed by the key's scan code.
struct ALTDIGITARRAY {
    std::array<std::int16_t, LAST_ALT_DIGIT - FIRST_ALT_DIGIT + 1> values;
    constexpr std::int16_t operator[](int scan) const {
        return values[static_cast<std::size_t>(scan - FIRST_ALT_DIGIT)];
    }
};

// The two numbers each key confuses.
inline constexpr ALTDIGITARRAY ED1{{3, 2, 1, 4, 1, 6, 7, 3, 9, 0}};
inline constexpr ALTDIGITARRAY ED2{{5, 4, 5, 7, 3, 7, 50, 8, 20, 5}};

// What a key changes in the last two decimal positions of a number.
enum class ScribalKind {
    TENS,   // a tens digit ED1 or ED2 becomes the third of {1, 3, 5}
    UNITS,  // units digit ED1 <-> ED2
    WHOLE,  // the two-digit value ED1 <-> ED2
};

bool is_alt_digit(char key);
// The kind of an Alt-digit key (is_alt_digit must hold).
ScribalKind scribal_kind(char key);

// DIGIT with the confusion of ALTKEY undone in its last two decimal positions (the hundreds
// are kept); -1 when the confusion does not apply, or ALTKEY is no Alt-digit key.
std::int32_t NEW_DIGIT(std::int32_t DIGIT, char ALTKEY);

struct Substitution {
    std::int32_t value = 0;  // NUMBER itself when the change failed
    bool ok = false;
};

// NUMBER with the digit C put at decimal position POS (1 units, 2 tens, 3 hundreds, ...);
// empty positions between it and the number become zeros, so 2 at the hundreds of 5 gives
// 205. Fails when the result is not below UPB, and for a negative NUMBER.
Substitution substitute(std::int32_t NUMBER, std::int32_t UPB, int POS, char C);

enum class ScribalOutcome {
    APPLIED,
    NOT_FOUND,  // no place and no integer part admits the confusion: the caller beeps
    NOTHING,    // days-and-hours mode, where the integer part is not tried
};

// Undoes the confusion of key D at the lowest of places NS .. 1 that admits it, else in the
// integer part as the display mode shows it (degrees below 360; in signs, the degrees within
// the sign below 30, else a sign count of at most 10). A result that would not fit its place
// does not count. An undefined S is not changed.
ScribalOutcome correct_scribal_error(SXG& S, std::int16_t NS, char D, std::uint8_t mode);

}  // namespace zorvat
