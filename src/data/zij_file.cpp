/*
 * Keeps the zij open in F, together with BL and SAVING, and runs the dialogues and steps that read
 * tables from it and write tables to it. For reading, OPENFORLOAD checks a name and opens F
 * read-only through open_zij. open_zij measures the file for zij_at_end, zij_beyond_end and
 * zij_cut_short, and PERFORM_GET then reads one table at a time from the current record. For
 * writing, OPENFORSAVE either starts a temporary file beside the name, for a new or overwritten
 * zij, or opens an existing zij read-write at its end and records its old length. PERFORM_SAVE
 * writes the tables, and finish_save or abandon_save must then end the save, renaming or erasing
 * the temporary file, or keeping the appended blocks or cutting them back.
 */
#include "data/zij_file.h"

#include <algorithm>
#include <utility>

#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/table_dialogues.h"
#include "data/zij_reader.h"
#include "dialogue/console.h"
#include "dialogue/line_editors.h"
#include "dialogue/toolkit.h"

namespace zorvat {

// F is the one record file that both reading and saving use: the open dialogues, the readers,
// PERFORM_SAVE and the save endings all work on it.
RecordFile F;
BLOCK BL;
// The save under way: its kind decides what finish_save and abandon_save do, and both put it back
// to the default when they finish.
ZIJSAVE SAVING;

namespace {

// The one-character marker PARAM holds while OPENFORLOAD works on a command-line name.
constexpr std::string_view PARAM_MARKER = "@";

// Whole blocks in F, measured when it was opened, and whether bytes of a block follow them.
long long zij_blocks = 0;
bool zij_cut = false;

// Sets both values from F's length. For example, 500 bytes gives 2 whole blocks (458 bytes) and
// zij_cut true for the 42 bytes left over. When the length cannot be read, zij_blocks is 0,
// zij_cut is false and the error code is returned.
int measure_zij() {
    long long bytes = 0;
    const int rc = file_length(F, bytes);
    zij_blocks = rc == IO_OK ? bytes / BLOCKSIZE : 0;
    zij_cut = rc == IO_OK && bytes % BLOCKSIZE != 0;
    return rc;
}

// Shows an open error where the dialogue began, for half a second.
void show_open_error(int x, int y, int code) {
    GOTOXY(x, y);
    CLREOL();
    ERRORMESSAGE(code);
    PAUSE();
    GOTOXY(x, y);
    CLREOL();
}

void line_up() {
    const int y = WHEREY();
    // Column 1 of the row above; on row 1 the cursor stays on row 1.
    GOTOXY(1, y > 1 ? y - 1 : 1);
}

}  // namespace

void reset_zij_file_state() {
    // Any save still under way is abandoned first, so its temporary file is erased or the append
    // is cut back before F is closed.
    if (SAVING.kind != SaveKind::None) abandon_save();
    if (is_open(F)) close_record_file(F);
    BL = BLOCK{};
    SAVING = ZIJSAVE{};
    zij_blocks = 0;
    zij_cut = false;
}

bool is_zij_extension(std::string_view ext) {
    // Only exactly four characters with a leading dot can match.
    if (ext.size() != 4 || ext[0] != '.') return false;
    for (std::size_t k = 1; k < 4; ++k)
        if ((ext[k] & ~0x20) != "ZVT"[k - 1]) return false;
    return true;
}

namespace {

// The zij file of `dir` + `name` whose extension is ".ZVT" in any case: the one typed, else
// ".ZVT", else another that exists; ".ZVT" when none does, and the one typed when the
// directory cannot be listed.
std::string existing_zij_file(const std::string& dir, const std::string& name,
                              const std::string& typed_ext) {
    const std::string preferred = typed_ext.empty() ? ".ZVT" : typed_ext;
    std::vector<std::string> names;
    // When the directory cannot be listed, the typed extension (or ".ZVT") is used without
    // checking.
    if (directory_names(dir, names) != IO_OK) return dir + name + preferred;
    // Sorted so that binary_search can be used on the list.
    std::sort(names.begin(), names.end());
    std::string found;
    for (const std::string& n : {name + preferred, name + ".ZVT"})
        if (found.empty() && std::binary_search(names.begin(), names.end(), n)) found = n;
    // Otherwise the first listed name, in sorted order, with the same stem and a ".ZVT" extension
    // in any case is taken.
    for (const std::string& n : names) {
        if (!found.empty()) break;
        const PathParts p = split_path(n);
        if (p.name == name && is_zij_extension(p.ext)) found = n;
    }
    return dir + (found.empty() ? name + ".ZVT" : found);
}

}  // namespace

int check_zij_name(const std::string& name, std::string& full) {
    // full is emptied first, so a caller sees an empty name whenever -1 is returned.
    const PathParts p = split_path(expand_path(name));
    full.clear();
    // An empty extension is accepted: existing_zij_file then supplies one.
    if ((!p.ext.empty() && !is_zij_extension(p.ext)) || p.name.empty()) return -1;
    full = existing_zij_file(p.dir, p.name, p.ext);
    return IO_OK;
}

int old_format_test(const std::string& full) {
    FileStatus st;
    // A missing entry or a directory passes this test; the open or status checks that follow
    // report those cases.
    if (file_status(full, st) != IO_OK || st.directory) return IO_OK;
    // For example, 406 bytes is 2 × 203 and leaves 177 over a multiple of 229, so the result is
    // -5. An empty file passes because 0 is a multiple of both sizes.
    if (st.size % FIVEBLOCKSIZE == 0 && st.size % BLOCKSIZE != 0) return -5;
    return IO_OK;
}

std::string OPENFORLOAD() {
    const int x = WHEREX(), y = WHEREY();
    std::string result;
    for (;;) {
        std::string name;
        // A command-line name is used once. PARAM then holds the marker, so the failure branch and
        // the ending below can tell that this attempt came from the command line.
        if (!PARAM.empty() && PARAM != PARAM_MARKER) {
            name = PARAM;
            line_up();
            PARAM = std::string(PARAM_MARKER);
        } else {
            // Otherwise the name is typed, with DEFZIJ offered; Esc gives up and returns empty.
            name = SELECTSTRING(&DEFZIJ, false);
            if (EXITCODE == ESCCODE) {
                write_line();
                return {};
            }
        }
        std::string full;
        int code = check_zij_name(name, full);
        // Each step runs only after the one before it succeeded. An old-format zij is closed
        // again, so F is never left open on a failure.
        if (code == IO_OK) code = open_zij(full);
        if (code == IO_OK) {
            code = old_format_test(full);
            if (code != IO_OK) close_zij();
        }
        if (code == IO_OK) {
            result = full;
            break;
        }
        // A failing command-line name ends the dialogue and returns empty instead of asking again.
        if (PARAM == PARAM_MARKER) {
            // Nobody watches a start for half a second: the message stays, with the name.
            GOTOXY(x, y);
            CLREOL();
            write_path_in({}, full.empty() ? name : full, ": ");
            ERRORMESSAGE(code);
            break;
        }
        // A typed name that fails shows its error and the loop asks again.
        show_open_error(x, y, code);
    }
    // The marker is cleared so that later calls prompt; a typed dialogue ends its line instead.
    if (PARAM == PARAM_MARKER) {
        PARAM.clear();
    } else {
        write_line();
    }
    return result;
}

namespace {

// Opens a file beside `path` for a new or overwritten zij.
int start_beside(const std::string& path, SaveKind kind) {
    int code = IO_OK;
    std::string temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = temporary_name_beside(path, attempt);
        code = create_record_file(F, temp, BLOCKSIZE);
        // Only an access refusal makes the loop try another name; success or any other error stops
        // it.
        if (code != IO_ACCESS_DENIED) break;
        FileStatus st;
        // A refused name that exists belongs to another file, so the next name is tried; if its
        // status cannot be read, the refusal is returned.
        if (file_status(temp, st) != IO_OK) break;  // refused, not taken
    }
    // If all 100 names were refused, the last access error is returned.
    if (code != IO_OK) return code;
    // SAVING is filled only once the temporary file is open, so a failed start leaves no save for
    // finish_save or abandon_save to end.
    SAVING = ZIJSAVE{};
    SAVING.kind = kind;
    SAVING.path = path;
    SAVING.temp_path = temp;
    return IO_OK;
}

}  // namespace

std::string OPENFORSAVE(bool OVERWRITEALLOWED) {
    const int x = WHEREX(), y = WHEREY();
    if (OVERWRITEALLOWED) LENGTHZIJ();
    std::string full;
    for (;;) {
        const std::string name = SELECTSTRING(&DEFZIJ, false);
        if (EXITCODE == ESCCODE) {
            write_line();
            return {};
        }
        int code = check_zij_name(name, full);
        if (code != IO_OK) {
            show_open_error(x, y, code);
            continue;
        }
        FileStatus st;
        code = file_status(full, st);
        if (code == IO_FILE_NOT_FOUND) {
            // A new zij: written beside its name and renamed into place when complete.
            code = start_beside(full, SaveKind::New);
            if (code == IO_OK) {
                write_line();
                return full;
            }
            show_open_error(x, y, code);
            continue;
        }
        // An existing entry must be a regular file, must not have the old format and must be
        // writable; any failure shows its error and asks again.
        if (code == IO_OK && !st.regular) code = IO_ACCESS_DENIED;
        if (code == IO_OK) code = old_format_test(full);
        if (code == IO_OK) code = test_writable(full);
        if (code != IO_OK) {
            show_open_error(x, y, code);
            continue;
        }
        break;
    }
    if (OVERWRITEALLOWED) {
        write_line();
        write_text("Append or overwrite?  (A/O)  ");
        // 'A' is the default. Esc returns before F is opened, so no save has been started.
        const char c = SELECTUPCHAR(chars_of("AO"), 'A', true);
        if (c == ESC) return {};
        if (c == 'O') {
            write_path_in("Are you sure to overwrite ", full, "?  (Y/N)  ");
            if (READYESNO('N') != 'Y') return {};
            FileStatus st;
            // Through a link the target is overwritten and the link stays.
            const int code = start_beside(follow_links(full), SaveKind::Overwrite);
            // On failure no save was started and F is not open.
            if (code != IO_OK) {
                ERRORMESSAGE(code);
                write_line();
                return {};
            }
            // The new zij keeps the old one's permissions.
            if (file_status(full, st) == IO_OK) set_permissions(F, st.mode);
            return full;
        }
    } else {
        write_line();
    }
    // The append path: the existing zij is opened read-write.
    int code = open_record_file(F, full, BLOCKSIZE, FileMode::ReadWrite);
    long long length = 0;
    if (code == IO_OK) code = file_length(F, length);
    // A length that is not whole blocks is refused and F is closed again; for example, 500 bytes
    // would leave the new blocks misaligned after 42 stray bytes.
    if (code == IO_OK && length % BLOCKSIZE != 0) {
        close_record_file(F);
        write_line(NOT_WHOLE_BLOCKS);
        return {};
    }
    if (code != IO_OK) {
        ERRORMESSAGE(code);
        write_line();
        if (is_open(F)) close_record_file(F);
        return {};
    }
    // The record index length / BLOCKSIZE is just past the last block, so writes land at the end
    // of the file.
    seek_record(F, length / BLOCKSIZE);
    SAVING = ZIJSAVE{};
    SAVING.kind = SaveKind::Append;
    SAVING.path = full;
    // cut_back truncates the file to this length if the append fails or is abandoned.
    SAVING.start_length = length;
    return full;
}

int open_zij(const std::string& full) {
    // Cleared first, so a failed open does not report the previous zij as cut short.
    zij_cut = false;
    int code = open_record_file(F, full, BLOCKSIZE, FileMode::ReadOnly);
    if (code == IO_OK) code = measure_zij();
    // A failed measurement closes F again, leaving zij_blocks at 0.
    if (code != IO_OK && is_open(F)) close_zij();
    return code;
}

int read_block(BLOCK& block) {
    BLOCKBYTES bytes;
    const int rc = read_record(F, bytes);
    if (rc != IO_OK) return rc;
    if (!decode_block(bytes, block)) block = BLOCK{};  // neither variant: fails every check
    return IO_OK;
}

bool zij_cut_short() {
    return zij_cut;
}

bool zij_at_end() {
    // Compares the record index with the whole blocks measured at open. A trailing partial block
    // does not count, so this is already true when only that partial block remains.
    return record_position(F) >= zij_blocks;
}

bool zij_beyond_end() {
    return record_position(F) > zij_blocks;
}

int close_zij() {
    // Reset even when F was not open.
    zij_blocks = 0;
    return is_open(F) ? close_record_file(F) : IO_OK;
}

std::unique_ptr<TABLE> PERFORM_GET() {
    std::unique_ptr<TABLE> TP;
    if (!ALLOCATETABLE(TP)) return nullptr;
    // The table's blocks as the file has them: its first block and, when that starts a
    // table, the value blocks it announces, as far as they can be read. The core decodes them.
    std::vector<std::uint8_t> bytes(BLOCKSIZE);
    BLOCKBYTES block;
    if (const int rc = read_record(F, block); rc != IO_OK) {
        ERRORMESSAGE(rc);
        write_line();
        return nullptr;
    }
    std::copy(block.begin(), block.end(), bytes.begin());
    // BL keeps the decoded first block for callers; a record that is neither variant becomes a
    // default block, which fails every check.
    if (!decode_block(block, BL)) BL = BLOCK{};
    if (check_first_block(BL) == HeaderFault::None) {
        // The extent counts the first block, so k starting at 1 reads extent − 1 more records; for
        // example, an extent of 4 reads three. A failed read stops early, and read_table then
        // finds blocks missing and reports BadValues.
        for (std::int32_t k = 1; k < table_extent(BL); ++k) {
            if (read_record(F, block) != IO_OK) break;
            bytes.insert(bytes.end(), block.begin(), block.end());
        }
    }
    ZIJREADER reader{bytes};
    // Only TooManyValues shows a message. Every other fault returns nullptr without one, and the
    // table is released when TP goes out of scope.
    switch (read_table(reader, *TP)) {
        case GETFAULT::None:
            return TP;
        case GETFAULT::TooManyValues:
            ERRORMESSAGE(-8);
            return nullptr;
        case GETFAULT::NoBlock:
        case GETFAULT::NotATable:
        case GETFAULT::BadValues:
            break;
    }
    return nullptr;
}

void PERFORM_SAVE(TABLE& TP) {
    // The encoded table is written at F's position; the write code, narrowed to 16 bits, goes into
    // EXITCODE.
    EXITCODE = static_cast<std::int16_t>(write_records(F, encode_table(TP, TP.CRSET)));
}

namespace {

// Cuts an appended zij back to its old length, through F or, once F is closed, by name.
int cut_back() {
    // When F is not open, it is reopened read-write by SAVING.path.
    if (!is_open(F)) {
        const int rc = open_record_file(F, SAVING.path, BLOCKSIZE, FileMode::ReadWrite);
        if (rc != IO_OK) return rc;
    }
    int rc = truncate_file(F, SAVING.start_length);
    if (rc == IO_OK) rc = sync_file(F);
    const int closed = close_record_file(F);
    // F is closed whatever happened; the truncate or sync failure comes first, else the close code
    // is returned.
    return rc != IO_OK ? rc : closed;
}

}  // namespace

int finish_save(int* undo) {
    int code = IO_OK;
    if (undo != nullptr) *undo = IO_OK;
    switch (SAVING.kind) {
        case SaveKind::None:
            // Nothing was being saved, so this only closes a zij that was open for reading.
            return close_zij();
        case SaveKind::Append:
            code = sync_file(F);
            if (code == IO_OK) code = close_record_file(F);
            if (code != IO_OK) {
                // A failed flush or close undoes the whole append; undo receives the code of that
                // cut.
                const int undone = cut_back();
                if (undo != nullptr) *undo = undone;
            }
            break;
        case SaveKind::New:
        case SaveKind::Overwrite:
            code = sync_file(F);
            // F is closed even when the sync failed, and the first failure is the one kept.
            if (const int closed = close_record_file(F); code == IO_OK) code = closed;
            if (code == IO_OK) {
                // A new zij uses a no-replace rename, so a file that appeared under the name
                // meanwhile is not replaced; an overwrite replaces the old zij.
                code = SAVING.kind == SaveKind::New
                           ? rename_file_no_replace(SAVING.temp_path, SAVING.path)
                           : rename_file(SAVING.temp_path, SAVING.path);
            }
            if (code == IO_OK) {
                // The result of syncing the directory is not checked.
                sync_directory(split_path(SAVING.path).dir);
            } else {
                // On any failure the temporary file is erased, leaving the old zij, or no file, in
                // place.
                erase_file(SAVING.temp_path);
            }
            break;
    }
    // Reset for every save kind, so a second call finds kind None.
    SAVING = ZIJSAVE{};
    return code;
}

int abandon_save() {
    int code = IO_OK;
    switch (SAVING.kind) {
        case SaveKind::None:
            close_zij();
            break;
        case SaveKind::Append:
            code = cut_back();
            break;
        case SaveKind::New:
        case SaveKind::Overwrite:
            // The temporary file is closed and erased; the zij under its own name is never
            // touched.
            if (is_open(F)) close_record_file(F);
            erase_file(SAVING.temp_path);
            break;
    }
    SAVING = ZIJSAVE{};
    return code;
}

int write_zij_file(const std::string& path, const std::vector<const TABLE*>& tables, bool replace) {
    std::string bytes;
    for (const TABLE* t : tables)
        bytes += encode_table_blocks(*t);
    // The tables' blocks are joined in order; an empty list writes an empty file.
    return replace ? replace_file(path, bytes) : write_new_file(path, bytes);
}

}  // namespace zorvat
