// The dialogues that make tables and pick them from the internal zij.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/table.h"

namespace zorvat {

// A new table with every field at its start value; when memory is short "Insufficient heap
// memory." is written and false returned.
bool ALLOCATETABLE(std::unique_ptr<TABLE>& TP);

// Lets the user pick one table; MC on entry asks for the manuscript or corrected version
// and holds the answer on return (true = manuscript). nullptr when none was picked.
TABLEPOINTER SELECTTABLE(std::string_view TEXT, bool& MC);
// Lets the user pick a range of table numbers; EXITCODE 0 when one was picked.
void SELECTTABLERANGE(std::string_view TEXT, std::int16_t& FI, std::int16_t& LA);
// Reads the number of an existing table; nullptr on Escape.
TABLEPOINTER ENTERTABLE();
// The highest number a table can have, and so the end of every range.
inline constexpr std::int16_t LAST_TABLE_NUMBER = 32767;

// Reads a range such as 3-7, -4, 12- or 5 (1..LAST_TABLE_NUMBER; an empty end is the last).
void ENTERRANGE(std::int16_t& FST, std::int16_t& LST);

// Whether `count` more table numbers can be given out. When not, a message says so (and how
// to make room) and the caller changes nothing.
bool table_numbers_available(int count);

}  // namespace zorvat
