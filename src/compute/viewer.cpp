#include "compute/viewer.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/cp437.h"
#include "calendar/calendar.h"
#include "calendar/periods.h"
#include "compute/viewer_text.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/toolkit.h"

namespace zorvat {

namespace {

constexpr int PAGE_ROWS = 20;
constexpr int FIRST_VALUE_ROW = 6;
constexpr std::size_t ROW_WIDTH = 79;
constexpr int MARKER_COLUMN = 79;

// What the viewer shows: the tables, the subtable, the grid and the page.
struct TableView {
    int numtabs = 1;
    std::array<const TABLE*, 3> tables{};
    std::array<bool, 3> manuscript{};
    bool compare = false;
    PERIOD P = FRA;
    std::int32_t firsti = 1;  // 0 for collected years, whose row 0 is the epoch
    std::int32_t topi = 1;    // the first row of the page
    bool done = false;
    bool changed = true;  // the page must be drawn again
};

bool shows_period(const TableView& v, PERIOD P) {
    for (int k = 0; k < v.numtabs; ++k)
        if (v.tables[static_cast<std::size_t>(k)]->INFOLIST[P].NUMVAL > 0) return true;
    return false;
}

void set_period(TableView& v, PERIOD P) {
    v.P = P;
    v.firsti = P == COL ? 0 : 1;
    v.topi = v.firsti;
    v.changed = true;
}

TableView table_view(std::int16_t numtabs, const TABLE* tp1, const TABLE* tp2, const TABLE* tp3,
                     bool mc1, bool mc2, bool mc3, bool compare) {
    TableView v;
    v.numtabs = std::clamp<int>(numtabs, 1, 3);
    v.tables = {tp1, tp2, tp3};
    v.manuscript = {mc1, mc2, mc3};
    v.compare = compare && v.numtabs == 2;
    PERIOD first = FRA;
    for (int p = COL; p >= PAR; --p) {
        if (shows_period(v, static_cast<PERIOD>(p))) {
            first = static_cast<PERIOD>(p);
            break;
        }
    }
    set_period(v, first);
    return v;
}

struct Grid {
    std::int32_t NV = 0, FA = 0, ST = 0;
};

Grid grid_of(const TableView& v) {
    Grid g;
    DETERMINE_RANGE(static_cast<std::int16_t>(v.numtabs), v.tables[0], v.tables[1], v.tables[2],
                    v.P, g.NV, g.FA, g.ST);
    return g;
}

// --- Keys --------------------------------------------------------------------------------

void period_key(TableView& v, char c) {
    const PERIOD P = FINDP(c);
    if (P == NP1 || !shows_period(v, P)) {
        BEEP();
    } else if (P != v.P) {
        set_period(v, P);
    }
}

void scroll_to(TableView& v, std::int32_t topi) {
    if (topi == v.topi) return;
    v.topi = topi;
    v.changed = true;
}

void paging_key(TableView& v, char d) {
    const std::int32_t nv = grid_of(v).NV;
    const std::int32_t below = nv - v.topi;  // rows after the page's first
    switch (d) {
        case HOME:
            scroll_to(v, v.firsti);
            break;
        case REND:
            if (nv - v.firsti > PAGE_ROWS - 1) scroll_to(v, nv - (PAGE_ROWS - 1));
            break;
        case UP:
            if (v.topi > v.firsti) scroll_to(v, v.topi - 1);
            break;
        case DOWN:
            if (below > PAGE_ROWS - 1 && v.topi < nv) scroll_to(v, v.topi + 1);
            break;
        case PGUP:
            scroll_to(v, std::max(v.topi - PAGE_ROWS, v.firsti));
            break;
        case PGDN:
            if (below > PAGE_ROWS - 1) scroll_to(v, std::min(v.topi + PAGE_ROWS, nv));
            break;
        case ALTD:
            DISPLAYMODE = static_cast<std::uint8_t>((DISPLAYMODE + 1) % 3);
            v.changed = true;
            break;
        default:
            break;
    }
}

void view_key(TableView& v, char c, char d) {
    c = upcase(c);
    if (c == ESC) {
        v.done = true;
    } else if (c >= 'A' && c <= 'Z') {
        period_key(v, c);
    } else if (c == 0) {
        paging_key(v, d);
    }
}

// --- Drawing -----------------------------------------------------------------------------

void write_version_at_78(const TableView& v, int k, int y) {
    GOTOXY(78, y);
    write_text(v.manuscript[static_cast<std::size_t>(k)] ? "MS" : "CR");
}

void draw_headings(const TableView& v) {
    CLRSCR();
    if (v.numtabs == 1) {
        GOTOXY(1, 2);
        write_text(v.tables[0]->NAME);
        write_version_at_78(v, 0, 2);
        return;
    }
    constexpr const char* COLUMNS[] = {"2nd column:  ", "3rd column:  ", "4th column:  "};
    for (int k = 0; k < v.numtabs; ++k) {
        GOTOXY(1, 2 + k);
        write_text(std::string(COLUMNS[k]) + v.tables[static_cast<std::size_t>(k)]->NAME);
        write_version_at_78(v, k, 2 + k);
    }
    if (v.compare) {
        GOTOXY(1, 2 + v.numtabs);
        write_text(std::string(COLUMNS[v.numtabs]) + "differences");
    }
}

// The argument of row I: its text for an argument beyond the 16-bit range is the number.
std::string argument_text(const TableView& v, const Grid& g, std::int32_t I) {
    const TABLE& first = *v.tables[0];
    const std::int64_t argument = static_cast<std::int64_t>(g.FA) + std::int64_t{I} * g.ST;
    const auto n = static_cast<std::int16_t>(std::clamp<std::int32_t>(I, 0, MAXINT));
    if (argument < -MAXINT - 1 || argument > MAXINT) return right_aligned(argument, 4);
    return ARG(first.ERA, first.INTERCALATION, v.P, static_cast<std::int16_t>(argument), 0, n,
               first.INFOLIST[v.P].EPOCH_GIVEN);
}

std::string row_text(const TableView& v, const Grid& g, std::int32_t I) {
    std::string text = argument_text(v, g, I);
    std::array<SXG, 3> values{};
    const std::int32_t argument = g.FA + I * g.ST;
    for (std::size_t k = 0; k < static_cast<std::size_t>(v.numtabs); ++k)
        text += VALUESTRING(v.tables[k], v.P, argument, v.manuscript[k], values[k]);
    if (v.compare) text += ERRORSTRING(values[0], values[1], v.tables[0]->INFOLIST[v.P].NUMSEX);
    text.resize(ROW_WIDTH, ' ');
    return text;
}

void draw_page(const TableView& v) {
    WINDOW(1, 1, 80, 1);
    BRIGHT_TEXT();
    CLRSCR();
    write_text("Values for " + PERIODNAME(v.P));
    ORDINARY_TEXT();
    WINDOW(1, FIRST_VALUE_ROW, 80, FIRST_VALUE_ROW + PAGE_ROWS - 1);
    CLRSCR();
    const Grid g = grid_of(v);
    if (g.NV <= 0) return;
    const std::int32_t last = std::min(g.NV, v.topi + PAGE_ROWS - 1);
    for (std::int32_t i = std::max(v.topi, v.firsti); i <= last; ++i) {
        const int y = static_cast<int>(i - v.topi) + 1;
        GOTOXY(1, y);
        write_text(row_text(v, g, i));
        // The marker stands over the row's last character; column 80 stays empty.
        GOTOXY(MARKER_COLUMN, y);
        if (i == last) {
            write_text(i < g.NV ? "»"_cp : "▄"_cp);
        } else if (i == v.topi) {
            write_text(i > v.firsti ? "«"_cp : "▀"_cp);
        }
    }
}

// Back to the whole screen, below the page.
void leave_view() {
    const int x = WHEREX(), y = WHEREY();
    WINDOW(1, 1, 80, 25);
    GOTOXY(x, y + FIRST_VALUE_ROW - 1);
    write_line();
}

}  // namespace

void PRINT(std::int16_t NUMTABS, const TABLE* TP1, const TABLE* TP2, const TABLE* TP3, bool MC1,
           bool MC2, bool MC3, bool COMPARE) {
    TableView v = table_view(NUMTABS, TP1, TP2, TP3, MC1, MC2, MC3, COMPARE);
    ORDINARY_TEXT();
    draw_headings(v);
    while (!v.done) {
        if (v.changed) draw_page(v);
        v.changed = false;
        char c = 0, d = 0;
        MYREADKEY(c, d);
        view_key(v, c, d);
    }
    leave_view();
}

}  // namespace zorvat
