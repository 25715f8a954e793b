// The almanac of mean positions: the position of a table for a date, counted through its
// years, months and days subtables; the date text of an almanac line; the date-file lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/types.h"
#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

inline constexpr int MAXALMANACTABLES = 6;
// Characters of the date field of an almanac line.
inline constexpr std::size_t ALMANAC_DATE_WIDTH = 32;
// Characters of a month name in a date text (columns 4..14).
inline constexpr std::size_t ALMANAC_MONTH_WIDTH = 11;

// The mean position of TP on the date: undefined when a needed entry is missing.
void CALCULATE_POSITION(const TABLE* TP, std::int16_t DAYNO, std::int16_t MONTH, std::int16_t YEAR,
                        SXG LONGDIFF, bool WESTERN, SXG& SUM);

// Day (2), month name (11), year (4) and the epoch name, separated by blanks.
STRING60 MAKEDATESTRING(char ERA, const SET30& INTERCALATION, std::int16_t DAY, std::int16_t MONTH,
                        std::int16_t YEAR);

// The date text filled with blanks or cut to the date field.
std::string almanac_date_field(std::string_view date_text);

// The positions, each with the places of its table's collected years, separated by five
// blanks, in the current display mode.
std::string positions_text(std::span<const TABLE* const> tables, std::span<const SXG> positions);

// Whether the bytes are well-formed UTF-8.
bool valid_utf8(std::string_view bytes);

// A line of a date file (without its line end) as code page 437 characters: UTF-8 when it
// is valid UTF-8, its own bytes otherwise; control characters (tabs) become blanks.
std::string date_line_text(std::string_view raw);

// Whether the line holds nothing but blanks.
bool blank_line(std::string_view line);

// The date in the first 32 characters of a date-file line, in the calendar of TP: day in
// columns 1-2, month name in 4-14, year in 16-19. False when they name no date of the
// calendar.
bool read_date_line(const TABLE* TP, std::string_view line, std::int16_t& DAY, std::int16_t& MONTH,
                    std::int16_t& YEAR);

}  // namespace zorvat
