// Reads a zij in memory in every way the commands read one, for the damaged-zij tests and
// the fuzz target: through from the start as GZ reads it, table by table as GT's listing
// counts them, and each table again after skipping the tables before it as GT skips them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zorvat::testing {

// The first fault found (a broken table, skipping and reading that disagree, a listing that
// loses tables), or empty. `tables_read`, when given, is the count read through.
std::string check_zij_reading(std::span<const std::uint8_t> bytes, int* tables_read = nullptr);

}  // namespace zorvat::testing
