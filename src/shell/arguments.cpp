#include "shell/arguments.h"

namespace zorvat {

ARGUMENTS parse_arguments(const std::vector<std::string>& args) {
    ARGUMENTS result;
    auto name = [&](const std::string& a) {
        if (!result.zij) result.zij = a;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            if (i + 1 < args.size()) name(args[i + 1]);
            break;
        }
        if (a == "--help" || a == "-h") {
            result.action = ARGUMENTS::Action::Help;
            return result;
        }
        if (a == "--version") {
            result.action = ARGUMENTS::Action::Version;
            return result;
        }
        if (a == "--keys") {
            if (i + 1 >= args.size()) {
                result.action = ARGUMENTS::Action::Error;
                result.error = "--keys needs a file of keys";
                return result;
            }
            result.key_file = args[++i];
            continue;
        }
        if (a.size() > 1 && a[0] == '-') {
            result.action = ARGUMENTS::Action::Error;
            result.error = "unknown option " + a + " (zorvat --help tells more)";
            return result;
        }
        name(a);
    }
    return result;
}

}  // namespace zorvat
