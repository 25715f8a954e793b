/*
 * Computes subtable values from the edit state shared through compute_state (NEWINFO, LASTVALUE,
 * EPOCHVALUE) into NEWMS and NEWCR, and moves values between that state and a TABLE. A TABLE keeps
 * all its subtables in one pair of arrays, MS and CR. Subtable P occupies indices
 * OFFSET+1..OFFSET+NUMVAL of its INFOLIST record, index 0 holds the collected years' epoch value,
 * and TOTNUMVAL counts the values in use. COMMIT_SUBTABLE appends or resizes in place and
 * DISCARD_SUBTABLE closes the gap, both moving the later values and offsets. The edit state must
 * be filled before COMPUTE_SUBTABLE or COMMIT_SUBTABLE reads it.
 */
#include "compute/subtable.h"

#include <algorithm>
#include <cmath>

#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "data/internal_zij.h"

namespace zorvat {

// Collected years count from the epoch value, so only the motion since the epoch is divided; every
// other subtable counts from zero.
void FINDTOTALMOTION(PERIOD P, SXG& TOTALMOTION) {
    if (P == COL) {
        SUBTRACT(LASTVALUE, EPOCHVALUE, TOTALMOTION);
    } else {
        TOTALMOTION = LASTVALUE;
    }
}

SXG subtable_base(const TABLE& TP, PERIOD P) {
    SXG BASE;
    // For fractions, LASTVALUE is entry 2, the half hour (take_subtable in the editor chooses it),
    // hence the doubling.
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
    // L counts the whole revolutions lost to reduction modulo 360; it stays 0 without a mean
    // motion.
    std::int64_t L = 0;
    if (!UNDEFINED(TP.MPD)) {
        // turns is the revolutions in one base period; MIB keeps its fraction in degrees, and MIP
        // predicts the unreduced total. Example: MIB 100 and MU 5 give MIP 500; a last value of
        // 140 gives L = (500 - 140) / 360 = 1, a total of 500 and a base of 100.
        const long double turns = DAYS_IN_BASE(TP.ERA, P, NEWINFO.STEP) * SXGTOREAL(TP.MPD) / 360;
        const long double MIB = (turns - std::trunc(turns)) * 360;
        const long double MIP = MU * MIB;
        // MYROUND gives the (negative) undefined marker out of range, which counts as none.
        L = std::max<std::int64_t>(MYROUND((MIP - TOTALMOTION.DEGREES) / 360), 0);
    }
    // Computed in 64 bits so that adding revolutions cannot overflow before the range check.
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

// The subtable's own values count as free because editing or replacing it rewrites them; a P
// outside FRA..COL counts none. Example: TOTNUMVAL 150 with 10 of its own leaves MAXNUMVAL - 140.
std::int16_t subtable_space(const TABLE& TP, PERIOD P) {
    const int own = (P >= FRA && P <= COL) ? TP.INFOLIST[P].NUMVAL : 0;
    return static_cast<std::int16_t>(std::clamp(MAXNUMVAL - TP.TOTNUMVAL + own, 0, MAXNUMVAL));
}

// The range is clamped to 0..MAXNUMVAL, and BASE is computed once from the edit state, so
// LASTVALUE and NEWINFO must be set before the call.
void COMPUTE_SUBTABLE(const TABLE& TP, PERIOD P, std::int16_t FARG, std::int16_t LARG) {
    const int first = std::max<int>(FARG, 0);
    const int last = std::min<int>(LARG, MAXNUMVAL);
    if (last < first) return;
    const SXG BASE = subtable_base(TP, P);
    for (int I = first; I <= last; ++I) {
        const auto at = static_cast<std::size_t>(I);
        // Entry 0 is only the collected years' epoch; for every other period it is left untouched.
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
            // Collected years are measured from the epoch value, so it is added back to the
            // motion.
            MULTIPLY(BASE, MULT(TP.ERA, TP.INTERCALATION, P, NEWINFO.STEP, I, NEWINFO.EPOCH_GIVEN),
                     NEW);
            if (P == COL) ADD(NEW, EPOCHVALUE, NEW);
        }
        // A saturated integer part is no motion at all; reduced modulo 360 it would look like one.
        if (NEW.DEGREES == MAXLONGINT) SETUNDEFINED(NEW);
        if (!UNDEFINED(NEW)) {
            // Rounding comes before the reduction, so a value rounded up to 360 degrees is still
            // reduced to 0.
            MODERNROUNDINGSXG(NEW, NEWINFO.NUMSEX);
            NEW.DEGREES %= 360;  // truncating: a negative integer part stays negative
        }
        // Both the manuscript and the corrected value are overwritten, so any correction within
        // FARG..LARG is lost.
        NEWMS[at] = NEW;
        NEWCR[at] = NEW;
    }
}

std::unique_ptr<TABLE> tabular_differences(const TABLE& TP) {
    // Only CR is differenced below; MS keeps the copied values of TP.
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
        // At least 1, so the epoch value at index 0 is never differenced as an entry.
        const int first = std::max(info.OFFSET + 1, 1);
        // From the end, so that every step reads a predecessor not yet replaced.
        for (int J = std::min(info.OFFSET + info.NUMVAL, MAXNUMVAL); J >= first; --J) {
            const auto at = static_cast<std::size_t>(J);
            SXG PREV = ZERO;
            // Example: a collected-years first entry of 40 with epoch value 10 gives 30; the first
            // entry of any other subtable keeps its own value, minus zero.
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
    // Cleared only after the loop, because the collected years' first difference reads it.
    SETUNDEFINED(D->CR[0]);
    return D;
}

}  // namespace zorvat

namespace zorvat {

namespace {

SXG& ms_at(TABLE& TP, int i) {
    return TP.MS[static_cast<std::size_t>(i)];
}
SXG& cr_at(TABLE& TP, int i) {
    return TP.CR[static_cast<std::size_t>(i)];
}
INFORECORD& info_of(TABLE& TP, PERIOD P) {
    return TP.INFOLIST[static_cast<std::size_t>(P)];
}

// Every subtable but P lying after OFFSET moves by DIFF.
void shift_offsets(TABLE& TP, PERIOD P, int OFFSET, int DIFF) {
    for (int q = FRA; q <= COL; ++q) {
        INFORECORD& info = TP.INFOLIST[static_cast<std::size_t>(q)];
        if (q != P && info.NUMVAL > 0 && info.OFFSET > OFFSET)
            info.OFFSET = static_cast<std::int16_t>(info.OFFSET + DIFF);
    }
}

// Copies MS and CR at index `at` from the edit state's entry I; true when they differed.
bool copy_entry(TABLE& TP, int at, int I) {
    const auto i = static_cast<std::size_t>(I);
    if (ms_at(TP, at) == NEWMS[i] && cr_at(TP, at) == NEWCR[i]) return false;
    ms_at(TP, at) = NEWMS[i];
    cr_at(TP, at) = NEWCR[i];
    return true;
}

}  // namespace

void DISCARD_SUBTABLE(TABLE& TP, PERIOD P) {
    // Copied because the record becomes NULINFO at the end, after the offsets have been shifted by
    // its old values.
    const INFORECORD old = info_of(TP, P);
    if (old.NUMVAL <= 0) return;
    if (P == COL) ms_at(TP, 0) = cr_at(TP, 0) = ZERO;
    const int total = std::min<int>(TP.TOTNUMVAL, MAXNUMVAL);
    // Example: OFFSET 10, NUMVAL 5 and 30 values: indices 11..25 take 16..30, indices 26..30
    // become zero, and every subtable after offset 10 moves down by 5.
    for (int I = old.OFFSET + 1; I <= total - old.NUMVAL; ++I) {
        ms_at(TP, I) = ms_at(TP, I + old.NUMVAL);
        cr_at(TP, I) = cr_at(TP, I + old.NUMVAL);
    }
    // The lower bound 1 keeps index 0, the epoch value, out of this clearing.
    for (int I = std::max(total - old.NUMVAL + 1, 1); I <= total; ++I)
        ms_at(TP, I) = cr_at(TP, I) = ZERO;
    TP.TOTNUMVAL = static_cast<std::int16_t>(TP.TOTNUMVAL - old.NUMVAL);
    shift_offsets(TP, P, old.OFFSET, -old.NUMVAL);
    info_of(TP, P) = NULINFO;
    TP.SAVED = false;
}

bool COMMIT_SUBTABLE(TABLE& TP, PERIOD P, bool NEWSUBTABLE) {
    // Every check that can fail comes before the first write, so a false return leaves TP as it
    // was.
    const INFORECORD stored = info_of(TP, P);
    const int NUMVAL = NEWINFO.NUMVAL;
    if (NUMVAL < 1) return false;
    bool changed = false;
    // Only a subtable new to the table is appended at TOTNUMVAL; a replacement of a stored one
    // takes the else branch and keeps the offset the editor copied into NEWINFO.
    if (NEWSUBTABLE && stored.NUMVAL == 0) {
        if (TP.TOTNUMVAL + NUMVAL > MAXNUMVAL) return false;
        NEWINFO.OFFSET = TP.TOTNUMVAL;
        TP.TOTNUMVAL = static_cast<std::int16_t>(TP.TOTNUMVAL + NUMVAL);
    } else {
        const int DIFF = NUMVAL - stored.NUMVAL;
        const int old_total = TP.TOTNUMVAL;
        const int new_total = old_total + DIFF;
        if (new_total > MAXNUMVAL || NEWINFO.OFFSET + NUMVAL > MAXNUMVAL) return false;
        if (DIFF != 0) {
            TP.TOTNUMVAL = static_cast<std::int16_t>(new_total);
            if (DIFF > 0) {
                // Growing: values after the old end move up by DIFF, from the last downward so
                // none is overwritten before it moves. Example: OFFSET 20 with 10 values growing
                // to 12 among 40 moves 40..31 to 42..33.
                for (int I = old_total; I >= stored.OFFSET + stored.NUMVAL + 1; --I) {
                    ms_at(TP, I + DIFF) = ms_at(TP, I);
                    cr_at(TP, I + DIFF) = cr_at(TP, I);
                }
            } else {
                // Shrinking: values move down from the front, then the freed tail is zeroed.
                for (int I = NEWINFO.OFFSET + NUMVAL + 1; I <= new_total; ++I) {
                    ms_at(TP, I) = ms_at(TP, I - DIFF);
                    cr_at(TP, I) = cr_at(TP, I - DIFF);
                }
                for (int I = new_total + 1; I <= old_total; ++I)
                    ms_at(TP, I) = cr_at(TP, I) = ZERO;
            }
            shift_offsets(TP, P, NEWINFO.OFFSET, DIFF);
            changed = true;
        }
    }
    if (!INFOEQUAL(NEWINFO, stored)) {
        info_of(TP, P) = NEWINFO;
        changed = true;
    }
    // Each value is compared before it is written, so SAVED turns false only on a real difference.
    if (P == COL && copy_entry(TP, 0, 0)) changed = true;
    for (int I = 1; I <= NUMVAL; ++I)
        if (copy_entry(TP, NEWINFO.OFFSET + I, I)) changed = true;
    if (changed) TP.SAVED = false;
    return true;
}

bool order_single_years(TABLE& TP) {
    INFORECORD& first = info_of(TP, SI1);
    INFORECORD& second = info_of(TP, SI2);
    if (second.NUMVAL <= 0 || second.STEP >= first.STEP) return false;
    // Only the records are exchanged; the values stay at the offsets the records carry.
    std::swap(first, second);
    return true;
}

LeapYearMove move_leap_year(TABLE& TP, std::int16_t ARGI, std::int16_t NUMVAL) {
    LeapYearMove m;
    const SET30 before = TP.INTERCALATION;
    SET30& IC = TP.INTERCALATION;
    switch (TP.ERA) {
        case AR:
        case BK:
        case JS: {
            // Only the cursor's entry is recomputed, also for a year whose bits are left alone.
            m.FARG = m.LARG = ARGI;
            // Arabic years count from ARGI itself, BK and JS one year on.
            const int year = TP.ERA == AR ? ARGI : ARGI + 1;
            // The leap year moves between year and year + 1: year becomes leap when it was not,
            // otherwise year + 1 does. Example: 7 leap gives 7 common and 8 leap.
            if (year == 7 || year == 10 || year == 15 || year == 18 || year == 26 || year == 29) {
                const auto y = static_cast<std::size_t>(year);
                const bool leap = IC.test(y);
                IC.set(y, !leap);
                IC.set(y + 1, leap);
            }
            break;
        }
        case BY:
        case JU: {
            // Only positions 1..3 move from the keyboard; position 4 is reached by moving 3.
            if (ARGI >= 4 || ARGI < 1) {
                m.refused = true;
                break;
            }
            // Only 1..4 are leap-year positions; 5..16 name the first month of the year.
            std::size_t position = 1;
            // position is the first leap position in 1..4, or 5 when none is set.
            while (position <= 4 && !IC.test(position))
                ++position;
            const auto a = static_cast<std::size_t>(ARGI);
            // A leap at the cursor moves one position on; a later leap moves back to the cursor
            // (example: leap at 3, cursor at 1: 3 cleared, 1 set); a leap before the cursor
            // refuses the key.
            if (IC.test(a)) {
                IC.reset(a);
                IC.set(a % 4 + 1);
            } else if (position > a) {
                if (position <= 4) IC.reset(position);
                IC.set(a);
            } else {
                m.refused = true;
                break;
            }
            m.FARG = ARGI;
            m.LARG = NUMVAL;
            m.clear_below = true;
            break;
        }
        case PE: {
            SET30 nine;
            nine.set(9);
            SET30 thirteen;
            thirteen.set(13);
            // The epagomenal days alternate between positions 9 and 13; any other set becomes 9
            // alone.
            IC = IC == nine ? thirteen : nine;
            m.FARG = ARGI;
            m.LARG = NUMVAL;
            m.clear_below = true;
            break;
        }
        // Other calendars change nothing, and FARG 1 with LARG 0 asks for no recomputation.
        default:
            break;
    }
    if (IC != before) TP.SAVED = false;
    return m;
}

}  // namespace zorvat
