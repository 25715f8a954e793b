// Table input from end to end: IT, the questions of a new subtable, the value editor in the
// entry loop, the specification editor reached from it, and the commit into the table.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "commands/commands.h"
#include "compute/table_editor.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_values.h"
#include "data/zij_block.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::table_value;

// ---- an exact reference: values as integers in units of the tenth sexagesimal place ----

using TableInputUnits = __int128;

constexpr TableInputUnits table_input_power(int n) {
    TableInputUnits p = 1;
    for (int i = 0; i < n; ++i)
        p *= 60;
    return p;
}

constexpr TableInputUnits TI_DEGREE = table_input_power(10);
constexpr TableInputUnits TI_CIRCLE = 360 * TI_DEGREE;

TableInputUnits ti_units(int degrees, std::vector<int> places) {
    TableInputUnits x = degrees * TI_DEGREE;
    for (std::size_t i = 0; i < places.size(); ++i)
        x += places[i] * table_input_power(9 - static_cast<int>(i));
    return x;
}

// One unit of the last of `numsex` places.
TableInputUnits ti_unit(int numsex) {
    return table_input_power(10 - numsex);
}

// "d;m,s" of a value that has no places beyond `numsex`.
std::string ti_text(TableInputUnits x, int numsex) {
    std::string s = std::to_string(static_cast<long long>(x / TI_DEGREE));
    for (int i = 1; i <= numsex; ++i)
        s += (i == 1 ? ";" : ",") +
             std::to_string(static_cast<int>(x / table_input_power(10 - i) % 60));
    return s;
}

// The motion in one base: the total motion with the revolutions the daily motion says it has
// completed, divided by the last entry's multiplier, raised in the tenth place when the
// division leaves a remainder.
TableInputUnits ti_base(TableInputUnits total, long long days_in_base, long long last_mult,
                        long double mpd) {
    const long double turns = days_in_base * mpd / 360;
    const long double per_base = (turns - std::floor(turns)) * 360;
    const long long degrees = static_cast<long long>(total / TI_DEGREE);
    long long L = std::llround((last_mult * per_base - degrees) / 360);
    if (L < 0) L = 0;
    const TableInputUnits whole = total + L * TI_CIRCLE;
    return (whole + last_mult - 1) / last_mult;
}

// base x mult (+ start), rounded half up to `numsex` places, the degrees modulo 360.
TableInputUnits ti_entry(TableInputUnits base, long long mult, TableInputUnits start, int numsex) {
    const TableInputUnits u = ti_unit(numsex);
    const TableInputUnits x = (base * mult + start + u / 2) / u * u;
    return x % TI_CIRCLE;
}

// ---- what the keys of one entry do to its computed value ----

TableInputUnits ti_plus(TableInputUnits x, TableInputUnits u) {
    return (x + u) % TI_CIRCLE;
}
TableInputUnits ti_minus(TableInputUnits x, TableInputUnits u) {
    return (x - u + TI_CIRCLE) % TI_CIRCLE;
}
TableInputUnits ti_last_place(TableInputUnits x, TableInputUnits u, int place) {
    return x - (x / u % 60) * u + place * u;
}

struct TableInputEntry {
    TableInputUnits ms, cr;
    bool undefined = false;
};

// The keys typed at one entry and the values they leave, from the computed value c.
struct TableInputKeys {
    const char* keys;
    TableInputEntry (*apply)(TableInputUnits c, TableInputUnits u);
};

const std::map<std::string, TableInputKeys>& ti_corrections() {
    static const std::map<std::string, TableInputKeys> table = {
        {"accept",
         {"<ret>",
          [](auto c, auto) {
              return TableInputEntry{c, c};
          }}},
        {"plus",
         {"+<ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_plus(c, u), ti_plus(c, u)};
          }}},
        {"minus",
         {"-<ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_minus(c, u), ti_minus(c, u)};
          }}},
        {"digits",
         {"<left>34<ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_last_place(c, u, 34), ti_last_place(c, u, 34)};
          }}},
        {"mark",
         {"M++<ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_plus(ti_plus(c, u), u), c};
          }}},
        {"missing",
         {"*<ret>",
          [](auto c, auto) {
              return TableInputEntry{c, c, true};
          }}},
        {"corrected",
         {"C+<ret><ret>",
          [](auto c, auto u) {
              return TableInputEntry{c, ti_plus(c, u)};
          }}},
        {"alt7",
         {"<left>07<a-7><ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_last_place(c, u, 50), ti_last_place(c, u, 50)};
          }}},
        {"alt0",
         {"<left>05<a-0><ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_last_place(c, u, 0), ti_last_place(c, u, 0)};
          }}},
        {"altm",
         {"M<left>34<a-m><ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_last_place(c, u, 34), ti_last_place(c, u, 34)};
          }}},
        {"altc",
         {"C+<ret><a-c><ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_plus(c, u), ti_plus(c, u)};
          }}},
        {"scribal",
         {"M<left>07<a-7><ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_last_place(c, u, 50), c};
          }}},
        {"markminus",
         {"M-<ret>",
          [](auto c, auto u) {
              return TableInputEntry{ti_minus(c, u), c};
          }}},
        {"correctedminus",
         {"C-<ret><ret>",
          [](auto c, auto u) {
              return TableInputEntry{c, ti_minus(c, u)};
          }}},
    };
    return table;
}

// One subtable typed in: its computed values, the corrections by entry, and what results.
struct TableInputSubtable {
    PERIOD period;
    std::int16_t numsex, epoch, step;
    bool epoch_given;
    std::vector<TableInputUnits> computed;   // entries 1..N
    std::map<int, std::string> corrections;  // entry -> name of the keys
    std::string keys;                        // the keys of the entry loop
    std::vector<TableInputEntry> result;     // entries 1..N
};

// Keys for entries first..N (entry 1 of an epoch subtable is passed by the editor).
void ti_type_entries(TableInputSubtable& s, int first) {
    const TableInputUnits u = ti_unit(s.numsex);
    for (int I = 1; I <= static_cast<int>(s.computed.size()); ++I) {
        const TableInputUnits c = s.computed[static_cast<std::size_t>(I - 1)];
        const auto it = s.corrections.find(I);
        const TableInputKeys& k =
            ti_corrections().at(it == s.corrections.end() ? "accept" : it->second);
        if (I >= first) s.keys += k.keys;
        s.result.push_back(I >= first ? k.apply(c, u) : TableInputEntry{c, c});
    }
}

testing::SubtableSpec ti_spec(const TableInputSubtable& s, int& index,
                              std::map<int, std::string>& corrections) {
    testing::SubtableSpec spec{.period = s.period,
                               .numsex = s.numsex,
                               .epoch = s.epoch,
                               .step = s.step,
                               .epoch_given = s.epoch_given};
    for (const TableInputEntry& e : s.result) {
        ++index;
        spec.values.push_back(ti_text(e.ms, s.numsex));
        if (e.cr != e.ms) corrections[index] = ti_text(e.cr, s.numsex);
    }
    return spec;
}

void ti_mark_undefined(TABLE& t, const TableInputSubtable& s) {
    const INFORECORD& info = t.INFOLIST[s.period];
    for (int I = 1; I <= info.NUMVAL; ++I) {
        if (!s.result[static_cast<std::size_t>(I - 1)].undefined) continue;
        SETUNDEFINED(t.MS[static_cast<std::size_t>(info.OFFSET + I)]);
        SETUNDEFINED(t.CR[static_cast<std::size_t>(info.OFFSET + I)]);
    }
}

void ti_expect_same_table(const TABLE& got, const TABLE& want) {
    EXPECT_EQ(got.NAME, want.NAME);
    EXPECT_EQ(got.ERA, want.ERA);
    EXPECT_EQ(got.MPD, want.MPD);
    EXPECT_EQ(got.INTERCALATION, want.INTERCALATION);
    EXPECT_EQ(got.TOTNUMVAL, want.TOTNUMVAL);
    EXPECT_EQ(got.SAVED, want.SAVED);
    for (int p = FRA; p <= COL; ++p)
        EXPECT_EQ(got.INFOLIST[static_cast<std::size_t>(p)],
                  want.INFOLIST[static_cast<std::size_t>(p)])
            << "subtable " << p;
    for (std::size_t i = 0; i <= MAXNUMVAL; ++i) {
        EXPECT_EQ(got.MS[i], want.MS[i]) << "MS[" << i << "]";
        EXPECT_EQ(got.CR[i], want.CR[i]) << "CR[" << i << "]";
    }
    EXPECT_EQ(encode_table_blocks(got), encode_table_blocks(want));
}

constexpr long double TI_SUN_MPD = 59.0L / 60 + 8.0L / 3600;

// Arabic months: odd months of 30 days, even of 29; entry I of a months subtable with its
// epoch counts the months before month I.
long long ti_arabic_month_days(int I) {
    long long days = 0;
    for (int k = 1; k < I; ++k)
        days += (((k - 1) % 12) + 1) % 2 == 1 ? 30 : 29;
    return days;
}

TEST(TableInput, AWholeTableTypedInEqualsTheOneComputedApart) {
    // Collected years from 600 to 1200 in steps of 30: 20 entries, two revolutions beyond
    // the difference of the last value and the epoch value.
    TableInputSubtable years{
        .period = COL, .numsex = 2, .epoch = 600, .step = 30, .epoch_given = true};
    const TableInputUnits epoch_value = ti_units(280, {10, 20});
    const TableInputUnits years_total = ti_units(310, {15, 27}) - epoch_value;
    const TableInputUnits years_base = ti_base(years_total, 10631, 20, TI_SUN_MPD);
    ASSERT_EQ(years_base / TI_DEGREE, 37);  // 750;5,7 / 20
    for (int I = 1; I <= 20; ++I)
        years.computed.push_back(ti_entry(years_base, I, epoch_value, 2));
    years.corrections = {{1, "plus"},    {2, "minus"},     {3, "digits"},  {4, "mark"},
                         {5, "missing"}, {6, "corrected"}, {7, "alt7"},    {8, "alt0"},
                         {9, "altm"},    {10, "altc"},     {11, "scribal"}};
    years.keys = "<ret>";  // the epoch entry
    ti_type_entries(years, 1);

    // Days 1..12 with three places.
    TableInputSubtable days{
        .period = DAY, .numsex = 3, .epoch = 0, .step = 1, .epoch_given = false};
    const TableInputUnits days_base = ti_base(ti_units(11, {49, 41, 3}), 1, 12, TI_SUN_MPD);
    for (int I = 1; I <= 12; ++I)
        days.computed.push_back(ti_entry(days_base, I, 0, 3));
    days.corrections = {{2, "markminus"}, {3, "alt7"}, {12, "plus"}};
    ti_type_entries(days, 1);

    // Months 1..12 whose first value is zero: entry I stands for the months before it.
    TableInputSubtable months{
        .period = MON, .numsex = 2, .epoch = 0, .step = 1, .epoch_given = true};
    const TableInputUnits months_base =
        ti_base(ti_units(320, {19, 33}), 1, ti_arabic_month_days(12), TI_SUN_MPD);
    for (int I = 1; I <= 12; ++I)
        months.computed.push_back(ti_entry(months_base, ti_arabic_month_days(I), 0, 2));
    months.corrections = {{2, "plus"}, {5, "correctedminus"}, {12, "alt0"}};
    ti_type_entries(months, 2);

    ScriptedConsole con(
        "Sun<ret>a0<ret>1<ret>"
        "c600<ret>1200<ret>2280;10,20<ret>310;15,27<ret>" +
        years.keys + "d1<ret>12<ret>n311;49,41,3<ret>" + days.keys + "m12<ret>y2320;19,33<ret>" +
        months.keys + "<esc>");
    ASSERT_TRUE(con.run(INPUTTABLE));
    EXPECT_FALSE(con.keys_left());
    ASSERT_EQ(NUMTABLES, 1);
    const TABLE* got = FINDTABLE(1);
    ASSERT_NE(got, nullptr);

    int index = 0;
    std::map<int, std::string> corrections;
    testing::TableSpec spec{.name = "Sun",
                            .era = 'A',
                            .mpd = "0;59,8",
                            .epoch_value = ti_text(epoch_value, 2),
                            .saved = false};
    spec.subtables.push_back(ti_spec(years, index, corrections));
    spec.subtables.push_back(ti_spec(days, index, corrections));
    spec.subtables.push_back(ti_spec(months, index, corrections));
    spec.corrections = corrections;
    auto want = testing::make_table(spec);
    want->NO = 1;
    DEFAULTINTERCALATION('A', want->INTERCALATION);
    ti_mark_undefined(*want, years);
    ti_expect_same_table(*got, *want);
}

}  // namespace
}  // namespace zorvat
