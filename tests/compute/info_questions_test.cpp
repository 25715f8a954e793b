/*
 * Runs each question the information editor asks when a new subtable is set up, with scripted
 * keys. Tests set the NEWINFO fields a question depends on and call it inside the console run.
 * They then check EXITCODE, the fields or globals it writes, the prompt left on row 1 and any
 * refusal row shown on the way. questions_table makes a table of the given calendar, optionally
 * holding an hours subtable whose values use up part of the space a new subtable may take.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "compute/compute_state.h"
#include "compute/info_editor.h"
#include "data/sxg_values.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

// A table of calendar `era` whose other subtables already hold `used` values.
std::unique_ptr<TABLE> questions_table(char era, int used = 0) {
    // No name or mean motion is given; the questions use the calendar and the values already held.
    testing::TableSpec spec{.era = era};
    // The hours values are all 0;1; their count is what lowers the answers, e.g. 190 used leaves
    // room for 10 months.
    if (used > 0)
        spec.subtables.push_back(
            {.period = HOU,
             .values = std::vector<std::string>(static_cast<std::size_t>(used), "0;1")});
    auto table = testing::make_table(spec);
    DEFAULTINTERCALATION(era, table->INTERCALATION);
    return table;
}

// ---- ENTERNUMVAL ----

struct NumvalCase {
    const char* name;
    char era;
    PERIOD period;
    std::int16_t step;
    std::int16_t epoch;
    int used;
    const char* keys;
    int exitcode;
    std::int16_t numval;
    std::int16_t lastarg;
    const char* refusal;  // a row shown for half a second, or empty
};

class ENTERNUMVAL_Test : public ::testing::TestWithParam<NumvalCase> {};

TEST_P(ENTERNUMVAL_Test, Answers) {
    const NumvalCase& c = GetParam();
    ScriptedConsole con(c.keys);
    auto table = questions_table(c.era, c.used);
    std::int16_t lastarg = 0;
    ASSERT_TRUE(con.run([&] {
        // STEP and EPOCH decide which last arguments are allowed and how one turns into a count.
        NEWINFO.STEP = c.step;
        NEWINFO.EPOCH = c.epoch;
        ENTERNUMVAL(table.get(), c.period, lastarg);
    }));
    EXPECT_EQ(EXITCODE, c.exitcode);
    // The count and last argument are only checked when the question was answered.
    if (c.exitcode == RETURNCODE) {
        EXPECT_EQ(NEWINFO.NUMVAL, c.numval);
        EXPECT_EQ(lastarg, c.lastarg);
    }
    if (*c.refusal) {
        EXPECT_TRUE(con.showed(c.refusal));
    }
    EXPECT_FALSE(con.keys_left());
}

// With step 30 and epoch 0, a last argument of 600 gives 600 / 30 = 20 values, and 610 is refused.
// With epoch 1300 and step 20, 1300 itself is refused and 1400 gives 5. Month 2 gives 14 Julian
// and 15 Arabic values, and month 12 gives 12. With 190 or 195 values used, 12 months give 10 and
// 12 signs give 1, and 10 days are kept. Arabic extended years get 30 without a key, or 20 with
// 180 used.
INSTANTIATE_TEST_SUITE_P(
    Questions, ENTERNUMVAL_Test,
    ::testing::Values(
        NumvalCase{"StepThirty", 'J', COL, 30, 0, 0, "600<ret>", 0, 20, 600, ""},
        NumvalCase{"OffTheStepRefused", 'J', COL, 30, 0, 0, "610<ret>600<ret>", 0, 20, 600,
                   "Last argument:     610  Incorrect data."},
        NumvalCase{"AtTheEpochRefused", 'J', COL, 20, 1300, 0, "1300<ret>1400<ret>", 0, 5, 1400,
                   "Last argument:     1300  Incorrect data."},
        NumvalCase{"FractionsNeedTwo", 'A', FRA, 1, 0, 0, "1<ret>6<ret>", 0, 6, 6,
                   "Last argument:     1  Incorrect data."},
        NumvalCase{"Escape", 'A', DAY, 1, 0, 0, "<esc>", 5, 0, 0, ""},
        NumvalCase{"SecondMonthJulian", 'J', MON, 1, 0, 0, "2<ret>", 0, 14, 14, ""},
        NumvalCase{"SecondMonthArabic", 'A', MON, 1, 0, 0, "2<ret>", 0, 15, 15, ""},
        NumvalCase{"TwelfthMonth", 'A', MON, 1, 0, 0, "12<ret>", 0, 12, 12, ""},
        NumvalCase{"MonthsLoweredToTheSpace", 'A', MON, 1, 0, 190, "12<ret>", 0, 10, 10, ""},
        NumvalCase{"Signs", 'A', ZOD, 1, 0, 0, "12<ret>", 0, 12, 12, ""},
        NumvalCase{"SignsWithinTheSpace", 'A', ZOD, 1, 0, 195, "12<ret>", 0, 1, 1, ""},
        NumvalCase{"ArabicExtendedYears", 'A', EXT, 1, 0, 0, "", 0, 30, 30, ""},
        NumvalCase{"ArabicExtendedYearsInTheSpace", 'A', EXT, 1, 0, 180, "", 0, 20, 20, ""},
        NumvalCase{"DaysWithinTheSpace", 'A', DAY, 1, 0, 190, "11<ret>", 0, 1, 1, ""},
        NumvalCase{"DaysFillTheSpace", 'A', DAY, 1, 0, 190, "10<ret>", 0, 10, 10, ""}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

// ---- ENTERINCREMENT ----

struct IncrementCase {
    const char* name;
    char era;
    PERIOD period;
    const char* keys;
    int exitcode;
    std::int16_t step;
    const char* refusal;
};

class ENTERINCREMENT_Test : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(ENTERINCREMENT_Test, Answers) {
    const IncrementCase& c = GetParam();
    ScriptedConsole con(c.keys);
    auto table = questions_table(c.era);
    ASSERT_TRUE(con.run([&] { ENTERINCREMENT(table.get(), c.period); }));
    EXPECT_EQ(EXITCODE, c.exitcode);
    if (c.exitcode == RETURNCODE) {
        EXPECT_EQ(NEWINFO.STEP, c.step);
    }
    if (*c.refusal) {
        EXPECT_TRUE(con.showed(c.refusal));
    }
    EXPECT_FALSE(con.keys_left());
}

// Single years need multiples of 30 for Arabic and 4 for Julian, with a refusal row before the
// next answer. 'K' collected years accept 7 and 500. Arabic collected years get 30 and months get
// 1 without a key, and Escape leaves with 5.
INSTANTIATE_TEST_SUITE_P(
    Questions, ENTERINCREMENT_Test,
    ::testing::Values(IncrementCase{"ArabicSingleYearsTwentyRefused", 'A', SI1, "20<ret>60<ret>", 0,
                                    60,
                                    "Increment:         20  Increment should be a multiple of 30"},
                      IncrementCase{"JulianSingleYearsNeedFour", 'J', SI2, "6<ret>8<ret>", 0, 8,
                                    "Increment:         6  Increment should be a multiple of 4"},
                      IncrementCase{"KCollectedYearsAny", 'K', COL, "7<ret>", 0, 7, ""},
                      IncrementCase{"KCollectedYearsUpTo500", 'K', COL, "500<ret>", 0, 500, ""},
                      IncrementCase{"ArabicCollectedYearsThirty", 'A', COL, "", 0, 30, ""},
                      IncrementCase{"MonthsOne", 'A', MON, "", 0, 1, ""},
                      IncrementCase{"Days", 'A', DAY, "2<ret>", 0, 2, ""},
                      IncrementCase{"Escape", 'A', DAY, "<esc>", 5, 0, ""}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

// ---- CHECKZEROVALUE ----

struct ZeroCase {
    const char* name;
    PERIOD period;
    std::int16_t step;
    std::int16_t numval;
    const char* keys;
    int exitcode;
    bool epoch_given;
    const char* row;  // row 1 afterwards
};

class CHECKZEROVALUE_Test : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(CHECKZEROVALUE_Test, Asks) {
    const ZeroCase& c = GetParam();
    ScriptedConsole con(c.keys);
    auto table = questions_table('A');
    ASSERT_TRUE(con.run([&] {
        // The question depends on STEP and NUMVAL and answers into EPOCH_GIVEN.
        NEWINFO.STEP = c.step;
        NEWINFO.NUMVAL = c.numval;
        CHECKZEROVALUE(table.get(), c.period);
    }));
    EXPECT_EQ(EXITCODE, c.exitcode);
    EXPECT_EQ(NEWINFO.EPOCH_GIVEN, c.epoch_given);
    // Row 1 keeps the question with the answer given, or is blank when nothing was asked.
    EXPECT_EQ(con.row(1), c.row);
    EXPECT_FALSE(con.keys_left());
}

// In these cases only a step of 1 with more than one value on days, months or signs asks, and
// hours are never asked. 'y' sets EPOCH_GIVEN, Enter takes the default N, and Escape leaves with 5
// and no answer on the row.
INSTANTIATE_TEST_SUITE_P(
    Questions, CHECKZEROVALUE_Test,
    ::testing::Values(ZeroCase{"DaysYes", DAY, 1, 30, "y", 0, true,
                               "Is the tabular value for 1 day equal to zero?  (Y/N)  Y"},
                      ZeroCase{"DaysDefaultNo", DAY, 1, 30, "<ret>", 0, false,
                               "Is the tabular value for 1 day equal to zero?  (Y/N)  N"},
                      ZeroCase{"MonthsYes", MON, 1, 12, "y", 0, true,
                               "Is the tabular value for the first month equal to zero?  (Y/N)  Y"},
                      ZeroCase{"SignsEscape", ZOD, 1, 12, "<esc>", 5, false,
                               "Is the tabular value for the first sign equal to zero?  (Y/N)"},
                      ZeroCase{"DaysStepTwoNotAsked", DAY, 2, 30, "", 0, false, ""},
                      ZeroCase{"HoursNotAsked", HOU, 1, 24, "", 0, false, ""},
                      ZeroCase{"SingleEntryNotAsked", MON, 1, 1, "", 0, false, ""}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

// ---- the other questions ----

TEST(ENTEREPOCH, CollectedYearsOnly) {
    ScriptedConsole con("1300<ret>");
    // For collected years the epoch is asked, and giving it sets EPOCH_GIVEN.
    ASSERT_TRUE(con.run([] { ENTEREPOCH(COL); }));
    EXPECT_EQ(EXITCODE, RETURNCODE);
    EXPECT_EQ(NEWINFO.EPOCH, 1300);
    EXPECT_TRUE(NEWINFO.EPOCH_GIVEN);
    EXPECT_EQ(con.row(1), "Epoch:             1300");
    NEWINFO = NULINFO;
    // For days nothing is asked and NEWINFO stays the empty record.
    ASSERT_TRUE(con.run([] { ENTEREPOCH(DAY); }));
    EXPECT_EQ(EXITCODE, RETURNCODE);
    EXPECT_EQ(NEWINFO, NULINFO);
}

TEST(ENTERNUMSEX, DigitOrEscape) {
    // Only the 4 ends up as the answer; the 9 and x typed before it leave no trace on row 1.
    ScriptedConsole con("9x4");
    std::int16_t places = 0;
    ASSERT_TRUE(con.run([&] { places = ENTERNUMSEX(); }));
    EXPECT_EQ(places, 4);
    EXPECT_EQ(con.row(1), "Number of sexagesimal fractional digits of the values:  4");
    con.keys("<esc>");
    // Escape returns -1 and sets ESCCODE.
    ASSERT_TRUE(con.run([&] { places = ENTERNUMSEX(); }));
    EXPECT_EQ(places, -1);
    EXPECT_EQ(EXITCODE, ESCCODE);
}

TEST(ENTEREPOCHVALUE, AsksForCollectedYears) {
    ScriptedConsole con("1;2,3<ret>");
    auto table = questions_table('A');
    ASSERT_TRUE(con.run([&] {
        // The prompt names epoch 600 in the table's calendar.
        NEWINFO.EPOCH = 600;
        ENTEREPOCHVALUE(table.get(), COL);
    }));
    EXPECT_EQ(EPOCHVALUE, sxg("1;2,3"));
    EXPECT_EQ(con.row(1), "Epoch value for    600 Hijra:  1;2,3");
}

struct LastValueCase {
    const char* name;
    char era;
    PERIOD period;
    INFORECORD info;
    std::int16_t lastarg;
    const char* row;
};

class ENTERLASTVALUE_Test : public ::testing::TestWithParam<LastValueCase> {};

TEST_P(ENTERLASTVALUE_Test, Prompts) {
    const LastValueCase& c = GetParam();
    ScriptedConsole con("12;34<ret>");
    auto table = questions_table(c.era);
    ASSERT_TRUE(con.run([&] {
        NEWINFO = c.info;
        ENTERLASTVALUE(table.get(), c.period, c.lastarg);
    }));
    EXPECT_EQ(LASTVALUE, sxg("12;34"));
    EXPECT_EQ(con.row(1), c.row);
}

// The prompt follows the period: a fraction's argument, the last month's name, the count of days,
// or the last collected year, here 600 + 20 * 30 = 1200.
INSTANTIATE_TEST_SUITE_P(
    Questions, ENTERLASTVALUE_Test,
    ::testing::Values(
        LastValueCase{
            "Fractions", 'A', FRA, {0, 6, 2, 0, 1, false}, 6, "Value for argument 2 (nisf): 12;34"},
        LastValueCase{"Months",
                      'A',
                      MON,
                      {0, 12, 2, 0, 1, false},
                      12,
                      "Tabular value for Dhu'l-hijja:  12;34"},
        LastValueCase{
            "Days", 'A', DAY, {0, 30, 2, 0, 1, false}, 30, "Tabular value for   30 DAYS:  12;34"},
        LastValueCase{"Collected",
                      'A',
                      COL,
                      {0, 20, 2, 600, 30, true},
                      1200,
                      "Tabular value for 1200 Hijra:  12;34"}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

}  // namespace
}  // namespace zorvat
