// Recomputing a table from a mean motion parameter: how the parameter is read (per day or
// per base period of one of the subtables) and the table of the recomputed values. Pure
// computation: the caller shows the result.
#pragma once

#include <memory>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// How a parameter was read: the subtable whose base period it is the motion of (DAY for a
// daily motion typed as such), the daily motion it gives, and how far that is from MPD.
struct ParameterReading {
    PERIOD GIVENP = DAY;
    bool per_base = false;  // false: accepted as a daily motion
    SXG USEPAR;
    long double MINDIFF = 0;
    bool agrees = false;  // within 0;0,10 per day of MPD
};

ParameterReading read_parameter(const TABLE& TP, SXG PARAMETER);

// "Recomputation for <PARAMETER> °/<step> <unit>[s][ (Truncated)]", at most 60 characters.
STRING60 recomputation_name(const TABLE& TP, SXG PARAMETER, const ParameterReading& reading,
                            std::uint8_t rounding);

enum class RecomputationRefusal { none, disagrees, no_memory };

struct Recomputation {
    std::unique_ptr<TABLE> table;  // nullptr when refused
    RecomputationRefusal refusal = RecomputationRefusal::none;
};

// A copy of TP outside the zij whose entries are recomputed exactly from PARAMETER (ten places,
// modulo 360, not rounded), one more place shown per subtable; named under ROUNDING.
Recomputation PERFORM_RECOMPUTATION(const TABLE& TP, SXG PARAMETER);

}  // namespace zorvat
