// libFuzzer target: any bytes as a zij, read in memory the ways the commands read one. A
// crash, a sanitizer report, a table that breaks the invariants, or skipping and reading
// that disagree end the run with the input saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/zij_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = zorvat::testing::check_zij_reading({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
