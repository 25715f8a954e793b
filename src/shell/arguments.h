// The command line: options, and the zij to read at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvat {

struct ARGUMENTS {
    enum class Action : std::uint8_t { Run, Help, Version, Error };
    Action action = Action::Run;
    std::optional<std::string> key_file;
    std::optional<std::string> zij;  // only the first name given is used
    std::string error;               // for Error: what to tell, without "zorvat: "
};

// Reads the arguments after the program's name. "--" ends the options: what follows is a
// name even when it begins with "-", and "--" alone names nothing.
ARGUMENTS parse_arguments(const std::vector<std::string>& args);

}  // namespace zorvat
