// CA on the scripted console: the questions, the screen of the almanac, the lines by hand and
// from a date file, and the almanac file, against positions computed apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "commands/commands.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_text.h"
#include "support/almanac_fixture.h"
#include "support/file_fault.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::add_table;
using testing::almanac_expected;
using testing::almanac_table;
using testing::AlmanacFixture;
using testing::ArmedFault;
using testing::read_file;
using testing::ScriptedConsole;
using testing::TempDir;
using testing::write_file;

// A single AR table for the almanac: collected years of step 30 from epoch 0 with 48 entries, 29
// extended years, 12 months and 30 days, none with an epoch flag. almanac_expected gives its
// positions for a date.
const AlmanacFixture ALMANAC_SUN = {.label = "Sun",
                                    .era = AR,
                                    .col_epoch = 0,
                                    .col_step = 30,
                                    .col_n = 48,
                                    .ext_n = 29,
                                    .mon_n = 12,
                                    .day_n = 30};
const AlmanacFixture ALMANAC_JULIAN = {.label = "Julian Sun",
                                       .era = JU,
                                       .col_epoch = 0,
                                       .col_step = 28,
                                       .col_n = 60,
                                       .ext_n = 27,
                                       .mon_n = 13,
                                       .mon_epoch = true,
                                       .day_n = 31,
                                       .day_epoch = true};

// Inserts a new table from almanac_table and returns what INSERTTABLE returns. The name is the
// label the almanac prints, as "Sun" on row 2 or "T1" to "T6" in the column list.
TABLE* almanac_add(const AlmanacFixture& f, const std::string& name = "Sun") {
    return INSERTTABLE(almanac_table(f, name));
}

// The reference position as the almanac shows it.
std::string almanac_shown(long long units, std::uint8_t mode = DEGREES) {
    // The first digit is units / 3600 and the next two sexagesimal places follow, e.g. 7384 →
    // 2;3,4. The SXG is then printed with two places in the given mode.
    const SXG s{
        static_cast<std::int32_t>(units / 3600),
        {0, static_cast<std::int8_t>(units / 60 % 60), static_cast<std::int8_t>(units % 60)}};
    return SXGTOSTR(s, 2, mode).str();
}

std::string almanac_sun_at(int d, int m, int y, std::uint8_t mode = DEGREES) {
    // The expected position of the ALMANAC_SUN table at day d, month m, year y.
    return almanac_shown(almanac_expected(ALMANAC_SUN, y, m, d), mode);
}

// A date text (UTF-8) filled to the 32 characters of the date field.
std::string almanac_field(const std::string& date) {
    // Padding is done in code page 437, where each character is one byte. "Ramadân" thus counts
    // seven characters and the field stays 32 columns wide, though the UTF-8 result has more
    // bytes.
    std::string cp = utf8_to_cp437(date);
    cp.resize(32, ' ');
    return cp437_to_utf8(cp);
}

// The first n characters of a text (UTF-8), filled with blanks.
std::string almanac_columns(const std::string& text, std::size_t n) {
    // Works like almanac_field for any width. The screen shows 30 columns of a date read from a
    // file, while the file keeps 32.
    std::string cp = utf8_to_cp437(text);
    cp.resize(n, ' ');
    return cp437_to_utf8(cp);
}

// One table, no correction, no file, by hand from 15 Ramadân 1450.
const std::string ALMANAC_BY_HAND = "<ret><esc><esc><ret>1591450<ret>";
// Row 25 holds this help while a line waits for a key; it is blank once the almanac has ended.
const std::string ALMANAC_KEY_HELP =
    "D/W/M/Y/T/C day/week/month/year/10 years/century later  ALT-D/W/M/Y/T/C earlier";
const std::string ALMANAC_NO_CORRECTION =
    "Mean positions calculated from:" + std::string(23, ' ') + "Longitude difference: 0;0";

// With no table inserted, the command only reports it.
TEST(AlmanacCommand, AnEmptyZijHasNoTables) {
    ScriptedConsole con;
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    EXPECT_EQ(con.row(1), "No tables present.");
}

struct AlmanacRefusalCase {
    const char* label;
    std::vector<char> eras;  // of tables 1..n; '-' for a table without collected years
    std::string keys;
    std::vector<std::string> rows;  // from row 2
    // Where the keys run out at the longitude question, the run stops there instead of ending.
    bool waits = false;             // at the longitude correction
};

class AlmanacRefusal : public ::testing::TestWithParam<AlmanacRefusalCase> {};

// Only rows from 2 on are checked; row 1 holds the count question.
TEST_P(AlmanacRefusal, Rows) {
    const AlmanacRefusalCase& c = GetParam();
    ScriptedConsole con(c.keys);
    // '-' makes a table with only a DAY subtable. Any other character makes a table of that era
    // with a COL subtable of step 30, which is how 'L' reaches the message about a linear table.
    for (const char era : c.eras) {
        if (era == '-')
            add_table({.name = "Days", .subtables = {{.period = DAY, .values = {"0;59,8"}}}});
        else
            add_table({.name = "Years",
                       .era = era,
                       .subtables = {{.period = COL, .values = {"1;0"}, .step = 30}}});
    }
    ASSERT_TRUE(c.waits ? con.run_until_keys_run_out(CALCULATEALMANAC) : con.run(CALCULATEALMANAC));
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(con.row(static_cast<int>(i) + 2), c.rows[i]);
}

// With one table, Enter takes it. For two or three, the count is typed first and then each table
// number. When no table has a COL subtable the almanac is refused; when only some lack one it is
// just noted and the command goes on to the longitude correction. Escape at a table question ends
// the command.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlmanacRefusal,
    ::testing::Values(
        AlmanacRefusalCase{
            "Linear",
            {'L'},
            "<ret>",
            {"Calculate from table 1", "Cannot comput an almanac from a linear table."}},
        AlmanacRefusalCase{
            "OneWithoutYears",
            {'-'},
            "<ret>",
            {"Calculate from table 1", "This table has no a subtable for collected years.",
             "No almanac can be computed."}},
        AlmanacRefusalCase{
            "NoneWithYears",
            {'-', '-'},
            "21<ret>2<ret>",
            {"First table to calculate from :  1", "Second table to calculate from:  2",
             "None of the tables has a subtable for collected years.",
             "No almanac can be computed."}},
        AlmanacRefusalCase{
            "OneOfThree",
            {'A', '-', 'A'},
            "31<ret>2<ret>3<ret>",
            {"First table to calculate from :  1", "Second table to calculate from:  2",
             "Third table to calculate from :  3",
             "Note that one of the tables does not have a subtable for collected "
             "years.",
             "Longitude correction:"},
            true},
        AlmanacRefusalCase{
            "TwoOfThree",
            {'-', 'A', '-'},
            "31<ret>2<ret>3<ret>",
            {"First table to calculate from :  1", "Second table to calculate from:  2",
             "Third table to calculate from :  3",
             "Note that some of the tables do not have a subtable for collected "
             "years.",
             "Longitude correction:"},
            true},
        AlmanacRefusalCase{
            "EscapeAtTheTable", {'A', 'A'}, "2<esc>", {"First table to calculate from :"}}),
    [](const auto& p) { return std::string(p.param.label); });

// With six tables the count question offers 1 to 6. The labels are padded to 31 characters so the
// answers line up after two blanks.
TEST(AlmanacCommand, SixTablesAreAskedWithLabelsOf31Characters) {
    ScriptedConsole con("61<ret>2<ret>3<ret>4<ret>5<ret>6<ret>");
    for (int i = 0; i < 6; ++i)
        almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run_until_keys_run_out(CALCULATEALMANAC));
    EXPECT_EQ(con.row(1), "Number of tables to calculate almanac from:  (1 to 6)  6");
    const char* labels[] = {"First table to calculate from :", "Second table to calculate from:",
                            "Third table to calculate from :", "Fourth table to calculate from:",
                            "Fifth table to calculate from :", "Sixth table to calculate from :"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(con.row(i + 2), std::string(labels[i]) + "  " + std::to_string(i + 1));
    EXPECT_EQ(con.row(8), "Longitude correction:");
}

// The layout, the lines of a date stepped and committed, and the screen left below them.
TEST(AlmanacCommand, ByHandTheLinesOfTheDatesStepped) {
    // 'd' moves the shown date by a day and 'w' by a week. Enter commits a line and opens the next
    // with the same date, so rows 5 and 6 both show 23 Ramadân and the cursor waits on row 6.
    ScriptedConsole con(ALMANAC_BY_HAND + "d<ret>w<ret>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run_until_keys_run_out(CALCULATEALMANAC));
    EXPECT_EQ(con.row(1), ALMANAC_NO_CORRECTION);
    EXPECT_EQ(con.attr(1, 1), 0x1F);
    EXPECT_EQ(con.attr(79, 1), 0x1F);
    EXPECT_EQ(con.row(2), "Sun");
    EXPECT_EQ(con.row(3), "");
    EXPECT_EQ(con.row(4), almanac_field("16 Ramadân     1450 Hijra") + almanac_sun_at(16, 9, 1450));
    EXPECT_EQ(con.row(5), almanac_field("23 Ramadân     1450 Hijra") + almanac_sun_at(23, 9, 1450));
    EXPECT_EQ(con.row(6), almanac_field("23 Ramadân     1450 Hijra") + almanac_sun_at(23, 9, 1450));
    EXPECT_EQ(con.row(25), ALMANAC_KEY_HELP);
    EXPECT_EQ(con.cursor_y(), 6);
    // Escape on the fresh line removes it. With one line committed on row 4, the cursor ends on
    // row 5 at column 1, the help on row 25 is gone and nothing beeped.
    ScriptedConsole end(ALMANAC_BY_HAND + "<ret><esc>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(end.run(CALCULATEALMANAC));
    EXPECT_EQ(end.row(4), almanac_field("15 Ramadân     1450 Hijra") + almanac_sun_at(15, 9, 1450));
    EXPECT_EQ(end.row(5), "");  // the line of Escape is cleared
    EXPECT_EQ(end.row(25), "");
    EXPECT_EQ(end.cursor_y(), 5);
    EXPECT_EQ(end.cursor_x(), 1);
    EXPECT_EQ(end.beeps(), 0);
}

struct AlmanacStepCase {
    const char* label;
    std::string date_keys;  // the initial date
    std::string step_keys;
    std::string date;  // shown after the steps
    // The number of steps refused, each with one beep.
    int beeps;
};

// A step that would leave years 1 to 9999 is refused with a beep and leaves the date unchanged.
// From year 9999 all three of y, t and c are refused. From year 50 a century back is refused,
// while ten years back goes to 40. As the expected 27 Dhu'l-hijja 1449 a week earlier shows,
// "51<ret>" enters day 5 and month 1.
class AlmanacStep : public ::testing::TestWithParam<AlmanacStepCase> {};

TEST_P(AlmanacStep, MovesTheDateInTheCalendarOrRefuses) {
    const AlmanacStepCase& c = GetParam();
    // Enter after the steps commits the line on row 4 and Escape ends, so only the date part of
    // row 4 is compared.
    ScriptedConsole con("<ret><esc><esc><ret>" + c.date_keys + c.step_keys + "<ret><esc>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    const std::string field = almanac_field(c.date);
    EXPECT_EQ(con.row(4).substr(0, field.size()), field);
    EXPECT_EQ(con.beeps(), c.beeps);
}

// 30 Ramadân plus a day is 1 Shawwâl. Plus a month it is 30 Shawwâl, one day past that month's
// end, so 1 Dhu'l-qa`da. Back a month it is 30 Sha`bân, which runs one day into Ramadân. A week
// from 25 Ramadân is 2 Shawwâl. y, t and c add 1 + 10 + 100 years: 1450 → 1561.
INSTANTIATE_TEST_SUITE_P(
    Keys, AlmanacStep,
    ::testing::Values(
        AlmanacStepCase{"DayIntoTheNextMonth", "3091450<ret>", "d", " 1 Shawwâl     1450 Hijra", 0},
        AlmanacStepCase{"MonthCarriesTheSurplusDay", "3091450<ret>", "m",
                        " 1 Dhu'l-qa`da 1450 Hijra", 0},
        AlmanacStepCase{"Week", "2591450<ret>", "w", " 2 Shawwâl     1450 Hijra", 0},
        AlmanacStepCase{"YearsAndCentury", "2591450<ret>", "ytc", "25 Ramadân     1561 Hijra", 0},
        AlmanacStepCase{"DayBackIntoTheLastYear", "1<ret>1<ret>1450<ret>", "<a-d>",
                        "29 Dhu'l-hijja 1449 Hijra", 0},
        AlmanacStepCase{"WeekBack", "51<ret>1450<ret>", "<a-w>", "27 Dhu'l-hijja 1449 Hijra", 0},
        AlmanacStepCase{"MonthBackCarriesTheSurplusDay", "3091450<ret>", "<a-m>",
                        " 1 Ramadân     1450 Hijra", 0},
        AlmanacStepCase{"YearsAndCenturyBack", "2591450<ret>", "<a-y><a-t><a-c>",
                        "25 Ramadân     1339 Hijra", 0},
        AlmanacStepCase{"NoDayBeforeYearOne", "1<ret>1<ret>1<ret>", "<a-d>",
                        " 1 Muharram       1 Hijra", 1},
        AlmanacStepCase{"NoYearAfter9999", "1<ret>1<ret>9999<ret>", "ytc",
                        " 1 Muharram    9999 Hijra", 3},
        AlmanacStepCase{"NoCenturyBeforeYearOne", "1<ret>1<ret>50<ret>", "<a-c><a-t>",
                        " 1 Muharram      40 Hijra", 1},
        AlmanacStepCase{"OtherKeysChangeNothing", "3091450<ret>", "x5<up>",
                        "30 Ramadân     1450 Hijra", 0}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(AlmanacCommand, AltSCyclesTheDisplayModes) {
    // ALT-S redraws the current line in the next mode and Enter commits it. Rows 4 to 6 thus hold
    // the same date in SIGNS, DAYSHOURS and again DEGREES.
    ScriptedConsole con(ALMANAC_BY_HAND + "<a-s><ret><a-s><ret><a-s>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run_until_keys_run_out(CALCULATEALMANAC));
    const std::string date = almanac_field("15 Ramadân     1450 Hijra");
    EXPECT_EQ(con.row(4), date + almanac_sun_at(15, 9, 1450, SIGNS));
    EXPECT_EQ(con.row(5), date + almanac_sun_at(15, 9, 1450, DAYSHOURS));
    EXPECT_EQ(con.row(6), date + almanac_sun_at(15, 9, 1450, DEGREES));
    // DISPLAYMODE is global and stays where the last ALT-S left it; three presses bring it back to
    // DEGREES.
    EXPECT_EQ(DISPLAYMODE, DEGREES);
}

// L: a western correction adds the motion of a quarter of a day for 90 degrees, an eastern
// subtracts it; line 1 is written anew each time and the two question lines are cleared.
TEST(AlmanacCommand, LAsksForANewLongitudeCorrection) {
    ScriptedConsole con(ALMANAC_BY_HAND + "l90<ret>w<ret>l<esc><ret>l90<ret>e");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run_until_keys_run_out(CALCULATEALMANAC));
    const long long base = almanac_expected(ALMANAC_SUN, 1450, 9, 15);
    const std::string date = almanac_field("15 Ramadân     1450 Hijra");
    EXPECT_EQ(con.row(1), "Mean positions calculated from:" + std::string(21, ' ') +
                              "Longitude difference: +90;0");
    EXPECT_EQ(con.attr(53, 1), 0x1F);
    EXPECT_EQ(con.row(4), date + almanac_shown(base + 887));
    EXPECT_EQ(con.row(5), date + almanac_sun_at(15, 9, 1450));
    EXPECT_EQ(con.row(6), date + almanac_shown(base - 887));
    // The two question rows below the current line are blank again.
    EXPECT_EQ(con.row(7), "");
    EXPECT_EQ(con.row(8), "");
    EXPECT_TRUE(con.showed("Mean positions calculated from:" + std::string(21, ' ') +
                           "Longitude difference: -90;0"));
    EXPECT_TRUE(con.showed(ALMANAC_NO_CORRECTION));
    EXPECT_TRUE(con.showed("In Western or Eastern direction?  (W/E)"));
    EXPECT_EQ(con.row(25), ALMANAC_KEY_HELP);
}

// At the bottom of the output area the lines move up to make room for the two questions.
TEST(AlmanacCommand, LAtTheBottomOfTheOutputArea) {
    std::string commits;
    // The first line is 15 Ramadân and each "d<ret>" commits one more. The twentieth line, 15 + 19
    // days = 4 Shawwâl in a Ramadân of 30 days, is the current one when L is pressed.
    for (int i = 0; i < 19; ++i)
        commits += "d<ret>";
    ScriptedConsole con(ALMANAC_BY_HAND + commits + "l12");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run_until_keys_run_out(CALCULATEALMANAC));
    // After the lines moved up, the current line is on row 21 and the question with the typed 12
    // on row 22. Row 23 stays blank and row 4 now starts at 18 Ramadân.
    EXPECT_EQ(con.row(21),
              almanac_field(" 4 Shawwâl     1450 Hijra") + almanac_sun_at(4, 10, 1450));
    EXPECT_EQ(con.row(22), "New longitude correction:  12");
    EXPECT_EQ(con.row(23), "");
    EXPECT_EQ(con.row(25), ALMANAC_KEY_HELP);
    EXPECT_EQ(con.row(4), almanac_field("18 Ramadân     1450 Hijra") + almanac_sun_at(18, 9, 1450));
}

TEST(AlmanacCommand, EscapeAtTheDirectionOfLEndsTheAlmanac) {
    TempDir dir;
    // The keys name out.txt, take the dates by hand, commit 15 Ramadân, then press Escape at the
    // direction of a correction of 5.
    ScriptedConsole con("<ret><esc>out.txt<ret><ret>1591450<ret><ret>l5<ret><esc>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    // The waiting line and the question row are cleared, and the file holds only the committed
    // line.
    EXPECT_EQ(con.row(5), "");
    EXPECT_EQ(con.row(6), "");
    EXPECT_EQ(con.row(25), "");
    EXPECT_EQ(con.cursor_y(), 5);
    EXPECT_EQ(read_file(dir.file("out.txt")),
              almanac_field("15 Ramadân     1450 Hijra") + almanac_sun_at(15, 9, 1450) + "\n");
}

// Enter writes the line to the file and Escape leaves its line out; the file is UTF-8.
TEST(AlmanacCommand, ByHandTheFileHoldsTheLinesCommitted) {
    TempDir dir;
    // Enter commits 15 Ramadân, 'm' and Enter commit 15 Shawwâl, and 'd' then Escape drop the line
    // of 16 Shawwâl.
    ScriptedConsole con("<ret><esc>out.txt<ret><ret>1591450<ret><ret>m<ret>d<esc>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    EXPECT_TRUE(con.showed("Enter the dates by Hand or take them from an almanac File?  (H/F)  H"));
    EXPECT_EQ(read_file(dir.file("out.txt")),
              almanac_field("15 Ramadân     1450 Hijra") + almanac_sun_at(15, 9, 1450) + "\n" +
                  almanac_field("15 Shawwâl     1450 Hijra") + almanac_sun_at(15, 10, 1450) + "\n");
    // The name given is kept in DEFFILE[1].
    EXPECT_EQ(DEFFILE[1], dir.file("out.txt"));
}

// The date-file keys: one table, no correction, no output file unless named.
std::string almanac_from_file(const std::string& output, const std::string& confirm) {
    // An empty output name is answered by Escape, so no almanac file is written. 'f' chooses a
    // date file, and confirm answers the page-by-page question.
    return "<ret><esc>" + (output.empty() ? std::string("<esc>") : output + "<ret>") +
           "fdates.txt<ret>" + confirm;
}

// A file by hand and in another program: a byte-order mark, CR LF, blank lines, a line in
// code page 437, leading zeros and text after column 32.
TEST(AlmanacCommand, FromADateFile) {
    TempDir dir;
    // The three lines holding dates each give an almanac line and the empty and blank lines give
    // none. "07 Safar 0451" is written back as " 7 Safar 451 Hijra" in the almanac's own layout.
    write_file(dir.file("dates.txt"),
               "\xEF\xBB\xBF 1 Muharram    1450 Hijra\r\n"
               "\r\n"
               "   \n"
               "30 Ramad\x83n     1450 Hijra       written by hand\n"
               "07 Safar       0451\n");
    // "n" declines the page-by-page confirmation, so every line runs without waiting.
    ScriptedConsole con(almanac_from_file("out.txt", "n"));
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    EXPECT_TRUE(con.showed("Confirm the output page by page?  (Y/N)  Y"));
    // On screen the date takes 30 columns, while the file keeps the full 32. With three lines from
    // row 4, the cursor ends on row 7 and no key help is shown.
    EXPECT_EQ(con.row(4),
              almanac_columns(" 1 Muharram    1450 Hijra", 30) + almanac_sun_at(1, 1, 1450));
    EXPECT_EQ(con.row(5),
              almanac_columns("30 Ramadân     1450 Hijra", 30) + almanac_sun_at(30, 9, 1450));
    EXPECT_EQ(con.row(1), ALMANAC_NO_CORRECTION);
    EXPECT_EQ(con.cursor_y(), 7);
    EXPECT_EQ(con.row(25), "");
    EXPECT_EQ(read_file(dir.file("out.txt")),
              almanac_field(" 1 Muharram    1450 Hijra") + almanac_sun_at(1, 1, 1450) + "\n" +
                  almanac_field("30 Ramadân     1450 Hijra") + almanac_sun_at(30, 9, 1450) + "\n" +
                  almanac_field(" 7 Safar        451 Hijra") + almanac_sun_at(7, 2, 451) + "\n");
}

// The date text of an Arabic date as a date file holds it.
std::string almanac_arabic_line(int day, const std::string& month, int year) {
    // The day is right-aligned in two columns, the month padded to 11 characters in code page 437
    // and the year right-aligned in four. For (1, "Muharram", 1450) this gives " 1 Muharram
    // 1450 Hijra".
    std::string d = std::to_string(day), y = std::to_string(year), m = utf8_to_cp437(month);
    m.resize(11, ' ');
    return cp437_to_utf8(std::string(2 - d.size(), ' ') + d + " " + m + " " +
                         std::string(4 - y.size(), ' ') + y + " Hijra");
}

// Waits after the first line and after every 19 more (one table); ALT-S at a wait shows the
// line again in the next mode and waits again, Escape at a wait ends the almanac.
TEST(AlmanacCommand, FromADateFilePageByPage) {
    TempDir dir;
    std::string dates;
    for (int d = 1; d <= 25; ++d)
        dates += almanac_arabic_line(d, "Muharram", 1450) + "\n";
    write_file(dir.file("dates.txt"), dates);
    ScriptedConsole con(almanac_from_file("out.txt", "<ret>") + "<a-s>x<esc>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    EXPECT_TRUE(con.showed(almanac_columns(almanac_arabic_line(1, "Muharram", 1450), 30) +
                           almanac_sun_at(1, 1, 1450, DEGREES)));
    // Line 20 waited at the bottom; Escape there ends the almanac below it.
    for (int d = 2; d <= 20; ++d)
        EXPECT_EQ(con.row(d + 2), almanac_columns(almanac_arabic_line(d, "Muharram", 1450), 30) +
                                      almanac_sun_at(d, 1, 1450, SIGNS));
    EXPECT_EQ(con.row(23), "");
    EXPECT_EQ(con.cursor_y(), 23);
    std::string written;
    for (int d = 1; d <= 19; ++d)
        written += almanac_field(almanac_arabic_line(d, "Muharram", 1450)) +
                   almanac_sun_at(d, 1, 1450, SIGNS) + "\n";
    EXPECT_EQ(read_file(dir.file("out.txt")), written);
    EXPECT_EQ(con.beeps(), 0);
}

// Six tables: the screen shows 47 characters of the positions by hand and 49 from a file,
// the file the whole line.
TEST(AlmanacCommand, SixTables) {
    std::string six;
    for (int i = 0; i < 6; ++i)
        six += (i == 0 ? "" : "     ") + almanac_sun_at(15, 9, 1450);
    for (const bool from_file : {false, true}) {
        SCOPED_TRACE(from_file);
        TempDir dir;
        write_file(dir.file("dates.txt"), almanac_arabic_line(15, "Ramadân", 1450) + "\n");
        ScriptedConsole con(
            "61<ret>2<ret>3<ret>4<ret>5<ret>6<ret><esc>out.txt<ret>" +
            std::string(from_file ? "fdates.txt<ret>n" : "<ret>1591450<ret><ret><esc>"));
        for (int i = 1; i <= 6; ++i)
            almanac_add(ALMANAC_SUN, "T" + std::to_string(i));
        ASSERT_TRUE(con.run(CALCULATEALMANAC));
        // The column list names each table with the ordinal of its column from the second on; row
        // 8 separates it from the lines.
        EXPECT_EQ(con.row(2), "2nd column:  T1");
        EXPECT_EQ(con.row(3), "3rd column:  T2");
        EXPECT_EQ(con.row(7), "7th column:  T6");
        EXPECT_EQ(con.row(8), "");
        const std::string date = almanac_arabic_line(15, "Ramadân", 1450);
        // By hand the screen shows 32 + 47 columns and from a file 30 + 49, both 79; the file
        // keeps all six positions.
        EXPECT_EQ(con.row(9), from_file ? almanac_columns(date, 30) + six.substr(0, 49)
                                        : almanac_field(date) + six.substr(0, 47));
        EXPECT_EQ(read_file(dir.file("out.txt")), almanac_field(date) + six + "\n");
    }
}

// The lines before a date the calendar does not have are in the almanac.
TEST(AlmanacCommand, AnIncorrectDateEndsTheAlmanac) {
    TempDir dir;
    // The second line names a 31st day of Muharram, which the calendar does not have, so the third
    // line is never reached.
    write_file(dir.file("dates.txt"), almanac_arabic_line(1, "Muharram", 1450) + "\n" +
                                          "31 Muharram    1450 Hijra   \n" +
                                          almanac_arabic_line(2, "Muharram", 1450) + "\n");
    ScriptedConsole con(almanac_from_file("out.txt", "n"));
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    // The message is longer than a row and runs on into row 6.
    EXPECT_EQ(con.row(5) + con.row(6),
              "Incorrect date (31 Muharram    1450 Hijra) in file " + dir.file("dates.txt"));
    EXPECT_EQ(con.cursor_y(), 7);
    EXPECT_EQ(read_file(dir.file("out.txt")),
              almanac_field(almanac_arabic_line(1, "Muharram", 1450)) + almanac_sun_at(1, 1, 1450) +
                  "\n");
}

TEST(AlmanacCommand, ADateFileThatCannotBeOpenedLeavesTheDatesToTheHand) {
    TempDir dir;
    ScriptedConsole con("<ret><esc><esc>fnone.txt<ret>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run_until_keys_run_out(CALCULATEALMANAC));
    // After the failed open the command asks for the initial date as it does by hand.
    EXPECT_EQ(con.row(6), "Take the dates from which almanac file?  none.txt");
    EXPECT_EQ(con.row(7), "Could not open " + dir.file("none.txt") + ".");
    EXPECT_EQ(con.row(8), "Please enter the dates by hand.");
    EXPECT_EQ(con.row(9), "Initial Hijra date:");
}

// Until the almanac begins an existing file stays as it was; once it began the almanac takes
// its name, even from the date file it was read from.
TEST(AlmanacCommand, TheOutputFileIsReplacedOnlyByAnAlmanac) {
    const std::string old = "old\n";
    struct Case {
        const char* label;
        std::string keys;
        bool replaced;
    };
    // Escape at any question before the first line leaves out.txt as it was. So does "n" at the
    // overwrite question, even though the almanac then runs. "y" replaces the file with the one
    // committed line.
    const Case cases[] = {
        {"EscapeAtHandOrFile", "<ret><esc>out.txt<ret><ret><esc>", false},
        {"EscapeAtTheDateFile", "<ret><esc>out.txt<ret><ret>f<esc>", false},
        {"EscapeAtTheInitialDate", "<ret><esc>out.txt<ret><ret><ret>15<esc>", false},
        {"NoOverwrite", "<ret><esc>out.txt<ret>n<ret>1591450<ret><ret><esc>", false},
        {"Overwritten", "<ret><esc>out.txt<ret>y<ret>1591450<ret><ret><esc>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        write_file(dir.file("out.txt"), old);
        ScriptedConsole con(c.keys);
        almanac_add(ALMANAC_SUN);
        ASSERT_TRUE(con.run(CALCULATEALMANAC));
        EXPECT_EQ(read_file(dir.file("out.txt")),
                  c.replaced ? almanac_field(almanac_arabic_line(15, "Ramadân", 1450)) +
                                   almanac_sun_at(15, 9, 1450) + "\n"
                             : old);
        // Each case leaves only out.txt in the directory.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(AlmanacCommand, TheDateFileMayBeTheOutputFile) {
    TempDir dir;
    const std::string line = almanac_arabic_line(1, "Muharram", 1450);
    write_file(dir.file("dates.txt"), line + "\n" + line + "\n");
    ScriptedConsole con("<ret><esc>dates.txt<ret><ret>fdates.txt<ret>n");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    const std::string almanac_line = almanac_field(line) + almanac_sun_at(1, 1, 1450) + "\n";
    EXPECT_EQ(read_file(dir.file("dates.txt")), almanac_line + almanac_line);
}

// A file that cannot be made is reported when named, and the name asked again.
TEST(AlmanacCommand, AnOutputFileThatCannotBeMadeIsAskedAgain) {
    TempDir dir;
    // The first name has a missing directory; the name asked again is accepted.
    ScriptedConsole con("<ret><esc>no/such/out.txt<ret>out.txt<ret><ret>1591450<ret><ret><esc>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    EXPECT_TRUE(con.showed("Path not found."));
    EXPECT_EQ(read_file(dir.file("out.txt")),
              almanac_field(almanac_arabic_line(15, "Ramadân", 1450)) +
                  almanac_sun_at(15, 9, 1450) + "\n");
    // Escape at the name asked again goes on without a file and without a beep, and the missing
    // directory is not made.
    ScriptedConsole none("<ret><esc>no/such/out.txt<ret><esc><ret>1591450<ret><ret><esc>");
    almanac_add(ALMANAC_SUN);
    ASSERT_TRUE(none.run(CALCULATEALMANAC));
    EXPECT_EQ(none.beeps(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

// As every file the program replaces: a link stays a link and its target takes the almanac, a
// file its owner may not write is refused when named, and a directory is never offered for
// overwriting.
TEST(AlmanacCommand, TheOutputFileInPlace) {
    const std::string almanac = almanac_field(almanac_arabic_line(15, "Ramadân", 1450)) +
                                almanac_sun_at(15, 9, 1450) + "\n";
    {
        TempDir dir;
        write_file(dir.file("target.txt"), "old\n");
        std::filesystem::create_symlink("target.txt", dir.file("link.txt"));
        // "y" answers the overwrite question for link.txt. The link itself stays, and target.txt
        // gets the almanac.
        ScriptedConsole con("<ret><esc>link.txt<ret>y<ret>1591450<ret><ret><esc>");
        almanac_add(ALMANAC_SUN);
        ASSERT_TRUE(con.run(CALCULATEALMANAC));
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));
        EXPECT_EQ(read_file(dir.file("target.txt")), almanac);
    }
    {
        TempDir dir;
        write_file(dir.file("ro.txt"), "old\n");
        // The owner may only read the file.
        std::filesystem::permissions(dir.file("ro.txt"), std::filesystem::perms::owner_read);
        std::filesystem::create_directory(dir.file("sub"));
        ScriptedConsole con(
            "<ret><esc>ro.txt<ret>ysub<ret>out.txt<ret><ret>1591450<ret><ret><esc>");
        almanac_add(ALMANAC_SUN);
        ASSERT_TRUE(con.run(CALCULATEALMANAC));
        EXPECT_TRUE(con.showed("File access denied."));
        // Naming the directory must not lead to an overwrite question.
        EXPECT_FALSE(
            con.showed("Write the almanac to which file?  sub"
                       "Overwrite existing file?  (Y/N)  Y"));
        EXPECT_EQ(read_file(dir.file("ro.txt")), "old\n");
        EXPECT_EQ(read_file(dir.file("out.txt")), almanac);
    }
}

// A full disk or a failed rename is reported once at the end; the old file stays.
TEST(AlmanacCommand, AFailedAlmanacFileIsReportedAtTheEnd) {
    struct Case {
        FileFaults fault;
        std::string message;
    };
    // A write failing after 10 bytes, a rename failing with EACCES and a close failing with
    // ENOSPC, each with the message it must print.
    const Case cases[] = {
        {testing::fail_after_bytes(10), "Disk is full."},
        {testing::fail_call(FileCall::Rename, 1, EACCES), "File access denied."},
        {testing::fail_call(FileCall::Close, 1, ENOSPC), "Disk is full."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        write_file(dir.file("out.txt"), "old\n");
        // Enter takes the overwrite default, two lines are committed on rows 4 and 5, and Escape
        // ends, so the message falls on row 6.
        ScriptedConsole con("<ret><esc>out.txt<ret><ret><ret>1591450<ret><ret><ret><esc>");
        almanac_add(ALMANAC_SUN);
        ArmedFault fault(c.fault);
        ASSERT_TRUE(con.run(CALCULATEALMANAC));
        EXPECT_EQ(con.row(6), c.message);
        EXPECT_EQ(con.cursor_y(), 7);
        // The old content stays and no other file remains in the directory.
        EXPECT_EQ(read_file(dir.file("out.txt")), "old\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// A date file that fails to be read ends the almanac with the error; the lines read before
// are in the almanac file.
TEST(AlmanacCommand, AFailedDateFileIsReportedAtTheEnd) {
    TempDir dir;
    std::string dates;
    for (int i = 0; i < 4000; ++i)  // more than one buffer of the reader
        dates += almanac_arabic_line(1, "Muharram", 1450) + "\n";
    write_file(dir.file("dates.txt"), dates);
    ScriptedConsole con(almanac_from_file("out.txt", "n"));
    almanac_add(ALMANAC_SUN);
    // The second read call fails with EIO. Lines from the first read are written and the rest are
    // not, hence a count between 0 and 4000.
    ArmedFault fault(testing::fail_call(FileCall::Read, 2, EIO));
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    EXPECT_TRUE(fault.hit());
    // The message is on the row just above where the cursor ends.
    EXPECT_EQ(con.row(con.cursor_y() - 1), "Disk read error.");
    const std::string almanac = read_file(dir.file("out.txt"));
    const auto lines = std::count(almanac.begin(), almanac.end(), '\n');
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, 4000);
}

// A disk that fills while a long almanac is written: one alarm when it happens, the message
// at the end, and the old file kept.
TEST(AlmanacCommand, AFullDiskDuringALongAlmanacSoundsTheAlarmOnce) {
    TempDir dir;
    std::string dates;
    for (int i = 0; i < 4000; ++i)
        dates += almanac_arabic_line(1, "Muharram", 1450) + "\n";
    write_file(dir.file("dates.txt"), dates);
    write_file(dir.file("out.txt"), "old\n");
    ScriptedConsole con("<ret><esc>out.txt<ret><ret>fdates.txt<ret>n");
    almanac_add(ALMANAC_SUN);
    // Writes fail once 1000 bytes are out, long before the 4000 lines are done; only one beep
    // sounds.
    ArmedFault fault(testing::fail_after_bytes(1000));
    ASSERT_TRUE(con.run(CALCULATEALMANAC));
    EXPECT_EQ(con.beeps(), 1);
    EXPECT_EQ(con.row(con.cursor_y() - 1), "Disk is full.");
    EXPECT_EQ(read_file(dir.file("out.txt")), "old\n");
}

// An almanac file of any calendar, read as a date file, gives the same almanac file.
TEST(AlmanacCommand, AnAlmanacFileIsADateFileOfItsCalendar) {
    struct Case {
        char era;
        std::string line;
    };
    const Case cases[] = {
        {AR, " 1 Muharram    1450 Hijra"},         {BY, "29 Shubat      1311 Alexander"},
        {EG, " 5 epagomenae  1000 Nabonassar"},    {JU, "29 February    1004 A.D."},
        {BK, "12 Rabî` I        7 Bahadur Khani"}, {ML, " 6 Andarjah       1 Malikshâh"},
        {PE, "30 Isfandarmad  400 Yazdigird"},     {JS, " 1 Dhu'l-qa`da 9999 Muhammad Shahi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        write_file(dir.file("dates.txt"), c.line + "\n");
        // One table built from ALMANAC_SUN, its era and default set changed to the calendar of the
        // line; a copy is inserted before each run.
        auto t = almanac_table(ALMANAC_SUN);
        t->ERA = c.era;
        DEFAULTINTERCALATION(c.era, t->INTERCALATION);
        {
            ScriptedConsole first("<ret><esc>first.txt<ret>fdates.txt<ret>n");
            INSERTTABLE(std::make_unique<TABLE>(*t));
            ASSERT_TRUE(first.run(CALCULATEALMANAC));
        }
        const std::string almanac = read_file(dir.file("first.txt"));
        // The first 32 columns of the almanac file are the date as read, padded.
        EXPECT_EQ(almanac.substr(0, almanac_columns(c.line, 32).size()),
                  almanac_columns(c.line, 32));
        // The almanac file of the first run is the date file now, and the second almanac must
        // equal it byte for byte.
        ScriptedConsole again("<ret><esc>again.txt<ret>ffirst.txt<ret>n");
        INSERTTABLE(std::make_unique<TABLE>(*t));
        ASSERT_TRUE(again.run(CALCULATEALMANAC));
        EXPECT_EQ(read_file(dir.file("again.txt")), almanac);
    }
}

}  // namespace
}  // namespace zorvat
