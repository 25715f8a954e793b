#include "shell/recovery.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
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
    for (int n = 1; n <= 99; ++n) {
        where = (dir.ends_with('/') ? dir : dir + "/") + "RECOVER" + std::to_string(n) + ".ZVT";
        code = write_zij_file(where, tables, false);
        FileStatus st;
        if (code != IO_ACCESS_DENIED || file_status(where, st) != IO_OK) break;  // not taken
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
    if (under_cursor) {
        NEWMS[at] = edit.entry_ms;
        NEWCR[at] = edit.entry_cr;
    }
    const INFORECORD info = NEWINFO;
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
    int code = write_recovery(current_directory(), unsaved, where);
    if (code != IO_OK) {
        const char* home = std::getenv("HOME");
        if (home != nullptr && *home == '/') code = write_recovery(home, unsaved, where);
    }
    if (code != IO_OK) {
        return "zorvat: the unsaved tables could not be saved (" + std::string(error_text(code)) +
               ")\n";
    }
    const std::string count = unsaved.size() == 1
                                  ? std::string("1 unsaved table was")
                                  : std::to_string(unsaved.size()) + " unsaved tables were";
    return "zorvat: " + count + " saved in " + where + "\n";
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
