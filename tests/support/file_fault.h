// A fault of the file layer armed for as long as a guard lives: it disarms itself however
// the test leaves its scope, so a failed assertion never leaves a fault for the next test.
#pragma once

#include <cerrno>

#include "platform/files.h"

namespace zorvat::testing {

class ArmedFault {
  public:
    explicit ArmedFault(const FileFaults& faults) { FILE_FAULTS = faults; }
    ~ArmedFault() { reset_file_faults(); }
    ArmedFault(const ArmedFault&) = delete;
    ArmedFault& operator=(const ArmedFault&) = delete;

    // Arms another fault in place of this one (the counts start again).
    void rearm(const FileFaults& faults) { FILE_FAULTS = faults; }
    // What the layer counted while armed.
    long long calls() const { return FILE_FAULTS.calls; }
    bool hit() const { return FILE_FAULTS.hit; }
};

// Every write fails with `error` once `bytes` bytes have been written.
inline FileFaults fail_after_bytes(long long bytes, int error = ENOSPC) {
    FileFaults f;
    f.fail_after_bytes = bytes;
    f.error = error;
    return f;
}

// The `nth` call (1-based) of kind `call` fails with `error`; with `short_write` that call,
// a write, writes half its bytes and the next write fails as a filling disk does.
inline FileFaults fail_call(FileCall call, long long nth, int error, bool short_write = false) {
    FileFaults f;
    f.call = call;
    f.fail_call = nth;
    f.call_error = error;
    f.short_write = short_write;
    return f;
}

}  // namespace zorvat::testing
