// zorvat: the mean motion tables of medieval astronomical handbooks, in a text console.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/console.h"
#include "dialogue/keys.h"
#include "dialogue/script_backend.h"
#include "graphics/graph.h"
#include "graphics/graphics_state.h"
#include "graphics/svg.h"
#include "graphics/window.h"
#include "platform/files.h"
#include "platform/glyphs.h"
#include "platform/png_file.h"
#include "platform/process.h"
#include "platform/sdl_window.h"
#include "platform/terminal.h"
#include "shell/arguments.h"
#include "shell/export.h"
#include "shell/program.h"
#include "shell/recovery.h"
#include "shell/shell_state.h"

namespace {

using namespace zorvat;

// Written for --help and -h.
constexpr std::string_view HELP =
    "Usage: zorvat [ZIJ]\n"
    "       zorvat --keys FILE [--screen WxH] [--pictures DIR] [ZIJ]\n"
    "       zorvat --export csv ZIJ [OUT]\n"
    "\n"
    "zorvat holds, edits, recomputes and analyses the mean motion tables of medieval\n"
    "astronomical handbooks (zijes). It runs in a terminal of at least 80 x 25\n"
    "characters and is driven by the commands shown at its prompt ZORVAT> (H lists\n"
    "them, Q quits).\n"
    "\n"
    "  ZIJ          a zij file to read at start (NAME opens NAME.ZVT)\n"
    "  --keys FILE  run on a virtual screen, without a terminal, with the keys written\n"
    "               in FILE (UTF-8): characters as themselves, <ret> for Enter,\n"
    "               <esc>, <bs>, <up>, <f1>, <a-d>, <lt> for '<' and so on; line\n"
    "               ends are ignored.\n"
    "               <dump> writes the screen to standard output; when the keys run out\n"
    "               the screen is written once more and the program ends.\n"
    "               The graph of LNE opens no window then: <close> stands for closing\n"
    "               it, and a wait of the graph with no keys left ends the run too.\n"
    "  --screen WxH the screen size the graph's window is chosen by under --keys\n"
    "               (default 800x600: a window of 640 x 480)\n"
    "  --pictures DIR\n"
    "               under --keys, each <dump> (and the last screen) taken while the\n"
    "               graph's window is open also writes DIR/dump-K.png and dump-K.svg,\n"
    "               K counting the dumps of the run from 1\n"
    "  --export csv ZIJ [OUT]\n"
    "               write every table of ZIJ as CSV (UTF-8) into OUT, or to standard\n"
    "               output, without a terminal: a header, then one row per value with\n"
    "               table,name,subtable,entry,argument,places,manuscript,corrected,\n"
    "               manuscript_degrees,corrected_degrees. Exit code 0; 1 when the zij\n"
    "               or a table of it cannot be read or OUT cannot be written (nothing\n"
    "               is written then); 2 for a wrong command line.\n"
    "  --help       this text\n"
    "  --version    the version\n"
    "\n"
    "The display mode and the lists of recent names are kept in zorvat.cfg in the\n"
    "current directory. The graph of LNE opens a window on the desktop (X11 or\n"
    "Wayland); Alt-W there saves it as PNG and SVG in the current directory.\n";

// Flushed at once, so each text is out before the program goes on, a screen dump included.
void write_stdout(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Set by run_script and read by script_dump and script_keys_ran_out. In a terminal run they stay
// unset.
ScriptBackend* script = nullptr;
std::optional<std::string> pictures_dir;
int dumps_taken = 0;

// A screen dump; while the graph's window is open, with its pictures when asked for.
void script_dump(const Screen& screen) {
    // Every dump counts toward K, even without a graph. Two dumps without a graph and a third with
    // one give dump-3.png.
    write_stdout(dump_screen(screen, script->beeps));
    ++dumps_taken;
    // Pictures need the directory, an open graph and its glyphs.
    if (!pictures_dir || !GRAPH.open || !GRAPH.glyphs) return;
    const std::string base = *pictures_dir + "/dump-" + std::to_string(dumps_taken);
    int err = write_png(GRAPH.canvas, base + ".png");
    // The SVG is written only when the PNG succeeded. One message covers either failure, and the
    // run goes on.
    if (err == IO_OK) err = replace_file(base + ".svg", canvas_svg(GRAPH.canvas, *GRAPH.glyphs));
    if (err != IO_OK)
        std::fprintf(stderr, "zorvat: cannot write the pictures %s (I/O error %d)\n", base.c_str(),
                     err);
}

// The last shown screen is dumped once more before the process exits with 0.
[[noreturn]] void script_keys_ran_out(int) {
    script_dump(script->shown);
    std::exit(0);
}

[[noreturn]] void script_program_ended(int code) {
    std::exit(code);
}

int run_script(const ARGUMENTS& args) {
    const std::string& key_file = *args.key_file;
    // The directory is checked before anything runs, so a wrong DIR fails with exit 2, like other
    // command-line errors.
    if (args.pictures && test_directory(*args.pictures) != IO_OK) {
        std::fprintf(stderr, "zorvat: --pictures: %s is not a directory\n", args.pictures->c_str());
        return 2;
    }
    std::string text;
    if (const int err = read_whole_file(key_file, text); err != IO_OK) {
        std::fprintf(stderr, "zorvat: cannot read the key file %s (I/O error %d)\n",
                     key_file.c_str(), err);
        return 2;
    }
    KeyParse parsed = parse_keys(text);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zorvat: %s: %s\n", key_file.c_str(), parsed.error.c_str());
        return 2;
    }
    // These are static, so they outlive this function while the global pointers set below refer to
    // them. The captureless on_close lambda can reach window only because it is static.
    static ScriptBackend backend;
    backend.items = std::move(parsed.items);
    static OffscreenWindow window;
    // The offscreen window takes the screen size before it is handed to the graph.
    window.screen_width = args.screen_width;
    window.screen_height = args.screen_height;
    static const std::unique_ptr<GlyphSource> glyphs = make_system_font_glyphs();
    set_graph_window(&window);
    set_graph_glyphs(glyphs.get());
    pictures_dir = args.pictures;
    backend.on_dump = script_dump;
    backend.on_close = [] { window.request_close(); };
    script = &backend;
    set_console_backend(&backend);
    set_input_ended_handler(script_keys_ran_out);
    set_program_end_handler(script_program_ended);
    // Every handler is installed before this call. Nothing follows it; the handlers installed
    // above end the process with std::exit.
    RUN_PROGRAM(args.zij);
}

[[noreturn]] void terminal_input_ended(int reason) {
    // A graph's window is closed first: it gives back standard error for the message.
    graph::CLOSEGRAPH();
    restore_terminal();
    // Neither a hang-up, SIGTERM nor a terminal that stops giving input is a quit: tables not
    // saved go to a recovery zij. A closed terminal can show as the end of input before the
    // hang-up signal arrives.
    std::exit(finish_terminal_session(reason));
}

// Ends the program as a hang-up does: the graph cannot go on, and the terminal may be gone too.
[[noreturn]] void graph_display_lost() {
    // The terminal is restored before the message is printed. KEY_TERMINATED lets unsaved tables
    // go the same way as on a hang-up.
    restore_terminal();
    std::fprintf(stderr, "zorvat: the connection to the display of the graph was lost\n");
    std::exit(finish_terminal_session(KEY_TERMINATED));
}

[[noreturn]] void terminal_program_ended(int code) {
    restore_terminal();
    std::exit(code);
}

int run_terminal(const std::optional<std::string>& zij) {
    std::string error;
    // This is static, so the backend stays alive for the handlers that restore the terminal.
    static std::unique_ptr<ConsoleBackend> backend;
    backend = open_terminal(error);
    if (!backend) {
        // An error that already starts with "zorvat" is printed as is, so the prefix is not
        // doubled.
        std::fprintf(stderr, "%s%s\n",
                     error.starts_with("zorvat") ? "" : "zorvat: ", error.c_str());
        std::fprintf(stderr, "Start zorvat in a terminal, or give it keys with --keys FILE.\n");
        // Exit code 1 here, while a wrong command line gives 2.
        return 1;
    }
    set_console_backend(backend.get());
    static const std::unique_ptr<GraphWindow> window = make_sdl_window();
    static const std::unique_ptr<GlyphSource> glyphs = make_system_font_glyphs();
    set_graph_window(window.get());
    set_graph_glyphs(glyphs.get());
    // Only a terminal run installs the lost-display handler; the scripted run uses an offscreen
    // window.
    set_lost_display_handler(graph_display_lost);
    set_input_ended_handler(terminal_input_ended);
    set_program_end_handler(terminal_program_ended);
    RUN_PROGRAM(zij);
}

}  // namespace

int main(int argc, char** argv) {
    prepare_process();
    // argv[0], the program's name, is left out.
    const ARGUMENTS args = parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (args.action) {
        case ARGUMENTS::Action::Help:
            write_stdout(HELP);
            return 0;
        case ARGUMENTS::Action::Version:
            write_stdout("zorvat " ZORVAT_VERSION "\n");
            return 0;
        case ARGUMENTS::Action::Error:
            std::fprintf(stderr, "zorvat: %s\n", args.error.c_str());
            // Help and version exit with 0, a wrong command line with 2, and an export with its
            // own 0 or 1.
            return 2;
        case ARGUMENTS::Action::Export:
            // parse_arguments has already refused --keys with --export, so an export never reaches
            // the scripted or terminal run.
            return export_zij_csv(*args.zij, args.out);
        case ARGUMENTS::Action::Run:
            break;
    }
    // --keys chooses the scripted run even when a terminal is available.
    if (args.key_file) return run_script(args);
    return run_terminal(args.zij);
}
