// IT: a new table, its name, calendar and mean motion asked, handed to the table editor.
#include <memory>
#include <string>

#include "base/cp437.h"
#include "calendar/calendar.h"
#include "commands/commands.h"
#include "compute/table_editor.h"
#include "data/internal_zij.h"
#include "data/sxg_dialogue.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "dialogue/line_editors.h"
#include "dialogue/toolkit.h"
#include "shell/menus.h"

namespace zorvat {

namespace {

// The approximate mean motion per day, from the type menu or typed; false on Escape.
bool enter_mean_motion(TABLE& table) {
    for (;;) {
        write_text("Which type of mean motion table?  (0 for help)  ");
        const std::int32_t type = ENTERINTEGER(0, 15, INTESC, false);
        write_line();
        if (EXITCODE == ESCCODE) return false;
        if (type == 0) {
            TYPEMENU();
            continue;
        }
        // Type 15 takes the motion as typed in sexagesimal, instead of from MOTION_PER_DAY.
        if (type == 15) {
            write_text("What is the approximate mean motion per day?  ");
            READSXG("", table.MPD, false, false);
            write_line();
            if (EXITCODE == ESCCODE) return false;
            write_line();
            return true;
        }
        // Types 1 to 14 index MOTION_PER_DAY. The real value is converted to sexagesimal and
        // rounded to 3 places.
        REALTOSXG(MOTION_PER_DAY[static_cast<std::size_t>(type)], table.MPD);
        MODERNROUNDINGSXG(table.MPD, 3);
        return true;
    }
}

}  // namespace

void INPUTTABLE() {
    // One free table number must exist before anything is allocated or asked.
    if (!table_numbers_available(1)) return;
    std::unique_ptr<TABLE> table;
    if (!ALLOCATETABLE(table)) return;
    table->FILENAME.clear();
    table->SAVED = false;
    table->TOTNUMVAL = 0;

    CLRSCR();
    write_line("Name of the mean motion table to be input:");
    write_line();
    WRITEBLANK(10);
    table->NAME = ENTERSTR("", 60, PURP_TABLE_NAME, false);
    // Any exit but Return abandons the command, and the unique_ptr releases the unfilled table.
    if (EXITCODE != RETURNCODE) {
        write_line();
        return;
    }
    // The name is also kept in DEFNAME, as the information editor does when a name is edited.
    DEFNAME = table->NAME;

    write_line();
    write_line();
    write_line();
    write_line("    (A=Arabic, B=Byzantine, E=Egyptian, J=Julian,");
    write_text("     M=Maliki, P=Persian, K=Bahâdur Khânî, S=Jai Singh)"_cp);
    // The cursor stands on the last help line, so the question goes two rows up, onto the last
    // blank line written before the help.
    const int help_row = WHEREY();
    GOTOXY(1, help_row - 2);
    write_text("Which type of calendar?  ");
    const char era = SELECTUPCHAR(chars_of("ABEJKLMPS"), ESC, false);
    if (era == ESC) {
        write_line();
        return;
    }
    // The next question goes below the help lines, not over them.
    GOTOXY(1, help_row);
    write_line();
    table->ERA = era;
    // The table gets the chosen calendar's default intercalation set.
    DEFAULTINTERCALATION(era, table->INTERCALATION);

    if (!enter_mean_motion(*table)) return;

    // The table starts with no subtables: every information record is empty and every manuscript
    // and corrected value is zero.
    table->INFOLIST.fill(NULINFO);
    table->NEXT = nullptr;
    table->MS.fill(ZERO);
    table->CR.fill(ZERO);
    // INSERTTABLE takes ownership, and the table it returns is the one the editor works on.
    PERFORM_MODIFY(INSERTTABLE(std::move(table)));
}

}  // namespace zorvat
