/*
 * Reads one zij's bytes in three ways and returns the first disagreement as text, or an empty
 * string when all agree. The through pass records, for each table, the blocks where its reading
 * begins and ends and its encoding. The listing pass counts tables by skipping alone. The last
 * pass, for each recorded table, skips the tables before it, reads it again and compares position
 * and encoding with the through pass.
 */
#include "support/zij_check.h"

#include <memory>
#include <vector>

#include "data/internal_zij.h"
#include "data/zij_block.h"
#include "data/zij_reader.h"
#include "support/table_invariants.h"

namespace zorvat::testing {

namespace {

// Where each table read through begins, and its encoding.
struct ReadTable {
    // The reader's block before and after the table is read.
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string encoded;
};

}  // namespace

std::string check_zij_reading(std::span<const std::uint8_t> bytes, int* tables_read) {
    std::vector<ReadTable> read;
    ZIJREADER through{bytes};
    while (!zij_reader_at_end(through)) {
        const std::unique_ptr<TABLE> t = new_table();
        ReadTable r{.start = through.block};
        // A read fault only ends the through pass; the tables read before it are the ones the
        // later passes check.
        if (read_table(through, *t) != GETFAULT::None) break;
        r.end = through.block;
        const std::string broken = broken_invariant(*t);
        if (!broken.empty()) return "table " + std::to_string(read.size() + 1) + ": " + broken;
        // Kept to compare with the same table read again after skipping.
        r.encoded = encode_table_blocks(*t);
        read.push_back(r);
    }
    if (tables_read != nullptr) *tables_read = static_cast<int>(read.size());

    // The listing stops at the first table it cannot step over, or beyond the end.
    ZIJREADER listing{bytes};
    std::size_t listed = 0;
    bool listed_whole = true;
    while (!zij_reader_at_end(listing)) {
        // A skip that lands past the zij's block count also counts as a listing stopped early.
        if (!skip_table(listing) || listing.block > zij_block_count(listing)) {
            listed_whole = false;
            break;
        }
        ++listed;
    }
    // Only a listing that reached the end is held to the count; one stopped early may count fewer.
    if (listed_whole && listed < read.size()) return "the listing lost tables";

    for (std::size_t k = 0; k < read.size(); ++k) {
        ZIJREADER r{bytes};
        for (std::size_t j = 0; j < k; ++j)
            if (!skip_table(r)) return "table " + std::to_string(j + 1) + " cannot be skipped";
        if (r.block != read[k].start)
            return "table " + std::to_string(k + 1) + " is skipped to another block";
        const std::unique_ptr<TABLE> t = new_table();
        if (read_table(r, *t) != GETFAULT::None)
            return "table " + std::to_string(k + 1) + " is not read after skipping";
        if (encode_table_blocks(*t) != read[k].encoded)
            return "table " + std::to_string(k + 1) + " reads otherwise after skipping";
        // Skipping from the recorded start alone must end at the block where the through reading
        // ended.
        ZIJREADER skipped{bytes, read[k].start};
        if (!skip_table(skipped) || skipped.block != read[k].end)
            return "table " + std::to_string(k + 1) + " is skipped otherwise than it is read";
    }
    return {};
}

}  // namespace zorvat::testing
