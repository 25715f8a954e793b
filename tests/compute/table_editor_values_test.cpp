// The subtable editor's values: the entries recomputed when a leap year moves, a subtable
// taken from another table, and a table filled to its last index.
#include <gtest/gtest.h>

#include "support/param_names.h"

#include <functional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "compute/table_editor.h"
#include "data/data_state.h"
#include "data/zij_block.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;
using testing::table_value;

// n values "k;m" that no computation gives back.
std::vector<std::string> values_typed(int n) {
    std::vector<std::string> v;
    // Entry k gets degrees k mod 360 and one place of 7k mod 60, so entry 15 is typed as "15;45"
    // and entry 3 as "3;21".
    for (int k = 1; k <= n; ++k)
        v.push_back(std::to_string(k % 360) + ";" + std::to_string(k * 7 % 60));
    return v;
}

// Sets the bit of each listed member, so the members are bit positions such as leap years or month
// entries; a member listed twice only sets its bit again.
SET30 values_set(std::initializer_list<int> members) {
    SET30 set;
    for (const int m : members)
        set.set(static_cast<std::size_t>(m));
    return set;
}

// ---- the reference: a value in units of its last place, in exact integers ----

constexpr long long VALUES_THIRDS_PER_DEGREE = 216000;

// Counts the value in units of its last shown place, as ((degrees·60 + d1)·60 + d2)… up to
// `places` digits, and ignores any finer digits; "10;0,3" at two places gives 36003.
long long values_units(const SXG& v, int places) {
    long long u = v.DEGREES;
    for (int i = 1; i <= places; ++i)
        u = u * 60 + v.DIGITS[static_cast<std::size_t>(i)];
    return u;
}

// Inverts values_units by peeling base-60 digits from the last place upward and leaving the rest
// in the degrees; 36003 at two places gives digit 2 = 3, then digit 1 = 0, then 10 degrees.
SXG values_sxg(long long u, int places) {
    SXG v;
    for (int i = places; i >= 1; --i) {
        v.DIGITS[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(u % 60);
        u /= 60;
    }
    v.DEGREES = static_cast<std::int32_t>(u);
    return v;
}

// Entry n of a subtable whose whole span is `span` days and whose last value is `last`:
// the last value with the revolutions that the mean motion `mpd` (3 places) gives over the
// span, times days(n) / span, rounded to `places` and reduced to a circle.
SXG values_reference(const SXG& last, const SXG& mpd, int places, long long span, long long days) {
    // The mean motion is read at three places, so this is the whole motion over the span counted
    // in thirds.
    const long long motion = span * values_units(mpd, 3);  // thirds over the span
    // The motion left over once the last value's whole degrees are taken off, still in thirds
    // (216000 = 60·60·60 per degree).
    const long long num = motion - static_cast<long long>(last.DEGREES) * VALUES_THIRDS_PER_DEGREE;
    const long long den = 360 * VALUES_THIRDS_PER_DEGREE;
    // (2·num + den) / (2·den) rounds num / den to the nearest whole circle with halves going up,
    // and negative results are held at zero; a leftover of 1.4 circles gives (2.8 + 1) / 2 = 1.9,
    // so 1.
    const long long revolutions = std::max(0LL, (2 * num + den) / (2 * den));
    // unit becomes 60 to the power `places`, one degree counted in last-place units.
    long long unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 60;
    // Adds the whole circles to the last value in last-place units; __int128 keeps total · days
    // from overflowing where long long could.
    const __int128 total = values_units(last, places) + 360 * revolutions * unit;
    const __int128 scaled = total * days;
    // A remainder of exactly half the span is a tie between two roundings, and the test reports it
    // rather than pick one.
    const __int128 rest = scaled % span;
    EXPECT_NE(2 * rest, static_cast<__int128>(span)) << "a tie the reference cannot settle";
    // The nearest whole unit of total · days / span, with halves going up.
    const auto rounded = static_cast<long long>((2 * scaled + span) / (2 * span));
    // Reduces the rounded value into one circle (360 · unit) before turning it back into a
    // sexagesimal value.
    return values_sxg(rounded % (360 * unit), places);
}

// Days of the first n Arabic years with the leap years `ic` (n <= 30).
long long values_arabic_days(const SET30& ic, int n) {
    // 354 days a year plus one for each year from 1 to n whose bit is set; n = 3 with only year 2
    // set gives 1062 + 1 = 1063.
    long long d = 354LL * n;
    for (int y = 1; y <= n; ++y)
        d += ic.test(static_cast<std::size_t>(y)) ? 1 : 0;
    return d;
}

// Days of the first n Julian or Byzantine years when year `position` of four is the leap year.
long long values_julian_days(int position, int n) {
    // (y − 1) % 4 + 1 is year y's place in its cycle of four; with position 2 and n = 6, years 2
    // and 6 are leap years, so 2190 + 2 = 2192.
    long long d = 365LL * n;
    for (int y = 1; y <= n; ++y)
        d += (y - 1) % 4 + 1 == position ? 1 : 0;
    return d;
}

// Days to the end of Persian month entry n: the five epagomenal days stand as entry `extra`.
long long values_persian_days(int extra, int n) {
    // Each entry counts 30 days, but the entry holding the epagomenal days has only 5, so 25 comes
    // off once n reaches it; with extra = 13, entry 12 ends at day 360 and entry 13 at day 365.
    return 30LL * n - (n >= extra ? 25 : 0);
}

std::string values_alt_i_at(int entry) {
    std::string keys = "e";
    for (int i = 1; i < entry; ++i)
        keys += "<down>";
    return keys + "<a-i><c-end><ret>";
}

// Expects entries `from`..`to` of subtable P to hold the reference, the others as typed.
void values_expect(const TABLE& t, PERIOD P, int from, int to,
                   const std::function<long long(int)>& days, long long span) {
    const INFORECORD& info = t.INFOLIST[P];
    const std::vector<std::string> typed = values_typed(info.NUMVAL);
    // The last typed value is the one the reference scales from, so it must come from the same
    // list the fixture was built with.
    const SXG last = table_value(typed.back());
    for (int n = 1; n <= info.NUMVAL; ++n) {
        // Entry n of the subtable sits at index OFFSET + n in the MS and CR arrays.
        const auto at = static_cast<std::size_t>(info.OFFSET + n);
        // Entries in from..to must equal the reference for their day count; all others must still
        // hold exactly what was typed.
        const SXG expected = n >= from && n <= to
                                 ? values_reference(last, t.MPD, info.NUMSEX, span, days(n))
                                 : table_value(typed[static_cast<std::size_t>(n - 1)]);
        // MS and CR are both checked, so a recomputed entry must land in both arrays.
        EXPECT_EQ(t.MS[at], expected) << "entry " << n;
        EXPECT_EQ(t.CR[at], expected) << "entry " << n;
    }
}

// The expected range is 15..15, so every entry other than 15 must keep its typed value.
TEST(EditSubtableLeapValues, ArabicYearFifteenRecomputesOnlyItself) {
    ScriptedConsole con(values_alt_i_at(15));
    TABLE* t = add_table({.era = 'A', .subtables = {{.period = EXT, .values = values_typed(30)}}});
    DEFAULTINTERCALATION('A', t->INTERCALATION);
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, EXT); }));
    const SET30 after = values_set({2, 5, 7, 10, 13, 15, 18, 21, 24, 26, 29});
    EXPECT_EQ(t->INTERCALATION, after);
    EXPECT_EQ(con.beeps(), 0);
    // The span passed is the day count of all 30 years under the new leap years.
    values_expect(
        *t, EXT, 15, 15, [&](int n) { return values_arabic_days(after, n); },
        values_arabic_days(after, 30));
    // Guards that entry 15 really changed away from its typed "15;45".
    EXPECT_NE(t->MS[15], table_value("15;45"));
    EXPECT_FALSE(t->SAVED);
}

struct LeapValuesCase {
    char era;
    int entry;
    int position;  // the leap year of four afterwards
};

void PrintTo(const LeapValuesCase& c, std::ostream* os) {
    *os << c.era << " entry " << c.entry;
}

// Runs each case in its own fixture instance, so the globals of one case's table editor run do not
// carry over to the next case.
class EditSubtableJulianLeap : public ::testing::TestWithParam<LeapValuesCase> {};

TEST_P(EditSubtableJulianLeap, RecomputesFromTheEntryToTheEnd) {
    const LeapValuesCase& c = GetParam();
    ScriptedConsole con(values_alt_i_at(c.entry));
    TABLE* t =
        add_table({.era = c.era, .subtables = {{.period = EXT, .values = values_typed(30)}}});
    DEFAULTINTERCALATION(c.era, t->INTERCALATION);
    const int first_month = c.era == 'B' ? 13 : 11;
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, EXT); }));
    EXPECT_EQ(t->INTERCALATION, values_set({c.position, first_month}));
    EXPECT_EQ(con.beeps(), 0);
    // Every entry from the pressed one to entry 30 is recomputed from the new leap position; the
    // ones before it keep their typed values.
    values_expect(
        *t, EXT, c.entry, 30, [&](int n) { return values_julian_days(c.position, n); },
        values_julian_days(c.position, 30));
}

INSTANTIATE_TEST_SUITE_P(Entries, EditSubtableJulianLeap,
                         ::testing::Values(LeapValuesCase{'B', 1, 1}, LeapValuesCase{'B', 2, 2},
                                           LeapValuesCase{'B', 3, 4}, LeapValuesCase{'J', 1, 1},
                                           LeapValuesCase{'J', 2, 2}, LeapValuesCase{'J', 3, 3}),
                         ::zorvat::testing::ParamName());

struct PersianLeapCase {
    int entry;
    int extra_before;
    int extra_after;
};

void PrintTo(const PersianLeapCase& c, std::ostream* os) {
    *os << "entry " << c.entry << " from " << c.extra_before;
}

class EditSubtablePersianLeap : public ::testing::TestWithParam<PersianLeapCase> {};

TEST_P(EditSubtablePersianLeap, RecomputesTheRestOfTheMonths) {
    const PersianLeapCase& c = GetParam();
    ScriptedConsole con(values_alt_i_at(c.entry));
    TABLE* t = add_table({.era = 'P', .subtables = {{.period = MON, .values = values_typed(13)}}});
    // The set starts with only the epagomenal entry, so the comparison after the edit sees that
    // single member move.
    t->INTERCALATION = values_set({c.extra_before});
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, MON); }));
    EXPECT_EQ(t->INTERCALATION, values_set({c.extra_after}));
    values_expect(
        *t, MON, c.entry, 13, [&](int n) { return values_persian_days(c.extra_after, n); },
        values_persian_days(c.extra_after, 13));
}

INSTANTIATE_TEST_SUITE_P(Entries, EditSubtablePersianLeap,
                         ::testing::Values(PersianLeapCase{5, 9, 13}, PersianLeapCase{10, 13, 9},
                                           PersianLeapCase{1, 9, 13}),
                         ::zorvat::testing::ParamName());

// Alt+I where no leap year can move: the alarm, and the table as it was.
struct LeapRefusedCase {
    char era;
    // The exact set members put in place before Alt+I.
    std::vector<int> ic;
    int entry;
};

void PrintTo(const LeapRefusedCase& c, std::ostream* os) {
    *os << c.era << " entry " << c.entry;
}

class EditSubtableLeapRefused : public ::testing::TestWithParam<LeapRefusedCase> {};

TEST_P(EditSubtableLeapRefused, Beeps) {
    const LeapRefusedCase& c = GetParam();
    ScriptedConsole con(values_alt_i_at(c.entry));
    TABLE* t =
        add_table({.era = c.era, .subtables = {{.period = EXT, .values = values_typed(30)}}});
    // The fixture's set is cleared first, so only the listed members stay.
    t->INTERCALATION.reset();
    for (const int m : c.ic)
        t->INTERCALATION.set(static_cast<std::size_t>(m));
    // SAVED starts true, so a refused edit can be seen leaving it untouched.
    t->SAVED = true;
    // A snapshot of the whole encoded table, compared afterwards to show that nothing changed.
    const std::string before = encode_table_blocks(*t);
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, EXT); }));
    // A refusal sounds the alarm exactly once.
    EXPECT_EQ(con.beeps(), 1);
    EXPECT_EQ(encode_table_blocks(*t), before);
    EXPECT_TRUE(t->SAVED);
}

INSTANTIATE_TEST_SUITE_P(Entries, EditSubtableLeapRefused,
                         ::testing::Values(LeapRefusedCase{'B', {3, 13}, 4},
                                           LeapRefusedCase{'J', {4, 11}, 4},
                                           LeapRefusedCase{'J', {4, 11}, 9},
                                           LeapRefusedCase{'B', {1, 13}, 2},
                                           LeapRefusedCase{'J', {2, 11}, 3}),
                         ::zorvat::testing::ParamName());

// ---- a subtable taken from another table ----

TEST(EditSubtableTake, CollectedYearsBringBothValuesAndTheEpoch) {
    // The number 2 refers to the second table added below.
    ScriptedConsole con("2<ret>");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = values_typed(3)}}});
    // Index 0 holds the epoch value; HOU fills indices 1 to 4, so COL's three entries sit at 5 to
    // 7, and corrections 6 and 7 fall on its second and third entries.
    add_table({.subtables = {{.period = HOU, .values = values_typed(4)},
                             {.period = COL,
                              .values = {"7;7,7", "8;8,8", "9;9,9"},
                              .numsex = 2,
                              .epoch = 600,
                              .step = 30,
                              .epoch_given = true}},
               .epoch_value = "5;5",
               .corrections = {{0, "5;6"}, {6, "8;8,9"}, {7, "9;9,10"}}});
    // The editor is still open when the keys run out, so the taken subtable is in the NEW… staging
    // values and not yet in t.
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, COL); }));
    // Nothing is placed yet, so the offset stays 0 until the commit.
    EXPECT_EQ(NEWINFO.OFFSET, 0);  // placed at the commit
    EXPECT_EQ(NEWINFO.NUMVAL, 3);
    EXPECT_EQ(NEWINFO.EPOCH, 600);
    // The epoch value and the last value both come from CR, the corrected array.
    EXPECT_EQ(EPOCHVALUE, table_value("5;6"));
    EXPECT_EQ(LASTVALUE, table_value("9;9,10"));
    // The staged arrays use the same numbering: the epoch value at 0 and entry n at n.
    EXPECT_EQ(NEWMS[0], table_value("5;5"));
    EXPECT_EQ(NEWCR[0], table_value("5;6"));
    EXPECT_EQ(NEWMS[2], table_value("8;8,8"));
    EXPECT_EQ(NEWCR[2], table_value("8;8,9"));
    // The last argument is the epoch plus three steps: 600 + 3 · 30 = 690.
    EXPECT_EQ(con.row(11), "Tabular value for  690 Hijra:  9;9,10");
}

TEST(EditSubtableTake, CommittedAtThisTablesEndWithTheCorrections) {
    ScriptedConsole con("2<ret><c-end><ret>");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = values_typed(3)}}});
    add_table({.subtables = {{.period = HOU, .values = values_typed(4)},
                             {.period = COL,
                              .values = {"7;7,7", "8;8,8", "9;9,9"},
                              .epoch = 600,
                              .step = 30,
                              .epoch_given = true}},
               .epoch_value = "5;5",
               .corrections = {{0, "5;6"}, {6, "8;8,9"}}});
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, COL); }));
    // COL goes after t's own three DAY entries, at offset 3, which makes 6 values in all.
    EXPECT_EQ(t->INFOLIST[COL].OFFSET, 3);
    EXPECT_EQ(t->TOTNUMVAL, 6);
    // The epoch value and its correction are copied to index 0 of t.
    EXPECT_EQ(t->MS[0], table_value("5;5"));
    EXPECT_EQ(t->CR[0], table_value("5;6"));
    // Entry 2 lands at 3 + 2 = 5 and keeps its correction.
    EXPECT_EQ(t->MS[5], table_value("8;8,8"));
    EXPECT_EQ(t->CR[5], table_value("8;8,9"));
    // No correction covers entry 3 this time, so its CR equals its MS.
    EXPECT_EQ(t->MS[6], table_value("9;9,9"));
    EXPECT_EQ(t->CR[6], table_value("9;9,9"));
    // Index 3 is t's own DAY entry 3, typed as 3;21, and stays untouched.
    EXPECT_EQ(t->MS[3], table_value("3;21"));
    EXPECT_FALSE(t->SAVED);
}

// Correction index 2 falls on FRA entry 2, the half hour, and LASTVALUE takes that corrected value
// rather than entry 4's.
TEST(EditSubtableTake, FractionsOfHoursTakeTheirLastValueFromTheHalfHour) {
    ScriptedConsole con("2<ret>");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = values_typed(3)}}});
    add_table({.subtables = {{.period = FRA, .values = {"0;1,40", "0;1,15", "0;0,50", "0;0,37"}}},
               .corrections = {{2, "0;1,14"}}});
    ASSERT_TRUE(con.run_until_keys_run_out([&] { EDITSUBTABLE(t, FRA); }));
    EXPECT_EQ(LASTVALUE, table_value("0;1,14"));
    EXPECT_EQ(NEWMS[2], table_value("0;1,15"));
    EXPECT_EQ(NEWCR[4], table_value("0;0,37"));
    // The half-hour row is shown with the argument ½.
    EXPECT_EQ(con.row(10), "Tabular value for argument  ½  :  0;1,14");
}

// A replaced subtable in the middle keeps its place; the one after it moves by the
// difference and keeps its values.
TEST(EditSubtableTake, AReplacedSubtableKeepsItsOffset) {
    // The keys start with r, and the test expects the existing HOU subtable to be replaced in
    // place.
    ScriptedConsole con("r2<ret><c-end><ret>");
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = values_typed(3)},
                                        {.period = HOU, .values = values_typed(2)},
                                        {.period = MON, .values = {"60;0", "61;0"}}}});
    add_table({.subtables = {{.period = DAY, .values = values_typed(5)},
                             {.period = HOU, .values = {"7;7", "8;8", "9;9", "10;10"}}},
               .corrections = {{7, "8;9"}}});
    ASSERT_TRUE(con.run([&] { EDITSUBTABLE(t, HOU); }));
    // HOU keeps offset 3 but grows from 2 to 4 entries, so MON moves from offset 5 to 7 and the
    // total becomes 3 + 4 + 2 = 9.
    EXPECT_EQ(t->INFOLIST[HOU].OFFSET, 3);
    EXPECT_EQ(t->INFOLIST[HOU].NUMVAL, 4);
    EXPECT_EQ(t->INFOLIST[MON].OFFSET, 7);
    EXPECT_EQ(t->TOTNUMVAL, 9);
    EXPECT_EQ(t->MS[4], table_value("7;7"));
    EXPECT_EQ(t->MS[5], table_value("8;8"));
    // In the source, DAY fills indices 1 to 5, so correction 7 is HOU entry 2, which lands at 3 +
    // 2 = 5 in t.
    EXPECT_EQ(t->CR[5], table_value("8;9"));
    EXPECT_EQ(t->MS[7], table_value("10;10"));
    // MON's two values keep their order at the new indices 8 and 9.
    EXPECT_EQ(t->MS[8], table_value("60;0"));
    EXPECT_EQ(t->CR[9], table_value("61;0"));
    // Index 10 lies past the total of 9 and stays ZERO.
    EXPECT_EQ(t->MS[10], ZERO);
}

// ---- a full table ----

// Days 1..150 and months 151..200 (entry k is k;7k), and a second table to take from.
TABLE* values_full_table() {
    // 150 + 50 entries fill the table up to index 200; the second table's 60-entry MON subtable
    // would not fit in place of the 50, while the third table's 50 values of "1;1" would.
    TABLE* t = add_table({.subtables = {{.period = DAY, .values = values_typed(150)},
                                        {.period = MON, .values = values_typed(50)}}});
    add_table({.subtables = {{.period = MON, .values = values_typed(60)},
                             {.period = HOU, .values = values_typed(3)}}});
    add_table({.subtables = {{.period = MON, .values = std::vector<std::string>(50, "1;1")}}});
    return t;
}

struct FullTableCase {
    const char* name;
    const char* keys;  // to the table editor
    // An empty string here means the test compares against the snapshot instead of index 200.
    const char* last;  // index 200 afterwards; empty: the table as it was
};

class EditSubtableFull : public ::testing::TestWithParam<FullTableCase> {};

TEST_P(EditSubtableFull, NothingReachesBeyondTheLastIndex) {
    const FullTableCase& c = GetParam();
    // Escape is appended so PERFORM_MODIFY returns after each script.
    ScriptedConsole con(std::string(c.keys) + "<esc>");
    TABLE* t = values_full_table();
    const std::string before = encode_table_blocks(*t);
    ASSERT_TRUE(con.run([&] { PERFORM_MODIFY(t); }));
    // Every key of the script must be used up, so a script that stopped early would fail here.
    EXPECT_FALSE(con.keys_left());
    // When no change is expected, the encoding must match the snapshot exactly and SAVED must stay
    // true.
    if (*c.last == '\0') {
        EXPECT_EQ(encode_table_blocks(*t), before);
        EXPECT_TRUE(t->SAVED);
    } else {
        EXPECT_EQ(t->MS[200], table_value(c.last));
        EXPECT_EQ(t->CR[200], table_value(c.last));
    }
    // However the table is changed, the total never passes index 200 and always equals the sum of
    // every subtable's NUMVAL from FRA to COL.
    EXPECT_LE(t->TOTNUMVAL, 200);
    int sum = 0;
    for (int p = FRA; p <= COL; ++p)
        sum += t->INFOLIST[static_cast<std::size_t>(p)].NUMVAL;
    EXPECT_EQ(sum, t->TOTNUMVAL);
}

// Typed entry 50 of MON is "50;50" (7 · 50 mod 60 = 50), the value the LastValueEdited case starts
// from.
INSTANTIATE_TEST_SUITE_P(
    Ways, EditSubtableFull,
    ::testing::Values(FullTableCase{"AbsentSubtableNotOpened", "h", ""},
                      FullTableCase{"EditedUnchanged", "me<c-end><ret>", ""},
                      FullTableCase{"LastValueEdited", "me<c-end>+<ret>", "50;50,1"},
                      FullTableCase{"EditAbandoned", "me<c-end>+<c-c>y", ""},
                      FullTableCase{"DiscardDeclined", "mdn", ""},
                      FullTableCase{"DiscardEscaped", "md<esc>", ""},
                      FullTableCase{"TakeTooLargeRefused", "mr2<ret><esc>", ""},
                      FullTableCase{"TakeWithoutTheSubtable", "dr2<ret><esc>", ""},
                      FullTableCase{"TakeThatFits", "mr3<ret><c-end><ret>", "1;1"},
                      FullTableCase{"FirstDiscarded", "ddy", "0;0"},
                      FullTableCase{"SpecificationAbandoned", "me<c-pgup><c-c>", ""},
                      FullTableCase{
                          "CountLoweredAndCommitted",
                          "me<c-pgup><down><down><down><down><down>49<down><c-pgdn><c-end><ret>",
                          "0;0"}),
    [](const auto& full_case) { return std::string(full_case.param.name); });

}  // namespace
}  // namespace zorvat
