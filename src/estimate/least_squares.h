// The least-squares mean motion of a subtable, and the units and places its results are
// shown with. Sums are exact: values count in units of the tenth place.
#pragma once

#include <cstdint>
#include <string>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// Places with which a result and its spread are shown, 0..10, from the spread.
std::int16_t FINDNS(SXG s);
// The unit word after "°/" of a value per base period.
std::string BASEPERIODSTR(PERIOD P, std::int16_t STEP);

struct LsFit {
    std::int16_t n = 0;  // entries that took part; 0: no data
    SXG estimate;        // per base period, reduced to [0, 360), nine places
    SXG spread;          // sqrt(sum of squared residuals / sum of x^2), nine places
};

// The fit of subtable P of the table through the origin, revolutions restored from MPD.
LsFit least_squares_fit(const TABLE& table, PERIOD P);

}  // namespace zorvat
