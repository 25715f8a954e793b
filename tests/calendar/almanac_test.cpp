// Mean positions of the almanac against a day count made apart from the calendars' rules
// (support/almanac_fixture.h), the date texts of every calendar, and the lines of date files.
#include "calendar/almanac.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "calendar/calendar.h"
#include "data/sxg.h"
#include "support/almanac_fixture.h"
#include "support/calendar_sets.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ALMANAC_CIRCLE;
using testing::almanac_days_of_months;
using testing::ALMANAC_EPOCH;
using testing::almanac_expected;
using testing::almanac_leap;
using testing::almanac_month_days;
using testing::almanac_months;
using testing::ALMANAC_MOTION;
using testing::almanac_table;
using testing::almanac_units;
using testing::AlmanacFixture;
using testing::default_set;
using testing::table_of;

// Returns the position in almanac_units of the sum CALCULATE_POSITION gives for the date, narrowed
// to 16-bit fields; the tests take -1 as no position. By default there is no longitude difference
// and the direction is western.
long long almanac_position(const TABLE* t, int d, int m, int y, SXG longdiff = ZERO,
                           bool western = true) {
    SXG sum;
    CALCULATE_POSITION(t, static_cast<std::int16_t>(d), static_cast<std::int16_t>(m),
                       static_cast<std::int16_t>(y), longdiff, western, sum);
    return almanac_units(sum);
}

// Each fixture describes a table that almanac_table builds for one calendar. Its years list the
// years the parameterized test walks, the epoch year among them. A mon_n below 12 (ArabicNoMonths,
// JulianShortMonthsWithEpoch) makes the test read the months as days.
const AlmanacFixture ALMANAC_FIXTURES[] = {
    {.label = "ArabicEpochCompleted",
     .era = AR,
     .col_epoch = 0,
     .col_step = 30,
     .col_n = 48,
     .ext_n = 29,
     .mon_n = 12,
     .day_n = 30,
     .years = {1, 2, 15, 16, 30, 1450, 1470}},
    {.label = "ArabicEpoch601WithEpochs",
     .era = AR,
     .col_epoch = 601,
     .col_step = 30,
     .col_n = 28,
     .ext_n = 29,
     .mon_n = 13,
     .mon_epoch = true,
     .day_n = 31,
     .day_epoch = true,
     .years = {601, 602, 616, 630, 1450, 1470}},
    {.label = "ArabicNoMonths",
     .era = AR,
     .col_epoch = 0,
     .col_step = 30,
     .col_n = 10,
     .ext_n = 29,
     .day_n = 150,
     .years = {1, 2, 300}},
    {.label = "Byzantine",
     .era = BY,
     .col_epoch = 1000,
     .col_step = 28,
     .col_n = 20,
     .ext_n = 27,
     .mon_n = 12,
     .day_n = 31,
     .years = {1001, 1003, 1004, 1311, 1588}},
    {.label = "EgyptianSingleYears",
     .era = EG,
     .col_epoch = 1,
     .col_step = 1,
     .col_n = 20,
     .si1_step = 20,
     .si1_n = 4,
     .si2_step = 100,
     .si2_n = 9,
     .mon_n = 13,
     .mon_epoch = true,
     .day_n = 30,
     .day_epoch = true,
     .years = {1, 2, 21, 100, 745, 1001}},
    {.label = "JulianWithEpochs",
     .era = JU,
     .col_epoch = 0,
     .col_step = 28,
     .col_n = 60,
     .ext_n = 27,
     .mon_n = 13,
     .mon_epoch = true,
     .day_n = 31,
     .day_epoch = true,
     .years = {1, 3, 4, 1004, 1500, 1708}},
    {.label = "JulianShortMonthsWithEpoch",
     .era = JU,
     .col_epoch = 0,
     .col_step = 28,
     .col_n = 10,
     .ext_n = 27,
     .mon_n = 3,
     .mon_epoch = true,
     .day_n = 150,
     .day_epoch = true,
     .years = {4, 5}},
    {.label = "Maliki",
     .era = ML,
     .col_epoch = 0,
     .col_step = 120,
     .col_n = 8,
     .ext_n = 119,
     .mon_n = 12,
     .day_n = 30,
     .years = {1, 2, 6, 120, 121, 485, 1080}},
    {.label = "PersianSingleAndExtendedYears",
     .era = PE,
     .col_epoch = 0,
     .col_step = 100,
     .col_n = 10,
     .ext_n = 19,
     .si1_step = 20,
     .si1_n = 4,
     .mon_n = 12,
     .day_n = 30,
     .years = {1, 20, 21, 99, 100, 101, 1100}},
};

// Runs once for each fixture, named by its label.
class AlmanacPosition : public ::testing::TestWithParam<AlmanacFixture> {};

// Every first and last day of a month in the years chosen (leap days and the epoch year
// among them) is the epoch value plus the motion of the days elapsed. Days beyond the days
// subtable of a table without a full months subtable have no position.
TEST_P(AlmanacPosition, EqualsTheEpochValuePlusTheDaysElapsed) {
    const AlmanacFixture& f = GetParam();
    const auto table = almanac_table(f);
    int checked = 0;
    for (const int y : f.years) {
        const bool leap = almanac_leap(f.era, y);
        for (int m = 1; m <= almanac_months(f.era); ++m) {
            for (const int d : {1, almanac_month_days(f.era, leap, m)}) {
                SCOPED_TRACE(std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y));
                // Days elapsed in the year before the date: for Arabic month 3, day 1, it is 30 +
                // 29 + 0 = 59.
                const long long in_year = almanac_days_of_months(f.era, leap, m - 1) + d - 1;
                const bool months_as_days = f.mon_n < 12;
                // Read as days, the date needs entry in_year, shifted by one when there is an
                // epoch entry. In Julian year 5, May 31 gives 150 + 1 = 151, beyond the 150
                // entries of JulianShortMonthsWithEpoch, so it has no position.
                if (months_as_days && in_year + (f.day_epoch ? 1 : 0) > f.day_n) {
                    EXPECT_EQ(almanac_position(table.get(), d, m, y), -1);
                    continue;
                }
                EXPECT_EQ(almanac_position(table.get(), d, m, y), almanac_expected(f, y, m, d));
                ++checked;
            }
        }
    }
    // Guards against a fixture whose dates all fall past its days, which would otherwise pass with
    // nothing checked.
    EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Calendars, AlmanacPosition, ::testing::ValuesIn(ALMANAC_FIXTURES),
                         [](const auto& p) { return std::string(p.param.label); });

// An unknown label falls back to the first fixture rather than failing.
const AlmanacFixture& almanac_fixture(std::string_view label) {
    for (const AlmanacFixture& f : ALMANAC_FIXTURES)
        if (label == f.label) return f;
    return ALMANAC_FIXTURES[0];
}

TEST(AlmanacPositionEdges, BeforeTheEpochAndBeyondTheEntriesThereIsNoPosition) {
    const AlmanacFixture& f = almanac_fixture("ArabicEpoch601WithEpochs");
    const auto t = almanac_table(f);
    // Year 600 lies before the epoch year 601; 1 Muharram 601 gives the epoch value itself.
    EXPECT_EQ(almanac_position(t.get(), 30, 12, 600), -1);
    EXPECT_EQ(almanac_position(t.get(), 1, 1, 601), ALMANAC_EPOCH);
    EXPECT_EQ(almanac_position(t.get(), 1, 1, 1471), -1);  // collected years run out
    const AlmanacFixture& p = almanac_fixture("PersianSingleAndExtendedYears");
    const auto persian = almanac_table(p);
    // The Persian fixture's list ends at 1100; the next year has no entry.
    EXPECT_EQ(almanac_position(persian.get(), 1, 1, 1101), -1);
    // Days run out: a days subtable of 20 entries.
    AlmanacFixture few_days = f;
    few_days.day_n = 20;
    const auto short_days = almanac_table(few_days);
    // With the epoch as entry 1, day 20 needs 19 elapsed days, which is entry 20, the last; day 21
    // needs entry 21. The expected value comes from the full fixture, since the shorter subtable
    // changes nothing else.
    EXPECT_EQ(almanac_position(short_days.get(), 20, 1, 700), almanac_expected(f, 700, 1, 20));
    EXPECT_EQ(almanac_position(short_days.get(), 21, 1, 700), -1);
    // No collected years at all.
    TABLE no_years = table_of(AR);
    EXPECT_EQ(almanac_position(&no_years, 1, 1, 700), -1);
}

// The nodes move backwards: by name or by a daily motion within a second of 0;3,11.
TEST(AlmanacPositionEdges, NodesAreCountedBackwards) {
    const AlmanacFixture& f = almanac_fixture("ArabicEpochCompleted");
    // The position counted forwards; a backward count gives its complement to the full circle.
    const long long forward = almanac_expected(f, 1450, 9, 30);
    struct Case {
        const char* name;
        const char* mpd;
        bool backwards;
    };
    // The names compare case-sensitively: "Lunar nodes", "Rahu" and "Ketu" count backwards
    // whatever the motion, while "Lunar Nodes" does not. For another name the motion decides:
    // 0;3,10,40 and 0;3,11,59 lie under a second from 0;3,11 and count backwards. 0;3,10 and
    // 0;3,12 lie a full second off and count forwards.
    const Case cases[] = {
        {"Lunar nodes", "0;59,8", true},  {"Rahu", "0;59,8", true},    {"Ketu", "0;59,8", true},
        {"Lunar Nodes", "0;59,8", false}, {"Head", "0;3,10,40", true}, {"Head", "0;3,11,59", true},
        {"Head", "0;3,10", false},        {"Head", "0;3,12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mpd);
        // almanac_table takes this name and daily motion in place of the fixture's own.
        const auto t = almanac_table(f, c.name, c.mpd);
        EXPECT_EQ(almanac_position(t.get(), 30, 9, 1450),
                  c.backwards ? ALMANAC_CIRCLE - forward : forward);
    }
}

// The correction is the motion of one day times the longitude difference over 360,
// added westwards and subtracted eastwards.
TEST(AlmanacPositionEdges, LongitudeCorrection) {
    for (const char* label : {"ArabicEpochCompleted", "JulianWithEpochs"}) {
        SCOPED_TRACE(label);
        const AlmanacFixture& f = almanac_fixture(label);
        const auto t = almanac_table(f);
        const long long base = almanac_expected(f, 1450, 3, 7);
        // Ninety degrees of longitude are a quarter of the circle, so the correction is a quarter
        // of one day's motion.
        const long long quarter = ALMANAC_MOTION * 90 / 360;  // exact: 887
        for (const bool western : {true, false}) {
            SXG sum;
            CALCULATE_POSITION(t.get(), 7, 3, 1450, SXG{90, {}}, western, sum);
            MODERNROUNDINGSXG(sum, 2);
            EXPECT_EQ(almanac_units(sum), western ? base + quarter : base - quarter);
        }
    }
}

// Without the entry of one day the correction cannot be made; without a correction the
// entry is not needed.
TEST(AlmanacPositionEdges, ACorrectionWithoutTheEntryOfOneDayHasNoPosition) {
    AlmanacFixture f = almanac_fixture("ArabicEpoch601WithEpochs");
    f.day_n = 1;  // with an epoch, entry 1 is the epoch and entry 2 one day
    const auto t = almanac_table(f);
    // 1 Muharram needs no elapsed day, so the lone epoch entry is enough. The same date with a 10°
    // correction needs entry 2 and has no position.
    EXPECT_EQ(almanac_position(t.get(), 1, 1, 700), almanac_expected(f, 700, 1, 1));
    EXPECT_EQ(almanac_position(t.get(), 1, 1, 700, SXG{10, {}}, true), -1);
}

// A days subtable of step 2 holds no single days.
TEST(AlmanacPositionEdges, DaysOfAnotherStepHaveNoPosition) {
    AlmanacFixture f = almanac_fixture("ArabicEpochCompleted");
    f.day_step = 2;
    const auto t = almanac_table(f);
    // Day 1 needs no days entry and keeps its position. Day 3 needs two elapsed days, a multiple
    // of the step, and still has none; nor does a corrected day 1.
    EXPECT_EQ(almanac_position(t.get(), 1, 5, 1450), almanac_expected(f, 1450, 5, 1));
    EXPECT_EQ(almanac_position(t.get(), 3, 5, 1450), -1);
    EXPECT_EQ(almanac_position(t.get(), 1, 5, 1450, SXG{10, {}}, true), -1);
}

// In a Julian leap year the months subtable counts February as 28 days: March 1 lies two
// days after February 28, whether the months come from the subtable or as days.
TEST(AlmanacPositionEdges, TheJulianLeapDayIsCounted) {
    for (const char* label : {"JulianWithEpochs", "JulianShortMonthsWithEpoch"}) {
        SCOPED_TRACE(label);
        const auto t = almanac_table(almanac_fixture(label));
        const long long feb28 = almanac_position(t.get(), 28, 2, 4);
        const long long mar1 = almanac_position(t.get(), 1, 3, 4);
        // Adding a circle before the remainder keeps the difference non-negative when the position
        // wraps past a full circle between the two dates.
        EXPECT_EQ((mar1 - feb28 + ALMANAC_CIRCLE) % ALMANAC_CIRCLE, 2 * ALMANAC_MOTION);
        const long long ordinary =
            almanac_position(t.get(), 1, 3, 5) - almanac_position(t.get(), 28, 2, 5);
        EXPECT_EQ((ordinary + ALMANAC_CIRCLE) % ALMANAC_CIRCLE, ALMANAC_MOTION);
    }
}

// ---- Date texts ----

TEST(AlmanacDateText, EveryCalendar) {
    struct Case {
        char era;
        int day, month, year;
        std::string text;
    };
    // Each text holds the day right-aligned in two places, the month name padded, the year
    // right-aligned and the epoch name. _cp makes the accented letters single bytes, as the writer
    // produces them.
    const Case cases[] = {
        {AR, 1, 1, 1450, " 1 Muharram    1450 Hijra"},
        {AR, 5, 1, 622, " 5 Muharram     622 Hijra"},
        {AR, 30, 9, 1450, std::string("30 Ramadân     1450 Hijra"_cp)},
        {BY, 29, 12, 1311, "29 Shubat      1311 Alexander"},
        {EG, 5, 13, 1000, " 5 epagomenae  1000 Nabonassar"},
        {JU, 1, 1, 1004, " 1 January     1004 A.D."},
        {JU, 29, 2, 1004, "29 February    1004 A.D."},
        {BK, 12, 3, 7, std::string("12 Rabî` I        7 Bahadur Khani"_cp)},
        {ML, 6, 13, 1, std::string(" 6 Andarjah       1 Malikshâh"_cp)},
        {PE, 30, 13, 400, "30 Isfandarmad  400 Yazdigird"},
        {PE, 5, 9, 400, " 5 Andarjah     400 Yazdigird"},
        {JS, 1, 8, 9999, " 1 Dhu'l-qa`da 9999 Muhammad Shahi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            MAKEDATESTRING(c.era, default_set(c.era), static_cast<std::int16_t>(c.day),
                           static_cast<std::int16_t>(c.month), static_cast<std::int16_t>(c.year)),
            c.text);
    }
    // almanac_date_field gives 32 characters: the Jai Singh text is cut after "Muhammad Sha", and
    // the 24-character Julian text gains 8 blanks.
    EXPECT_EQ(almanac_date_field(" 1 Dhu'l-qa`da 9999 Muhammad Shahi"),
              " 1 Dhu'l-qa`da 9999 Muhammad Sha");
    EXPECT_EQ(almanac_date_field(" 1 January     1004 A.D."), " 1 January     1004 A.D.        ");
}

// ---- Date-file lines ----

struct AlmanacLineCase {
    const char* label;
    char era;
    std::string line;      // as read from the file
    int day, month, year;  // day 0: no date
};

class AlmanacDateLine : public ::testing::TestWithParam<AlmanacLineCase> {};

TEST_P(AlmanacDateLine, Reads) {
    const AlmanacLineCase& c = GetParam();
    const TABLE t = table_of(c.era);
    std::int16_t day = 0, month = 0, year = 0;
    const bool read = read_date_line(&t, date_line_text(c.line), day, month, year);
    // A line reads exactly when the case gives a day; a failed read is not checked further.
    EXPECT_EQ(read, c.day != 0);
    if (read) {
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
    }
}

// Both the UTF-8 and the code-page spelling of Ramadân read, and text after the 32-character field
// is ignored. Arabic 1450 is a leap year (1450 mod 30 = 10, in the default set), so 30 Dhu'l-hijja
// exists there but not in 1451. The month name must begin in its column and match in case and
// spelling. A year of 0450 reads as 450, and day 0 or year 0 is refused. In the nine-character
// Julian case the year starts two columns earlier than in the written form, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, AlmanacDateLine,
    ::testing::Values(
        AlmanacLineCase{"Written", AR, " 1 Muharram    1450 Hijra", 1, 1, 1450},
        AlmanacLineCase{"LeadingZeros", AR, "07 Safar       0450", 7, 2, 450},
        AlmanacLineCase{"BlanksAround", AR, "7  Safar         45 ", 7, 2, 45},
        AlmanacLineCase{"TabsAroundTheDay", AR, "\t7 Safar       1450", 7, 2, 1450},
        AlmanacLineCase{"TextAfterColumn32", AR, " 1 Muharram    1450 Hijra       1450 x", 1, 1,
                        1450},
        AlmanacLineCase{"Utf8", AR, "30 Ramad\xC3\xA2n     1450 Hijra", 30, 9, 1450},
        AlmanacLineCase{"CodePage437", AR, "30 Ramad\x83n     1450 Hijra", 30, 9, 1450},
        AlmanacLineCase{"LeapDay", AR, "30 Dhu'l-hijja 1450", 30, 12, 1450},
        AlmanacLineCase{"NoLeapDay", AR, "30 Dhu'l-hijja 1451", 0, 0, 0},
        AlmanacLineCase{"DayBeyondMonth", AR, "31 Muharram    1450", 0, 0, 0},
        AlmanacLineCase{"DayZero", AR, " 0 Muharram    1450", 0, 0, 0},
        AlmanacLineCase{"DayNotANumber", AR, " x Muharram    1450", 0, 0, 0},
        AlmanacLineCase{"DayBlank", AR, "   Muharram    1450", 0, 0, 0},
        AlmanacLineCase{"YearNotANumber", AR, " 1 Muharram    14x0", 0, 0, 0},
        AlmanacLineCase{"YearZero", AR, " 1 Muharram    0000", 0, 0, 0},
        AlmanacLineCase{"YearMissing", AR, " 1 Muharram", 0, 0, 0},
        AlmanacLineCase{"MonthInOtherCase", AR, " 1 muharram    1450", 0, 0, 0},
        AlmanacLineCase{"MonthMisspelt", AR, " 1 Muharam     1450", 0, 0, 0},
        AlmanacLineCase{"MonthShifted", AR, " 1  Muharram   1450", 0, 0, 0},
        AlmanacLineCase{"JulianMonth", JU, "29 February    1004 A.D.", 29, 2, 1004},
        AlmanacLineCase{"JulianNoLeapYear", JU, "29 February    1003 A.D.", 0, 0, 0},
        AlmanacLineCase{"JulianNameOfNineCharacters", JU, " 1 March     1004 A.D.", 0, 0, 0},
        AlmanacLineCase{"PersianNameCut", PE, "30 Isfandarmad  400 Yazdigird", 30, 13, 400},
        AlmanacLineCase{"PersianNameWhole", PE, "30 Isfandarmadh 400 Yazdigird", 30, 13, 400}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(AlmanacDateLine, TextOfALine) {
    EXPECT_TRUE(valid_utf8("Ramad\xC3\xA2n"));
    EXPECT_FALSE(valid_utf8("Ramad\x83n"));
    EXPECT_FALSE(valid_utf8("\xC0\x80"));  // an overlong form
    // date_line_text turns valid UTF-8 into code page, and a character with no code-page form into
    // '?'. It takes invalid UTF-8 as code-page bytes already, and turns each tab or control
    // character into one blank.
    EXPECT_EQ(date_line_text("Ramad\xC3\xA2n \xE2\x82\xAC"), std::string("Ramadân ?"_cp));
    EXPECT_EQ(date_line_text("Ramad\x83n"), std::string("Ramadân"_cp));
    EXPECT_EQ(date_line_text("\t1\tSafar\b\r"), " 1 Safar  ");
    // blank_line holds for the empty line and for a line of blanks and tabs only.
    EXPECT_TRUE(blank_line(""));
    EXPECT_TRUE(blank_line("  \t "));
    EXPECT_FALSE(blank_line("  1"));
}

// The text of every date of every calendar, as the output file holds it, reads back as
// the same date.
TEST(AlmanacDateLine, AnAlmanacLineReadsBackAsItsDate) {
    // Each calendar but LF is written and read back for the first and last day of every month in
    // years 1, 4 and 1450.
    for (const char era : {AR, BY, EG, JU, BK, ML, PE, JS}) {
        SCOPED_TRACE(era);
        const TABLE t = table_of(era);
        for (const std::int16_t year : {std::int16_t{1}, std::int16_t{4}, std::int16_t{1450}}) {
            const bool leap = INTERCALARYYEAR(&t, year);
            for (std::int16_t m = 1; m <= NUMMONTHS(era); ++m) {
                const std::int16_t last = MONTHLENGTH(era, t.INTERCALATION, leap, m);
                for (const std::int16_t d : {std::int16_t{1}, last}) {
                    const std::string field =
                        almanac_date_field(MAKEDATESTRING(era, t.INTERCALATION, d, m, year));
                    // The field goes to UTF-8 and gets a value after it, as a line of the output
                    // file holds it, so the read also meets multibyte names and trailing text.
                    const std::string line = cp437_to_utf8(field) + "     1;2,3";
                    std::int16_t day = 0, month = 0, y = 0;
                    ASSERT_TRUE(read_date_line(&t, date_line_text(line), day, month, y)) << line;
                    EXPECT_EQ(day, d);
                    EXPECT_EQ(month, m);
                    EXPECT_EQ(y, year);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zorvat
