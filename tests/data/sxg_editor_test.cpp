/*
 * Drives the sexagesimal value editor EDITSXG and the rounding prompt ENTERROUNDINGTYPE through a
 * scripted console. Each run feeds a key string and then checks the edited row's text, the cursor,
 * the beep count, EXITCODE, DISPLAYMODE and the values written back. Each EditSxgCase row gives a
 * start value, an optional corrected value, places, display mode, flags and the expected outcome.
 * A single parameterized test runs all rows, grouped into suites for typing, cursor moves, modes,
 * exit codes, the range check on leaving, epoch values and corrections. The values are compared
 * only in cases where the editor ends, and two plain tests cover highlighting and aliasing.
 */
#include "data/sxg_editor.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <string>

#include "data/data_state.h"
#include "data/sxg_values.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

// The value stands after a prompt at column 8 of row 3; the rest of the row holds old text.
constexpr int EDIT_X = 8;
// Only this row is read back, and each case expects the cursor to stay on it, even for Up and
// Down, which end the editor instead of moving.
constexpr int EDIT_Y = 3;
// Attribute byte expected inside the value once the editor has ended, and beside the value while
// it is being edited; it is compared as a raw byte against the console's cell attribute.
constexpr std::uint8_t EDIT_YELLOW_ON_BLUE = 0x1E;
// Attribute byte expected over the value's own columns while its editor is active, as
// TheValueIsInverseWhileEditedAndOrdinaryAfter checks.
constexpr std::uint8_t EDIT_YELLOW_ON_RED = 0x4E;
// Default of mode_after; when a case leaves it, the final check in Keys expects DISPLAYMODE to
// equal the mode the case passed in.
constexpr std::uint8_t EDIT_SAME_MODE = 255;

// One table row; designated initializers set only what differs from the defaults, so an empty case
// edits 12;34,56 in DEGREES with two places, types nothing and expects the editor still running.
struct EditSxgCase {
    // Parsed by sxg() into an SXG; "*" gives an undefined value, which the editor shows as a
    // single star at the value's right end.
    const char* ms = "12;34,56";
    // The same fallback is applied in PrintTo, in Keys and for cr_after, so all three agree on the
    // corrected value a case starts with.
    const char* cr = nullptr;  // nullptr: the same as ms
    // Places after the integer part; the shown width is 3 + 3 × numsex columns, e.g. 0 places fill
    // columns 8..10, 1 place 8..13, 4 places 8..22. An epoch value adds a place only below six, so
    // six places still fill 8..28.
    int numsex = 2;
    // Written to DISPLAYMODE before the call; in SIGNS 135;30 shows as 4s15;30 (4 × 30 + 15 = 135)
    // and in DAYSHOURS as 5d15;30 (5 × 24 + 15 = 135).
    std::uint8_t mode = DEGREES;
    // correct shows and lets the user edit the corrected value; epoch adds the extra place;
    // change_ic lets Alt-I leave with CHICCODE, while without it Alt-I only beeps.
    bool correct = false, epoch = false, change_ic = false;
    // Plain characters are typed as they stand; names in angle brackets are special keys, with a-
    // for Alt and c- for Ctrl, such as <a-7> or <c-left>.
    const char* keys = "";
    // Any other exit code makes Keys run the editor to its end and compare EXITCODE, both values
    // and the value's attribute.
    int exitcode = PROCESSCODE;      // still editing when the keys run out
    const char* ms_after = nullptr;  // nullptr: as on entry (checked once the editor ends)
    // When both cr and cr_after are unset, the case expects the corrected value to equal ms as it
    // was on entry.
    const char* cr_after = nullptr;  // nullptr: as cr on entry
    // The whole of row 3 as read back and compared exactly; no expected row keeps any of the 60
    // x's written beforehand, so the editor clears the old text right of the value.
    const char* row = "";            // row 3
    // Cases that end the editor leave this at the default, so on leaving the cursor stands at
    // column 8, the value's first column.
    int cursor_x = EDIT_X;
    // A rejected key beeps once and leaves the row as it was, e.g. <left>9 on 12;34,56 would make
    // the last place 96, not below 60.
    int beeps = 0;
    // Lets Alt-D cases expect the mode the editor switched to.
    std::uint8_t mode_after = EDIT_SAME_MODE;
};

// Found by gtest for this parameter type; prints the start values, places, flags, mode and keys of
// a failing row, falling back from cr to ms as the test does.
void PrintTo(const EditSxgCase& c, std::ostream* os) {
    *os << c.ms << "/" << (c.cr ? c.cr : c.ms) << " " << c.numsex << " places"
        << (c.correct ? " correct" : "") << (c.epoch ? " epoch" : "") << " mode " << int{c.mode}
        << ": " << c.keys;
}

// Holds no state: the editor works on globals and on the console each test creates.
class EditSxg : public ::testing::TestWithParam<EditSxgCase> {};

// A case either expects the editor still waiting for a key once its script is spent, or expects it
// to return, and the checks after the branch hold for both.
TEST_P(EditSxg, Keys) {
    const EditSxgCase& c = GetParam();
    // The console serves the key string to the editor's reads one key at a time; the screen it
    // records is what the checks read.
    ScriptedConsole con(c.keys);
    // Built outside the lambda and captured by reference, so EDITSXG writes into these variables
    // and the checks below read its results.
    SXG ms = sxg(c.ms), cr = sxg(c.cr ? c.cr : c.ms);
    // Run inside the console, so GOTOXY, write_text and the editor all act on the scripted screen
    // rather than a real one.
    const auto edit = [&] {
        // Set inside the run, since DISPLAYMODE is global and Alt-D changes it, which the final
        // check reads back.
        DISPLAYMODE = c.mode;
        GOTOXY(1, EDIT_Y);
        // "Value: " has seven characters, so the value begins at column 8 = EDIT_X; the trailing
        // x's show whether the editor blanks the rest of the row.
        write_text("Value: " + std::string(60, 'x'));
        // The editor draws its value from the cursor position, so the cursor is put back on column
        // 8 after the prompt moved it.
        GOTOXY(EDIT_X, EDIT_Y);
        // numsex is narrowed to the 16-bit count the editor takes; all counts in the table fit.
        EDITSXG(ms, cr, c.correct, c.change_ic, c.epoch, static_cast<std::int16_t>(c.numsex));
    };
    // PROCESSCODE marks a case whose keys do not end the editor; these cases check only the
    // screen, cursor, beeps and mode.
    if (c.exitcode == PROCESSCODE) {
        // Must succeed with the editor still waiting once the last key is consumed.
        ASSERT_TRUE(con.run_until_keys_run_out(edit));
    } else {
        // Here the editor must return on its own before the script is spent.
        ASSERT_TRUE(con.run(edit));
        EXPECT_EQ(EXITCODE, c.exitcode);
        // The written-back value, e.g. 72;34,56 with 3 typed first becomes 372;34,56, and + on the
        // last place comes round to 12;34,57, which Return accepts.
        EXPECT_EQ(ms, sxg(c.ms_after ? c.ms_after : c.ms));
        // Falls back to cr_after, then cr, then ms, so a correction left alone expects its entry
        // value.
        EXPECT_EQ(cr, sxg(c.cr_after ? c.cr_after : (c.cr ? c.cr : c.ms)));
        // Column 10 lies inside every value, as the narrowest, with no places, fills columns
        // 8..10; once the editor ends, that cell must no longer carry the editing attribute.
        EXPECT_EQ(con.attr(EDIT_X + 2, EDIT_Y), EDIT_YELLOW_ON_BLUE);
    }
    // Checked in both branches, since the editor redraws the value as keys change it and on
    // leaving.
    EXPECT_EQ(con.row(EDIT_Y), c.row);
    // While editing, the cursor sits on the digit being typed; separators are skipped, so from 16
    // one <left> gives 15 and a second gives 13.
    EXPECT_EQ(con.cursor_x(), c.cursor_x);
    EXPECT_EQ(con.cursor_y(), EDIT_Y);
    // Each rejected key counts once, e.g. three refused digits in DAYSHOURS give 3.
    EXPECT_EQ(con.beeps(), c.beeps);
    // Alt-D switches DEGREES to SIGNS and DAYSHOURS to DEGREES, and the new mode stays in
    // DISPLAYMODE after the editor.
    EXPECT_EQ(DISPLAYMODE, c.mode_after == EDIT_SAME_MODE ? c.mode : c.mode_after);
}

// 12;34,56 with two places stands in columns 8..16, its last digit in column 16.
INSTANTIATE_TEST_SUITE_P(
    Typing, EditSxg,
    ::testing::Values(
        EditSxgCase{.row = "Value:  12;34,56", .cursor_x = 16},
        EditSxgCase{.keys = "7", .row = "Value:  12;34,57", .cursor_x = 16},
        EditSxgCase{.keys = "7<left>", .row = "Value:  12;34,57", .cursor_x = 15},
        EditSxgCase{.keys = "7<left><left>", .row = "Value:  12;34,57", .cursor_x = 13},
        EditSxgCase{.keys = "<left>0", .row = "Value:  12;34, 6", .cursor_x = 16},
        EditSxgCase{.keys = "<left>9", .row = "Value:  12;34,56", .cursor_x = 15, .beeps = 1},
        EditSxgCase{.keys = "<left><left><left>59", .row = "Value:  12;59,56", .cursor_x = 15},
        EditSxgCase{.keys = "<home>1", .row = "Value: 112;34,56", .cursor_x = 9},
        EditSxgCase{.ms = "72;34,56", .keys = "<home>3", .row = "Value: 372;34,56", .cursor_x = 9},
        EditSxgCase{.ms = "72;34,56",
                    .keys = "<home>4",  // 472 is not below 400
                    .row = "Value:  72;34,56",
                    .beeps = 1},
        EditSxgCase{.keys = "+", .row = "Value:  12;34,57", .cursor_x = 16},
        EditSxgCase{.keys = "-", .row = "Value:  12;34,55", .cursor_x = 16},
        EditSxgCase{
            .ms = "359;59", .numsex = 1, .keys = "+", .row = "Value:   0; 0", .cursor_x = 13},
        EditSxgCase{.ms = "0;0", .numsex = 1, .keys = "-", .row = "Value: 359;59", .cursor_x = 13},
        EditSxgCase{.ms = "7", .numsex = 0, .keys = "--", .row = "Value:   5", .cursor_x = 10},
        EditSxgCase{.keys = "<left><left>*", .row = "Value:         *", .cursor_x = 16},
        EditSxgCase{.keys = "*7", .row = "Value:   0; 0, 7", .cursor_x = 16},
        EditSxgCase{.keys = "**", .row = "Value:   0; 0, 0", .cursor_x = 16},
        EditSxgCase{.keys = "u", .row = "Value:         *", .cursor_x = 16},
        EditSxgCase{
            .ms = "12;7", .numsex = 1, .keys = "<a-7>", .row = "Value:  12;50", .cursor_x = 13},
        EditSxgCase{.ms = "12;34",
                    .numsex = 1,
                    .keys = "<a-7>",
                    .row = "Value:  12;34",
                    .cursor_x = 13,
                    .beeps = 1},
        EditSxgCase{.ms = "*", .keys = "<a-0>", .row = "Value:   0; 0, 5", .cursor_x = 16},
        EditSxgCase{.keys = "x<f1><del><ins><tab><bs>=m<a-m><a-c>",
                    .row = "Value:  12;34,56",
                    .cursor_x = 16},
        EditSxgCase{.keys = "<a-i>", .row = "Value:  12;34,56", .cursor_x = 16, .beeps = 1},
        // A damaged value keeps its width, and its negative place is not typed over.
        EditSxgCase{
            .ms = "1234;5", .numsex = 1, .keys = "<home>5", .row = "Value: 1234; 5", .beeps = 1},
        EditSxgCase{.ms = "12;-30",
                    .numsex = 1,
                    .keys = "5",
                    .row = "Value:  12;-30",
                    .cursor_x = 14,
                    .beeps = 1},
        // What is typed works on the value as shown.
        EditSxgCase{.ms = "12;34,56,40", .row = "Value:  12;34,57", .cursor_x = 16},
        EditSxgCase{.ms = "12;34,56,40",
                    .keys = "7<ret>",
                    .exitcode = RETURNCODE,
                    .ms_after = "12;34,57",
                    .cr_after = "12;34,56,40",
                    .row = "Value:  12;34,57"}),
    ::zorvat::testing::ParamName());

// Cursor moves on 12;34,56 with cells 8..10 integer, 11 ';', 12..13, 14 ',', 15..16: <left> from
// 16 visits 15, 13, 12, 10, 9, 8 and stops there; Ctrl-Left goes to the start of the place before,
// 16 to 12 to 8; Ctrl-Right from 8 goes to 12, then 15.
INSTANTIATE_TEST_SUITE_P(
    Cursor, EditSxg,
    ::testing::Values(
        EditSxgCase{.keys = "<left><left><left><left><left><left><left>",
                    .row = "Value:  12;34,56",
                    .cursor_x = 8},
        EditSxgCase{
            .keys = "<left><left><left><left><left>", .row = "Value:  12;34,56", .cursor_x = 9},
        EditSxgCase{
            .keys = "<home><right><right><right>", .row = "Value:  12;34,56", .cursor_x = 12},
        EditSxgCase{.keys = "<home><right><right><right><right><right><right><right>",
                    .row = "Value:  12;34,56",
                    .cursor_x = 16},
        EditSxgCase{.keys = "<home>", .row = "Value:  12;34,56", .cursor_x = 8},
        EditSxgCase{.keys = "<home><end>", .row = "Value:  12;34,56", .cursor_x = 16},
        EditSxgCase{.keys = "<c-left>", .row = "Value:  12;34,56", .cursor_x = 12},
        EditSxgCase{.keys = "<c-left><c-left>", .row = "Value:  12;34,56", .cursor_x = 8},
        EditSxgCase{.keys = "<home><c-right>", .row = "Value:  12;34,56", .cursor_x = 12},
        EditSxgCase{
            .keys = "<home><c-right><c-right><c-right>", .row = "Value:  12;34,56", .cursor_x = 15},
        EditSxgCase{.ms = "1;2,3,4,5",
                    .numsex = 4,
                    .keys = "<c-left><c-left><c-left>",
                    .row = "Value:   1; 2, 3, 4, 5",
                    .cursor_x = 12},
        EditSxgCase{.ms = "1;2,3,4,5",
                    .numsex = 4,
                    .keys = "<c-left><c-left><c-left><c-left>",
                    .row = "Value:   1; 2, 3, 4, 5",
                    .cursor_x = 8},
        // An undefined value becomes zero with the cursor at its end before the key acts.
        EditSxgCase{.ms = "*", .row = "Value:         *", .cursor_x = 16},
        EditSxgCase{.ms = "*", .keys = "<left>", .row = "Value:   0; 0, 0", .cursor_x = 15},
        EditSxgCase{.ms = "*", .keys = "<home>", .row = "Value:   0; 0, 0", .cursor_x = 8},
        EditSxgCase{.ms = "*", .keys = "<c-left>", .row = "Value:   0; 0, 0", .cursor_x = 12},
        EditSxgCase{.ms = "*", .keys = "<c-right>", .row = "Value:   0; 0, 0", .cursor_x = 16},
        EditSxgCase{.ms = "*", .keys = "<right>", .row = "Value:   0; 0, 0", .cursor_x = 16}),
    ::zorvat::testing::ParamName());

// Signs: " 4s15;30" in columns 8..15; days and hours: "5d15;30" in columns 8..14.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditSxg,
    ::testing::Values(
        EditSxgCase{
            .ms = "135;30", .numsex = 1, .mode = SIGNS, .row = "Value:  4s15;30", .cursor_x = 15},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = SIGNS,
                    .keys = "<left><left><left><left><left><left>",
                    .row = "Value:  4s15;30",
                    .cursor_x = 8},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = SIGNS,
                    .keys = "<left><left>9",
                    .row = "Value:  4s19;30",
                    .cursor_x = 14},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = SIGNS,
                    .keys = "<left><left><left>3",  // 35 degrees in a sign
                    .row = "Value:  4s15;30",
                    .cursor_x = 11,
                    .beeps = 1},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = SIGNS,
                    .keys = "<home>1",
                    .row = "Value: 14s15;30",
                    .cursor_x = 9},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = SIGNS,
                    .keys = "<home>2",  // 24 signs
                    .row = "Value:  4s15;30",
                    .cursor_x = 8,
                    .beeps = 1},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = SIGNS,
                    .keys = "<home><right>7<ret>",
                    .exitcode = RETURNCODE,
                    .ms_after = "225;30",
                    .cr_after = "135;30",
                    .row = "Value:  7s15;30"},
        EditSxgCase{
            .ms = "*", .numsex = 1, .mode = SIGNS, .row = "Value:        *", .cursor_x = 15},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = DAYSHOURS,
                    .row = "Value: 5d15;30",
                    .cursor_x = 14},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = DAYSHOURS,
                    .keys = "4<left><left>7<left>1<left>2",  // no hour or day is typed
                    .row = "Value: 5d15;34",
                    .cursor_x = 8,
                    .beeps = 3},
        EditSxgCase{.ms = "135;30",
                    .numsex = 1,
                    .mode = DAYSHOURS,
                    .keys = "<left><left><left><left><left>",
                    .row = "Value: 5d15;30",
                    .cursor_x = 8},
        EditSxgCase{
            .ms = "*", .numsex = 1, .mode = DAYSHOURS, .row = "Value:       *", .cursor_x = 14},
        EditSxgCase{.ms = "*",
                    .numsex = 1,
                    .mode = DAYSHOURS,
                    .keys = "5",
                    .row = "Value: 0d 0; 5",
                    .cursor_x = 14},
        EditSxgCase{.ms = "12;7",
                    .numsex = 1,
                    .mode = DAYSHOURS,
                    .keys = "<a-7>",
                    .row = "Value: 0d12;50",
                    .cursor_x = 14},
        EditSxgCase{.ms = "12;34",
                    .numsex = 1,
                    .mode = DAYSHOURS,
                    .keys = "<a-7>",
                    .row = "Value: 0d12;34",
                    .cursor_x = 14}),
    ::zorvat::testing::ParamName());

// Leaving keys: Escape and Ctrl-C restore both values however much was typed, while Up keeps the
// typed 57 in ms and leaves cr at its entry value. M without corrections returns only when cr is
// undefined, leaving cr undefined; otherwise M does nothing.
INSTANTIATE_TEST_SUITE_P(
    ExitCodes, EditSxg,
    ::testing::Values(
        EditSxgCase{.keys = "<ret>", .exitcode = RETURNCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "7<left>3*<esc>", .exitcode = ESCCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "7<left>3*<c-c>", .exitcode = CTRLCCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "7<up>",
                    .exitcode = UPCODE,
                    .ms_after = "12;34,57",
                    .cr_after = "12;34,56",
                    .row = "Value:  12;34,57"},
        EditSxgCase{.keys = "<down>", .exitcode = DOWNCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "<pgup>", .exitcode = PGUPCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "<pgdn>", .exitcode = PGDNCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "<c-home>", .exitcode = CTRLHOMECODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "<c-end>", .exitcode = CTRLENDCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "<c-pgup>", .exitcode = CTRLPGUPCODE, .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "<c-pgdn>", .exitcode = CTRLPGDNCODE, .row = "Value:  12;34,56"},
        EditSxgCase{
            .change_ic = true, .keys = "<a-i>", .exitcode = CHICCODE, .row = "Value:  12;34,56"},
        // Alt-D leaves with the value in the next mode.
        EditSxgCase{.keys = "<a-d>",
                    .exitcode = CHSETCODE,
                    .row = "Value:  0s12;34,56",
                    .mode_after = SIGNS},
        EditSxgCase{.mode = DAYSHOURS,
                    .keys = "<a-d>",
                    .exitcode = CHSETCODE,
                    .row = "Value:  12;34,56",
                    .mode_after = DEGREES},
        // M leaves an editor without corrections only when there is no corrected value.
        EditSxgCase{.cr = "*",
                    .keys = "m",
                    .exitcode = RETURNCODE,
                    .cr_after = "*",
                    .row = "Value:  12;34,56"},
        EditSxgCase{.keys = "m", .row = "Value:  12;34,56", .cursor_x = 16}),
    ::zorvat::testing::ParamName());

// An integer part of 360 or more leaves only by Escape or Ctrl-C.
INSTANTIATE_TEST_SUITE_P(
    ExitCheck, EditSxg,
    ::testing::Values(EditSxgCase{.ms = "72;34,56",
                                  .change_ic = true,
                                  .keys = "<home>3<ret><down><a-d><a-i><c-pgdn><esc>",
                                  .exitcode = ESCCODE,
                                  .row = "Value:  72;34,56",
                                  .beeps = 5},
                      EditSxgCase{.ms = "72;34,56",
                                  .keys = "<home>3<ret><home>2<ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "272;34,56",
                                  .cr_after = "72;34,56",
                                  .row = "Value: 272;34,56",
                                  .beeps = 1},
                      EditSxgCase{.ms = "72;34,56",
                                  .keys = "<home>3+<ret>",  // + beyond 360 comes round
                                  .exitcode = RETURNCODE,
                                  .ms_after = "12;34,57",
                                  .cr_after = "72;34,56",
                                  .row = "Value:  12;34,57"},
                      EditSxgCase{.ms = "72;34,56",
                                  .keys = "<home>3<c-c>",
                                  .exitcode = CTRLCCODE,
                                  .row = "Value:  72;34,56"},
                      EditSxgCase{.ms = "135;30",
                                  .numsex = 1,
                                  .mode = SIGNS,
                                  .keys = "<home>1<a-d><ret><esc>",  // 14 signs
                                  .exitcode = ESCCODE,
                                  .row = "Value:  4s15;30",
                                  .beeps = 2},
                      // The corrected value counts where it is edited.
                      EditSxgCase{.ms = "12;0",
                                  .cr = "372;0",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "<ret><a-m><ret>",
                                  .exitcode = RETURNCODE,
                                  .cr_after = "12;0",
                                  .row = "Value:  12; 0",
                                  .beeps = 1},
                      EditSxgCase{.ms = "12;0",
                                  .cr = "372;0",
                                  .numsex = 1,
                                  .keys = "<ret>",
                                  .exitcode = RETURNCODE,
                                  .row = "Value:  12; 0"}),
    ::zorvat::testing::ParamName());

// The epoch value shows and edits one place more than the table below six places.
INSTANTIATE_TEST_SUITE_P(
    Epoch, EditSxg,
    ::testing::Values(
        EditSxgCase{.numsex = 1, .epoch = true, .row = "Value:  12;34,56", .cursor_x = 16},
        EditSxgCase{
            .numsex = 1, .epoch = true, .keys = "+", .row = "Value:  12;34,57", .cursor_x = 16},
        EditSxgCase{
            .numsex = 1, .epoch = true, .keys = "3", .row = "Value:  12;34,53", .cursor_x = 16},
        EditSxgCase{.ms = "12;34,7",
                    .numsex = 1,
                    .epoch = true,
                    .keys = "<a-7>",
                    .row = "Value:  12;34,50",
                    .cursor_x = 16},
        EditSxgCase{.ms = "1;2,3,4,5,6,7,40",
                    .numsex = 6,
                    .epoch = true,
                    .row = "Value:   1; 2, 3, 4, 5, 6, 8",
                    .cursor_x = 28},
        EditSxgCase{.ms = "12;34",
                    .cr = "12;35",
                    .numsex = 1,
                    .correct = true,
                    .epoch = true,
                    .row = "Value:  12;34, 0  Corrected epoch value:  12;35, 0",
                    .cursor_x = 16},
        EditSxgCase{.ms = "12;34",
                    .numsex = 1,
                    .correct = true,
                    .epoch = true,
                    .row = "Value:  12;34, 0  Epoch value",
                    .cursor_x = 16},
        EditSxgCase{.ms = "12;34",
                    .numsex = 1,
                    .correct = true,
                    .epoch = true,
                    .keys = "5<ret>",
                    .exitcode = RETURNCODE,
                    .ms_after = "12;34,5",
                    .cr_after = "12;34,5",
                    .row = "Value:  12;34, 5  Epoch value"},
        EditSxgCase{.ms = "12;34",
                    .numsex = 1,
                    .correct = true,
                    .epoch = true,
                    .keys = "c",
                    .row = "Value:  12;34, 0  Corrected epoch value:  12;34, 0",
                    .cursor_x = 50},
        EditSxgCase{.ms = "12;34",
                    .numsex = 1,
                    .correct = true,
                    .epoch = true,
                    .keys = "c+<ret><ret>",
                    .exitcode = RETURNCODE,
                    .cr_after = "12;34,1",
                    .row = "Value:  12;34, 0  Corrected epoch value:  12;34, 1"}),
    ::zorvat::testing::ParamName());

// 12;34 with one place stands in columns 8..13; the corrected value's editor after
// "  Corrected value: " in columns 33..38.
INSTANTIATE_TEST_SUITE_P(
    Corrections, EditSxg,
    ::testing::Values(EditSxgCase{.ms = "12;34",
                                  .cr = "12;35",
                                  .numsex = 1,
                                  .correct = true,
                                  .row = "Value:  12;34  Corrected value:  12;35",
                                  .cursor_x = 13},
                      // M: what stands is the corrected value; the manuscript's is typed over it.
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "m",
                                  .row = "Value:  12;34  Corrected value:  12;34",
                                  .cursor_x = 13},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "m5<ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "12;35",
                                  .cr_after = "12;34",
                                  .row = "Value:  12;35  Corrected value:  12;34"},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "m5<a-m>",
                                  .row = "Value:  12;35",
                                  .cursor_x = 13},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "m5<a-m><ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "12;35",
                                  .cr_after = "12;35",
                                  .row = "Value:  12;35"},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "m<ret>",
                                  .exitcode = RETURNCODE,
                                  .row = "Value:  12;34"},
                      // Without a correction the corrected value follows.
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "5<ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "12;35",
                                  .cr_after = "12;35",
                                  .row = "Value:  12;35"},
                      EditSxgCase{.ms = "12;34",
                                  .cr = "12;40",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "5<a-c>",
                                  .row = "Value:  12;40",
                                  .cursor_x = 13},
                      EditSxgCase{.ms = "12;34",
                                  .cr = "12;40",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "5<a-c><ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "12;40",
                                  .cr_after = "12;40",
                                  .row = "Value:  12;40"},
                      EditSxgCase{.ms = "12;34",
                                  .cr = "12;40",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "<a-m><ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "12;34",
                                  .cr_after = "12;34",
                                  .row = "Value:  12;34"},
                      // C: the corrected value in an editor of its own.
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c",
                                  .row = "Value:  12;34  Corrected value:  12;34",
                                  .cursor_x = 38},
                      EditSxgCase{.ms = "12;34",
                                  .cr = "12;35",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c<left>",
                                  .row = "Value:  12;34  Corrected value:  12;35",
                                  .cursor_x = 37},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6",
                                  .row = "Value:  12;34  Corrected value:  12;36",
                                  .cursor_x = 38},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6<ret>",
                                  .row = "Value:  12;34  Corrected value:  12;36",
                                  .cursor_x = 13},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6<ret>7<ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "12;37",
                                  .cr_after = "12;36",
                                  .row = "Value:  12;37  Corrected value:  12;36"},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6m<ret>",
                                  .exitcode = RETURNCODE,
                                  .cr_after = "12;36",
                                  .row = "Value:  12;34  Corrected value:  12;36"},
                      // Escape there undoes that editor's changes and goes on in it.
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6<esc>",
                                  .row = "Value:  12;34  Corrected value:  12;34",
                                  .cursor_x = 38},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6<esc>7<ret><ret>",
                                  .exitcode = RETURNCODE,
                                  .cr_after = "12;37",
                                  .row = "Value:  12;34  Corrected value:  12;37"},
                      // Alt-D there shows the whole row in the next mode and goes on in it.
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c<a-d>",
                                  .row = "Value:  0s12;34  Corrected value:  0s12;34",
                                  .cursor_x = 42,
                                  .mode_after = SIGNS},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c<a-d>7<ret>",
                                  .row = "Value:  0s12;34  Corrected value:  0s12;37",
                                  .cursor_x = 15,
                                  .mode_after = SIGNS},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c<a-d>7<ret><home>1<ret>",
                                  .exitcode = RETURNCODE,
                                  .ms_after = "312;34",
                                  .cr_after = "12;37",
                                  .row = "Value: 10s12;34  Corrected value:  0s12;37",
                                  .mode_after = SIGNS},
                      // Other ways out of it end the editor.
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6<down>",
                                  .exitcode = DOWNCODE,
                                  .cr_after = "12;36",
                                  .row = "Value:  12;34  Corrected value:  12;36"},
                      EditSxgCase{.ms = "12;34",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c6<c-c>",
                                  .exitcode = CTRLCCODE,
                                  .row = "Value:  12;34"},
                      EditSxgCase{.ms = "72;10",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "m<home>3c<down><esc>",
                                  .exitcode = ESCCODE,
                                  .row = "Value:  72;10",
                                  .beeps = 1},
                      // Escape shows the corrected value as it was on entry.
                      EditSxgCase{.ms = "12;34",
                                  .cr = "12;35",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "c9<ret>7<esc>",
                                  .exitcode = ESCCODE,
                                  .row = "Value:  12;34  Corrected value:  12;35"},
                      EditSxgCase{.ms = "12;34",
                                  .cr = "12;35",
                                  .numsex = 1,
                                  .correct = true,
                                  .keys = "<a-m><esc>",
                                  .exitcode = ESCCODE,
                                  .row = "Value:  12;34  Corrected value:  12;35"}),
    ::zorvat::testing::ParamName());

// Runs with corrections on; M keeps the editor running, so the first run ends mid-edit and the
// attributes can be read while the value is active.
TEST(EditSxg, TheValueIsInverseWhileEditedAndOrdinaryAfter) {
    // DISPLAYMODE is not set here, so this test takes whatever mode the global holds; one place
    // keeps the value in columns 8..13.
    ScriptedConsole con("m");
    SXG ms = sxg("12;34"), cr = ms;
    const auto edit = [&] {
        GOTOXY(EDIT_X, EDIT_Y);
        EDITSXG(ms, cr, true, false, false, 1);
    };
    ASSERT_TRUE(con.run_until_keys_run_out(edit));
    // Columns 8..13 are the six cells of 12;34 with one place.
    for (int x = EDIT_X; x < EDIT_X + 6; ++x)
        EXPECT_EQ(con.attr(x, EDIT_Y), EDIT_YELLOW_ON_RED) << x;
    // Column 14, just right of the value, keeps the ordinary attribute.
    EXPECT_EQ(con.attr(EDIT_X + 6, EDIT_Y), EDIT_YELLOW_ON_BLUE);
    // Column 38 is the last cell of the corrected value, shown from column 33, which is not
    // highlighted while the main value is edited.
    EXPECT_EQ(con.attr(EDIT_X + 30, EDIT_Y), EDIT_YELLOW_ON_BLUE);

    // Queues Return for a second call of the same lambda, which enters EDITSXG afresh with ms and
    // cr as the first run left them.
    con.keys("<ret>");
    ASSERT_TRUE(con.run(edit));
    for (int x = EDIT_X; x < EDIT_X + 6; ++x)
        EXPECT_EQ(con.attr(x, EDIT_Y), EDIT_YELLOW_ON_BLUE) << x;
}

// Without corrections the same SXG may be passed as both the value and the corrected value.
TEST(EditSxg, OneVariableForBothValuesWithoutCorrections) {
    ScriptedConsole con("5<ret>");
    SXG v = sxg("12;34");
    // Both reference parameters alias v; typing 5 over the last digit turns 34 into 35, and Return
    // writes it back.
    ASSERT_TRUE(con.run([&] { EDITSXG(v, v, false, false, false, 1); }));
    EXPECT_EQ(v, sxg("12;35"));
}

// ---- ENTERROUNDINGTYPE ----

struct RoundingTypeCase {
    // Keys in the same notation as EditSxgCase; before is stored in ROUNDING ahead of the prompt,
    // after is the expected result.
    const char* keys;
    std::uint8_t before, after;
    int exitcode;
    // Row 1 as read back: the question, followed by the letter of the chosen answer.
    const char* row;
};

// Prints only the keys, which tell the four rows apart.
void PrintTo(const RoundingTypeCase& c, std::ostream* os) {
    *os << c.keys;
}

// Stateless fixture; ROUNDING and EXITCODE are globals that the prompt reads and writes.
class EnterRoundingType : public ::testing::TestWithParam<RoundingTypeCase> {};

// ROUNDING is set inside the run, right before the prompt, so each case can show whether the
// answer replaces it or leaves it.
TEST_P(EnterRoundingType, AsksModernOrTruncation) {
    const RoundingTypeCase& c = GetParam();
    ScriptedConsole con(c.keys);
    ASSERT_TRUE(con.run([&] {
        ROUNDING = c.before;
        ENTERROUNDINGTYPE();
    }));
    EXPECT_EQ(ROUNDING, c.after);
    EXPECT_EQ(EXITCODE, c.exitcode);
    EXPECT_EQ(con.row(1), c.row);
    // After answering or escaping, the cursor has moved down to row 2.
    EXPECT_EQ(con.cursor_y(), 2);
}

// Keys other than M, T, Return and Escape are ignored, so in x1t only t counts. Return picks
// Modern even when the stored value was Truncation. Escape keeps the stored value, sets ESCCODE
// and writes no letter after the question.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterRoundingType,
    ::testing::Values(RoundingTypeCase{"m", TRUNCATION, MODERN, RETURNCODE,
                                       "Which type of rounding?  (Modern / Truncation)  M"},
                      RoundingTypeCase{"x1t", MODERN, TRUNCATION, RETURNCODE,
                                       "Which type of rounding?  (Modern / Truncation)  T"},
                      RoundingTypeCase{"<ret>", TRUNCATION, MODERN, RETURNCODE,
                                       "Which type of rounding?  (Modern / Truncation)  M"},
                      RoundingTypeCase{"<esc>", TRUNCATION, TRUNCATION, ESCCODE,
                                       "Which type of rounding?  (Modern / Truncation)"}),
    ::zorvat::testing::ParamName());

}  // namespace
}  // namespace zorvat
