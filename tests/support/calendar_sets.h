// Intercalation sets and tables of a calendar for calendar tests.
#pragma once

#include <initializer_list>

#include "base/types.h"
#include "calendar/calendar.h"
#include "data/table.h"

namespace zorvat::testing {

inline SET30 set_of(std::initializer_list<int> positions) {
    SET30 s;
    for (const int p : positions)
        s.set(static_cast<std::size_t>(p));
    return s;
}

inline SET30 default_set(char era) {
    SET30 s;
    DEFAULTINTERCALATION(era, s);
    return s;
}

// A table of a calendar, with the given intercalation set or the calendar's default.
inline TABLE table_of(char era, SET30 ic) {
    TABLE t;
    t.ERA = era;
    t.INTERCALATION = ic;
    return t;
}

inline TABLE table_of(char era) {
    return table_of(era, default_set(era));
}

}  // namespace zorvat::testing
