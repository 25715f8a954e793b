/*
 * Checks the three menu writers against a scripted console. MAINMENU clears the screen, draws the
 * command overview on rows 1 to 23 and leaves the cursor at column 1 of row 24. TYPEMENU and
 * MODIFYTABLEMENU write their lines at the cursor without clearing and scroll like any other
 * output. Rows are compared as readable text, while single cells are read back as raw bytes to
 * show that the screen holds one code page 437 byte per character.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/cp437.h"
#include "support/scripted_console.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;

// The overview box as row() renders it. Each line starts with one space and is 79 characters wide,
// so column 80 stays blank; BoxLinesAre79CodePage437Bytes checks this byte by byte.
const std::vector<std::string> OVERVIEW_ROWS_4_TO_23 = {
    " ╔═══════════════GENERAL════════════════╦════════════INTERNAL ZIJ═════════════╗",
    " ║CS  Clear the Screen                  ║CP  CoPy a table                     ║",
    " ║FR  Free bytes in memory and on disk  ║DA  Delete All tables                ║",
    " ║H/F1/? Help: this list of all commands║DT  Delete Tables                    ║",
    " ║Q   Quit                              ║LT  List Tables                      ║",
    " ╠════════════EXTERNAL ZIJES════════════╣MV  MoVe one or more tables          ║",
    " ║CD  Change the current Directory      ║RN  ReNumber the internal zij        ║",
    " ║DZ  Delete an external Zij            ╠═════════════CALCULATION═════════════╣",
    " ║GT  Get a Table from an external zij  ║CA  Compare All tables               ║",
    " ║GZ  Get a complete external Zij       ║CM  CoMpare two tables               ║",
    " ║LZ/LB List Zijes in directory/Branch  ║DF  compute tabular DiFferences      ║",
    " ║RZ  Rename a Zij                      ║RC  ReCompute a table                ║",
    " ║ST  Save a Table in an external zij   ║MO  MOdify a mean motion table       ║",
    " ║SZ  Save all tables in an external Zij║SE  Scribal Errors in a table        ║",
    " ╠════════════INPUT / OUTPUT════════════╣SF  Special Functions                ║",
    " ║IT  Input a mean motion Table         ╠═════════════ESTIMATION══════════════╣",
    " ║PR  Print 1, 2 or 3 tables            ║LNE Least Number of Errors criterion ║",
    " ║VW  VieW a single table               ║LS  Least Squares estimation         ║",
    " ║WR  WRite a table to an ASCII file    ║SQ  SQueeze parameters               ║",
    " ╚══════════════════════════════════════╩═════════════════════════════════════╝",
};

TEST(MainMenu, OverviewFillsLinesOneToTwentyThree) {
    ScriptedConsole con;
    // Text written beforehand must be gone: row 1 matching the title alone shows that MAINMENU
    // clears the screen before drawing.
    write_text("old text");
    MAINMENU();
    const std::string title = overview_title_line();
    ASSERT_EQ(title.size(), 79u);
    const auto first = title.find_first_not_of(' ');
    const auto last = title.find_last_not_of(' ');
    // first counts the leading spaces and 78 - last the trailing ones. Centring allows them to
    // differ by one: for example, first 30 and last 47 give 31 trailing spaces, a difference of 1.
    EXPECT_LE(std::abs(static_cast<int>(first) - static_cast<int>(78 - last)), 1);  // centred
    EXPECT_NE(title.find("ZORVAT"), std::string::npos);
    // The screen row drops the title's trailing padding, hence the substring up to the last
    // non-blank character.
    EXPECT_EQ(con.row(1), title.substr(0, last + 1));
    EXPECT_EQ(con.row(2), "     Version 2 beta for i386/win32");
    EXPECT_EQ(con.row(3), "");
    EXPECT_EQ(con.rows(4, 23), OVERVIEW_ROWS_4_TO_23);
    EXPECT_EQ(con.row(24), "");
    // The cursor ends at the start of the empty row 24, just under the box.
    EXPECT_EQ(con.cursor_x(), 1);
    EXPECT_EQ(con.cursor_y(), 24);
}

TEST(MainMenu, BoxLinesAre79CodePage437Bytes) {
    ScriptedConsole con;
    MAINMENU();
    // Any byte from 0x80 up in a box row must be one of these ten; bytes below 0x80 pass
    // unchecked.
    const std::string box_bytes = "\xC9\xCD\xCB\xBB\xBA\xCC\xB9\xC8\xCA\xBC";
    // For each box row the last non-blank column must be 79 and column 80 a space.
    for (int y = 4; y <= 23; ++y) {
        int last = 0;
        for (int x = 1; x <= 80; ++x)
            if (con.ch(x, y) != ' ') last = x;
        EXPECT_EQ(last, 79) << "row " << y;
        EXPECT_EQ(con.ch(80, y), ' ');
        for (int x = 1; x <= 79; ++x) {
            const unsigned char c = con.ch(x, y);
            EXPECT_TRUE(c < 0x80 || box_bytes.find(static_cast<char>(c)) != std::string::npos)
                << "row " << y << " column " << x << " byte " << int(c);
        }
    }
    // The corners sit at columns 2 and 79 because every box line begins with a space.
    EXPECT_EQ(con.ch(2, 4), 0xC9);
    EXPECT_EQ(con.ch(79, 23), 0xBC);
}

TEST(TypeMenu, WritesEighteenLinesAtTheCursorWithoutClearing) {
    ScriptedConsole con;
    // write_line leaves the cursor on row 2. TYPEMENU opens with a blank line there, so its
    // heading lands on row 3 and the earlier text is kept.
    write_line("above");
    TYPEMENU();
    EXPECT_EQ(con.row(1), "above");
    EXPECT_EQ(con.row(2), "");
    EXPECT_EQ(con.row(3), "Types of mean motion tables:");
    EXPECT_EQ(con.row(4), "1   Solar mean motion  (wasat al-shams, ± 0;59,8 °/d)");
    EXPECT_EQ(con.row(7), "4   Lunar double elongation (al-muda``af, ± 24;22,53 °/d)");
    EXPECT_EQ(con.row(16), "13  Mercury anomaly (khâsa al-`utârid, ± 3;6,25 °/d)");
    EXPECT_EQ(con.row(17), "14  Motion of apogee / fixed stars (wasat al-awj, ± 0;0,0,9 °/d)");
    EXPECT_EQ(con.row(18), "15     other");
    EXPECT_EQ(con.row(19), "");
    // Rows 2 to 19 make eighteen lines: a blank, the heading, fifteen entries and a closing blank.
    // The cursor is left on row 20.
    EXPECT_EQ(con.cursor_y(), 20);
    // Each sign is stored as a single code page 437 byte, not in its multi-byte text form.
    EXPECT_EQ(con.ch(41, 4), 0xF1);  // ±
    EXPECT_EQ(con.ch(50, 4), 0xF8);  // °
}

TEST(ModifyTableMenu, WritesFifteenLines) {
    ScriptedConsole con;
    MODIFYTABLEMENU();
    EXPECT_EQ(con.row(1), "Edit menu");
    EXPECT_EQ(con.row(2), "");
    EXPECT_EQ(con.row(3), "F          Fractions of hours (kusûr al-sa`ât)");
    EXPECT_EQ(con.row(12), "C          Collected years (al-sinûn al-majmû`a)");
    EXPECT_EQ(con.row(13), "<RETURN>   Specification of the table (name, calendar, etc.)");
    EXPECT_EQ(con.row(14), "<ESC>      Quit");
    EXPECT_EQ(con.row(15), "");
    EXPECT_EQ(con.cursor_y(), 16);
    // Accented letters also become one byte each, while the backquote stays its ASCII byte.
    EXPECT_EQ(con.ch(35, 3), 0x96);  // û
    EXPECT_EQ(con.ch(43, 3), 0x60);
}

TEST(Menus, ScrollLikeAnyOtherOutput) {
    ScriptedConsole con;
    // From row 20 the eighteen lines would run past the bottom of the screen. Output scrolls so
    // that the cursor stops on row 25, the closing blank is on row 24 and the last entry is on row
    // 23.
    GOTOXY(1, 20);
    TYPEMENU();
    EXPECT_EQ(con.row(24), "");
    EXPECT_EQ(con.row(23), "15     other");
    EXPECT_EQ(con.cursor_y(), 25);
}

}  // namespace
}  // namespace zorvat
