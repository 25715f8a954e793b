// Table input from end to end: IT, the questions of a new subtable, the value editor in the
// entry loop, the information editor reached from it, and the commit into the table.
#include <gtest/gtest.h>

#include "support/param_names.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/periods.h"
#include "commands/commands.h"
#include "compute/table_editor.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_values.h"
#include "data/zij_block.h"
#include "support/exact_reference.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::REF_CIRCLE;
using testing::REF_DEGREE;
using testing::ref_power60;
using testing::RefUnits;

using testing::ScriptedConsole;
using testing::table_value;

// ---- an exact reference: values as integers in units of the tenth sexagesimal place ----

RefUnits ti_units(int degrees, std::vector<int> places) {
    // A degree is REF_DEGREE units and place i (counted from 0) is 60^(9-i) units, so the first
    // place is minutes; ti_units(280, {10, 20}) gives 280;10,20.
    RefUnits x = degrees * REF_DEGREE;
    for (std::size_t i = 0; i < places.size(); ++i)
        x += places[i] * ref_power60(9 - static_cast<int>(i));
    return x;
}

// One unit of the last of `numsex` places.
RefUnits ti_unit(int numsex) {
    // For two places the unit is 60^8, one second; for three it is 60^7, one third.
    return ref_power60(10 - numsex);
}

// "d;m,s" of a value that has no places beyond `numsex`.
std::string ti_text(RefUnits x, int numsex) {
    // The degrees are printed whole, not reduced modulo 360; each place i is the quotient by
    // 60^(10-i) modulo 60, and anything below the last place is truncated.
    std::string s = std::to_string(static_cast<long long>(x / REF_DEGREE));
    for (int i = 1; i <= numsex; ++i)
        s += (i == 1 ? ";" : ",") + std::to_string(static_cast<int>(x / ref_power60(10 - i) % 60));
    return s;
}

// The motion in one base: the total motion with the revolutions the daily motion says it has
// completed, divided by the last entry's multiplier, raised in the tenth place when the
// division leaves a remainder.
RefUnits ti_base(RefUnits total, long long days_in_base, long long last_mult, long double mpd) {
    // turns is the revolutions made in one base by the daily motion, and per_base the part of a
    // revolution left over, in degrees.
    const long double turns = days_in_base * mpd / 360;
    const long double per_base = (turns - std::floor(turns)) * 360;
    const long long degrees = static_cast<long long>(total / REF_DEGREE);
    // L is the count of whole revolutions that brings the total closest to last_mult times
    // per_base; for the collected years 30;5,7 needs L = 2, giving 750;5,7.
    long long L = std::llround((last_mult * per_base - degrees) / 360);
    // The clamp keeps a total that already exceeds the expected motion from being lowered.
    if (L < 0) L = 0;
    const RefUnits whole = total + L * REF_CIRCLE;
    // Division rounded up, so a remainder raises the last unit: 750;5,7 / 20 gives 37;30,15,21 and
    // a bit, raised in the tenth place.
    return (whole + last_mult - 1) / last_mult;
}

// base x mult (+ start), rounded half up to `numsex` places, the degrees modulo 360.
RefUnits ti_entry(RefUnits base, long long mult, RefUnits start, int numsex) {
    const RefUnits u = ti_unit(numsex);
    // Adding half a unit before the division rounds half up to numsex places; the modulo then
    // brings the degrees below 360.
    const RefUnits x = (base * mult + start + u / 2) / u * u;
    return x % REF_CIRCLE;
}

// ---- what the keys of one entry do to its computed value ----

RefUnits ti_plus(RefUnits x, RefUnits u) {
    // One unit up, wrapping past 360.
    return (x + u) % REF_CIRCLE;
}
RefUnits ti_minus(RefUnits x, RefUnits u) {
    // A circle is added before the modulo, so 0;0 minus one second gives 359;59.
    return (x - u + REF_CIRCLE) % REF_CIRCLE;
}
RefUnits ti_last_place(RefUnits x, RefUnits u, int place) {
    // The current last place times u is taken off and `place` times u put in; the degrees and the
    // higher places stay as they were.
    return x - (x / u % 60) * u + place * u;
}

// ms and cr are the value and the corrected value an entry ends with; undefined marks an entry for
// which an asterisk was typed.
struct TableInputEntry {
    RefUnits ms, cr;
    bool undefined = false;
};

// The keys typed at one entry and the values they leave, from the computed value c.
struct TableInputKeys {
    const char* keys;
    // Gets the computed value and the unit of the last place, and returns what the keys leave.
    TableInputEntry (*apply)(RefUnits c, RefUnits u);
};

const std::map<std::string, TableInputKeys>& ti_corrections() {
    // Built once on first use. In "mark" only the value moves, two units up, while the corrected
    // value keeps the computed one; "corrected" and "correctedminus" move only the corrected
    // value.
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
    // numsex, epoch and step are what the subtable's questions are answered with; epoch_given
    // tells whether an epoch value is asked for.
    std::int16_t numsex, epoch, step;
    bool epoch_given;
    std::vector<RefUnits> computed;          // entries 1..N
    std::map<int, std::string> corrections;  // entry -> name of the keys
    std::string keys;                        // the keys of the entry loop
    std::vector<TableInputEntry> result;     // entries 1..N
};

// Keys for entries first..N (entry 1 of an epoch subtable is passed by the editor).
void ti_type_entries(TableInputSubtable& s, int first) {
    // Entries below `first` get no keys and keep the computed value in both fields; entries with
    // no correction listed get "accept", a single Enter.
    const RefUnits u = ti_unit(s.numsex);
    for (int I = 1; I <= static_cast<int>(s.computed.size()); ++I) {
        const RefUnits c = s.computed[static_cast<std::size_t>(I - 1)];
        const auto it = s.corrections.find(I);
        const TableInputKeys& k =
            ti_corrections().at(it == s.corrections.end() ? "accept" : it->second);
        // Keys are appended, so whatever the caller put in `keys` beforehand, such as the epoch
        // entry's Enter, is typed first.
        if (I >= first) s.keys += k.keys;
        s.result.push_back(I >= first ? k.apply(c, u) : TableInputEntry{c, c});
    }
}

testing::SubtableSpec ti_spec(const TableInputSubtable& s, int& index,
                              std::map<int, std::string>& corrections) {
    // `index` runs across all subtables of the table, so correction numbers are positions in the
    // whole table and the first entry is 1.
    testing::SubtableSpec spec{.period = s.period,
                               .numsex = s.numsex,
                               .epoch = s.epoch,
                               .step = s.step,
                               .epoch_given = s.epoch_given};
    for (const TableInputEntry& e : s.result) {
        ++index;
        spec.values.push_back(ti_text(e.ms, s.numsex));
        // A correction is recorded only where the corrected value differs, since the spec takes
        // corrections as exceptions.
        if (e.cr != e.ms) corrections[index] = ti_text(e.cr, s.numsex);
    }
    return spec;
}

void ti_mark_undefined(TABLE& t, const TableInputSubtable& s) {
    // The spec holds values as text, so undefined entries are set on the built table, in both MS
    // and CR at OFFSET + I.
    const INFORECORD& info = t.INFOLIST[s.period];
    for (int I = 1; I <= info.NUMVAL; ++I) {
        if (!s.result[static_cast<std::size_t>(I - 1)].undefined) continue;
        SETUNDEFINED(t.MS[static_cast<std::size_t>(info.OFFSET + I)]);
        SETUNDEFINED(t.CR[static_cast<std::size_t>(info.OFFSET + I)]);
    }
}

// The field-by-field checks name the field or index that differs; the closing encoding comparison
// covers whatever they do not.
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
    // The loop includes index MAXNUMVAL, so every slot is compared, unused ones too.
    for (std::size_t i = 0; i <= MAXNUMVAL; ++i) {
        EXPECT_EQ(got.MS[i], want.MS[i]) << "MS[" << i << "]";
        EXPECT_EQ(got.CR[i], want.CR[i]) << "CR[" << i << "]";
    }
    EXPECT_EQ(encode_table_blocks(got), encode_table_blocks(want));
}

// 0;59,8 expressed in degrees.
constexpr long double TI_SUN_MPD = 59.0L / 60 + 8.0L / 3600;

// Arabic months: odd months of 30 days, even of 29; entry I of a months subtable with its
// epoch counts the months before month I.
long long ti_arabic_month_days(int I) {
    // ((k - 1) % 12) + 1 is the month within its year, 1 to 12; months 1 to 11 come to 6 x 30 + 5
    // x 29 = 325 days, and I = 1 gives 0.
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
    const RefUnits epoch_value = ti_units(280, {10, 20});
    const RefUnits years_total = ti_units(310, {15, 27}) - epoch_value;
    // 10631 is the day count of one step of the collected years; the last entry is the 20th, hence
    // the multiplier 20.
    const RefUnits years_base = ti_base(years_total, 10631, 20, TI_SUN_MPD);
    ASSERT_EQ(years_base / REF_DEGREE, 37);  // 750;5,7 / 20
    for (int I = 1; I <= 20; ++I)
        years.computed.push_back(ti_entry(years_base, I, epoch_value, 2));
    // Entries 12 to 20 take no correction and are accepted with Enter.
    years.corrections = {{1, "plus"},    {2, "minus"},     {3, "digits"},  {4, "mark"},
                         {5, "missing"}, {6, "corrected"}, {7, "alt7"},    {8, "alt0"},
                         {9, "altm"},    {10, "altc"},     {11, "scribal"}};
    years.keys = "<ret>";  // the epoch entry
    ti_type_entries(years, 1);

    // Days 1..12 with three places.
    TableInputSubtable days{
        .period = DAY, .numsex = 3, .epoch = 0, .step = 1, .epoch_given = false};
    // The days' base comes from the total after 12 days, one day in each base.
    const RefUnits days_base = ti_base(ti_units(11, {49, 41, 3}), 1, 12, TI_SUN_MPD);
    for (int I = 1; I <= 12; ++I)
        days.computed.push_back(ti_entry(days_base, I, 0, 3));
    days.corrections = {{2, "markminus"}, {3, "alt7"}, {12, "plus"}};
    ti_type_entries(days, 1);

    // Months 1..12 whose first value is zero: entry I stands for the months before it.
    TableInputSubtable months{
        .period = MON, .numsex = 2, .epoch = 0, .step = 1, .epoch_given = true};
    const RefUnits months_base =
        ti_base(ti_units(320, {19, 33}), 1, ti_arabic_month_days(12), TI_SUN_MPD);
    for (int I = 1; I <= 12; ++I)
        months.computed.push_back(ti_entry(months_base, ti_arabic_month_days(I), 0, 2));
    months.corrections = {{2, "plus"}, {5, "correctedminus"}, {12, "alt0"}};
    // Starting at 2 leaves entry 1 without keys: the editor passes it, and its value stays as
    // computed.
    ti_type_entries(months, 2);

    // The keys answer the table's questions, then each subtable's questions followed by its entry
    // keys built above; the final Esc leaves the command.
    ScriptedConsole con(
        "Sun<ret>a0<ret>1<ret>"
        "c600<ret>1200<ret>2280;10,20<ret>310;15,27<ret>" +
        years.keys + "d1<ret>12<ret>n311;49,41,3<ret>" + days.keys + "m12<ret>y2320;19,33<ret>" +
        months.keys + "<esc>");
    ASSERT_TRUE(con.run(INPUTTABLE));
    // Every key was consumed, so the loops neither stopped early nor waited on a question the keys
    // do not answer.
    EXPECT_FALSE(con.keys_left());
    ASSERT_EQ(NUMTABLES, 1);
    const TABLE* got = FINDTABLE(1);
    ASSERT_NE(got, nullptr);

    // The expected table is built apart, through the fixture, from the same reference values.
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
    // The committed table carries era A's default intercalation, so the expected one is given the
    // same before the comparison.
    DEFAULTINTERCALATION('A', want->INTERCALATION);
    ti_mark_undefined(*want, years);
    ti_expect_same_table(*got, *want);
}

// ---- the questions of a new subtable ----

bool ti_showed(const ScriptedConsole& con, const std::string& text) {
    // Any row returned by shown_rows counts, and a part of a row is enough.
    for (const std::string& row : con.shown_rows())
        if (row.find(text) != std::string::npos) return true;
    return false;
}

struct TableInputQuestionCase {
    const char* name;
    char era;
    // These days values come before the new subtable, so its OFFSET starts after them.
    int filled;  // days values already in the table
    PERIOD period;
    const char* keys;
    const char* refusal;  // shown before the question is asked again; "" for none
    // The cases give it in brace order; its first two members are OFFSET and NUMVAL, as the check
    // on TOTNUMVAL relies on.
    INFORECORD info;      // of the committed subtable
};

class TableInputQuestions : public ::testing::TestWithParam<TableInputQuestionCase> {};

TEST_P(TableInputQuestions, RefuseWhatCannotBeAndCommitWhatWasAnswered) {
    const TableInputQuestionCase& c = GetParam();
    // Ctrl+End, Enter and Esc follow every case's keys, and the test requires them all to be
    // consumed.
    ScriptedConsole con(std::string(c.keys) + "<c-end><ret><esc>");
    std::vector<std::string> filled(static_cast<std::size_t>(c.filled), "1;0");
    TABLE* t = testing::add_table({.era = c.era, .subtables = {{.period = DAY, .values = filled}}});
    DEFAULTINTERCALATION(c.era, t->INTERCALATION);
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    EXPECT_FALSE(con.keys_left());
    // An empty refusal means no message is looked for.
    if (*c.refusal != 0) {
        EXPECT_TRUE(ti_showed(con, c.refusal)) << con.dump();
    }
    EXPECT_EQ(t->INFOLIST[c.period], c.info);
    // The total counts the days already present and the new subtable's values.
    EXPECT_EQ(t->TOTNUMVAL, c.filled + c.info.NUMVAL);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TableInputQuestions,
    ::testing::Values(
        TableInputQuestionCase{"LastArgumentOffTheStep",
                               'A',
                               0,
                               COL,
                               "c0<ret>610<ret>600<ret>21;0<ret>2;0<ret>",
                               "  Incorrect data.",
                               {0, 20, 2, 0, 30, true}},
        TableInputQuestionCase{"FractionsNeedTheHalfHour",
                               'A',
                               0,
                               FRA,
                               "f1<ret>4<ret>30;16,28,11<ret>",
                               "  Incorrect data.",
                               {0, 4, 3, 0, 1, false}},
        TableInputQuestionCase{"ArabicSingleYearsByThirty",
                               'A',
                               0,
                               SI1,
                               "s20<ret>60<ret>600<ret>21;0<ret>",
                               "  Increment should be a multiple of 30",
                               {0, 10, 2, 0, 60, false}},
        TableInputQuestionCase{"JulianSingleYearsByFour",
                               'J',
                               0,
                               SI1,
                               "s10<ret>8<ret>80<ret>21;0<ret>",
                               "  Increment should be a multiple of 4",
                               {0, 10, 2, 0, 8, false}},
        TableInputQuestionCase{
            "KhaniMonthsFourteen", 'K', 0, MON, "mn2300;0<ret>", "", {0, 14, 2, 0, 1, false}},
        TableInputQuestionCase{"KhaniMonthsWithinTheSpace",
                               'K',
                               190,
                               MON,
                               "mn2300;0<ret>",
                               "",
                               {190, 10, 2, 0, 1, false}},
        TableInputQuestionCase{"JaiSinghMonthsWithinTheSpace",
                               'S',
                               195,
                               MON,
                               "my2300;0<ret>",
                               "",
                               {195, 5, 2, 0, 1, true}}),
    [](const auto& question_case) { return std::string(question_case.param.name); });

// Esc at any question, or at the value questions, leaves the table as it was.
class TableInputQuestionEscape : public ::testing::TestWithParam<const char*> {};

// Each parameter stops at a different question with Esc or Ctrl+C; the encoding must match byte
// for byte, and SAVED must still be true.
TEST_P(TableInputQuestionEscape, LeavesTheTableByteForByte) {
    ScriptedConsole con(std::string(GetParam()) + "<esc>");
    TABLE* t = testing::add_table(
        {.era = 'J', .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17", "2;57,25"}}}});
    DEFAULTINTERCALATION('J', t->INTERCALATION);
    const std::string before = encode_table_blocks(*t);
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    EXPECT_FALSE(con.keys_left());
    EXPECT_EQ(encode_table_blocks(*t), before);
    EXPECT_TRUE(t->SAVED);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TableInputQuestionEscape,
    ::testing::Values("c<esc>", "c60<esc>", "c600<ret><esc>", "c600<ret>4<ret><esc>",
                      "c600<ret>4<ret>640<ret><esc>", "c600<ret>4<ret>640<ret>2<esc>",
                      "c600<ret>4<ret>640<ret>21;0<ret><esc>",
                      "c600<ret>4<ret>640<ret>21;0<ret>2;0<ret><c-c>", "h<esc>", "h1<ret><esc>",
                      "h1<ret>6<ret><esc>", "h1<ret>6<ret>1<esc>", "m<esc>", "m5<ret><esc>",
                      "m5<ret>n<esc>", "z<esc>", "z3<ret><esc>", "f<esc>", "f4<ret>3<esc>",
                      "s8<ret>80<ret><esc>", "e<esc>", "dr<esc>", "dr1<ret><esc>",
                      "dr1<ret>3<ret><esc>", "dr1<ret>3<ret>n<esc>", "dr1<ret>3<ret>n2<esc>",
                      "dr1<ret>3<ret>n22;0<ret><c-c>", "de<c-c>", "dd<esc>", "ddn"),
    ::zorvat::testing::ParamName());

// ---- the information editor reached from the entry loop ----

// Days 1..12 whose values no computation gives back (entry k is k;7k), hours after them.
TABLE* ti_days_table() {
    // Entry k is k;(7k mod 60), so entry 12 is 12;24; no constant motion gives these, so any
    // recomputed entry shows.
    std::vector<std::string> days;
    for (int k = 1; k <= 12; ++k)
        days.push_back(std::to_string(k) + ";" + std::to_string(k * 7 % 60));
    // The two hours values follow the twelve days, starting at OFFSET 12.
    TABLE* t = testing::add_table({.era = 'A',
                                   .mpd = "0;59,8",
                                   .subtables = {{.period = DAY, .values = days},
                                                 {.period = HOU, .values = {"0;2,28", "0;4,56"}}}});
    DEFAULTINTERCALATION('A', t->INTERCALATION);
    return t;
}

RefUnits ti_days_value(int k) {
    // The value of days entry k, as ti_days_table writes it.
    return ti_units(k, {k * 7 % 60});
}

struct TableInputRecomputeCase {
    const char* name;
    // The answer keys typed after the question on recomputing.
    const char* answer;  // after the last value was raised and Ctrl+PgDn pressed
    int first;           // the first entry recomputed; 13 for none
};

class TableInputRecompute : public ::testing::TestWithParam<TableInputRecomputeCase> {};

// The cursor on entry 5, the last value raised by one unit of its third place.
TEST_P(TableInputRecompute, AChangedLastValue) {
    const TableInputRecomputeCase& c = GetParam();
    // Ctrl+PgUp goes from the entry loop to the information editor, + raises the last value, and
    // Ctrl+PgDn goes back and asks the question.
    ScriptedConsole con(std::string("e<down><down><down><down><c-pgup>+<c-pgdn>") + c.answer +
                        "<c-end><ret>");
    TABLE* t = ti_days_table();
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_FALSE(con.keys_left());
    EXPECT_TRUE(
        ti_showed(con, "Recompute all values ('A'), those below the cursor ('C') or none ('N')?"))
        << con.dump();
    // The base comes from 12;24 raised by one third, 12;24,1, over 12 days; the recomputed entries
    // are rounded to two places.
    const RefUnits base = ti_base(ti_days_value(12) + ti_unit(3), 1, 12, TI_SUN_MPD);
    for (int k = 1; k <= 12; ++k) {
        // Entries from c.first on take the new base; those before it keep k;7k.
        const RefUnits want = k >= c.first ? ti_entry(base, k, 0, 2) : ti_days_value(k);
        EXPECT_EQ(t->MS[static_cast<std::size_t>(k)], table_value(ti_text(want, 2))) << k;
        EXPECT_EQ(t->CR[static_cast<std::size_t>(k)], t->MS[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_EQ(t->MS[13], table_value("0;2,28"));
    // Only the case that recomputes nothing leaves the table marked saved.
    EXPECT_EQ(t->SAVED, c.first > 12);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TableInputRecompute,
    ::testing::Values(TableInputRecomputeCase{"All", "ay", 1},
                      TableInputRecomputeCase{"FromTheCursor", "c", 5},
                      TableInputRecomputeCase{"None", "n", 13},
                      TableInputRecomputeCase{"AllNotConfirmedAsksAgain", "an<c-pgdn>n", 13}),
    [](const auto& recompute_case) { return std::string(recompute_case.param.name); });

TEST(TableInputInformation, CtrlPgDnWithoutAChangeReturnsToTheEntry) {
    // Without a change, Ctrl+PgDn asks nothing and returns to the entry.
    ScriptedConsole con("e<down><c-pgup><c-pgdn>");
    TABLE* t = ti_days_table();
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_FALSE(ti_showed(con, "or none ('N')?  "));
    // The cursor returns to row 15, the row holding entry 2's value 2;14,0, where it was before
    // Ctrl+PgUp.
    EXPECT_EQ(con.cursor_y(), 15);
    EXPECT_TRUE(con.row(15).starts_with(" " + ARG(t->ERA, t->INTERCALATION, DAY, 0, 1, 2, false)))
        << con.dump();
    EXPECT_TRUE(con.row(15).ends_with("2;14, 0")) << con.dump();
}

TEST(TableInputInformation, TwoMoreValuesAreComputedAndCommitted) {
    // In the information editor the number of values is set to 14; Ctrl+PgDn computes the new
    // entries and Ctrl+End with Enter commits.
    ScriptedConsole con("e<c-pgup><down><down><down><down><down>14<ret><c-pgdn><c-end><ret>");
    TABLE* t = ti_days_table();
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_FALSE(con.keys_left());
    EXPECT_EQ(t->INFOLIST[DAY].NUMVAL, 14);
    // The hours subtable moves from OFFSET 12 to 14 so that it follows the longer days subtable.
    EXPECT_EQ(t->INFOLIST[HOU].OFFSET, 14);
    EXPECT_EQ(t->TOTNUMVAL, 16);
    // The base is taken from entry 12 as it stands, so entries 13 and 14 extend it while 1 to 12
    // keep their values.
    const RefUnits base = ti_base(ti_days_value(12), 1, 12, TI_SUN_MPD);
    for (int k = 1; k <= 14; ++k) {
        const RefUnits want = k <= 12 ? ti_days_value(k) : ti_entry(base, k, 0, 2);
        EXPECT_EQ(t->MS[static_cast<std::size_t>(k)], table_value(ti_text(want, 2))) << k;
        EXPECT_EQ(t->CR[static_cast<std::size_t>(k)], t->MS[static_cast<std::size_t>(k)]) << k;
    }
    // The hours values move with the offset, to MS[15] and CR[16].
    EXPECT_EQ(t->MS[15], table_value("0;2,28"));
    EXPECT_EQ(t->CR[16], table_value("0;4,56"));
    EXPECT_FALSE(t->SAVED);
}

TEST(TableInputInformation, CtrlCAsksAndNoGoesOn) {
    // After a change, Ctrl+C asks to discard it, and n stays in the information editor.
    ScriptedConsole con("e<c-pgup>+<down><c-c>n");
    TABLE* t = ti_days_table();
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, DAY); }));
    EXPECT_TRUE(ti_showed(con, "Are you sure to discard the changes to this subtable?  (Y/N)"))
        << con.dump();
    EXPECT_EQ(con.row(12), "");
    EXPECT_EQ(con.cursor_y(), 1);  // on the name, where Ctrl+C was pressed
}

TEST(TableInputInformation, CtrlCConfirmedAbandonsTheSubtable) {
    // The first Ctrl+C is declined and the second confirmed; Esc then leaves the command, and the
    // table must match its encoding from before.
    ScriptedConsole con("de<down>7<ret><c-pgup>+<down><c-c>n<c-c>y<esc>");
    TABLE* t = ti_days_table();
    const std::string before = encode_table_blocks(*t);
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    EXPECT_FALSE(con.keys_left());
    EXPECT_EQ(encode_table_blocks(*t), before);
    EXPECT_TRUE(t->SAVED);
}

}  // namespace
}  // namespace zorvat
