/*
 * Tests the console dialogue toolkit on a scripted console that feeds named keys and records
 * cells, attributes, cursor, beeps and virtual time. The yes/no and manuscript/corrected questions
 * are parameterized over key scripts. Single tests cover SELECTUPCHAR's default, the blank, dot
 * and trimming helpers, COMPTRUNC, ERRORMESSAGE, key reading and sound. Each test builds its own
 * ScriptedConsole before writing to the screen. con.run runs a call to its return, and
 * run_until_keys_run_out shows the screen while a call still waits for a key.
 */
#include "dialogue/toolkit.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include "base/cp437.h"
#include "support/scripted_console.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;

// One READYESNO case: the key script, the default passed in, the expected answer, row 1
// afterwards, and the expected cursor row.
struct YesNoCase {
    const char* keys;
    char def;
    char result;
    const char* row;  // what row 1 shows afterwards
    int cursor_y;
};

class ReadYesNo : public ::testing::TestWithParam<YesNoCase> {};

// After the answer the cursor must be on row 2, and keys_left must be false, so no key of the
// script may be left unread.
TEST_P(ReadYesNo, AnswerAndEcho) {
    const auto& c = GetParam();
    ScriptedConsole con(c.keys);
    write_text("Quit?  (Y/N)  ");
    char answer = 0;
    ASSERT_TRUE(con.run([&] { answer = READYESNO(c.def); }));
    EXPECT_EQ(answer, c.result);
    EXPECT_EQ(con.row(1), c.row);
    EXPECT_EQ(con.cursor_y(), c.cursor_y);
    EXPECT_FALSE(con.keys_left());
}

// In "xq<up>n" the keys x, q and Up are passed over until n answers, whatever the default. A
// default of 27 (the Esc code) means there is none, so Enter is ignored.
INSTANTIATE_TEST_SUITE_P(
    Toolkit, ReadYesNo,
    ::testing::Values(YesNoCase{"<ret>", 'N', 'N', "Quit?  (Y/N)  N", 2},
                      YesNoCase{"y", 'N', 'Y', "Quit?  (Y/N)  Y", 2},
                      YesNoCase{"xq<up>n", 'Y', 'N', "Quit?  (Y/N)  N", 2},
                      // Escape chooses nothing: the default shown goes, the question stays.
                      YesNoCase{"<esc>", 'N', 27, "Quit?  (Y/N)", 2},
                      // Without a default Enter is no answer.
                      YesNoCase{"<ret>y", 27, 'Y', "Quit?  (Y/N)  Y", 2}),
    ::zorvat::testing::ParamName());

// The empty script lets the call be seen while it still waits, before any key.
TEST(SelectUpChar, DefaultIsShownInLightGreenUnderTheCursor) {
    ScriptedConsole con;
    GOTOXY(5, 3);
    ORDINARY_TEXT();
    // The screen while the question waits for its key.
    ASSERT_TRUE(con.run_until_keys_run_out([&] { SELECTUPCHAR(chars_of("AB"), 'B', false); }));
    // The default goes in the cell where the cursor was put by GOTOXY(5, 3), and the cursor stays
    // on it.
    EXPECT_EQ(con.ch(5, 3), 'B');
    EXPECT_EQ(con.attr(5, 3), 0x1A);  // light green on blue
    EXPECT_EQ(con.cursor_x(), 5);
    EXPECT_EQ(TEXTATTR(), 0x1E);  // back to yellow
}

// Esc returns 27, blanks the default's cell back in the ordinary attribute and leaves the cursor
// where it started.
TEST(SelectUpChar, EscapeErasesTheDefault) {
    ScriptedConsole con("<esc>");
    GOTOXY(5, 3);
    ORDINARY_TEXT();
    char c = 0;
    ASSERT_TRUE(con.run([&] { c = SELECTUPCHAR(chars_of("AB"), 'B', false); }));
    EXPECT_EQ(c, 27);
    EXPECT_EQ(con.ch(5, 3), ' ');
    EXPECT_EQ(con.attr(5, 3), 0x1E);
    EXPECT_EQ(con.cursor_x(), 5);
    EXPECT_EQ(con.cursor_y(), 3);
}

// Without GOTOXY the cursor starts at (1,1). Lowercase 'a' comes back as 'A', written over the
// default, and the cursor moves one column on the same row.
TEST(SelectUpChar, ChosenKeyIsWrittenOverTheDefaultWithoutNewline) {
    ScriptedConsole con("a");
    char c = 0;
    ASSERT_TRUE(con.run([&] { c = SELECTUPCHAR(chars_of("AB"), 'B', false); }));
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(con.row(1), "A");
    EXPECT_EQ(con.cursor_x(), 2);
    EXPECT_EQ(con.cursor_y(), 1);
}

struct MsOrCrCase {
    const char* keys;
    bool result;
    int exitcode;
    const char* row1;
};

class MsOrCr : public ::testing::TestWithParam<MsOrCrCase> {};

// EXITCODE is preset to 99 so the test sees the call set it: 0 on an answer, 5 on Esc.
TEST_P(MsOrCr, AnswerReplacesTheQuestion) {
    const auto& c = GetParam();
    ScriptedConsole con(c.keys);
    write_text("ab");
    bool result = true;
    EXITCODE = 99;
    ASSERT_TRUE(con.run([&] { result = MSORCR(); }));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(EXITCODE, c.exitcode);
    EXPECT_EQ(con.row(1), c.row1);
    EXPECT_EQ(con.cursor_x(), 1);
    EXPECT_EQ(con.cursor_y(), 2);
}

// "<ret>xm": Enter and x give no answer and m does. On Esc the question stays after "ab".
INSTANTIATE_TEST_SUITE_P(Toolkit, MsOrCr,
                         ::testing::Values(MsOrCrCase{"<ret>xm", true, 0, "abManuscript version"},
                                           MsOrCrCase{"c", false, 0, "abCorrected version"},
                                           MsOrCrCase{"<esc>", false, 5,
                                                      "abManuscript or Corrected version?  (M/C)"}),
                         ::zorvat::testing::ParamName());

// BLANKSTRING clamps its count: a negative count gives "" and 200 gives 79 blanks.
TEST(StringHelpers, BlanksDotsAndTrimming) {
    EXPECT_EQ(BLANKSTRING(-3), "");
    EXPECT_EQ(BLANKSTRING(200), std::string(79, ' '));
    EXPECT_EQ(BLANKSTRING(4), "    ");
    EXPECT_EQ(SKIPBEGINBLANKS("   "), "");
    EXPECT_EQ(SKIPBEGINBLANKS("  a b "), "a b ");
    EXPECT_EQ(SKIPENDBLANKS("a  "), "a");
    EXPECT_EQ(SKIPENDBLANKS("   "), "");

    ScriptedConsole con;
    GOTOXY(10, 2);
    WRITEDOTS(5);
    // Five dots at columns 10 to 14, and the cursor returns to the first dot.
    EXPECT_EQ(con.row(2), "         .....");
    EXPECT_EQ(con.cursor_x(), 10);
    WRITEBLANK(2);
    // The two blanks cover columns 10 and 11 and leave dots at 12 to 14.
    EXPECT_EQ(con.row(2), "           ...");
    WRITEBACK(20);
    // WRITEBACK(20) from column 10 stops at column 1.
    EXPECT_EQ(con.cursor_x(), 1);
    // Dots that reach the last column come back to the first dot, not to the next row.
    GOTOXY(78, 4);
    WRITEDOTS(3);
    EXPECT_EQ(con.cursor_x(), 78);
    EXPECT_EQ(con.cursor_y(), 4);
}

// Values are truncated toward zero to long long. Values of magnitude 2e18 give -2147483600 for
// either sign, while 1e18 passes through.
TEST(Comptrunc, TruncatesTowardZeroAndMarksHugeValues) {
    EXPECT_EQ(COMPTRUNC(-2.5L), -2);
    EXPECT_EQ(COMPTRUNC(2.5L), 2);
    EXPECT_EQ(COMPTRUNC(5.0e9L + 0.7L), 5000000000LL);
    EXPECT_EQ(COMPTRUNC(-5.0e9L - 0.7L), -5000000000LL);
    EXPECT_EQ(COMPTRUNC(2e18L), -2147483600LL);
    EXPECT_EQ(COMPTRUNC(-2e18L), -2147483600LL);
    EXPECT_EQ(COMPTRUNC(1e18L), 1000000000000000000LL);
    EXPECT_EQ(COMPTRUNC(0.999L), 0);
}

// Each known text goes on row 1 with no newline, and the cursor ends one past the whole text,
// trailing blank included. The row is compared trimmed, since code -8 ends in a blank.
TEST(ErrorMessage, TextsOfKnownCodesAndNothingForOthers) {
    const std::pair<int, const char*> known[] = {
        {-8, "Table to be read has too many values. Try using ZORVATXL. "},
        {-7, "Incorrect table number."},
        {-6, "This range does not contain any tables."},
        {-5, "Old file format (use ZVCONV to convert)."},
        {-4, "Insufficient heap memory."},
        {-3, "Invalid drive."},
        {-2, "Unexisting directory or file."},
        {-1, "Incorrect name of zij."},
        {2, "File not found."},
        {3, "Path not found."},
        {5, "File access denied."},
        {6, "Invalid file handle!"},
        {12, "Invalid file access mode."},
        {15, "Invalid drive number."},
        {100, "Disk read error."},
        {101, "Disk is full."},
        {150, "Disk is write-protected."},
        {152, "Drive not ready."},
        {156, "Disk seek error."},
        {160, "Device write fault."},
        {161, "Device read fault."},
        {162, "Oops! Hardware failure."}};
    for (const auto& [code, text] : known) {
        ScriptedConsole con;
        ERRORMESSAGE(code);
        EXPECT_EQ(con.row(1), SKIPENDBLANKS(text)) << code;
        EXPECT_EQ(con.cursor_x(), static_cast<int>(std::string_view(text).size()) + 1) << code;
        EXPECT_EQ(con.cursor_y(), 1) << code;
    }
    // Codes outside the list write nothing and leave the cursor at column 1.
    for (const int code : {0, 4, 1, -9, 99, 163}) {
        ScriptedConsole con;
        ERRORMESSAGE(code);
        EXPECT_EQ(con.cursor_x(), 1) << code;
        EXPECT_EQ(con.row(1), "") << code;
    }
}

// d is set to -1 before each read to show that a plain key leaves it alone. An extended key gives
// c = 0 and its scan code in d.
TEST(Keys, ReadKeyGivesExtendedKeysAsZeroAndScanCode) {
    ScriptedConsole con("a<up><f1><a-d>");
    char c = 1, d = 1;
    std::vector<std::pair<int, int>> got;
    ASSERT_TRUE(con.run([&] {
        for (int i = 0; i < 4; ++i) {
            d = -1;
            MYREADKEY(c, d);
            got.emplace_back(c, d);
        }
    }));
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{'a', -1}, {0, UP}, {0, F1}, {0, ALTD}}));
}

// WAITFORANYKEY returns the scan code for an extended key and the character otherwise.
TEST(Keys, WaitForAnyKeyGivesTheScanCodeOfExtendedKeys) {
    ScriptedConsole con("<f1>x");
    char a = 0, b = 0;
    ASSERT_TRUE(con.run([&] {
        a = WAITFORANYKEY();
        b = WAITFORANYKEY();
    }));
    EXPECT_EQ(a, F1);
    EXPECT_EQ(b, 'x');
}

// Nothing waits in real time. BEEP counts one beep, and BEEP and PAUSE together move the virtual
// clock 600 ms.
TEST(Sound, BeepAndPauseCostVirtualTimeOnly) {
    ScriptedConsole con;
    BEEP();
    PAUSE();
    EXPECT_EQ(con.beeps(), 1);
    EXPECT_EQ(con.time_ms(), 600);
}

}  // namespace
}  // namespace zorvat
