#include "data/scribal.h"

#include <limits>

#include "data/data_state.h"

namespace zorvat {

namespace {

int scan_of(char key) {
    return static_cast<unsigned char>(key);
}

// A place holds a signed byte; a confusion undone in a damaged place may leave it.
bool fits_place(std::int32_t v) {
    return v >= std::numeric_limits<std::int8_t>::min() &&
           v <= std::numeric_limits<std::int8_t>::max();
}

}  // namespace

bool is_alt_digit(char key) {
    const int scan = scan_of(key);
    return scan >= FIRST_ALT_DIGIT && scan <= LAST_ALT_DIGIT;
}

ScribalKind scribal_kind(char key) {
    switch (scan_of(key) - FIRST_ALT_DIGIT + 1) {
        case 1:
        case 3:
        case 5:
            return ScribalKind::TENS;
        case 7:
        case 9:
        case 10:
            return ScribalKind::WHOLE;
        default:
            return ScribalKind::UNITS;
    }
}

std::int32_t NEW_DIGIT(std::int32_t DIGIT, char ALTKEY) {
    if (!is_alt_digit(ALTKEY)) return -1;
    const int scan = scan_of(ALTKEY);
    const std::int32_t H = DIGIT / 100 * 100;
    const std::int32_t V = DIGIT % 100;
    const std::int32_t K = ED1[scan];
    const std::int32_t L = ED2[scan];
    switch (scribal_kind(ALTKEY)) {
        case ScribalKind::TENS:
            if (V / 10 == K || V / 10 == L) return H + (9 - K - L) * 10 + V % 10;
            break;
        case ScribalKind::UNITS:
            if (V % 10 == K) return H + V + (L - K);
            if (V % 10 == L) return H + V + (K - L);
            break;
        case ScribalKind::WHOLE:
            if (V == K || V == L) return H + K + L - V;
            break;
    }
    return -1;
}

Substitution substitute(std::int32_t NUMBER, std::int32_t UPB, int POS, char C) {
    // The number is written in eight columns: POS names one of them.
    if (NUMBER < 0 || POS < 1 || POS > 8 || C < '0' || C > '9') return {NUMBER, false};
    std::int64_t unit = 1;
    for (int i = 1; i < POS; ++i)
        unit *= 10;
    const std::int64_t old_digit = NUMBER / unit % 10;
    const std::int64_t N = NUMBER + (C - '0' - old_digit) * unit;
    if (N >= UPB) return {NUMBER, false};
    return {static_cast<std::int32_t>(N), true};
}

ScribalOutcome correct_scribal_error(SXG& S, std::int16_t NS, char D, std::uint8_t mode) {
    if (UNDEFINED(S) || !is_alt_digit(D)) return ScribalOutcome::NOT_FOUND;
    if (NS > 10) NS = 10;
    for (std::int16_t N = NS; N >= 1; --N) {
        auto& place = S.DIGITS[static_cast<std::size_t>(N)];
        const std::int32_t R = NEW_DIGIT(place, D);
        if (R != -1 && fits_place(R)) {
            place = static_cast<std::int8_t>(R);
            return ScribalOutcome::APPLIED;
        }
    }
    if (mode == DAYSHOURS) return ScribalOutcome::NOTHING;
    if (mode == SIGNS) {
        const std::int32_t signs = S.DEGREES / 30;
        const std::int32_t within = S.DEGREES % 30;
        std::int32_t R = NEW_DIGIT(within, D);
        if (R != -1 && R < 30) {
            S.DEGREES = signs * 30 + R;
            return ScribalOutcome::APPLIED;
        }
        R = NEW_DIGIT(signs, D);
        if (R != -1 && R <= 10) {
            S.DEGREES = R * 30 + within;
            return ScribalOutcome::APPLIED;
        }
        return ScribalOutcome::NOT_FOUND;
    }
    const std::int32_t R = NEW_DIGIT(S.DEGREES, D);
    if (R != -1 && R < 360) {
        S.DEGREES = R;
        return ScribalOutcome::APPLIED;
    }
    return ScribalOutcome::NOT_FOUND;
}

}  // namespace zorvat
