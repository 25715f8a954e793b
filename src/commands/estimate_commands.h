// The estimators of a table's mean motion.
#pragma once

#include <cstdint>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// The least-squares estimate of every subtable of TABLE, assuming modern rounding.
void PERFORM_LS(TABLEPOINTER table);

// The least number of errors criterion on every subtable of TABLE; GRAPHICS asks for the
// error-count graph before the text results.
void PERFORM_LNE(TABLEPOINTER table, bool graphics);
// The restriction of the collected years: the entries analysed and the epoch value. EXITCODE
// 5 on Escape, else 0.
void ENTER_COL_ARGS(const TABLE& table, std::int16_t& first_argument, std::int16_t& last_argument,
                    SXG& epoch_value);
// An argument first + k x step between FIRST and LAST; returns k. EXITCODE 5 on Escape.
std::int16_t ENTERARG(std::int32_t first, std::int32_t step, std::int32_t last, std::int32_t def);

// The parameter of every subtable from its value with the largest argument.
void PERFORM_SQ(TABLEPOINTER table);

}  // namespace zorvat
