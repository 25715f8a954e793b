// CA: mean positions of up to six tables for dates typed and stepped by hand or read from a
// date file, on the screen and in an almanac file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "calendar/almanac.h"
#include "calendar/calendar.h"
#include "calendar/date_entry.h"
#include "commands/commands.h"
#include "data/data_state.h"
#include "data/sxg_dialogue.h"
#include "data/sxg_text.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/line_editors.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"

namespace zorvat {

namespace {

constexpr int OUTPUT_BOTTOM = 23;
// Screen columns of the positions: after the date typed by hand, and over the end of the
// 32 characters of a date-file line.
constexpr int HAND_POSITIONS_X = 33;
constexpr std::size_t HAND_POSITIONS_WIDTH = 47;
constexpr int FILE_POSITIONS_X = 31;
constexpr std::size_t FILE_POSITIONS_WIDTH = 49;

constexpr std::string_view KEY_HELP =
    "D/W/M/Y/T/C day/week/month/year/10 years/century later  ALT-D/W/M/Y/T/C earlier";

// What the command has chosen and holds open.
struct Almanac {
    std::array<const TABLE*, MAXALMANACTABLES> tables{};
    int nt = 0;
    SXG longdiff = ZERO;
    bool western = true;
    TextWriter output;
    bool write_alarmed = false;
    TextReader dates;
    std::string date_path;
    bool from_file = false;
    bool confirm = false;
    std::int16_t day = 1, month = 1, year = 1;
    int read_error = IO_OK;
};

const TABLE* first_table(const Almanac& a) {
    return a.tables[0];
}

std::span<const TABLE* const> chosen_tables(const Almanac& a) {
    return {a.tables.data(), static_cast<std::size_t>(a.nt)};
}

// The positions of every table for the date, in the current display mode.
std::string positions_for(const Almanac& a, std::int16_t day, std::int16_t month,
                          std::int16_t year) {
    std::array<SXG, MAXALMANACTABLES> positions{};
    for (int i = 0; i < a.nt; ++i)
        CALCULATE_POSITION(a.tables[static_cast<std::size_t>(i)], day, month, year, a.longdiff,
                           a.western, positions[static_cast<std::size_t>(i)]);
    return positions_text(chosen_tables(a), {positions.data(), static_cast<std::size_t>(a.nt)});
}

STRING60 date_text(const Almanac& a, std::int16_t day, std::int16_t month, std::int16_t year) {
    const TABLE* t = first_table(a);
    return MAKEDATESTRING(t->ERA, t->INTERCALATION, day, month, year);
}

// The almanac line in the output file: UTF-8, the date field counted in characters.
void write_almanac_line(Almanac& a, std::string_view date, std::string_view positions) {
    if (!is_open(a.output)) return;
    const std::string line = almanac_date_field(date) + std::string(positions);
    if (write_text_line(a.output, cp437_to_utf8(line)) != IO_OK && !a.write_alarmed) {
        a.write_alarmed = true;  // the failure is reported when the command ends
        BEEP();
    }
}

// --- The questions before the almanac ------------------------------------------------

STRING60 table_label(int i, int nt) {
    if (nt == 1) return "Calculate from";
    constexpr std::array<const char*, MAXALMANACTABLES> ORDINALS = {"First",  "Second", "Third",
                                                                    "Fourth", "Fifth",  "Sixth"};
    STRING60 label =
        std::string(ORDINALS[static_cast<std::size_t>(i)]) + " table to calculate from";
    label.resize(30, ' ');  // 31 characters, the last of them a colon
    label += ':';
    return label;
}

bool choose_tables(Almanac& a) {
    write_text("Number of tables to calculate almanac from:  (1 to 6)  ");
    const char c = SELECTUPCHAR(chars_of("123456"), '1', true);
    if (c == ESC) return false;
    a.nt = c - '0';
    for (int i = 0; i < a.nt; ++i) {
        bool mc = false;
        const TABLE* t = SELECTTABLE(table_label(i, a.nt), mc);
        if (t == nullptr) return false;
        if (t->ERA == LF) {
            write_line("Cannot comput an almanac from a linear table.");
            return false;
        }
        a.tables[static_cast<std::size_t>(i)] = t;
    }
    int with_years = 0;
    for (int i = 0; i < a.nt; ++i)
        if (a.tables[static_cast<std::size_t>(i)]->INFOLIST[COL].NUMVAL > 0) ++with_years;
    if (with_years == 0) {
        write_line(std::string(a.nt == 1 ? "This table has no" : "None of the tables has") +
                   " a subtable for collected years.");
        write_line("No almanac can be computed.");
        return false;
    }
    if (with_years < a.nt)
        write_line(std::string("Note that ") +
                   (a.nt - with_years == 1 ? "one of the tables does" : "some of the tables do") +
                   " not have a subtable for collected years.");
    return true;
}

// W or E for a correction that is not zero; false after Escape.
bool read_direction(bool& western) {
    write_text("In Western or Eastern direction?  (W/E)  ");
    const char c = SELECTUPCHAR(chars_of("WE"), ESC, false);
    if (c == ESC) return false;
    western = c == 'W';
    return true;
}

bool read_longitude(Almanac& a) {
    write_text("Longitude correction: ");
    READSXG("", a.longdiff, false, false);
    if (EXITCODE == ESCCODE) a.longdiff = ZERO;
    write_line();
    a.western = true;
    if (SXGEQUAL(a.longdiff, ZERO)) return true;
    const bool chosen = read_direction(a.western);
    write_line();
    return chosen;
}

// The output file, written beside the name chosen; none after Escape or a No. A file that
// cannot be made is reported and the name asked again.
void choose_output(Almanac& a) {
    for (;;) {
        write_text("Write the almanac to which file?  ");
        const std::string path = SELECTSTRING(&DEFFILE, false);
        write_line();
        if (EXITCODE == ESCCODE) return;
        if (SKIPBEGINBLANKS(path).empty()) return;  // no name: no file, as after Escape
        FileStatus st;
        int rc = IO_OK;
        if (file_status(path, st) == IO_OK) {
            if (!st.regular) {
                rc = IO_ACCESS_DENIED;  // a directory is never offered for overwriting
            } else {
                write_text("Overwrite existing file?  (Y/N)  ");
                if (READYESNO('Y') != 'Y') return;
            }
        }
        if (rc == IO_OK) rc = create_text_writer(a.output, path);
        if (rc == IO_OK) return;
        ERRORMESSAGE(rc);
        write_line();
    }
}

// H or F, and the date file; false after Escape.
bool choose_source(Almanac& a) {
    write_text("Enter the dates by Hand or take them from an almanac File?  (H/F)  ");
    const char c = SELECTUPCHAR(chars_of("HF"), 'H', true);
    if (c == ESC) return false;
    if (c == 'F') {
        write_text("Take the dates from which almanac file?  ");
        a.date_path = SELECTSTRING(&DEFFILE, false);
        write_line();
        if (EXITCODE == ESCCODE) return false;
        a.from_file = open_text_reader(a.dates, a.date_path) == IO_OK;
        if (!a.from_file) {
            write_path_in("Could not open ", a.date_path, ".");
            write_line();
            write_line("Please enter the dates by hand.");
        }
    }
    if (a.from_file) {
        write_text("Confirm the output page by page?  (Y/N)  ");
        const char answer = READYESNO('Y');
        if (answer == ESC) return false;
        a.confirm = answer == 'Y';
        return true;
    }
    const TABLE* t = first_table(a);
    write_text("Initial " + EPOCHNAME(t->ERA, t->INTERCALATION) + " date:  ");
    ENTERDATE(t, a.day, a.month, a.year);
    write_line();
    return EXITCODE != ESCCODE;
}

// --- The screen of the almanac ---------------------------------------------------------

int output_top(const Almanac& a) {
    return a.nt + 3;
}

int output_height(const Almanac& a) {
    return OUTPUT_BOTTOM - output_top(a) + 1;
}

void use_output_window(const Almanac& a) {
    WINDOW(1, output_top(a), SCREEN_COLS, OUTPUT_BOTTOM);
}

// Line 1, whole: a longer longitude text leaves nothing of a shorter one.
void draw_title(const Almanac& a) {
    GOTOXY(1, 1);
    CLREOL();
    BRIGHT_TEXT();
    write_text("Mean positions calculated from:");
    std::string longitude = "Longitude difference: ";
    if (!SXGEQUAL(a.longdiff, ZERO)) longitude += a.western ? "-" : "+";
    longitude += SXGTOSTRCOMPR(a.longdiff, 10).view();
    GOTOXY(SCREEN_COLS - static_cast<int>(longitude.size()), 1);
    write_text(longitude);
    ORDINARY_TEXT();
}

STRING60 column_label(int i) {
    switch (i) {
        case 0:
            return "2nd column:  ";
        case 1:
            return "3rd column:  ";
        default:
            return std::to_string(i + 2) + "th column:  ";
    }
}

void draw_layout(const Almanac& a) {
    CLRSCR();
    draw_title(a);
    for (int i = 0; i < a.nt; ++i) {
        GOTOXY(1, i + 2);
        const TABLE* t = a.tables[static_cast<std::size_t>(i)];
        write_text(a.nt == 1 ? t->NAME : column_label(i) + t->NAME);
    }
    GOTOXY(1, SCREEN_ROWS);
    write_text(KEY_HELP);
    use_output_window(a);
    GOTOXY(1, 1);
}

// The whole screen again, line 25 cleared and the cursor below the output.
void leave_screen(const Almanac& a) {
    const int y = output_top(a) + WHEREY() - 1;
    WINDOW(1, 1, SCREEN_COLS, SCREEN_ROWS);
    GOTOXY(1, SCREEN_ROWS);
    CLREOL();
    GOTOXY(1, y);
}

// --- Lines by hand ---------------------------------------------------------------------

struct HandLine {
    std::int16_t day = 1, month = 1, year = 1;
    bool commit = false;     // Enter
    bool longitude = false;  // L
    std::int16_t exitcode = PROCESSCODE;
};

// The date moved and normalised in the calendar of the first table; refused with the alarm
// when it leaves the calendar.
void step_date(HandLine& s, const TABLE* calendar, int days, int months, int years) {
    std::int16_t day = static_cast<std::int16_t>(s.day + days);
    std::int16_t month = static_cast<std::int16_t>(s.month + months);
    std::int16_t year = static_cast<std::int16_t>(s.year + years);
    if (LEGALDATE(calendar, day, month, year)) {
        s.day = day;
        s.month = month;
        s.year = year;
    } else {
        BEEP();
    }
}

void cycle_display_mode() {
    DISPLAYMODE = static_cast<std::uint8_t>((DISPLAYMODE + 1) % 3);
}

// A step key: a letter later, its ALT key earlier.
bool step_key(HandLine& s, const TABLE* calendar, char key, int sign) {
    switch (key) {
        case 'D':
            step_date(s, calendar, sign, 0, 0);
            return true;
        case 'W':
            step_date(s, calendar, 7 * sign, 0, 0);
            return true;
        case 'M':
            step_date(s, calendar, 0, sign, 0);
            return true;
        case 'Y':
            step_date(s, calendar, 0, 0, sign);
            return true;
        case 'T':
            step_date(s, calendar, 0, 0, 10 * sign);
            return true;
        case 'C':
            step_date(s, calendar, 0, 0, 100 * sign);
            return true;
        default:
            return false;
    }
}

char letter_of_alt(char scan) {
    switch (scan) {
        case ALTD:
            return 'D';
        case ALTW:
            return 'W';
        case ALTM:
            return 'M';
        case ALTY:
            return 'Y';
        case ALTT:
            return 'T';
        case ALTC:
            return 'C';
        default:
            return 0;
    }
}

void hand_key(HandLine& s, const TABLE* calendar, char c, char d) {
    if (c == 0) {
        if (d == ALTS)
            cycle_display_mode();
        else
            step_key(s, calendar, letter_of_alt(d), -1);
        return;
    }
    c = upcase(c);
    if (c == RETURN)
        s.commit = true;
    else if (c == ESC)
        s.exitcode = ESCCODE;
    else if (c == 'L')
        s.longitude = true;
    else
        step_key(s, calendar, c, 1);
}

// The line of the date at the cursor's row, cleared first.
void draw(const Almanac& a, const HandLine& s) {
    const int y = WHEREY();
    GOTOXY(1, y);
    CLREOL();
    GOTOXY(HAND_POSITIONS_X, y);
    write_text(
        std::string_view(positions_for(a, s.day, s.month, s.year)).substr(0, HAND_POSITIONS_WIDTH));
    GOTOXY(1, y);
    write_text(
        std::string_view(date_text(a, s.day, s.month, s.year)).substr(0, ALMANAC_DATE_WIDTH));
}

// L: the new correction asked on the two lines below the date, inside the output area;
// false when Escape at the direction ends the command.
bool new_longitude(Almanac& a) {
    int y = WHEREY();
    if (y + 2 > output_height(a)) {
        GOTOXY(1, output_height(a));
        for (int n = y + 2 - output_height(a); n > 0; --n, --y)
            write_line();
    }
    GOTOXY(1, y + 1);
    CLREOL();
    write_text("New longitude correction:  ");
    READSXG("", a.longdiff, false, false);
    if (EXITCODE == ESCCODE) a.longdiff = ZERO;
    a.western = true;
    bool go_on = true;
    if (!SXGEQUAL(a.longdiff, ZERO)) {
        GOTOXY(1, y + 2);
        CLREOL();
        go_on = read_direction(a.western);
    }
    WINDOW(1, 1, SCREEN_COLS, SCREEN_ROWS);
    draw_title(a);
    use_output_window(a);
    GOTOXY(1, y + 1);
    CLREOL();
    GOTOXY(1, y + 2);
    CLREOL();
    GOTOXY(1, y);
    return go_on;
}

void lines_by_hand(Almanac& a) {
    HandLine s{a.day, a.month, a.year};
    draw(a, s);
    while (s.exitcode == PROCESSCODE) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        hand_key(s, first_table(a), c, d);
        if (s.commit) {
            s.commit = false;
            write_almanac_line(a, date_text(a, s.day, s.month, s.year),
                               positions_for(a, s.day, s.month, s.year));
            GOTOXY(1, WHEREY());
            write_line();
        } else if (s.longitude) {
            s.longitude = false;
            if (!new_longitude(a)) s.exitcode = ESCCODE;
        }
        if (s.exitcode == PROCESSCODE) draw(a, s);
    }
    GOTOXY(1, WHEREY());
    CLREOL();
}

// --- Lines from a date file -----------------------------------------------------------

void draw_file_line(std::string_view shown, std::string_view positions) {
    const int y = WHEREY();
    GOTOXY(1, y);
    CLREOL();
    write_text(shown);
    GOTOXY(FILE_POSITIONS_X, y);
    write_text(positions.substr(0, FILE_POSITIONS_WIDTH));
}

// The wait of a page: ALT-S shows the line in the next mode and waits again; false after
// Escape.
bool confirm_page(const Almanac& a, std::string_view shown, std::int16_t day, std::int16_t month,
                  std::int16_t year) {
    for (;;) {
        char c = 0, d = 0;
        MYREADKEY(c, d);
        if (c == ESC) return false;
        if (c != 0 || d != ALTS) return true;
        cycle_display_mode();
        draw_file_line(shown, positions_for(a, day, month, year));
    }
}

std::string without_outer_blanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

void lines_from_file(Almanac& a) {
    const int page = 20 - a.nt;
    std::string raw;
    long long shown_lines = 0;
    bool first = true;
    for (;;) {
        bool got = false;
        a.read_error = read_text_line(a.dates, raw, got);
        if (a.read_error != IO_OK || !got) return;
        std::string_view bytes = raw;
        if (first && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        first = false;
        const std::string text = date_line_text(bytes);
        if (blank_line(text)) continue;
        const std::string_view shown = std::string_view(text).substr(0, ALMANAC_DATE_WIDTH);
        std::int16_t day = 0, month = 0, year = 0;
        if (!read_date_line(first_table(a), shown, day, month, year)) {
            write_path_in("Incorrect date (" + without_outer_blanks(shown) + ") in file ",
                          a.date_path);
            write_line();
            return;
        }
        std::string positions = positions_for(a, day, month, year);
        draw_file_line(shown, positions);
        ++shown_lines;
        if (a.confirm && (shown_lines - 1) % page == 0) {
            const std::uint8_t mode = DISPLAYMODE;
            if (!confirm_page(a, shown, day, month, year)) {
                write_line();
                return;
            }
            if (DISPLAYMODE != mode) positions = positions_for(a, day, month, year);
        }
        write_almanac_line(a, date_text(a, day, month, year), positions);
        write_line();
    }
}

// Closes the files: the almanac, once begun, takes the name chosen. A failure to read the
// dates or to write the almanac is reported once.
void close_files(Almanac& a, bool began) {
    close_text_reader(a.dates);
    int rc = IO_OK;
    if (is_open(a.output)) {
        if (began)
            rc = commit_text_writer(a.output);
        else
            discard_text_writer(a.output);
    }
    for (const int code : {a.read_error, rc}) {
        if (code == IO_OK) continue;
        ERRORMESSAGE(code);
        write_line();
    }
}

}  // namespace

void CALCULATEALMANAC() {
    if (NUMTABLES == 0 || !FIRSTTABLE) {
        write_text("No tables present.");
        return;
    }
    Almanac a;
    if (!choose_tables(a) || !read_longitude(a)) return;
    choose_output(a);
    if (!choose_source(a)) {
        close_files(a, false);
        return;
    }
    draw_layout(a);
    if (a.from_file)
        lines_from_file(a);
    else
        lines_by_hand(a);
    leave_screen(a);
    close_files(a, true);
}

}  // namespace zorvat
