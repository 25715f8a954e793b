/*
 * Saves the unsaved tables of the internal zij when a session ends without a quit, and tells of
 * such saves at the next start. recover_unsaved_tables gathers them from the FIRSTTABLE chain,
 * with a committed copy in place of a table under edit. write_recovery then puts them in the first
 * free RECOVERn.ZVT, trying the current directory before HOME. recovery_zijes_note lists those
 * files in numeric order, and finish_terminal_session joins the save to the exit code.
 */
#include "shell/recovery.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/compute_state.h"
#include "compute/subtable.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/zij_file.h"
#include "dialogue/console.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"

namespace zorvat {

namespace {

// Writes the tables to the first free RECOVERn.ZVT of `dir`; the code of the last try.
int write_recovery(const std::string& dir, const std::vector<const TABLE*>& tables,
                   std::string& where) {
    int code = IO_ACCESS_DENIED;
    // Only a failure that leaves an existing file at the name moves on to the next number; success
    // and every other error stop the loop. The code returned is therefore that of the last name
    // tried, and once RECOVER99 is taken it is that file's refusal.
    for (int n = 1; n <= 99; ++n) {
        where = (dir.ends_with('/') ? dir : dir + "/") + "RECOVER" + std::to_string(n) + ".ZVT";
        code = write_zij_file(where, tables, false);
        FileStatus st;
        const bool taken =
            (code == IO_ACCESS_DENIED || code == IO_FILE_EXISTS) && file_status(where, st) == IO_OK;
        if (!taken) break;
    }
    return code;
}

// The table under edit as the commit would leave it: every entry the cursor has left as
// typed, the one under the cursor as the cursor found it. nullptr when no edit runs.
std::unique_ptr<TABLE> committed_edit() {
    const SubtableEdit& edit = subtable_under_edit;
    if (edit.table == nullptr) return nullptr;
    std::unique_ptr<TABLE> copy = copy_table(*edit.table);
    if (!copy) return nullptr;
    const auto at = static_cast<std::size_t>(edit.entry);
    const bool under_cursor = edit.entry >= 0 && edit.entry <= NEWINFO.NUMVAL;
    const SXG ms = NEWMS[at], cr = NEWCR[at];
    // The cursor's entry is put in place only for the commit, and afterwards its shown values and
    // NEWINFO are restored, so the editor's state is as before. The commit goes to a copy, so the
    // live table stays untouched.
    if (under_cursor) {
        NEWMS[at] = edit.entry_ms;
        NEWCR[at] = edit.entry_cr;
    }
    const INFORECORD info = NEWINFO;
    // When the copy cannot take the subtable, nullptr is returned and the caller writes the table
    // as it stood.
    const bool fits = COMMIT_SUBTABLE(*copy, edit.period, edit.new_subtable);
    NEWINFO = info;
    if (under_cursor) {
        NEWMS[at] = ms;
        NEWCR[at] = cr;
    }
    return fits ? std::move(copy) : nullptr;
}

}  // namespace

std::string recover_unsaved_tables() {
    if (SAVING.kind != SaveKind::None) abandon_save();
    const std::unique_ptr<TABLE> edited = committed_edit();
    std::vector<const TABLE*> unsaved;
    for (const TABLE* t = FIRSTTABLE.get(); t != nullptr; t = t->NEXT.get()) {
        const TABLE* as_written = edited && t == subtable_under_edit.table ? edited.get() : t;
        if (!as_written->SAVED) unsaved.push_back(as_written);
    }
    if (unsaved.empty()) return {};
    std::string where;
    std::string tried = current_directory();
    int code = write_recovery(tried, unsaved, where);
    if (code != IO_OK) {
        const char* home = std::getenv("HOME");
        // HOME is used only when it is set to an absolute path; otherwise the current directory's
        // failure stands.
        if (home != nullptr && *home == '/') {
            code = write_recovery(home, unsaved, where);
            tried += std::string(" nor in ") + home;
        }
    }
    if (code != IO_OK) {
        return "zorvat: the unsaved tables could not be saved in " + tried + " (" +
               std::string(error_text(code)) + ")\n";
    }
    const std::string count = unsaved.size() == 1
                                  ? std::string("1 unsaved table was")
                                  : std::to_string(unsaved.size()) + " unsaved tables were";
    return "zorvat: " + count + " saved in " + where + "\n";
}

std::string recovery_zijes_note() {
    std::vector<DirEntry> found;
    if (search_directory(".", "RECOVER*.ZVT", found) != IO_OK) return {};
    std::vector<std::pair<int, std::string>> zijes;
    for (const DirEntry& e : found) {
        // The number sits between the 7 letters of RECOVER and the 4 of .ZVT: for RECOVER12.ZVT,
        // 13 characters long, substr(7, 2) gives "12".
        const std::string_view digits = std::string_view(e.name).substr(7, e.name.size() - 11);
        const bool numbered = e.regular && e.name.starts_with("RECOVER") &&
                              e.name.ends_with(".ZVT") && !digits.empty() && digits.size() <= 2 &&
                              digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (numbered) zijes.emplace_back(std::stoi(std::string(digits)), e.name);
    }
    if (zijes.empty()) return {};
    // Pairs sort by number first, so RECOVER2.ZVT comes before RECOVER10.ZVT.
    std::sort(zijes.begin(), zijes.end());
    std::string names;
    for (std::size_t k = 0; k < zijes.size(); ++k) {
        // Three names read "A, B and C"; a single name stands alone.
        if (k > 0) names += k + 1 == zijes.size() ? " and " : ", ";
        names += zijes[k].second;
    }
    return "Unsaved tables of an earlier run are in " + names + ".";
}

int finish_terminal_session(int reason) {
    const std::string note = recover_unsaved_tables();
    if (!note.empty()) {
        std::fputs(note.c_str(), stderr);
        std::fflush(stderr);
    }
    return reason == KEY_TERMINATED ? 1 : 0;
}

}  // namespace zorvat
