// VW, SE, CM, PR, DF and WR: tables shown on the screen and written to a text file.
#include <array>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "commands/commands.h"
#include "compute/subtable.h"
#include "compute/viewer.h"
#include "compute/viewer_text.h"
#include "data/data_state.h"
#include "data/sxg_editor.h"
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

void COMPARE() {
    bool mc1 = true;
    const TABLE* first = SELECTTABLE("First table to compare :  ", mc1);
    if (first == nullptr) return;
    bool mc2 = true;
    const TABLE* second = SELECTTABLE("Second table to compare:  ", mc2);
    if (second == nullptr) return;
    ENTERROUNDINGTYPE();
    if (EXITCODE != RETURNCODE) return;
    PRINT(2, first, second, nullptr, mc1, mc2, false, true);
}

// The corrected values of TP beside their differences; the table of differences is never
// in the internal zij and is released when the display ends.
void COMPUTE_DIFFERENCES(const TABLE* TP) {
    const std::unique_ptr<TABLE> differences = tabular_differences(*TP);
    if (!differences) {
        write_line("Insufficient heap memory.");
        return;
    }
    PRINT(2, TP, differences.get(), nullptr, false, false, false, false);
}

void DIFFERENCES() {
    bool mc = false;
    const TABLE* t = SELECTTABLE("Tabular differences of", mc);
    if (t != nullptr) COMPUTE_DIFFERENCES(t);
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
