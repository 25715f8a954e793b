/*
 * Walks the arguments once, left to right, putting option values into an ARGUMENTS and every other
 * argument into a list of names. Help and version return at once, and a malformed option returns
 * through usage_error. After the loop the combinations are checked: --screen and --pictures need
 * --keys; without --export the first name becomes the zij; with --export the format must be csv,
 * --keys is refused, and one or two names are required.
 */
#include "shell/arguments.h"

#include <cstddef>
#include <utility>

namespace zorvat {

namespace {

// All fields other than the action and the message keep their defaults.
ARGUMENTS usage_error(std::string text) {
    ARGUMENTS result;
    result.action = ARGUMENTS::Action::Error;
    result.error = std::move(text);
    return result;
}

constexpr const char* EXPORT_USAGE = "--export csv ZIJ [OUT]";

// "WxH" with both numbers from 1 to 32767.
bool parse_screen(const std::string& text, int& width, int& height) {
    // Only the first 'x' splits the text: "12x3x4" leaves "3x4" as the height, which the digit
    // check rejects.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const std::string& digits, int& out) {
        // Five digits keep out below 100000, so the int cannot overflow before the range check.
        // Leading zeros count, so "00800" is accepted as 800 but "000800" is too long.
        if (digits.empty() || digits.size() > 5) return false;
        out = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return out >= 1 && out <= 32767;
    };
    // The width is already written when the height then fails; the caller returns an error in that
    // case and drops the result.
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

ARGUMENTS parse_arguments(const std::vector<std::string>& args) {
    ARGUMENTS result;
    std::vector<std::string> names;
    std::optional<std::string> format;
    bool screen_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            // Everything after "--" becomes a name, so a later --help is a name too.
            names.insert(names.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         args.end());
            break;
        }
        // An error found earlier in the list returns first: "--bogus --help" gives Error, not
        // Help.
        if (a == "--help" || a == "-h") {
            result.action = ARGUMENTS::Action::Help;
            return result;
        }
        if (a == "--version") {
            result.action = ARGUMENTS::Action::Version;
            return result;
        }
        if (a == "--keys") {
            if (i + 1 >= args.size()) return usage_error("--keys needs a file of keys");
            result.key_file = args[++i];
            continue;
        }
        if (a == "--screen") {
            if (i + 1 >= args.size() ||
                !parse_screen(args[i + 1], result.screen_width, result.screen_height))
                return usage_error("--screen needs a size WxH, such as 1280x1024");
            ++i;
            screen_given = true;
            continue;
        }
        if (a == "--pictures") {
            if (i + 1 >= args.size()) return usage_error("--pictures needs a directory");
            result.pictures = args[++i];
            continue;
        }
        if (a == "--export") {
            if (i + 1 >= args.size())
                return usage_error(std::string("--export needs a format: ") + EXPORT_USAGE);
            format = args[++i];
            continue;
        }
        // A lone "-" is not taken as an option and is kept as a name.
        if (a.size() > 1 && a[0] == '-')
            return usage_error("unknown option " + a + " (zorvat --help tells more)");
        names.push_back(a);
    }
    // This is checked after the loop, so the options may come in any order. When both are given,
    // --screen is the one named.
    if (!result.key_file && (screen_given || result.pictures))
        return usage_error(std::string(screen_given ? "--screen" : "--pictures") +
                           " belongs to a scripted run: give the keys with --keys FILE");
    if (!format) {
        // Names after the first are ignored here.
        if (!names.empty()) result.zij = names.front();
        return result;
    }
    if (*format != "csv")
        return usage_error("cannot export as " + *format + ": the format is csv (" + EXPORT_USAGE +
                           ")");
    if (result.key_file) return usage_error("--export runs without keys: leave out --keys");
    if (names.empty()) return usage_error(std::string("--export needs a zij: ") + EXPORT_USAGE);
    // For example, the names "A B" give zij A and out B.
    if (names.size() > 2)
        return usage_error("--export takes a zij and at most one file to write: " +
                           std::string(EXPORT_USAGE));
    result.action = ARGUMENTS::Action::Export;
    result.zij = names[0];
    if (names.size() == 2) result.out = names[1];
    return result;
}

}  // namespace zorvat
