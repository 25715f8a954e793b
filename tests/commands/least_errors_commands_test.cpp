// LNE, SQ and OE on the scripted console.
#include <gtest/gtest.h>

#include <string>

#include "commands/commands.h"
#include "commands/estimate_commands.h"
#include "data/sxg_values.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::ScriptedConsole;
using testing::sxg;

// Collected years of 30 Arabic years from 600, 10° each from 100° at the epoch, and days.
TABLE* lnec_table(const char* epoch = "100;0") {
    // The COL entries stand at 630, 660, 690 and 720, with the epoch value at 600 as entry 0. Each
    // entry is 10° above the one before, so every entry agrees with exactly 10° per 30 years,
    // which comes to about the mpd 0;0,3,23 a day. The epoch argument lets the OE tests move entry
    // 0 off that line.
    return add_table({.name = "Moon",
                      .mpd = "0;0,3,23",
                      .subtables = {{.period = COL,
                                     .values = {"110;0", "120;0", "130;0", "140;0"},
                                     .numsex = 2,
                                     .epoch = 600,
                                     .step = 30},
                                    {.period = DAY, .values = {"0;0,3", "0;0,7", "0;0,10"}}},
                      .epoch_value = epoch});
}

TEST(LeastErrorsCommand, TextResultsWithAMarkerAfterEachSubtable) {
    // No epoch question appears with these keys, so the COL result covers all four entries. The
    // script ends while the command waits at the marker after COLLECTED YEARS.
    ScriptedConsole con("n<ret><ret>");
    lnec_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_EQ(con.row(1), "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)");
    EXPECT_EQ(con.row(2), "Moon");
    EXPECT_EQ(con.row(3), "");
    EXPECT_EQ(con.row(4), "COLLECTED YEARS");
    // Four intervals 10° ± 0;0,0,30 / N meet in 10° ± 0;0,0,7,30.
    EXPECT_EQ(con.row(5), "    M=10;0  ±0;0,0,8  °/30 years");
    // Only the leading places of µ are fixed, and they agree with the mpd 0;0,3,23.
    EXPECT_TRUE(con.row(6).starts_with(" 0: µ=0;0,3,23,")) << con.row(6);
    // Code page 437 byte 0xAF is the marker in the last column of the row below the result, and
    // the cursor waits on it.
    EXPECT_EQ(con.ch(79, 7), 0xAF);  // »
    EXPECT_EQ(con.cursor_x(), 79);
    EXPECT_EQ(con.cursor_y(), 7);
}

TEST(LeastErrorsCommand, EscapeAtAMarkerEndsTheResultsOnANewLine) {
    // Escape at the marker wipes it and moves the cursor to the start of the next row, so the DAYS
    // subtable is never written.
    ScriptedConsole con("n<ret><ret><esc>");
    lnec_table();
    ASSERT_TRUE(con.run(LEAST_NUMBER_OF_ERRORS));
    EXPECT_EQ(con.row(7), "");  // the marker is gone
    EXPECT_EQ(con.cursor_x(), 1);
    EXPECT_EQ(con.cursor_y(), 8);
    EXPECT_FALSE(con.showed("DAYS"));
}

TEST(LeastErrorsCommand, BothSubtablesThenTheEnd) {
    // Each x passes one marker, the first after COLLECTED YEARS and the second after DAYS. After
    // the last one the command ends with the cursor on a fresh row and no key left over.
    ScriptedConsole con("n<ret><ret>xx");
    lnec_table();
    ASSERT_TRUE(con.run(LEAST_NUMBER_OF_ERRORS));
    EXPECT_EQ(con.row(7), "");
    EXPECT_EQ(con.row(8), "DAYS");
    EXPECT_TRUE(con.row(9).starts_with(" 0: µ=0;0,3,")) << con.row(9);
    EXPECT_EQ(con.row(10), "");
    EXPECT_EQ(con.cursor_x(), 1);
    EXPECT_EQ(con.cursor_y(), 11);
    EXPECT_FALSE(con.keys_left());
}

// The restriction: an argument that is not one of the subtable is refused after the input,
// and the question is asked again on its line.
TEST(LeastErrorsCommand, RestrictionRefusesAnArgumentThatIsNotOne) {
    // 615 lies between the arguments 600 and 630 but is none of them, so it is refused once Return
    // is pressed.
    ScriptedConsole con("ny615<ret>");
    lnec_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_TRUE(
        con.showed("Argument to use as epoch:          615  This is not an existing argument."));
    // The refusal stays on screen for at least half a second before the question is asked again.
    EXPECT_GE(con.time_ms(), 500);
    const int y = con.cursor_y();
    // The prompt fills 35 cells, so the field begins at column 36, and the redrawn default 600
    // leaves the cursor at 39.
    EXPECT_EQ(con.row(y), "Argument to use as epoch:          600");
    EXPECT_EQ(con.cursor_x(), 39);
}

// The epoch 630 (entry 1) and the last argument 690 (entry 3): entries 2 and 3, counted from
// entry 1 and less its value.
TEST(LeastErrorsCommand, RestrictionToTwoEntries) {
    // Each group of three backspaces clears the three-digit default of a field before the new
    // argument is typed.
    ScriptedConsole con("ny<bs><bs><bs>630<ret><bs><bs><bs>690<ret><ret>");
    lnec_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    EXPECT_TRUE(con.showed("Argument to use as epoch:          630"));
    EXPECT_TRUE(con.showed("Argument to use as last argument:  690"));
    EXPECT_EQ(con.row(1), "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)");
    EXPECT_EQ(con.row(4), "COLLECTED YEARS");
    // Two intervals 10° ± 0;0,0,30 / 1 and / 2 meet in 10° ± 0;0,0,15.
    EXPECT_EQ(con.row(5), "    M=10;0  ±0;0,0,15  °/30 years");
}

TEST(LeastErrorsCommand, TheEpochQuestionStopsAtTheLastArgumentButOne) {
    // After the three backspaces, 7 is refused on the empty field. The field stays empty, with the
    // cursor at its first column, 36.
    ScriptedConsole con("ny<bs><bs><bs>7");
    lnec_table();
    ASSERT_TRUE(con.run_until_keys_run_out(LEAST_NUMBER_OF_ERRORS));
    // The epoch may be 600 to 690: no argument begins with 7.
    EXPECT_EQ(con.row(4), "Argument to use as epoch:");
    EXPECT_EQ(con.cursor_x(), 36);

    // The last but one as epoch: the last argument is the one answer.
    ScriptedConsole last("ny<bs><bs><bs>690<ret><ret><ret>xx");
    lnec_table();
    ASSERT_TRUE(last.run(LEAST_NUMBER_OF_ERRORS));
    EXPECT_TRUE(last.showed("Argument to use as last argument:  720"));
    // One entry, 10° in 30 years from entry 3.
    EXPECT_EQ(last.row(5), "    M=10;0  ±0;0,0,30  °/30 years");
}

TEST(LeastErrorsCommand, EscapeAtAnyQuestionWritesNothing) {
    // Escape is tried at each question in turn: before any answer, after the first answer, at the
    // epoch field, at the last-argument field, and after declining the restriction. In every case
    // no heading is written and no key is left.
    for (const char* keys : {"<esc>", "n<esc>", "ny<esc>", "ny<ret><esc>", "nn<esc>"}) {
        ScriptedConsole con(keys);
        lnec_table();
        ASSERT_TRUE(con.run(LEAST_NUMBER_OF_ERRORS)) << keys;
        EXPECT_FALSE(con.showed("LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)")) << keys;
        EXPECT_FALSE(con.keys_left()) << keys;
    }
}

TEST(LeastErrorsCommand, WithoutCollectedYearsNoRestrictionIsAsked) {
    // t selects truncation, as the heading shows. No restriction question follows, so Escape is
    // the only other key needed.
    ScriptedConsole con("t<esc>");
    TABLE* t = add_table(
        {.name = "Sun", .mpd = "1;0", .subtables = {{.values = {"1;0", "3;0"}, .numsex = 1}}});
    ASSERT_TRUE(con.run([&] { PERFORM_LNE(t, false); }));
    EXPECT_EQ(con.row(1), "LEAST NUMBER OF ERRORS CRITERION  (Truncation)");
    EXPECT_EQ(con.row(4), "DAYS");
    // (1;0, 1;1) and (1;30, 1;30,30): two stretches of one error, the lower first.
    EXPECT_EQ(con.row(5), " 1: µ=1;0,30  ±0;0,30  °/day");
    EXPECT_EQ(con.row(6), " 1: µ=1;30,15  ±0;0,15  °/day");
}

TEST(LeastErrorsCommand, SubtablesWithoutAnEstimate) {
    // A Return and an x are scripted for each of the two calls.
    ScriptedConsole con("<ret>x<ret>x");
    // Ten places give no estimate and an undefined CR[1] gives no data, so both messages must
    // appear.
    TABLE* ten = add_table({.mpd = "1;0", .subtables = {{.values = {"1;0"}, .numsex = 10}}});
    TABLE* undefined = add_table({.mpd = "1;0", .subtables = {{.values = {"1;0"}}}});
    SETUNDEFINED(undefined->CR[1]);
    ASSERT_TRUE(con.run([&] {
        PERFORM_LNE(ten, false);
        PERFORM_LNE(undefined, false);
    }));
    EXPECT_TRUE(con.showed("No estimation is possible for this subtable."));
    EXPECT_TRUE(con.showed("No data available"));

    ScriptedConsole none("");
    // A table with no subtables stops at once with its message and needs no keys.
    TABLE* empty = add_table({.subtables = {}});
    ASSERT_TRUE(none.run([&] { PERFORM_LNE(empty, false); }));
    EXPECT_EQ(none.row(1), "No subtables present.");
}

// --- SQ -----------------------------------------------------------------------------------

struct SqCommandCase {
    // Holds the rounding key for PERFORM_SQ, the heading expected on row 1 and the result expected
    // on row 5.
    const char* keys;
    const char* heading;
    const char* result;
};

class SqueezeCommand : public ::testing::TestWithParam<SqCommandCase> {};

// 30 days of a Sun near 0;59,8 a day, the last 29;34,10 to two places.
TEST_P(SqueezeCommand, TheLastDayOfThirty) {
    const SqCommandCase& c = GetParam();
    // Thirty times 0;59,8 is 29;34. The last entry 29;34,10 over 30 days gives 0;59,8,20, and its
    // half-unit spread 0;0,0,30 over 30 gives ±0;0,0,1. Under truncation the true value lies from
    // 29;34,10 to 29;34,11, centred on 29;34,10,30, which gives 0;59,8,21. The expected rows
    // follow from the last entry alone.
    std::vector<std::string> values(29, "1;0");
    values.push_back("29;34,10");
    ScriptedConsole con(c.keys);
    TABLE* t = add_table({.name = "Sun", .mpd = "0;59,8", .subtables = {{.values = values}}});
    ASSERT_TRUE(con.run([&] { PERFORM_SQ(t); }));
    EXPECT_EQ(con.row(1), c.heading);
    EXPECT_EQ(con.row(2), "Sun");
    EXPECT_EQ(con.row(3), "");
    EXPECT_EQ(con.row(4), "DAYS");
    EXPECT_EQ(con.row(5), c.result);
    EXPECT_EQ(con.row(6), "");
}

INSTANTIATE_TEST_SUITE_P(Roundings, SqueezeCommand,
                         ::testing::Values(SqCommandCase{"m",
                                                         "PARAMETER SQUEEZE  (Modern Rounding)",
                                                         "µ=0;59,8,20  ±0;0,0,1  °/day"},
                                           SqCommandCase{"t", "PARAMETER SQUEEZE  (Truncation)",
                                                         "µ=0;59,8,21  ±0;0,0,1  °/day"}),
                         [](const ::testing::TestParamInfo<SqCommandCase>& p) {
                             // The rounding key decides each instance's name, modern or
                             // truncation.
                             return std::string(p.param.keys) == "m" ? "modern" : "truncation";
                         });

// A last value of 0;0 restores below half a unit: both ends stay signed, no wrap to 360°.
TEST(SqueezeCommandFaults, ALastValueOfZero) {
    std::vector<std::string> values(30, "0;0");
    ScriptedConsole con("m");
    TABLE* t = add_table({.mpd = "0;0", .subtables = {{.values = values, .numsex = 1}}});
    ASSERT_TRUE(con.run([&] { PERFORM_SQ(t); }));
    // Half a unit of one place, 0;0,30, over 30 days gives the ±0;0,1.
    EXPECT_EQ(con.row(5), "µ=0;0  ±0;0,1  °/day");
}

TEST(SqueezeCommandFaults, NoEstimateWithoutAUsableEntry) {
    ScriptedConsole con("m");
    // Fractions of hours with one entry: entry 2 would be another subtable's value.
    TABLE* t =
        add_table({.mpd = "0;59,8",
                   .subtables = {{.period = FRA, .values = {"0;1,39"}},
                                 {.period = DAY, .values = {"0;59,8"}, .epoch_given = true}}});
    ASSERT_TRUE(con.run([&] { PERFORM_SQ(t); }));
    // DAYS is reported before FRACTIONS, although FRA is listed first in the fixture.
    EXPECT_EQ(con.row(4), "DAYS");
    EXPECT_EQ(con.row(5), "No estimation is possible for this subtable.");
    EXPECT_EQ(con.row(7), "FRACTIONS");
    EXPECT_EQ(con.row(8), "No estimation is possible for this subtable.");
}

TEST(SqueezeCommandFaults, HoursOfStepFiveGiveTheirDailyMotion) {
    // A Sun of exactly 1° a day: 5 hours are 0;12,30; ten entries to two places.
    std::vector<std::string> values;
    // Entry n holds n times 0;12,30, written as minutes and seconds. For example, n = 4 gives 3000
    // seconds, written 0;50,0.
    for (int n = 1; n <= 10; ++n) {
        const int seconds = n * 750;  // 0;12,30 = 750 seconds
        values.push_back("0;" + std::to_string(seconds / 60) + "," + std::to_string(seconds % 60));
    }
    ScriptedConsole con("m");
    TABLE* t =
        add_table({.mpd = "1;0", .subtables = {{.period = HOU, .values = values, .step = 5}}});
    ASSERT_TRUE(con.run([&] { PERFORM_SQ(t); }));
    EXPECT_EQ(con.row(4), "HOURS");
    // Entry 10 is 2;5,0 with a half unit of 0;0,0,30. Dividing by 10 steps gives 0;12,30 ±0;0,0,3
    // per 5 hours, and scaling by 24/5 gives 1;0 ±0;0,0,14.4, shown as 14.
    EXPECT_EQ(con.row(5), "M=0;12,30  ±0;0,0,3  °/5 hours");
    EXPECT_EQ(con.row(6), "µ=1;0  ±0;0,0,14  °/day");
}

// --- OE -----------------------------------------------------------------------------------

TEST(OptimumEpochCommand, TheLineAndTheTableUnchanged) {
    ScriptedConsole con("m");
    // The epoch value is moved off the line through the other entries. SAVED is set so that any
    // change to the table would show.
    TABLE* t = lnec_table("99;59,58,59");
    t->SAVED = true;
    ASSERT_TRUE(con.run(OPTIMUM_EPOCH_VALUE));
    // Four intervals 10° + (d ± 0;0,0,30) / N meet for d < 50 thirds: 12 steps up from 61.
    // The value is in the fixed form of tables.
    EXPECT_EQ(con.row(3), "The optimal epoch value is  99;59,59,11   (0 errors)");
    // OE only reports: the stored epoch value and the saved flag stay as they were.
    EXPECT_EQ(t->CR[0], sxg("99;59,58,59"));
    EXPECT_TRUE(t->SAVED);
}

TEST(OptimumEpochCommand, TenPlacesAdmitNoStep) {
    ScriptedConsole con("m");
    TABLE* t = lnec_table();
    // Ten places on the COL subtable leave no estimate, and nothing more is written below the
    // message.
    t->INFOLIST[COL].NUMSEX = 10;
    ASSERT_TRUE(con.run(OPTIMUM_EPOCH_VALUE));
    EXPECT_EQ(con.row(3), "No estimation is possible for this subtable.");
    EXPECT_EQ(con.row(4), "");
}

TEST(OptimumEpochCommand, NoCollectedYears) {
    ScriptedConsole con("m");
    // A table with only a DAY subtable has no collected years for OE to use.
    add_table({.subtables = {{.values = {"1;0"}}}});
    ASSERT_TRUE(con.run(OPTIMUM_EPOCH_VALUE));
    EXPECT_EQ(con.row(3), "No data available");
    EXPECT_EQ(con.row(4), "");
}

}  // namespace
}  // namespace zorvat
