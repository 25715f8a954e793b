// The internal zij: the numbered list of tables in memory. The list is changed only here,
// so that FIRSTTABLE, LASTTABLE, NUMTABLES and TABLENO always agree with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/types.h"
#include "data/table.h"

namespace zorvat {

// The approximate daily motion of each kind of table of the type menu, [1..14].
extern const std::array<long double, 15> MOTION_PER_DAY;

// A new table with every field at its start value; nullptr when memory is short.
std::unique_ptr<TABLE> new_table();
// A copy of a table with every field but its link, outside the list; nullptr when memory
// is short.
std::unique_ptr<TABLE> copy_table(const TABLE& source);
// Appends the table to the internal zij, which takes it over, and numbers it.
TABLEPOINTER INSERTTABLE(std::unique_ptr<TABLE> NEW);
TABLEPOINTER FINDTABLE(std::int16_t TN);
bool PRESENT(std::int16_t TN);
PERIOD FINDP(char C);
bool INFOEQUAL(const INFORECORD& A, const INFORECORD& B);
void SETMS(TABLE& TP, std::int16_t I, const SXG& value);
void SETCR(TABLE& TP, std::int16_t I, const SXG& value);
// Brings CRSET and NUMCR up to date and gives the table's size in a zij file in bytes.
std::int32_t LENGTHTABLE(TABLE& TP);
std::int32_t LENGTHZIJ();

// The table before `table` in the list (nullptr for the first or an absent table).
TABLEPOINTER table_before(const TABLE* table);

// Takes a table of the list out of it and gives it to the caller (its number stays).
std::unique_ptr<TABLE> unlink_table(TABLE* table);
// Takes a table out of the list and frees it; TABLENO comes down to the highest number
// still present.
void delete_table(TABLE* table);
// Frees every table: the internal zij is empty and numbering starts again at 1.
void clear_internal_zij();

// Whether `count` more table numbers can be given out (they are 16-bit).
bool table_numbers_left(int count);

}  // namespace zorvat
