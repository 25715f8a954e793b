// VW, SE, PR and WR: tables shown on the screen and written to a text file.
#include <array>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "commands/commands.h"
#include "compute/viewer.h"
#include "compute/viewer_text.h"
#include "data/data_state.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/line_editors.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"

namespace zorvat {

void VIEWTABLE() {
    bool mc = false;
    const TABLE* t = SELECTTABLE("Preview", mc);
    if (t != nullptr) PRINT(2, t, t, nullptr, true, false, false, false);
}

void SCRIBAL_ERRORS() {
    bool mc = false;
    const TABLE* t = SELECTTABLE("Scribal errors in", mc);
    if (t != nullptr) PRINT(2, t, t, nullptr, true, false, false, true);
}

namespace {

// "First table to print :  ", "Second table to print:  ", "Third table to print :  ".
std::string print_question(int k) {
    constexpr const char* ORDINALS[] = {"First", "Second", "Third"};
    std::string text = std::string(ORDINALS[k]) + " table to print    ";
    text.resize(24);
    text[21] = ':';
    return text;
}

}  // namespace

void PRINTTABLES() {
    if (NUMTABLES == 0 || !FIRSTTABLE) {
        write_text("No tables present.");
        return;
    }
    write_text("Number of tables to print:  (1 to 3)  ");
    const char c = SELECTUPCHAR(chars_of("123"), '1', true);
    if (c == ESC) return;
    const int n = c - '0';
    std::array<const TABLE*, 3> tables{};
    std::array<bool, 3> versions{};
    for (int k = 0; k < n; ++k) {
        bool mc = true;
        const TABLE* t = SELECTTABLE(n == 1 ? std::string("Print") : print_question(k), mc);
        if (t == nullptr) return;
        tables[static_cast<std::size_t>(k)] = t;
        versions[static_cast<std::size_t>(k)] = mc;
    }
    PRINT(static_cast<std::int16_t>(n), tables[0], tables[1], tables[2], versions[0], versions[1],
          versions[2], false);
}

namespace {

constexpr std::size_t MAXWRITTEN = 6;

// Writes the listing as UTF-8 in place of `path`; an existing name that is not a regular
// file is neither waited on nor replaced.
int write_listing(const std::string& path, const std::vector<LISTEDTABLE>& tables) {
    FileStatus st;
    if (file_status(path, st) == IO_OK && !st.regular) return IO_ACCESS_DENIED;
    return replace_file(path, cp437_text_to_utf8(tables_listing(tables)));
}

}  // namespace

void WRITETABLE() {
    std::vector<LISTEDTABLE> tables;
    while (tables.size() < MAXWRITTEN) {
        bool mc = true;
        const TABLE* t = SELECTTABLE("Write", mc);
        if (t == nullptr) break;
        tables.push_back({t, mc});
    }
    if (tables.empty()) return;
    write_text("Write to which file?  ");
    const std::string path = SELECTSTRING(&DEFFILE, false);
    if (EXITCODE != RETURNCODE) {
        write_line();
        return;
    }
    // The name typed stays readable: a message goes on a line of its own.
    write_line();
    if (write_listing(path, tables) != IO_OK) write_line("Could not write the tables.");
}

}  // namespace zorvat
