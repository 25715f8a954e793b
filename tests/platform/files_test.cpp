/*
 * Checks path expansion, the mapping from errno to numeric I/O codes, and replacing or reading
 * whole files, including a write that fails partway. The tests that touch files hold a TempDir for
 * their whole length.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "support/file_fault.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

TEST(ExpandPath, MakesFullPathsAsTyped) {
    testing::TempDir dir;
    const std::string cwd = current_directory();
    // Empty gives the current directory, and relative names are joined to it as typed, spaces
    // included.
    EXPECT_EQ(expand_path(""), cwd);
    EXPECT_EQ(expand_path("abc"), cwd + "/abc");
    EXPECT_EQ(expand_path("Tables/Alfonsine ZIJ.zvt"), cwd + "/Tables/Alfonsine ZIJ.zvt");
    EXPECT_EQ(expand_path("/home/ana/zijes"), "/home/ana/zijes");
    EXPECT_EQ(expand_path("/home/ana/zijes/"), "/home/ana/zijes/");
    EXPECT_EQ(expand_path("/a/./b/../c"), "/a/c");
    EXPECT_EQ(expand_path("/.."), "/");
    EXPECT_EQ(expand_path("/"), "/");
    EXPECT_EQ(expand_path("//a//b"), "/a/b");
    ::setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(expand_path("~/zijes"), "/home/ana/zijes");
    EXPECT_EQ(expand_path("~"), "/home/ana");
    // ~ is expanded only when it stands alone or comes before a slash.
    EXPECT_EQ(expand_path("~x"), cwd + "/~x");
}

TEST(IoCodes, FromErrno) {
    EXPECT_EQ(io_code_from_errno(ENOENT, false), 2);
    EXPECT_EQ(io_code_from_errno(ENOTDIR, false), 3);
    EXPECT_EQ(io_code_from_errno(EACCES, true), 5);
    EXPECT_EQ(io_code_from_errno(EROFS, true), 5);
    EXPECT_EQ(io_code_from_errno(ENOSPC, true), 101);
    EXPECT_EQ(io_code_from_errno(EDQUOT, true), 101);
    EXPECT_EQ(io_code_from_errno(EIO, false), 100);
    // The flag changes the code for EIO: 100 without it and 160 with it.
    EXPECT_EQ(io_code_from_errno(EIO, true), 160);
}

TEST(ReplaceFile, AFailedWriteKeepsTheOldFileAndErrorsAreCodes) {
    testing::TempDir dir;
    testing::write_file("f", "old");
    {
        testing::ArmedFault fault(testing::fail_after_bytes(2));
        // The fault stops the write after two bytes. The call returns 101 and f keeps its old
        // contents.
        EXPECT_EQ(replace_file("f", "new text"), 101);
        EXPECT_EQ(testing::read_file("f"), "old");
    }
    // Once the fault is out of scope, the replacement succeeds.
    EXPECT_EQ(replace_file("f", "new text"), 0);
    EXPECT_EQ(testing::read_file("f"), "new text");
    EXPECT_EQ(replace_file("missing-dir/f", "x"), 3);
    std::string content;
    EXPECT_EQ(read_whole_file("nothing", content), 2);
}

}  // namespace
}  // namespace zorvat
