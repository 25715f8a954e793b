/*
 * Rebuilds a table's entries from a mean motion parameter. read_parameter first decides whether
 * the parameter is a daily motion or the motion over one subtable's base period, comparing it with
 * the table's MPD. PERFORM_RECOMPUTATION turns that reading back into the motion per base period
 * of each subtable and multiplies it out entry by entry into a copy. per_day and per_base are
 * inverses; both use an exact fraction of a day for hours and minutes.
 */
#include "compute/recompute.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

#include "base/cp437.h"
#include "calendar/periods.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_text.h"

namespace zorvat {
namespace {

// The base period of hours and minutes as the fraction STEP / per_day in lowest terms, so
// that a step not dividing a day (5 hours: 5/24) is not rounded to a whole factor.
struct DayFraction {
    std::int32_t num = 1, den = 1;
};

bool day_fraction(PERIOD P, std::int32_t STEP, DayFraction& f) {
    // Only hours and minutes have a fixed count per day; any other period, or a step of zero or
    // less, returns false so callers fall back on DAYS_IN_BASE. Example: a STEP of 6 hours gives
    // gcd 6 and the fraction 1/4.
    const std::int32_t per_day = P == HOU ? 24 : P == PAR ? 1440 : 0;
    if (per_day == 0 || STEP <= 0) return false;
    const std::int32_t g = std::gcd(STEP, per_day);
    f = {STEP / g, per_day / g};
    return true;
}

bool has_subtable(const TABLE& TP, PERIOD P) {
    return TP.INFOLIST[P].NUMVAL > 0;
}

// A over the base period of subtable P (DIB days): the daily motion, rounded up in place 10.
void per_day(SXG A, PERIOD P, std::int32_t STEP, long double DIB, SXG& C) {
    DayFraction f;
    if (day_fraction(P, STEP, f)) {
        // Multiplying by den before dividing by num keeps the integer factors exact: a motion A
        // per 5 hours becomes A·24/5 per day.
        MULTIPLYINTEGER(A, f.den, C);
        DIVIDEINTEGER(C, f.num, C, true);
    } else {
        DIVIDE(A, DIB, C, true);
    }
}

// The motion in the base period of subtable P (DIB days) from the daily motion.
void per_base(SXG USEPAR, PERIOD P, std::int32_t STEP, long double DIB, SXG& BASE) {
    DayFraction f;
    if (DIB == 1) {
        BASE = USEPAR;
    } else if (day_fraction(P, STEP, f)) {
        MULTIPLYINTEGER(USEPAR, f.num, BASE);
        DIVIDEINTEGER(BASE, f.den, BASE, false);
    } else if (DIB > 1) {
        MULTIPLYINTEGER(USEPAR, MYROUND(DIB), BASE);
    } else if (DIB > 0) {
        DIVIDEINTEGER(USEPAR, MYROUND(1 / DIB), BASE, false);
    } else {
        SETUNDEFINED(BASE);  // a calendar without days
    }
    if (!UNDEFINED(BASE)) BASE.DEGREES = MYMOD360(BASE.DEGREES);
}

bool agrees_to_third_place(long double diff) {
    // 216000 is 60 cubed, so this asks whether the difference rounds to zero in the third
    // sexagesimal place of a degree.
    return std::nearbyint(diff * 216000) == 0;  // halves to even
}

const char* unit_text(PERIOD P) {
    switch (P) {
        case PAR:
            return "minute";
        case HOU:
            return "hour";
        case DAY:
            return "day";
        case MON:
            return "month";
        case ZOD:
            return "sign";
        default:
            return "year";
    }
}

}  // namespace

ParameterReading read_parameter(const TABLE& TP, SXG PARAMETER) {
    ParameterReading r;
    r.USEPAR = PARAMETER;
    // With no mean motion or no parameter, the reading stays a daily motion with MINDIFF 0 and
    // agrees false, so a recomputation is refused.
    if (UNDEFINED(TP.MPD) || UNDEFINED(PARAMETER)) return r;
    const long double MPD = SXGTOREAL(TP.MPD);
    r.MINDIFF = std::fabs(SXGTOREAL(PARAMETER) - MPD);
    bool PFOUND = agrees_to_third_place(r.MINDIFF);
    for (int p = COL; p >= PAR && !PFOUND; --p) {
        const auto P = static_cast<PERIOD>(p);
        if (!has_subtable(TP, P)) continue;
        const std::int32_t STEP = TP.INFOLIST[P].STEP;
        const long double DIB = DAYS_IN_BASE(TP.ERA, P, STEP);
        // A one-day base period reads the same as a daily motion, and one of zero or fewer days
        // has nothing to divide by.
        if (DIB == 1 || DIB <= 0) continue;
        const long double MIB = MPD * DIB;
        SXG TEMP = PARAMETER;
        // Whole turns are added to bring the typed value closest to the expected motion MIB.
        // Example: MPD 13.176 and a 30-day base period give MIB 395.28; a parameter of 35.28 gets
        // one turn, 395.28, which is 13.176 per day.
        const long double turns = std::nearbyint((MIB - TEMP.DEGREES) / 360);  // halves to even
        const long double ROT = turns > 0 ? turns : 0;
        const long double degrees = TEMP.DEGREES + 360 * ROT;
        if (degrees >= MAXLONGINT) continue;  // no such motion fits the integer part
        TEMP.DEGREES = static_cast<std::int32_t>(degrees);
        per_day(TEMP, P, STEP, DIB, TEMP);
        if (UNDEFINED(TEMP)) continue;
        const long double NEWDIFF = std::fabs(SXGTOREAL(TEMP) - MPD);
        // A candidate must be within one degree per day of MPD and either agree to the third place
        // or beat the best difference so far. Only an agreeing candidate that is not strictly
        // better ends the search, so a later subtable may still replace one that lowered MINDIFF.
        if (NEWDIFF < 1 && (agrees_to_third_place(NEWDIFF) || NEWDIFF < r.MINDIFF)) {
            r.GIVENP = P;
            r.per_base = true;
            r.USEPAR = TEMP;
            if (NEWDIFF < r.MINDIFF) {
                r.MINDIFF = NEWDIFF;
            } else {
                PFOUND = true;
            }
        }
    }
    r.agrees = r.MINDIFF <= 1.0L / 360;
    return r;
}

STRING60 recomputation_name(const TABLE& TP, SXG PARAMETER, const ParameterReading& reading,
                            std::uint8_t rounding) {
    std::string step_text;
    std::int32_t STEP = 0;
    // A daily motion typed as such is named per day, whatever the step of the days.
    if (reading.per_base && has_subtable(TP, reading.GIVENP)) {
        STEP = TP.INFOLIST[reading.GIVENP].STEP;
        if (STEP != 0 && DAYS_IN_BASE(TP.ERA, reading.GIVENP, STEP) != 1)
            step_text = std::to_string(STEP) + " ";
    }
    STRING60 NAME = "Recomputation for " + SXGTOSTRCOMPR(PARAMETER, 10).str();
    NAME += " °/"_cp;
    NAME += step_text + unit_text(reading.GIVENP);
    if (STEP > 1) NAME += "s";
    if (rounding == TRUNCATION) NAME += " (Truncated)";
    if (NAME.size() > 60) NAME.resize(60);
    return NAME;
}

Recomputation PERFORM_RECOMPUTATION(const TABLE& TP, SXG PARAMETER) {
    Recomputation out;
    std::unique_ptr<TABLE> R = copy_table(TP);
    if (!R) {
        out.refusal = RecomputationRefusal::no_memory;
        return out;
    }
    // Reduced modulo 360 before reading, so the turn count in read_parameter starts from the
    // reduced value.
    PARAMETER.DEGREES = MYMOD360(PARAMETER.DEGREES);
    // The copy belongs to no file and is marked unsaved.
    R->FILENAME.clear();
    R->SAVED = false;
    const ParameterReading reading = read_parameter(TP, PARAMETER);
    if (!reading.agrees) {
        out.refusal = RecomputationRefusal::disagrees;
        return out;
    }
    R->NAME = recomputation_name(TP, PARAMETER, reading, ROUNDING);
    for (int p = FRA; p <= COL; ++p) {
        const auto P = static_cast<PERIOD>(p);
        INFORECORD& info = R->INFOLIST[P];
        if (info.NUMVAL <= 0) continue;
        if (info.NUMSEX < 10) ++info.NUMSEX;
        const long double DIB = DAYS_IN_BASE(R->ERA, P, info.STEP);
        SXG BASE;
        per_base(reading.USEPAR, P, info.STEP, DIB, BASE);
        for (int I = 1; I <= info.NUMVAL && info.OFFSET + I <= MAXNUMVAL; ++I) {
            SXG NEW;
            if (P == FRA && I == 1) {  // 1 1/2: two thirds of an hour
                MULTIPLYINTEGER(BASE, 2, NEW);
                DIVIDEINTEGER(NEW, 3, NEW, false);
            } else if (P == FRA) {
                DIVIDEINTEGER(BASE, I, NEW, false);
            } else {
                // Other subtables scale BASE by MULT's factor for entry I; COL entries also add
                // the epoch value at position 0.
                MULTIPLY(BASE, MULT(R->ERA, R->INTERCALATION, P, info.STEP, I, info.EPOCH_GIVEN),
                         NEW);
                if (P == COL) ADD(NEW, R->CR[0], NEW);
            }
            // A saturated integer part is no motion; reduced modulo 360 it would look like one.
            if (NEW.DEGREES == MAXLONGINT) SETUNDEFINED(NEW);
            NEW.DEGREES = MYMOD360(NEW.DEGREES);
            const auto at = static_cast<std::size_t>(info.OFFSET + I);
            // Both arrays receive the same recomputed value.
            R->MS[at] = NEW;
            R->CR[at] = NEW;
        }
    }
    out.table = std::move(R);
    return out;
}

}  // namespace zorvat
