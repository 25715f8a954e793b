/*
 * Holds the shell's own globals and the program's way out. reset_program_state brings each
 * subsystem back to its start values, the file layer first and the shell last. It then reconnects
 * the calendar alarm to BEEP and the graph key source to the console's key functions.
 */
#include "shell/shell_state.h"

#include <cstdlib>

#include "calendar/calendar.h"
#include "commands/commands_state.h"
#include "compute/compute_state.h"
#include "data/data_state.h"
#include "data/zij_file.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"
#include "dialogue/toolkit.h"
#include "estimate/estimate_state.h"
#include "graphics/graphics_state.h"
#include "platform/files.h"

namespace zorvat {

std::uint8_t DOS_COLORS = 7;
std::uint16_t DOS_CURSOR = 0;
std::uint8_t DEFNO = 0;

namespace {
ProgramEndHandler program_end_handler = nullptr;
}

void reset_shell_state() {
    DOS_COLORS = 7;
    DOS_CURSOR = 0;
    DEFNO = 0;
}

void reset_program_state() {
    reset_file_faults();
    reset_zij_file_state();  // a zij left open is closed, a save under way undone
    reset_console();
    reset_dialogue_state();
    reset_graphics_state();
    reset_estimate_state();
    reset_data_state();
    reset_compute_state();
    reset_commands_state();
    reset_shell_state();
    set_calendar_alarm(BEEP);
    set_graph_key_source({KEYPRESSED, READKEY});
}

void set_program_end_handler(ProgramEndHandler handler) {
    program_end_handler = handler;
}

// If the handler returns, std::exit still ends the process, which keeps the noreturn promise; a
// null handler goes straight to exit.
void end_program(int exit_code) {
    if (program_end_handler) program_end_handler(exit_code);
    std::exit(exit_code);
}

}  // namespace zorvat
