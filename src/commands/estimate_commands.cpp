#include "commands/estimate_commands.h"

#include "base/cp437.h"
#include "calendar/periods.h"
#include "commands/commands.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/toolkit.h"
#include "estimate/least_squares.h"
#include "estimate/result_text.h"

namespace zorvat {

void PERFORM_LS(TABLEPOINTER table) {
    write_text("Note that the least squares estimation ");
    write_text("is implemented for modern rounding.");
    if (WAITFORANYKEY() == ESC) {
        write_line();
        return;
    }
    CLRSCR();
    write_line("LEAST SQUARES ESTIMATION");
    write_line(table->NAME);
    bool paused = false;
    for (int p = COL; p >= FRA; --p) {
        const auto P = static_cast<PERIOD>(p);
        const INFORECORD& info = table->INFOLIST[P];
        if (info.NUMVAL <= 0) continue;
        write_line();
        write_line(PERIODNAME(P));
        const LsFit fit = least_squares_fit(*table, P);
        if (fit.n <= 0) {
            write_line("No data available");
            continue;
        }
        PRINTRESULT(P, -1, info.STEP, SXGTOREAL(table->MPD), DAYS_IN_BASE(table->ERA, P, info.STEP),
                    fit.estimate, fit.spread);
        // Only the first full screen waits; the key is not examined.
        if (!paused && WHEREY() > 22) {
            GOTOXY(79, WHEREY());
            write_text("»\b"_cp);
            WAITFORANYKEY();
            write_text(" \b");
            paused = true;
        }
    }
}

void LEAST_SQUARES_ESTIMATION() {
    bool mc = false;
    const TABLEPOINTER table = SELECTTABLE("Least Squares estimation for", mc);
    if (table != nullptr) PERFORM_LS(table);
}

}  // namespace zorvat
