// State of subtable computation: the subtable being entered or edited, shared by the
// information editor, the subtable editor and the computation of a subtable.
#pragma once

#include <array>
#include <cstdint>

#include "data/sxg.h"
#include "data/table.h"

namespace zorvat {

// The information of the subtable under edit.
extern INFORECORD NEWINFO;
// The value at the epoch (entry 0) of a collected-years subtable.
extern SXG EPOCHVALUE;
// The tabular value of the last entry; for fractions of hours that of entry 2, half an hour.
extern SXG LASTVALUE;
// Manuscript and corrected values of the subtable under edit, by entry number 0..200.
extern SXGARRAY NEWMS;
extern SXGARRAY NEWCR;

// The subtable editor's entry loop while it runs, so that the recovery zij can hold the table
// as the commit would leave it: the table and period under edit, whether the subtable is new,
// and the entry under the cursor with its values as the cursor found them (the editor of that
// entry may hold changes not yet confirmed). `table` is nullptr when no edit runs.
struct SubtableEdit {
    TABLE* table = nullptr;
    PERIOD period = NP1;
    bool new_subtable = false;
    std::int16_t entry = 0;
    SXG entry_ms, entry_cr;
};
extern SubtableEdit subtable_under_edit;
// The column and row of the value of each item of the information editor, [0..9].
extern std::array<std::int8_t, 10> X;
extern std::array<std::int8_t, 10> Y;

void reset_compute_state();

}  // namespace zorvat
