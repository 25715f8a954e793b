#include "compute/special_functions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "calendar/periods.h"

namespace zorvat {
namespace {

using Combine = void (*)(SXG A, SXG B, SXG& C);

void sum_value(SXG A, SXG B, SXG& C) {
    ADD(A, B, C);
    if (!UNDEFINED(C) && C.DEGREES >= 360) C.DEGREES -= 360;
}

void difference_value(SXG A, SXG B, SXG& C) {
    SUBTRACT(A, B, C);
}

// Twice the Moon's distance from the Sun; exactly 360 stays.
void double_elongation_value(SXG MOON, SXG SUN, SXG& C) {
    SUBTRACT(MOON, SUN, C);
    ADD(C, C, C);
    if (SXGLARGER(C, CIRKEL)) SUBTRACT(C, CIRKEL, C);
}

// Position `at` of the table's value arrays, or 0 when entry I of subtable P is not there.
std::size_t entry_position(const TABLE& T, PERIOD P, int I) {
    const INFORECORD& info = T.INFOLIST[P];
    if (I < 1 || I > info.NUMVAL) return 0;
    const int at = info.OFFSET + I;
    return at >= 1 && at <= MAXNUMVAL ? static_cast<std::size_t>(at) : 0;
}

// Entry by entry, each with the second table's entry of the same subtable; an entry the
// second table does not have is undefined, never read from a neighbouring subtable.
void combine_tables(TABLE& TP, const TABLE& SECOND, Combine combine) {
    for (int p = FRA; p <= COL; ++p) {
        const auto P = static_cast<PERIOD>(p);
        if (TP.INFOLIST[P].NUMVAL <= 0 || SECOND.INFOLIST[P].NUMVAL <= 0) continue;
        for (int I = 1; I <= TP.INFOLIST[P].NUMVAL; ++I) {
            const std::size_t at = entry_position(TP, P, I);
            if (at == 0) continue;
            const std::size_t at2 = entry_position(SECOND, P, I);
            if (at2 == 0) {
                SETUNDEFINED(TP.MS[at]);
                SETUNDEFINED(TP.CR[at]);
                continue;
            }
            combine(TP.MS[at], SECOND.MS[at2], TP.MS[at]);
            combine(TP.CR[at], SECOND.CR[at2], TP.CR[at]);
        }
        if (P == COL) {
            combine(TP.MS[0], SECOND.MS[0], TP.MS[0]);
            combine(TP.CR[0], SECOND.CR[0], TP.CR[0]);
        }
    }
}

long double real_or_nan(SXG A) {
    return UNDEFINED(A) ? std::numeric_limits<long double>::quiet_NaN() : SXGTOREAL(A);
}

void halve_table(TABLE& TP) {
    for (int p = FRA; p <= COL; ++p) {
        const auto P = static_cast<PERIOD>(p);
        INFORECORD& info = TP.INFOLIST[P];
        if (info.NUMVAL <= 0) continue;
        // Unreduced: the whole revolutions of a long base period decide the half revolution.
        const long double MIB = DAYS_IN_BASE(TP.ERA, P, info.STEP) * real_or_nan(TP.MPD);
        long double EP = 0;
        if (P == COL) EP = real_or_nan(UNDEFINED(TP.CR[0]) ? TP.MS[0] : TP.CR[0]);
        for (int I = 1; I <= info.NUMVAL; ++I) {
            const std::size_t at = entry_position(TP, P, I);
            if (at == 0) continue;
            const long double MUL =
                MULT(TP.ERA, TP.INTERCALATION, P, info.STEP, I, info.EPOCH_GIVEN);
            HALFVALUE(TP.MS[at], MUL, EP, MIB);
            HALFVALUE(TP.CR[at], MUL, EP, MIB);
        }
        if (P == COL) {
            HALFVALUE(TP.MS[0], 0, EP, MIB);
            HALFVALUE(TP.CR[0], 0, EP, MIB);
        }
        if (info.NUMSEX < 10) ++info.NUMSEX;
    }
    DIVIDEINTEGER(TP.MPD, 2, TP.MPD, false);
}

}  // namespace

std::string_view special_table_name(SpecialFunction f) {
    switch (f) {
        case SpecialFunction::sum:
            return "Sum of two mean motion tables";
        case SpecialFunction::difference:
            return "Difference of two mean motion tables";
        case SpecialFunction::halving:
            return "Reconstructed Mean Elongation";
        case SpecialFunction::double_elongation:
            return "Reconstructed Double Elongation";
    }
    return "";
}

void HALFVALUE(SXG& S, long double MUL, long double EPOCH, long double MIB) {
    if (UNDEFINED(S)) return;
    // The epoch value itself needs no motion, known or not.
    const long double MIP = MUL == 0 ? EPOCH : MUL * MIB + EPOCH;
    const std::int32_t L = MYROUND((MIP - S.DEGREES) / 360);
    if (L == UNDEF) {  // no prediction: the half revolution cannot be told
        SETUNDEFINED(S);
        return;
    }
    // An odd count below zero is as odd: a value just short of its revolution's start.
    if (L % 2 != 0)
        S.DEGREES = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{S.DEGREES} + 360, MAXLONGINT));
    DIVIDEINTEGER(S, 2, S, false);
}

void make_special_table(SpecialFunction f, TABLE& TP, const TABLE* SECOND) {
    TP.NAME = std::string(special_table_name(f));
    TP.SAVED = false;
    if (f == SpecialFunction::halving) {
        halve_table(TP);
        return;
    }
    if (SECOND == nullptr) return;
    switch (f) {
        case SpecialFunction::sum:
            combine_tables(TP, *SECOND, sum_value);
            ADD(TP.MPD, SECOND->MPD, TP.MPD);
            if (!UNDEFINED(TP.MPD)) TP.MPD.DEGREES %= 360;  // truncating: the sign stays
            break;
        case SpecialFunction::difference:
            combine_tables(TP, *SECOND, difference_value);
            SUBTRACT(TP.MPD, SECOND->MPD, TP.MPD);
            break;
        case SpecialFunction::double_elongation:
            combine_tables(TP, *SECOND, double_elongation_value);
            SUBTRACT(TP.MPD, SECOND->MPD, TP.MPD);
            ADD(TP.MPD, TP.MPD, TP.MPD);
            break;
        case SpecialFunction::halving:
            break;
    }
}

}  // namespace zorvat
