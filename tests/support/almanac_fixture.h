// Tables of every calendar computed exactly from a daily motion of 0;59,8, and the days
// elapsed between dates counted from the calendars' rules, apart from the program's own
// calendar routines: the references of almanac positions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/sxg.h"
#include "data/table.h"
#include "support/calendar_sets.h"
#include "support/table_fixture.h"

namespace zorvat::testing {

// ---- The calendars' rules, counted apart ----

inline bool almanac_leap(char era, int y) {
    switch (era) {
        case AR: {
            const int p = (y - 1) % 30 + 1;
            for (const int leap : {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29})
                if (p == leap) return true;
            return false;
        }
        case BY:
            return y % 4 == 3;
        case JU:
            return y % 4 == 0;
        case ML:
            return (y + 28) * 29 % 120 < 29;
        default:
            return false;
    }
}

inline int almanac_months(char era) {
    return era == AR || era == BY || era == JU ? 12 : 13;
}

// B from Adhar (March), J from January, P with the Andarjah after Aban.
inline int almanac_month_days(char era, bool leap, int m) {
    static constexpr int BYZANTINE[] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28};
    static constexpr int JULIAN[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    switch (era) {
        case AR:
            return m % 2 == 1 || (m == 12 && leap) ? 30 : 29;
        case BY:
            return BYZANTINE[m - 1] + (m == 12 && leap ? 1 : 0);
        case JU:
            return JULIAN[m - 1] + (m == 2 && leap ? 1 : 0);
        case EG:
            return m == 13 ? 5 : 30;
        case ML:
            return m == 13 ? (leap ? 6 : 5) : 30;
        default:  // PE
            return m == 9 ? 5 : 30;
    }
}

inline long long almanac_days_of_months(char era, bool leap, int months) {
    long long days = 0;
    for (int m = 1; m <= months; ++m)
        days += almanac_month_days(era, leap, m);
    return days;
}

inline long long almanac_days_of_years(char era, int from, int count) {
    long long days = 0;
    for (int y = from; y < from + count; ++y)
        days += almanac_days_of_months(era, almanac_leap(era, y), almanac_months(era));
    return days;
}

// ---- Tables computed exactly from a daily motion of 0;59,8 ----

inline constexpr long long ALMANAC_MOTION = 59 * 60 + 8;  // units of 0;0,1 per day
inline constexpr long long ALMANAC_EPOCH = 123 * 3600 + 45 * 60 + 6;
inline constexpr long long ALMANAC_CIRCLE = 360 * 3600;

inline std::string almanac_text(long long units) {
    units %= ALMANAC_CIRCLE;
    return std::to_string(units / 3600) + ";" + std::to_string(units / 60 % 60) + "," +
           std::to_string(units % 60);
}

struct AlmanacFixture {
    const char* label;
    char era;
    int col_epoch, col_step, col_n;
    int ext_n = 0;
    int si1_step = 0, si1_n = 0, si2_step = 0, si2_n = 0;
    int mon_n = 0;
    bool mon_epoch = false;
    int day_n = 31;
    bool day_epoch = false;
    std::vector<int> years;
    int day_step = 1;
};

// The first year counted from the epoch value: an epoch that is a multiple of 10 counts
// completed years, unless the collected years go year by year.
inline int almanac_first_year(const AlmanacFixture& f) {
    return f.col_step != 1 && f.col_epoch % 10 == 0 ? f.col_epoch + 1 : f.col_epoch;
}

inline std::unique_ptr<TABLE> almanac_table(const AlmanacFixture& f,
                                            const std::string& name = "Sun",
                                            const std::string& mpd = "0;59,8") {
    const int y0 = almanac_first_year(f);
    // Collected years hold positions: the epoch value plus their motion.
    auto entries = [](int n, auto days_of, long long start = 0) {
        std::vector<std::string> v;
        for (int k = 1; k <= n; ++k)
            v.push_back(almanac_text(start + days_of(k) * ALMANAC_MOTION));
        return v;
    };
    TableSpec spec{.name = name, .era = f.era, .mpd = mpd};
    spec.subtables.push_back(
        {.period = COL,
         .values = entries(
             f.col_n, [&](int k) { return almanac_days_of_years(f.era, y0, k * f.col_step); },
             ALMANAC_EPOCH),
         .epoch = static_cast<std::int16_t>(f.col_epoch),
         .step = static_cast<std::int16_t>(f.col_step)});
    const auto single = [&](PERIOD p, int step, int n) {
        if (n == 0) return;
        spec.subtables.push_back({.period = p,
                                  .values = entries(n, [&](int k) { return 365LL * k * step; }),
                                  .step = static_cast<std::int16_t>(step)});
    };
    single(SI2, f.si2_step, f.si2_n);
    single(SI1, f.si1_step, f.si1_n);
    if (f.ext_n > 0)
        spec.subtables.push_back({.period = EXT, .values = entries(f.ext_n, [&](int k) {
                                                     return almanac_days_of_years(f.era, y0, k);
                                                 })});
    const int first_entry = f.mon_epoch ? 1 : 0;
    if (f.mon_n > 0)
        spec.subtables.push_back(
            {.period = MON,
             .values = entries(
                 f.mon_n,
                 [&](int k) { return almanac_days_of_months(f.era, false, k - first_entry); }),
             .epoch_given = f.mon_epoch});
    const int first_day = f.day_epoch ? 1 : 0;
    if (f.day_n > 0)
        spec.subtables.push_back(
            {.period = DAY,
             .values =
                 entries(f.day_n,
                         [&](int k) { return static_cast<long long>(k - first_day) * f.day_step; }),
             .step = static_cast<std::int16_t>(f.day_step),
             .epoch_given = f.day_epoch});
    spec.epoch_value = almanac_text(ALMANAC_EPOCH);
    auto t = make_table(spec);
    t->INTERCALATION = default_set(f.era);
    return t;
}

inline long long almanac_expected(const AlmanacFixture& f, int y, int m, int d) {
    const long long days =
        almanac_days_of_years(f.era, almanac_first_year(f), y - almanac_first_year(f)) +
        almanac_days_of_months(f.era, almanac_leap(f.era, y), m - 1) + d - 1;
    return (ALMANAC_EPOCH + days * ALMANAC_MOTION) % ALMANAC_CIRCLE;
}

// The position in units of 0;0,1; -1 for undefined, -2 for a value with more places.
inline long long almanac_units(const SXG& s) {
    if (UNDEFINED(s)) return -1;
    for (std::size_t i = 3; i <= 10; ++i)
        if (s.DIGITS[i] != 0) return -2;
    return s.DEGREES * 3600LL + s.DIGITS[1] * 60 + s.DIGITS[2];
}

}  // namespace zorvat::testing
