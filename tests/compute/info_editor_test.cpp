/*
 * Checks how WRITE_INFO draws the three information blocks for each kind of subtable, and how
 * INITIALIZEXY records in the global X and Y arrays where each editor item's value starts. Each
 * case loads NEWINFO, EPOCHVALUE and LASTVALUE, builds a table with the same name and mean motion,
 * and draws blocks 1 to 3. WriteInfo then compares rows 1 to 11 with the case's rows. InitializeXY
 * reads the screen at X[item], Y[item] and expects the text spec_item_texts predicts. Items that a
 * period's editor does not show get empty texts and are skipped.
 */
#include "compute/info_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/periods.h"
#include "compute/compute_state.h"
#include "data/internal_zij.h"
#include "data/sxg_text.h"
#include "data/sxg_values.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

struct SpecInfoCase {
    const char* name;
    char era;
    PERIOD period;
    // NEWINFO, whose second to sixth fields are the number of values, sexagesimal places, epoch,
    // step and whether the epoch is given.
    INFORECORD info;
    const char* epochvalue;
    const char* lastvalue;
    std::vector<std::string> rows;  // rows 1..11
};

// Sets the globals WRITE_INFO reads, so each case starts from its own record and values.
void spec_set_state(const SpecInfoCase& c) {
    NEWINFO = c.info;
    EPOCHVALUE = sxg(c.epochvalue);
    LASTVALUE = sxg(c.lastvalue);
}

std::unique_ptr<TABLE> spec_table(char era) {
    auto table =
        testing::make_table({.name = "Sun of the Toledan tables", .era = era, .mpd = "0;59,8,20"});
    DEFAULTINTERCALATION(era, table->INTERCALATION);
    return table;
}

class WriteInfo : public ::testing::TestWithParam<SpecInfoCase> {};

TEST_P(WriteInfo, DrawsTheThreeBlocks) {
    const SpecInfoCase& c = GetParam();
    ScriptedConsole con;
    auto table = spec_table(c.era);
    ASSERT_TRUE(con.run([&] {
        spec_set_state(c);
        for (std::int16_t n = 1; n <= 3; ++n)
            WRITE_INFO(table.get(), c.period, n);
    }));
    for (int y = 1; y <= 11; ++y)
        EXPECT_EQ(con.row(y), c.rows[static_cast<std::size_t>(y - 1)]) << "row " << y;
}

// The code page 437 text of `length` cells of row y from column x.
std::string spec_cells(const ScriptedConsole& con, int x, int y, std::size_t length) {
    std::string text;
    // Stops at column 80 so a text near the right edge is not read past the screen.
    for (std::size_t i = 0; i < length && x + static_cast<int>(i) <= 80; ++i)
        text += static_cast<char>(con.ch(x + static_cast<int>(i), y));
    return text;
}

// The value of each item as the screen shows it; empty for an item not visited.
std::vector<std::string> spec_item_texts(const TABLE& table, PERIOD P) {
    // Indexed by item number 0 to 9.
    std::vector<std::string> texts(10);
    // Item 0, the epoch value, exists only for collected years.
    if (P == COL) texts[0] = std::string(SXGTOSTRCOMPR(EPOCHVALUE, 10).view());
    texts[1] = std::string(SXGTOSTRCOMPR(LASTVALUE, 6).view());
    texts[2] = table.NAME;
    // The same mean motion spec_table gives the table.
    texts[3] = "0;59,8,20";
    texts[4] = CALENDARSPECIFICATION(table.ERA, table.INTERCALATION);
    texts[5] = LEAPYEARS(table.ERA, table.INTERCALATION);
    // Widths follow the drawn rows, e.g. 30 as " 30" in " 30 values;".
    texts[6] = right_aligned(NEWINFO.NUMVAL, 3);
    texts[7] = std::to_string(NEWINFO.NUMSEX);
    // Months, signs and fractions have no increment item, and their row 8 shows no increment.
    if (P != MON && P != ZOD && P != FRA) texts[8] = right_aligned(NEWINFO.STEP, 2);
    // The epoch item, four wide as " 600" in "Epoch value for    600 Hijra", exists only for
    // collected years.
    if (P == COL) texts[9] = right_aligned(NEWINFO.EPOCH, 4);
    return texts;
}

class InitializeXY : public ::testing::TestWithParam<SpecInfoCase> {};

TEST_P(InitializeXY, PutsEachItemOnItsValue) {
    const SpecInfoCase& c = GetParam();
    ScriptedConsole con;
    auto table = spec_table(c.era);
    std::vector<std::string> texts;
    ASSERT_TRUE(con.run([&] {
        spec_set_state(c);
        for (std::int16_t n = 1; n <= 3; ++n)
            WRITE_INFO(table.get(), c.period, n);
        // Called after the blocks are drawn because positions are checked against the drawn text.
        INITIALIZEXY(table.get(), c.period, true);
        texts = spec_item_texts(*table, c.period);
    }));
    for (std::size_t item = 0; item < 10; ++item) {
        // Empty texts belong to items not on this period's screen.
        if (texts[item].empty()) continue;
        EXPECT_EQ(spec_cells(con, X[item], Y[item], texts[item].size()), texts[item])
            << "item " << item;
    }
    // Without collected years item 0 has no place, and X[0] must be 0.
    if (c.period != COL) {
        EXPECT_EQ(X[0], 0);
    }
}

// Only the era, NEWINFO and the two values matter here; rows stay empty because only WriteInfo
// compares them.
INSTANTIATE_TEST_SUITE_P(
    Periods, InitializeXY,
    ::testing::Values(
        SpecInfoCase{"days", 'A', DAY, {0, 30, 2, 0, 1, false}, "0", "29;34,10", {}},
        SpecInfoCase{"collected", 'A', COL, {0, 20, 3, 600, 30, true}, "1;2,3", "200;0,1", {}},
        SpecInfoCase{"collected_julian", 'J', COL, {0, 20, 3, 1, 20, true}, "1;2,3", "200;0,1", {}},
        SpecInfoCase{"months", 'A', MON, {0, 12, 1, 0, 1, false}, "0", "354;22", {}},
        SpecInfoCase{"months_persian", 'P', MON, {0, 13, 1, 0, 1, false}, "0", "354;22", {}},
        SpecInfoCase{"signs", 'A', ZOD, {0, 12, 2, 0, 1, false}, "0", "360;0", {}},
        SpecInfoCase{"fractions", 'A', FRA, {0, 6, 3, 0, 1, false}, "0", "0;16,28,11", {}},
        SpecInfoCase{"hours", 'J', HOU, {0, 24, 2, 0, 1, false}, "0", "0;59,8", {}},
        SpecInfoCase{"parts", 'J', PAR, {0, 10, 4, 0, 6, false}, "0", "0;0,14,47,5", {}},
        SpecInfoCase{"extended", 'J', EXT, {0, 20, 2, 0, 1, false}, "0", "1;2", {}},
        SpecInfoCase{"single", 'E', SI1, {0, 10, 2, 0, 30, false}, "0", "1;2", {}},
        SpecInfoCase{"linear_months", 'L', MON, {0, 12, 2, 0, 1, false}, "0", "1;2", {}}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

// Collected years with epoch 600, step 30 and 20 values end at 600 + 20 * 30 = 1200 Hijra. Parts
// with step 6 and 10 values end at 60, and single years with step 30 and 10 values end at 300.
// Months, signs and fractions name their last argument instead. One place is written "1
// sexagesimal", and the header case leaves rows 8 to 11 blank.
INSTANTIATE_TEST_SUITE_P(
    Periods, WriteInfo,
    ::testing::Values(
        SpecInfoCase{
            "days",
            'A',
            DAY,
            {0, 30, 2, 0, 1, false},
            "0",
            "29;34,10",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Arabic",
             "Intercalation:  leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29", "", "",
             " 30 values; 2 sexagesimals;  increment:  1 day", "",
             "Tabular value for   30 DAYS:  29;34,10", ""}},
        SpecInfoCase{
            "collected",
            'A',
            COL,
            {0, 20, 3, 600, 30, true},
            "1;2,3",
            "200;0,1",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Arabic",
             "Intercalation:  leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29", "", "",
             " 20 values; 3 sexagesimals;  increment: 30 years", "",
             "Epoch value for    600 Hijra:  1;2,3", "Tabular value for 1200 Hijra:  200;0,1"}},
        SpecInfoCase{
            "months",
            'A',
            MON,
            {0, 12, 1, 0, 1, false},
            "0",
            "354;22",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Arabic",
             "Intercalation:  leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29", "", "",
             " 12 values; 1 sexagesimal", "", "Tabular value for Dhu'l-hijja:  354;22", ""}},
        SpecInfoCase{
            "signs",
            'A',
            ZOD,
            {0, 12, 2, 0, 1, false},
            "0",
            "360;0",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Arabic",
             "Intercalation:  leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29", "", "",
             " 12 values; 2 sexagesimals", "", "Tabular value for Isfandarmadh:  360;0", ""}},
        SpecInfoCase{
            "fractions",
            'A',
            FRA,
            {0, 6, 3, 0, 1, false},
            "0",
            "0;16,28,11",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Arabic",
             "Intercalation:  leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29", "", "",
             "  6 values; 3 sexagesimals;", "", "Tabular value for argument  ½  :  0;16,28,11",
             ""}},
        SpecInfoCase{
            "hours",
            'J',
            HOU,
            {0, 24, 2, 0, 1, false},
            "0",
            "0;59,8",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Julian (first month: January)",
             "Intercalation:  leap years 4, 8, 12, 16, 20, ...", "", "",
             " 24 values; 2 sexagesimals;  increment:  1 hour", "",
             "Tabular value for   24 HOURS:  0;59,8", ""}},
        SpecInfoCase{
            "parts",
            'J',
            PAR,
            {0, 10, 4, 0, 6, false},
            "0",
            "0;0,14,47,5",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Julian (first month: January)",
             "Intercalation:  leap years 4, 8, 12, 16, 20, ...", "", "",
             " 10 values; 4 sexagesimals;  increment:  6s", "",
             "Tabular value for   60 PARTS OF HOURS:  0;0,14,47,5", ""}},
        SpecInfoCase{
            "extended",
            'J',
            EXT,
            {0, 20, 2, 0, 1, false},
            "0",
            "1;2",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Julian (first month: January)",
             "Intercalation:  leap years 4, 8, 12, 16, 20, ...", "", "",
             " 20 values; 2 sexagesimals;  increment:  1 year", "",
             "Tabular value for   20 EXTENDED YEARS:  1;2", ""}},
        SpecInfoCase{
            "single",
            'E',
            SI1,
            {0, 10, 2, 0, 30, false},
            "0",
            "1;2",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Egyptian (Nabonassar epoch)", "Intercalation:  no leap years", "",
             "", " 10 values; 2 sexagesimals;  increment: 30 years", "",
             "Tabular value for  300 SINGLE YEARS:  1;2", ""}},
        SpecInfoCase{
            "header",
            'A',
            NP2,
            {0, 0, -32768, 0, 0, false},
            "0",
            "0",
            {"Sun of the Toledan tables", "", "Approximate mean motion per day: 0;59,8,20 °/day",
             "Type of calendar:  Arabic",
             "Intercalation:  leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29", "", "", "", "",
             "", ""}}),
    [](const auto& spec_case) { return std::string(spec_case.param.name); });

}  // namespace
}  // namespace zorvat
