// zorvat --export csv ZIJ [OUT]: every table of a zij as CSV, one row per value, for other
// programs. Runs without a terminal, keys or configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// The first line of the CSV.
inline constexpr std::string_view CSV_HEADER =
    "table,name,subtable,entry,argument,places,manuscript,corrected,manuscript_degrees,"
    "corrected_degrees\n";

// A field as RFC 4180 writes it: in double quotes, its quotes doubled, when it holds a comma,
// a quote or a line end.
std::string csv_field(std::string_view text);

// A value as a decimal number of degrees: its value rounded half up to `places` places, as
// the tables show it, written exactly to 2 * places + 2 decimals; empty when undefined.
std::string csv_degrees(SXG value, std::int16_t places);

// The rows of the table at `position` in its zij: subtables from the collected years down to
// the fractions of hours, entries ascending (entry 0 is the epoch value of collected years).
void append_table_csv(std::string& csv, int position, const TABLE& TP);

// The CSV of every table of the zij named `zij` (NAME opens NAME.ZVT), each read as GT
// reads it; false, with the reason in `error`, when the zij or one of its tables cannot be
// read.
bool zij_csv(const std::string& zij, std::string& csv, std::string& error);

// Writes the CSV of a zij to `out`, replaced only when complete, or without it to standard
// output. The exit code: 0, or 1 with the message on standard error and nothing written.
int export_zij_csv(const std::string& zij, const std::optional<std::string>& out);

}  // namespace zorvat
