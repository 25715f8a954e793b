/*
 * Resolves a zij name, reads the whole file, and walks its tables with a ZIJREADER. Each table is
 * read by read_table and adjusted by ADJUSTSETTINGS before append_table_csv adds one row per
 * value. Each row repeats the table's position and name, then gives the subtable letter, entry,
 * argument text and places, both values as degrees-mode sexagesimal text, and both as exact
 * decimals from append_degrees. export_zij_csv sends the finished text to a file or to standard
 * output, and turns any failure into a message and exit code 1.
 */
#include "shell/export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "base/cp437.h"
#include "calendar/periods.h"
#include "commands/external_zij.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/sxg_text.h"
#include "data/zij_file.h"
#include "data/zij_reader.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"

namespace zorvat {

namespace {

// The letter FINDP reads for each period.
constexpr std::string_view PERIOD_LETTERS = " FPHDMZESTC";

// Wide enough for a value in units of place 10 times the powers of 5 below.
using Wide = unsigned __int128;

// All powers used here fit easily in 128 bits: the largest are 60^10 (about 6·10^17) and 10^22.
constexpr Wide wide_power(unsigned base, int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= base;
    return p;
}

// v in decimal, with leading zeros to `width` digits.
void append_wide(std::string& out, Wide v, int width) {
    // Forty digits hold any unsigned 128-bit value, which has at most 39 decimal digits.
    char digits[40];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    // For example, v = 5 with width 4 gives "0005". Width 1 still writes a single "0" for zero.
    for (int i = n; i < width; ++i)
        out += '0';
    while (n > 0)
        out += digits[--n];
}

void append_csv_field(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// A value in degrees mode, whatever DISPLAYMODE, without its blanks.
void append_value(std::string& out, const SXG& value, std::int16_t places) {
    const SxgText text = SXGTOSTR(value, places, DEGREES);
    std::string compact;
    for (const char c : text.view())
        if (c != ' ') compact += c;
    append_csv_field(out, compact);
}

void append_degrees(std::string& out, const SXG& value, std::int16_t places) {
    // An undefined value leaves its field empty.
    if (UNDEFINED(value)) return;
    SXG shown = value;
    // Rounding first makes the decimal agree with the places shown in the sexagesimal columns.
    MODERNROUNDINGSXG(shown, places);
    // The value times 60^places, exactly: the integer part and the places shown.
    __int128 scaled = shown.DEGREES;
    for (int i = 1; i <= places; ++i)
        scaled = scaled * 60 + shown.DIGITS[static_cast<std::size_t>(i)];
    const bool negative = scaled < 0;
    const Wide magnitude = static_cast<Wide>(negative ? -scaled : scaled);
    const Wide unit = wide_power(60, places);
    Wide whole = magnitude / unit;
    // The fraction times 10^(2 places + 2) is rest * 4 * 5^(places + 2) / 3^places: the
    // powers of 2 and 5 of 60^places cancel, so nothing overflows and the decimal is exact.
    const Wide num = magnitude % unit * 4 * wide_power(5, places + 2);
    const Wide den = wide_power(3, places);
    // Adding half the denominator before dividing rounds half up.
    Wide decimals = (2 * num + den) / (2 * den);
    const int width = 2 * places + 2;
    // Rounding can reach 10^width, and that case carries into the whole part.
    if (decimals == wide_power(10, width)) {
        ++whole;
        decimals = 0;
    }
    // The minus sign is written only for a nonzero result, so a negative value that rounds to zero
    // prints without it.
    if (negative && (whole != 0 || decimals != 0)) out += '-';
    append_wide(out, whole, 1);
    out += '.';
    append_wide(out, decimals, width);
}

std::string_view without_blanks_around(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string io_message(int code) {
    const std::string_view text = error_text(code);
    // The message text comes padded, so the blanks are trimmed. A code with no text falls back to
    // its number.
    if (!text.empty()) return std::string(without_blanks_around(text));
    return "I/O error " + std::to_string(code) + ".";
}

std::string_view fault_text(GETFAULT fault) {
    switch (fault) {
        case GETFAULT::TooManyValues:
            return "it has more than 200 values.";
        case GETFAULT::NotATable:
            return "its first block is damaged.";
        case GETFAULT::BadValues:
            return "its values are damaged or missing.";
        // Every other fault lands here. zij_csv calls this only with a fault, never with None.
        default:
            return "the zij ends before it.";
    }
}

}  // namespace

std::string csv_field(std::string_view text) {
    std::string out;
    append_csv_field(out, text);
    return out;
}

std::string csv_degrees(SXG value, std::int16_t places) {
    std::string out;
    // Clamping places to 0..10 caps the decimals at 22 and keeps every product within 128 bits.
    append_degrees(out, value, std::clamp<std::int16_t>(places, 0, 10));
    return out;
}

void append_table_csv(std::string& csv, int position, const TABLE& TP) {
    // The prefix is built once per table and copied into each of its rows.
    std::string prefix = std::to_string(position) + ",";
    append_csv_field(prefix, cp437_to_utf8(TP.NAME));
    prefix += ',';
    for (int p = COL; p >= FRA; --p) {
        const auto P = static_cast<PERIOD>(p);
        const INFORECORD& info = TP.INFOLIST[static_cast<std::size_t>(p)];
        if (info.NUMVAL <= 0) continue;  // no subtable, and so no epoch value either
        // The text and the decimal of a value agree on its places, whatever the header says.
        const auto places = std::clamp<std::int16_t>(info.NUMSEX, 0, 10);
        // Only COL starts at entry 0, its epoch value. Other subtables start at 1.
        for (int n = P == COL ? 0 : 1; n <= info.NUMVAL; ++n) {
            const int index = n == 0 ? 0 : info.OFFSET + n;
            // Entry n sits at OFFSET + n in MS and CR. An index outside 0..MAXNUMVAL ends that
            // subtable's rows rather than reading out of range.
            if (index < 0 || index > MAXNUMVAL) break;
            const auto at = static_cast<std::size_t>(index);
            csv += prefix;
            // The letter is picked by period number; index 0 is a blank.
            csv += PERIOD_LETTERS[static_cast<std::size_t>(p)];
            csv += ',';
            csv += std::to_string(n);
            csv += ',';
            const STRING60 argument = ARG(TP.ERA, TP.INTERCALATION, P, info.EPOCH, info.STEP,
                                          static_cast<std::int16_t>(n), info.EPOCH_GIVEN);
            append_csv_field(csv, cp437_to_utf8(without_blanks_around(argument)));
            csv += ',';
            // The places column shows NUMSEX as stored, while the values use the clamped count.
            csv += std::to_string(info.NUMSEX);
            csv += ',';
            append_value(csv, TP.MS[at], places);
            csv += ',';
            append_value(csv, TP.CR[at], places);
            csv += ',';
            append_degrees(csv, TP.MS[at], places);
            csv += ',';
            append_degrees(csv, TP.CR[at], places);
            csv += '\n';
        }
    }
}

bool zij_csv(const std::string& zij, std::string& csv, std::string& error) {
    // The header is written even when reading fails later.
    csv.assign(CSV_HEADER);
    std::string full;
    // The steps stop at the first code other than IO_OK. If the name check fails, full may stay
    // empty, so the message names the zij as given.
    int code = check_zij_name(zij, full);
    if (code == IO_OK) code = old_format_test(full);
    std::string bytes;
    if (code == IO_OK) code = read_whole_file(full, bytes);
    if (code != IO_OK) {
        error = "cannot read the zij " + (full.empty() ? zij : full) + ": " + io_message(code);
        return false;
    }
    ZIJREADER reader{std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())};
    for (int position = 1; !zij_reader_at_end(reader); ++position) {
        const std::unique_ptr<TABLE> TP = new_table();
        if (!TP) {
            error = io_message(-4);
            return false;
        }
        // The first unreadable table ends the export. Rows already built are discarded, because
        // the caller writes only on success.
        if (const GETFAULT fault = read_table(reader, *TP); fault != GETFAULT::None) {
            error = "table " + std::to_string(position) + " of " + full +
                    " cannot be read: " + std::string(fault_text(fault));
            return false;
        }
        ADJUSTSETTINGS(*TP);
        append_table_csv(csv, position, *TP);
    }
    return true;
}

int export_zij_csv(const std::string& zij, const std::optional<std::string>& out) {
    std::string csv, error;
    if (!zij_csv(zij, csv, error)) {
        std::fprintf(stderr, "zorvat: %s\n", error.c_str());
        return 1;
    }
    if (out) {
        // The file gets the text only after every table has been read, so a failed read leaves OUT
        // untouched.
        if (const int rc = replace_file(*out, csv); rc != IO_OK) {
            std::fprintf(stderr, "zorvat: cannot write %s: %s\n", out->c_str(),
                         io_message(rc).c_str());
            return 1;
        }
        return 0;
    }
    // A short write or a failed flush both count as failure.
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zorvat: cannot write the CSV to standard output: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace zorvat
