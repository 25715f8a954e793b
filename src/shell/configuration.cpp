/*
 * Keeps the settings in a text of lines at fixed positions: the display mode first, then DEFNAME,
 * then the five entries each of DEFZIJ, DEFDIR and DEFFILE, and then the NUMDEFPAR entries of
 * DEFPAR. All these arrays are used from index 1. READ_CONFIGURATION fills the globals from the
 * file, or resets them with default_configuration when the file cannot be read. SAVE_CONFIGURATION
 * writes the same layout back with CRLF line ends through replace_file.
 */
#include "shell/configuration.h"

#include <vector>

#include "base/cp437.h"

#include "data/data_state.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"

namespace zorvat {

namespace {

// CR, LF and CRLF each end one line. A final line without an end is kept, and a trailing end adds
// no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool is_path_line(int n) {
    return n >= 3 && n <= 17;
}

bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t at = i;
        // A 0xFFFD result means a bad sequence, unless the bytes really were an encoded U+FFFD.
        if (decode_utf8(s, i) == 0xFFFD && s.substr(at, i - at) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// Line n (1-based) cut to its global's length; a missing line is empty. Path lines are
// UTF-8; one that is not, written by an earlier version, is code page 437.
std::string line_value(const std::vector<std::string_view>& lines, int n) {
    // A short file leaves the later settings empty instead of failing.
    if (n > static_cast<int>(lines.size())) return {};
    const std::string_view line = lines[static_cast<std::size_t>(n - 1)];
    if (!is_path_line(n)) return std::string(line.substr(0, MAXL_STRING60));
    const std::string path = valid_utf8(line) ? std::string(line) : cp437_to_utf8(line);
    std::size_t i = 0;
    // The cut counts characters rather than bytes, so a multibyte character is never split.
    for (std::size_t k = 0; k < MAXL_PATH && i < path.size(); ++k)
        decode_utf8(path, i);
    return path.substr(0, i);
}

}  // namespace

void default_configuration() {
    DISPLAYMODE = DEGREES;
    DEFNAME.clear();
    DEFZIJ = {};
    DEFDIR = {};
    DEFFILE = {};
    DEFPAR = {};
}

void apply_configuration_text(std::string_view text) {
    const auto lines = split_lines(text);
    const std::string mode = line_value(lines, 1);
    // Any other text, an empty line included, gives DEGREES.
    DISPLAYMODE = mode == "1" ? SIGNS : mode == "2" ? DAYSHOURS : DEGREES;
    DEFNAME = line_value(lines, 2);
    for (int i = 1; i <= 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        DEFZIJ[k] = line_value(lines, 2 + i);
        DEFDIR[k] = line_value(lines, 7 + i);
        DEFFILE[k] = line_value(lines, 12 + i);
    }
    for (int i = 1; i <= NUMDEFPAR; ++i)
        DEFPAR[static_cast<std::size_t>(i)] = line_value(lines, 17 + i);
}

std::string configuration_text() {
    std::string text;
    auto line = [&](std::string_view s) {
        text += s;
        text += "\r\n";
    };
    // The order of these lines must match the positions that apply_configuration_text reads.
    line(std::to_string(DISPLAYMODE));
    line(DEFNAME);
    for (int i = 1; i <= 5; ++i)
        line(DEFZIJ[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= 5; ++i)
        line(DEFDIR[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= 5; ++i)
        line(DEFFILE[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= NUMDEFPAR; ++i)
        line(DEFPAR[static_cast<std::size_t>(i)]);
    return text;
}

void READ_CONFIGURATION() {
    std::string text;
    // Any read failure, a missing file included, resets every setting instead of keeping the
    // earlier ones.
    if (read_whole_file(CONFIGURATION_FILE, text) != IO_OK) {
        default_configuration();
        return;
    }
    apply_configuration_text(text);
}

std::uint16_t SAVE_CONFIGURATION() {
    return static_cast<std::uint16_t>(replace_file(CONFIGURATION_FILE, configuration_text()));
}

}  // namespace zorvat
