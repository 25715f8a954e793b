// Reading the tables of a zij from its bytes. The bytes may be a whole zij in memory or the
// blocks of one table fetched from a file; where the reading stands is passed explicitly.
// Pure: no file, no console.
#pragma once

#include <cstdint>
#include <span>

#include "data/table.h"
#include "data/zij_block.h"

namespace zorvat {

// The bytes of a zij (only whole blocks count) and the block the reading has come to.
struct ZIJREADER {
    std::span<const std::uint8_t> bytes;
    std::int64_t block = 0;
};

// Why a table could not be read.
enum class GETFAULT : std::uint8_t {
    None,
    NoBlock,        // no whole block at the reader: reading past the end
    TooManyValues,  // the first block announces more than MAXNUMVAL values
    NotATable,      // the block is no first block, or its header is inconsistent
    BadValues,      // a value block is missing, is no value block, or holds a place beyond 59
};

// Whole blocks in the reader's bytes.
std::int64_t zij_block_count(const ZIJREADER& r);
bool zij_reader_at_end(const ZIJREADER& r);

// Decodes the block at the reader and moves past it; false (and the reader left where it
// was) when no whole block is there. A record of neither variant decodes as a value block
// with a wrong check word, which fails every check.
bool next_block(ZIJREADER& r, BLOCK& block);

// Reads the table whose first block is at the reader into TP, the blocks one after the
// other as a file is read, and leaves the reader after the last block it read: after the
// table when it was read whole.
GETFAULT read_table(ZIJREADER& r, TABLE& TP);

// Moves past the table at the reader by the extent its first block gives, as GT skips a
// table and as its listing counts them; false when there is no whole block at the reader
// or it gives no extent. The reader may then stand beyond the end of a damaged zij.
bool skip_table(ZIJREADER& r);

}  // namespace zorvat
