/*
 * Runs one session: every subsystem is reset, the screen saved, the configuration read and the
 * command overview shown. A zij named on the command line is then loaded and made the first start
 * entry. A note on recovery zijes left by an earlier run follows, and COMMAND takes over.
 */
#include "shell/program.h"

#include "commands/commands.h"
#include "data/data_state.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"
#include "shell/configuration.h"
#include "shell/interpreter.h"
#include "shell/menus.h"
#include "shell/recovery.h"
#include "shell/shell_state.h"

namespace zorvat {

void move_start_zij_to_front(const std::string& full_name) {
    // Start-up searches three entries and drops the fourth, unlike the history lists.
    DEFNO = static_cast<std::uint8_t>(move_to_front(DEFZIJ, full_name, 3));
}

void RUN_PROGRAM(const std::optional<std::string>& zij_argument) {
    reset_program_state();
    SAVE_DOS_SCREEN();
    READ_CONFIGURATION();
    ORDINARY_TEXT();
    MAINMENU();
    if (zij_argument) {
        PARAM = expand_path(*zij_argument);
        move_start_zij_to_front(PARAM);
        GETTABLES();
        write_line();
    } else {
        PARAM.clear();
    }
    if (const std::string note = recovery_zijes_note(); !note.empty()) write_line(note);
    COMMAND();
}

}  // namespace zorvat
