/*
 * Runs the estimators of a table's mean motion as dialogues on the console. Least squares, least
 * number of errors and parameter squeeze each select a table with SELECTTABLE and hand it to a
 * PERFORM_ procedure. That procedure clears the screen, walks the subtables from collected years
 * down to fractions of hours, and prints one PRINTRESULT block for each subtable holding values.
 * Only the least-errors path first offers a restricted range of collected years, through
 * ENTER_COL_ARGS and ENTERARG. Escape passes between the dialogue steps through EXITCODE.
 */
#include "commands/estimate_commands.h"

#include <memory>
#include <string>

#include "base/cp437.h"
#include "calendar/periods.h"
#include "commands/commands.h"
#include "data/data_state.h"
#include "data/sxg_editor.h"
#include "data/sxg_text.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "dialogue/line_editors.h"
#include "dialogue/toolkit.h"
#include "estimate/error_graph.h"
#include "estimate/least_errors.h"
#include "estimate/least_squares.h"
#include "estimate/result_text.h"
#include "estimate/squeeze.h"

namespace zorvat {

void PERFORM_LS(TABLEPOINTER table) {
    write_text("Note that the least squares estimation ");
    write_text("is implemented for modern rounding.");
    // Escape at the note leaves before the screen is cleared; any other key goes on.
    if (WAITFORANYKEY() == ESC) {
        write_line();
        return;
    }
    CLRSCR();
    write_line("LEAST SQUARES ESTIMATION");
    write_line(table->NAME);
    bool paused = false;
    // PERIOD values are walked downward from COL to FRA, so the largest period comes first;
    // subtables without values get no heading.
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
        // A LEAST of -1 passes no error count to PRINTRESULT, unlike the least-errors results.
        PRINTRESULT(P, -1, info.STEP, SXGTOREAL(table->MPD), DAYS_IN_BASE(table->ERA, P, info.STEP),
                    fit.estimate, fit.spread);
        // Only the first full screen waits; the key is not examined.
        if (!paused && WHEREY() > 22) {
            GOTOXY(79, WHEREY());
            // The backspace keeps the cursor on the marker in column 79, so the blank written
            // after the key erases it.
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

namespace {

// The marker after a subtable or a screenful: column 79, "»", a key, a blank over it.
char wait_at_marker() {
    GOTOXY(79, WHEREY());
    write_text("»\b"_cp);
    char c = 0, d = 0;
    MYREADKEY(c, d);
    write_text(" ");
    return c;
}

const char* rounding_word(std::uint8_t rounding) {
    // Any rounding code other than 0 is reported as truncation.
    return rounding == 0 ? "Modern Rounding" : "Truncation";
}

// The subtables from collected years down to fractions of hours.
constexpr PERIOD period_at(int p) {
    return static_cast<PERIOD>(p);
}

}  // namespace

std::int16_t ENTERARG(std::int32_t first, std::int32_t step, std::int32_t last, std::int32_t def) {
    const int y = WHEREY();
    while (true) {
        // ENTERINTEGER bounds the answer to first..last; the loop adds only the check that it
        // falls on the step grid.
        const std::int32_t n = ENTERINTEGER(first, last, def, false);
        if (EXITCODE == ESCCODE) {
            write_line();
            return 0;
        }
        // k counts steps from first: with first 1000 and step 20, typing 1060 returns 3. With a
        // step of zero or less nothing is accepted, so only Escape leaves.
        if (step > 0 && (n - first) % step == 0) {
            write_line();
            return static_cast<std::int16_t>((n - first) / step);
        }
        write_text("  This is not an existing argument.");
        PAUSE();
        // Both prompts are 35 characters wide, so column 36 is where the typed answer starts; the
        // rejected answer and its message are erased from there.
        GOTOXY(36, y);
        CLREOL();
    }
}

void ENTER_COL_ARGS(const TABLE& table, std::int16_t& first_argument, std::int16_t& last_argument,
                    SXG& epoch_value) {
    const INFORECORD& info = table.INFOLIST[COL];
    first_argument = 1;
    last_argument = info.NUMVAL;
    // Without a restriction every entry is analysed against the epoch value CR[0].
    epoch_value = table.CR[0];
    write_text("Restrict the range of the collected years?  (Y/N)  ");
    const char answer = READYESNO('N');
    if (answer == ESC) {
        EXITCODE = ESCCODE;
        return;
    }
    EXITCODE = RETURNCODE;
    const std::int32_t epoch = info.EPOCH;
    const std::int32_t step = info.STEP;
    // end is the last argument: with epoch 1000, step 20 and 5 values it is 1100.
    const std::int32_t end = epoch + static_cast<std::int32_t>(info.NUMVAL) * step;
    // A step of zero or less has no arguments to choose between, and an argument beyond 16
    // bits (only from a zij file) cannot be typed: the whole range is analysed.
    if (answer != 'Y' || step <= 0 || end > 32767) return;
    write_text("Argument to use as epoch:          ");
    // Up to the last argument but one, so that an argument after it remains.
    const std::int16_t e = ENTERARG(epoch, step, end - step, epoch);
    if (EXITCODE == ESCCODE) return;
    write_text("Argument to use as last argument:  ");
    // The last argument is counted from the one after the epoch: choosing 1040 gives e 2, and then
    // 1100 gives l 2, counted from 1060.
    const std::int16_t l = ENTERARG(epoch + (e + 1) * step, step, end, end);
    if (EXITCODE == ESCCODE) return;
    // The value at argument epoch + k*step lies at CR[OFFSET + k], while the epoch's own value is
    // CR[0].
    epoch_value = e == 0 ? table.CR[0] : table.CR[static_cast<std::size_t>(info.OFFSET + e)];
    first_argument = static_cast<std::int16_t>(e + 1);
    // Continuing the example, entries 3 to 5 are analysed with the value at 1040 as epoch value.
    last_argument = static_cast<std::int16_t>(e + 1 + l);
    EXITCODE = RETURNCODE;
}

void PERFORM_LNE(TABLEPOINTER table, bool graphics) {
    // first_period becomes the largest period holding values; only when it is the collected years
    // can the range be restricted.
    int first_period = -1;
    for (int p = COL; p >= FRA; --p) {
        if (table->INFOLIST[period_at(p)].NUMVAL != 0) {
            first_period = p;
            break;
        }
    }
    if (first_period < 0) {
        write_line("No subtables present.");
        return;
    }
    LNESETTINGS settings;
    if (first_period == COL) {
        ENTER_COL_ARGS(*table, settings.FIRSTARG, settings.LASTARG, settings.EPOCHVALUE);
        if (EXITCODE == ESCCODE) return;
    } else {
        // Otherwise the settings keep their defaults except for an epoch value of ZERO.
        settings.EPOCHVALUE = ZERO;
    }
    ENTERROUNDINGTYPE();
    if (EXITCODE == ESCCODE) return;
    settings.ROUNDING = ROUNDING;
    // A false return from the graph ends the command without the text results.
    if (graphics && !PERFORM_LNE_GRAPH(*table, period_at(first_period), settings,
                                       rounding_word(settings.ROUNDING)))
        return;

    CLRSCR();
    write_line(std::string("LEAST NUMBER OF ERRORS CRITERION  (") +
               rounding_word(settings.ROUNDING) + ")");
    write_line(table->NAME);
    // One set of working tables is passed to analyse_subtable for each subtable in turn.
    const auto bounds = std::make_unique<BOUNDTABLE>();
    const auto intervals = std::make_unique<INTERVALTABLE>();
    const auto result = std::make_unique<LNERESULT>();
    for (int p = COL; p >= FRA; --p) {
        const PERIOD P = period_at(p);
        const INFORECORD& info = table->INFOLIST[P];
        if (info.NUMVAL <= 0) continue;
        write_line();
        write_line(PERIODNAME(P));
        analyse_subtable(*table, P, settings, *bounds, *intervals, *result);
        if (result->NUMBER_OF_VALUES <= 0) {
            write_line("No data available");
        } else if (result->LEAST >= result->NUMBER_OF_VALUES) {
            write_line("No estimation is possible for this subtable.");
        } else {
            // Each stretch is printed with its centre and half width beside the least error count.
            for (std::int16_t i = 0; i < result->NUMSTRETCHES; ++i) {
                const LNESTRETCH& s = result->STRETCHES[static_cast<std::size_t>(i)];
                PRINTRESULT(P, result->LEAST, info.STEP, SXGTOREAL(table->MPD),
                            DAYS_IN_BASE(table->ERA, P, info.STEP), s.CENTRE, s.HALFWIDTH);
            }
        }
        // Unlike LS and SQ, every subtable waits at its marker, and Escape skips the remaining
        // subtables.
        if (wait_at_marker() == ESC) break;
    }
    // The blank over the last marker leaves the cursor at the end of its row.
    write_line();
}

void LEAST_NUMBER_OF_ERRORS() {
    bool mc = false;
    const TABLEPOINTER table = SELECTTABLE("Least Number of Errors Criterion for", mc);
    if (table == nullptr) return;
    write_text("Display the results graphically?  (Y/N)  ");
    // The graph is the default answer; Escape ends the command before any analysis.
    const char answer = READYESNO('Y');
    if (answer == ESC) return;
    PERFORM_LNE(table, answer == 'Y');
}

void PERFORM_SQ(TABLEPOINTER table) {
    ENTERROUNDINGTYPE();
    if (EXITCODE == ESCCODE) return;
    const std::uint8_t rounding = ROUNDING;
    CLRSCR();
    write_text("PARAMETER SQUEEZE  ");
    write_line(std::string("(") + rounding_word(rounding) + ")");
    write_line(table->NAME);
    bool paused = false;
    for (int p = COL; p >= FRA; --p) {
        const PERIOD P = period_at(p);
        const INFORECORD& info = table->INFOLIST[P];
        if (info.NUMVAL > 0) {
            write_line();
            write_line(PERIODNAME(P));
            const SQUEEZE sq = squeeze_subtable(*table, P, rounding);
            PRINTRESULT(P, -1, info.STEP, SXGTOREAL(table->MPD),
                        DAYS_IN_BASE(table->ERA, P, info.STEP), sq.ESTIMATE, sq.SPREAD);
        }
        // Only the first full screen waits; the key is not examined.
        if (!paused && WHEREY() > 22) {
            // Here the check runs after absent subtables too; the backspace after wait_at_marker's
            // blank returns the cursor to the marker's column.
            wait_at_marker();
            write_text("\b");
            paused = true;
        }
    }
}

void SQUEEZE_PARAMETER() {
    bool mc = false;
    const TABLEPOINTER table = SELECTTABLE("Squeeze the mean motion parameter from", mc);
    if (table != nullptr) PERFORM_SQ(table);
}

void OPTIMUM_EPOCH_VALUE() {
    bool mc = false;
    // Selection shows the same title as the least number of errors command.
    const TABLEPOINTER table = SELECTTABLE("Least Number of Errors Criterion for", mc);
    if (table == nullptr) return;
    ENTERROUNDINGTYPE();
    if (EXITCODE == ESCCODE) return;
    // Only the found outcome carries an epoch to print; the other two end with their notice.
    const OPTIMUMEPOCH best = optimum_epoch_value(*table, ROUNDING);
    switch (best.OUTCOME) {
        case EpochSearch::no_data:
            write_line("No data available");
            return;
        case EpochSearch::not_estimable:
            write_line("No estimation is possible for this subtable.");
            return;
        case EpochSearch::found:
            break;
    }
    std::string line = "The optimal epoch value is ";
    // The epoch value is shown with the number of places the search reports.
    line += SXGTOSTR(best.OPTIMALEPOCH, best.PLACES).view();
    line += "   (" + std::to_string(best.OPTIMALNUMERRORS) + " errors)";
    write_line(line);
}

}  // namespace zorvat
