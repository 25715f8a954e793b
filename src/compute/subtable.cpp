#include "compute/subtable.h"

#include <algorithm>
#include <cmath>

#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "data/internal_zij.h"

namespace zorvat {

void FINDTOTALMOTION(PERIOD P, SXG& TOTALMOTION) {
    if (P == COL) {
        SUBTRACT(LASTVALUE, EPOCHVALUE, TOTALMOTION);
    } else {
        TOTALMOTION = LASTVALUE;
    }
}

SXG subtable_base(const TABLE& TP, PERIOD P) {
    SXG BASE;
    if (P == FRA) {
        MULTIPLYINTEGER(LASTVALUE, 2, BASE);  // an hour from half an hour
        return BASE;
    }
    SXG TOTALMOTION;
    FINDTOTALMOTION(P, TOTALMOTION);
    const long double MU =
        MULT(TP.ERA, TP.INTERCALATION, P, NEWINFO.STEP, NEWINFO.NUMVAL, NEWINFO.EPOCH_GIVEN);
    // The last entry is the epoch itself: no time, so no motion to divide.
    if (MU == 0) return ZERO;
    // Revolutions added to the undefined marker would make it a number.
    if (UNDEFINED(TOTALMOTION)) return TOTALMOTION;
    std::int64_t L = 0;
    if (!UNDEFINED(TP.MPD)) {
        const long double turns = DAYS_IN_BASE(TP.ERA, P, NEWINFO.STEP) * SXGTOREAL(TP.MPD) / 360;
        const long double MIB = (turns - std::trunc(turns)) * 360;
        const long double MIP = MU * MIB;
        // MYROUND gives the (negative) undefined marker out of range, which counts as none.
        L = std::max<std::int64_t>(MYROUND((MIP - TOTALMOTION.DEGREES) / 360), 0);
    }
    const std::int64_t degrees = TOTALMOTION.DEGREES + 360 * L;
    // A total beyond the integer part's range cannot be held: no value rather than a wrong one.
    if (degrees > MAXLONGINT) {
        SETUNDEFINED(BASE);
        return BASE;
    }
    TOTALMOTION.DEGREES = static_cast<std::int32_t>(degrees);
    DIVIDE(TOTALMOTION, MU, BASE, true);
    return BASE;
}

std::int16_t subtable_space(const TABLE& TP, PERIOD P) {
    const int own = (P >= FRA && P <= COL) ? TP.INFOLIST[P].NUMVAL : 0;
    return static_cast<std::int16_t>(std::clamp(MAXNUMVAL - TP.TOTNUMVAL + own, 0, MAXNUMVAL));
}

void COMPUTE_SUBTABLE(const TABLE& TP, PERIOD P, std::int16_t FARG, std::int16_t LARG) {
    const int first = std::max<int>(FARG, 0);
    const int last = std::min<int>(LARG, MAXNUMVAL);
    if (last < first) return;
    const SXG BASE = subtable_base(TP, P);
    for (int I = first; I <= last; ++I) {
        const auto at = static_cast<std::size_t>(I);
        if (I == 0) {
            if (P == COL) NEWMS[0] = NEWCR[0] = EPOCHVALUE;
            continue;
        }
        SXG NEW;
        if (P == FRA && I == 1) {  // 1 1/2: two thirds of an hour
            MULTIPLYINTEGER(BASE, 2, NEW);
            DIVIDEINTEGER(NEW, 3, NEW, false);
        } else if (P == FRA) {
            // 1/I of an hour in every calendar, also where MULT counts the linear scale.
            DIVIDEINTEGER(BASE, I, NEW, false);
        } else {
            MULTIPLY(BASE, MULT(TP.ERA, TP.INTERCALATION, P, NEWINFO.STEP, I, NEWINFO.EPOCH_GIVEN),
                     NEW);
            if (P == COL) ADD(NEW, EPOCHVALUE, NEW);
        }
        // A saturated integer part is no motion at all; reduced modulo 360 it would look like one.
        if (NEW.DEGREES == MAXLONGINT) SETUNDEFINED(NEW);
        if (!UNDEFINED(NEW)) {
            MODERNROUNDINGSXG(NEW, NEWINFO.NUMSEX);
            NEW.DEGREES %= 360;  // truncating: a negative integer part stays negative
        }
        NEWMS[at] = NEW;
        NEWCR[at] = NEW;
    }
}

std::unique_ptr<TABLE> tabular_differences(const TABLE& TP) {
    std::unique_ptr<TABLE> D = copy_table(TP);
    if (!D) return nullptr;
    D->FILENAME.clear();
    D->SAVED = false;
    D->NAME = "Tabular differences";
    // The fractions of hours run downward in time and have no differences to show.
    D->TOTNUMVAL = static_cast<std::int16_t>(D->TOTNUMVAL - D->INFOLIST[FRA].NUMVAL);
    D->INFOLIST[FRA].NUMVAL = 0;
    for (int p = PAR; p <= COL; ++p) {
        const INFORECORD& info = D->INFOLIST[static_cast<std::size_t>(p)];
        const int first = std::max(info.OFFSET + 1, 1);
        // From the end, so that every step reads a predecessor not yet replaced.
        for (int J = std::min(info.OFFSET + info.NUMVAL, MAXNUMVAL); J >= first; --J) {
            const auto at = static_cast<std::size_t>(J);
            SXG PREV = ZERO;
            if (J > first) {
                PREV = D->CR[at - 1];
            } else if (p == COL) {
                PREV = D->CR[0];
            }
            if (UNDEFINED(D->CR[at]) || UNDEFINED(PREV)) {
                SETUNDEFINED(D->CR[at]);
            } else {
                SUBTRACT(D->CR[at], PREV, D->CR[at]);  // past 360: the true difference
            }
        }
    }
    SETUNDEFINED(D->CR[0]);
    return D;
}

}  // namespace zorvat
