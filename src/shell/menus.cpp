/*
 * Writes the program's fixed text screens from compile-time arrays of code-page strings. MAINMENU
 * clears the screen, then writes the title centred by overview_title_line, a version line, a blank
 * line and every row of the command box. TYPEMENU writes the numbered kinds of mean motion tables
 * between blank lines at the cursor, without clearing, so it can follow whatever is already on
 * screen. Each line goes out through write_line in array order.
 */
#include "shell/menus.h"

#include <array>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "dialogue/console.h"

namespace zorvat {

namespace {

// Its length decides the centring: at 68 characters it gets 5 blanks on the left and 6 on the
// right.
constexpr std::string_view TITLE =
    "ZORVAT  -  the mean motion tables of medieval astronomical handbooks";

// The _cp suffix turns each box-drawing or accented character into a single byte, as the code-page
// literal test checks; the array's size of 20 is the number of rows MAINMENU writes.
constexpr std::array<std::string_view, 20> OVERVIEW_BOX = {
    " ╔═══════════════GENERAL════════════════╦════════════INTERNAL ZIJ═════════════╗"_cp,
    " ║CS  Clear the Screen                  ║CP  CoPy a table                     ║"_cp,
    " ║FR  Free bytes in memory and on disk  ║DA  Delete All tables                ║"_cp,
    " ║H/F1/? Help: this list of all commands║DT  Delete Tables                    ║"_cp,
    " ║Q   Quit                              ║LT  List Tables                      ║"_cp,
    " ╠════════════EXTERNAL ZIJES════════════╣MV  MoVe one or more tables          ║"_cp,
    " ║CD  Change the current Directory      ║RN  ReNumber the internal zij        ║"_cp,
    " ║DZ  Delete an external Zij            ╠═════════════CALCULATION═════════════╣"_cp,
    " ║GT  Get a Table from an external zij  ║CA  Compare All tables               ║"_cp,
    " ║GZ  Get a complete external Zij       ║CM  CoMpare two tables               ║"_cp,
    " ║LZ/LB List Zijes in directory/Branch  ║DF  compute tabular DiFferences      ║"_cp,
    " ║RZ  Rename a Zij                      ║RC  ReCompute a table                ║"_cp,
    " ║ST  Save a Table in an external zij   ║MO  MOdify a mean motion table       ║"_cp,
    " ║SZ  Save all tables in an external Zij║SE  Scribal Errors in a table        ║"_cp,
    " ╠════════════INPUT / OUTPUT════════════╣SF  Special Functions                ║"_cp,
    " ║IT  Input a mean motion Table         ╠═════════════ESTIMATION══════════════╣"_cp,
    " ║PR  Print 1, 2 or 3 tables            ║LNE Least Number of Errors criterion ║"_cp,
    " ║VW  VieW a single table               ║LS  Least Squares estimation         ║"_cp,
    " ║WR  WRite a table to an ASCII file    ║SQ  SQueeze parameters               ║"_cp,
    " ╚══════════════════════════════════════╩═════════════════════════════════════╝"_cp,
};

// Kinds 1 to 14 each pair a name with a daily motion in °/d, and 15 stands for any other kind; all
// 15 lines are written in this order.
constexpr std::array<std::string_view, 15> TABLE_KINDS = {
    "1   Solar mean motion  (wasat al-shams, ± 0;59,8 °/d)"_cp,
    "2   Lunar mean motion  (wasat al-qamar, ± 13;10,35 °/d)"_cp,
    "3   Lunar anomaly (khasa al-qamar, ± 13;3,54 °/d)"_cp,
    "4   Lunar double elongation (al-muda``af, ± 24;22,53 °/d)"_cp,
    "5   Lunar nodes (wasat al-jawzahar, ± 0;3,11 °/d)"_cp,
    "6   Saturn mean motion (wasat al-zuhal, ± 0;2,1 °/d)"_cp,
    "7   Saturn anomaly (khâsa al-zuhal, ± 0;57,8 °/d)"_cp,
    "8   Jupiter mean motion (wasat al-mushtarî, ± 0;4,59 °/d)"_cp,
    "9   Jupiter anomaly (khâsa al-mushtarî, ± 0;54,9 °/d)"_cp,
    "10  Mars mean motion (wasat al-mirrîkh, ± 0;31,27 °/d)"_cp,
    "11  Mars anomaly (khâsa al-mirrîkh, ± 0;27,42 °/d)"_cp,
    "12  Venus anomaly (khâsa al-zuhara, ± 0;36,59 °/d)"_cp,
    "13  Mercury anomaly (khâsa al-`utârid, ± 3;6,25 °/d)"_cp,
    "14  Motion of apogee / fixed stars (wasat al-awj, ± 0;0,0,9 °/d)"_cp,
    "15     other"_cp,
};

}  // namespace

std::string overview_title_line() {
    // Integer halving puts an odd leftover blank on the right: (79 - 68) / 2 = 5 blanks go before
    // the title, then resize pads the line with blanks to 79.
    const std::size_t left = (79 - TITLE.size()) / 2;
    std::string line(left, ' ');
    line += TITLE;
    line.resize(79, ' ');
    return line;
}

void MAINMENU() {
    CLRSCR();
    write_line(overview_title_line());
    write_line("     Version 2 beta for i386/win32");
    write_line();
    for (const auto line : OVERVIEW_BOX)
        write_line(line);
}

void TYPEMENU() {
    write_line();
    write_line("Types of mean motion tables:");
    for (const auto line : TABLE_KINDS)
        write_line(line);
    write_line();
}

}  // namespace zorvat
