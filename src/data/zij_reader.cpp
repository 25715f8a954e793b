/*
 * Reads tables from a span of bytes, where only whole BLOCKSIZE blocks count and the place reached
 * is kept solely in the ZIJREADER's block index. block_bytes and next_block refuse any index
 * outside the whole blocks. read_table takes a first block and then value blocks until the value
 * stream is done, while skip_table jumps ahead by the extent without decoding any values.
 */
#include "data/zij_reader.h"

#include <algorithm>

namespace zorvat {

namespace {

// The bytes of the whole block at the reader, copied out; false when there is none.
bool block_bytes(const ZIJREADER& r, BLOCKBYTES& bytes) {
    // A negative index, or one at or past the last whole block, yields nothing; trailing partial
    // bytes are never read.
    if (r.block < 0 || r.block >= zij_block_count(r)) return false;
    const auto from = r.bytes.begin() + static_cast<std::ptrdiff_t>(r.block * BLOCKSIZE);
    std::copy(from, from + BLOCKSIZE, bytes.begin());
    return true;
}

}  // namespace

std::int64_t zij_block_count(const ZIJREADER& r) {
    // Integer division drops a partial block: for example, 500 bytes gives 2.
    return static_cast<std::int64_t>(r.bytes.size() / BLOCKSIZE);
}

bool zij_reader_at_end(const ZIJREADER& r) {
    return r.block >= zij_block_count(r);
}

bool next_block(ZIJREADER& r, BLOCK& block) {
    BLOCKBYTES bytes;
    if (!block_bytes(r, bytes)) return false;
    if (!decode_block(bytes, block)) block = BLOCK{};
    ++r.block;
    return true;
}

GETFAULT read_table(ZIJREADER& r, TABLE& TP) {
    BLOCK first;
    if (!next_block(r, first)) return GETFAULT::NoBlock;
    switch (check_first_block(first)) {
        case HeaderFault::None:
            break;
        case HeaderFault::TooManyValues:
            return GETFAULT::TooManyValues;
        case HeaderFault::NotFirstBlock:
        case HeaderFault::Damaged:
            return GETFAULT::NotATable;
    }
    table_from_first_block(first, TP);
    if (TP.TOTNUMVAL == 0) return GETFAULT::None;  // a table without values is its first block
    VALUESTREAM stream;
    BLOCKBYTES bytes;
    while (!stream_done(TP, stream)) {
        // A missing block stops the table; each block taken moves the reader on, even when
        // take_value_block then rejects it.
        if (!block_bytes(r, bytes)) return GETFAULT::BadValues;
        ++r.block;
        if (!take_value_block(bytes, TP, stream)) return GETFAULT::BadValues;
    }
    return GETFAULT::None;
}

bool skip_table(ZIJREADER& r) {
    BLOCK first;
    if (!next_block(r, first)) return false;
    const std::int32_t extent = table_extent(first);
    // An extent of 0 returns false, yet the reader has already moved past this block.
    if (extent == 0) return false;
    // next_block has already moved one block, so extent − 1 is added; for example, at block 3 with
    // extent 5 the reader moves to 4 and then to 8.
    r.block += extent - 1;
    return true;
}

}  // namespace zorvat
