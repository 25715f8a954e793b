// The command line: options, and the zij to read at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvat {

struct ARGUMENTS {
    enum class Action : std::uint8_t { Run, Help, Version, Error, Export };
    Action action = Action::Run;
    std::optional<std::string> key_file;
    std::optional<std::string> zij;  // for Run only the first name given is used
    std::optional<std::string> out;  // for Export: the file written, else standard output
    // With --keys: the screen the graph's window would open on, and the folder that receives
    // the pictures of the graph at each screen dump.
    int screen_width = 800, screen_height = 600;
    std::optional<std::string> pictures;
    std::string error;  // for Error: what to tell, without "zorvat: "
};

// Reads the arguments after the program's name. "--" ends the options: what follows are
// names even when they begin with "-", and "--" alone names nothing. "--screen WxH" and
// "--pictures DIR" belong to --keys. "--export csv ZIJ
// [OUT]" asks for the tables of ZIJ as CSV, with no terminal and no keys.
ARGUMENTS parse_arguments(const std::vector<std::string>& args);

}  // namespace zorvat
