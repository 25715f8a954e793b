// Text files read by lines and written beside their name, with faults from the file layer.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/file_fault.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::ArmedFault;
using testing::fail_after_bytes;
using testing::fail_call;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Reads every line of path; rc ends as the first failing code from open, read or close, or IO_OK.
// read_text_line gives IO_OK with got false at end of file, which ends the loop.
std::vector<std::string> text_files_lines(const std::string& path, int& rc) {
    TextReader r;
    std::vector<std::string> lines;
    rc = open_text_reader(r, path);
    if (rc != IO_OK) return lines;
    std::string line;
    bool got = true;
    while ((rc = read_text_line(r, line, got)) == IO_OK && got)
        lines.push_back(line);
    if (rc == IO_OK) rc = close_text_reader(r);
    return lines;
}

// Counts directory entries, so a file left beside the target shows as one more.
int text_files_in(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

TEST(TextFiles, LinesEndInLfOrCrLfAndTheLastMayHaveNone) {
    TempDir dir;
    const std::string long_line(200000, 'x');  // more than one buffer
    write_file(dir.file("d.txt"), "one\r\ntwo\n\n" + long_line + "\nlast");
    int rc = -1;
    // CR LF and LF both end a line and are dropped, an empty line is kept, and text after the last
    // newline still makes a line.
    EXPECT_EQ(text_files_lines(dir.file("d.txt"), rc),
              (std::vector<std::string>{"one", "two", "", long_line, "last"}));
    EXPECT_EQ(rc, IO_OK);
    // An empty file gives no lines and no error.
    write_file(dir.file("e.txt"), "");
    EXPECT_TRUE(text_files_lines(dir.file("e.txt"), rc).empty());
    EXPECT_EQ(rc, IO_OK);
    text_files_lines(dir.file("none.txt"), rc);
    EXPECT_EQ(rc, IO_FILE_NOT_FOUND);
    // Naming a directory is reported as access denied.
    text_files_lines(dir.path(), rc);
    EXPECT_EQ(rc, IO_ACCESS_DENIED);
}

TEST(TextFiles, AReadFaultIsReported) {
    TempDir dir;
    write_file(dir.file("d.txt"), "one\ntwo\n");
    // The first read call fails with EIO, which comes back as IO_READ_ERROR.
    ArmedFault fault(fail_call(FileCall::Read, 1, EIO));
    int rc = IO_OK;
    text_files_lines(dir.file("d.txt"), rc);
    EXPECT_EQ(rc, IO_READ_ERROR);
}

// Until it is committed the written file stands beside the old one, which stays as it was.
TEST(TextFiles, AWrittenFileTakesItsNameWhenCommitted) {
    TempDir dir;
    write_file(dir.file("out.txt"), "old\n");
    {
        TextWriter w;
        ASSERT_EQ(create_text_writer(w, dir.file("out.txt")), IO_OK);
        EXPECT_EQ(write_text_line(w, "new"), IO_OK);
        EXPECT_EQ(read_file(dir.file("out.txt")), "old\n");
        // Two entries: the old file and the one being written beside it.
        EXPECT_EQ(text_files_in(dir.path()), 2);
        EXPECT_EQ(commit_text_writer(w), IO_OK);
    }
    EXPECT_EQ(read_file(dir.file("out.txt")), "new\n");
    // Commit puts the new file under the name and leaves nothing beside it.
    EXPECT_EQ(text_files_in(dir.path()), 1);
    {
        TextWriter w;
        ASSERT_EQ(create_text_writer(w, dir.file("out.txt")), IO_OK);
        write_text_line(w, "dropped");
    }  // never committed
    // An uncommitted writer that goes out of scope leaves the old file and no other.
    EXPECT_EQ(read_file(dir.file("out.txt")), "new\n");
    EXPECT_EQ(text_files_in(dir.path()), 1);
}

TEST(TextFiles, AFileThatCannotBeMadeIsRefusedAtOnce) {
    TempDir dir;
    TextWriter w;
    // A missing directory and a name that is a directory are both refused by create itself, and
    // the writer stays closed.
    EXPECT_EQ(create_text_writer(w, dir.file("no/such/dir/out.txt")), IO_PATH_NOT_FOUND);
    std::filesystem::create_directory(dir.file("sub"));
    EXPECT_EQ(create_text_writer(w, dir.file("sub")), IO_ACCESS_DENIED);
    EXPECT_FALSE(is_open(w));
}

// A full disk, a failed close or a failed rename: the old file stays and nothing is left
// beside it.
TEST(TextFiles, AFailureWhileWritingKeepsTheOldFile) {
    struct Case {
        FileFaults fault;
        int code;
    };
    // Each case makes a different step fail: a byte limit or a write failing with ENOSPC gives
    // IO_DISK_FULL, a failed close IO_WRITE_FAULT, and a failed rename IO_ACCESS_DENIED.
    const Case cases[] = {
        {fail_after_bytes(100), IO_DISK_FULL},
        {fail_call(FileCall::Write, 1, ENOSPC, true), IO_DISK_FULL},
        {fail_call(FileCall::Close, 1, EIO), IO_WRITE_FAULT},
        {fail_call(FileCall::Rename, 1, EACCES), IO_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_file(dir.file("out.txt"), "old\n");
        TextWriter w;
        ASSERT_EQ(create_text_writer(w, dir.file("out.txt")), IO_OK);
        // Armed after create, so only writing and committing meet the fault; 20000 lines of 11
        // bytes, 220000 in all, go far past the byte limit.
        ArmedFault fault(c.fault);
        for (int i = 0; i < 20000; ++i)
            write_text_line(w, "0123456789");
        EXPECT_EQ(commit_text_writer(w), c.code);
        // Passes if the fault was hit or the case sets a byte limit.
        EXPECT_TRUE(fault.hit() || c.fault.fail_after_bytes >= 0);
        EXPECT_EQ(read_file(dir.file("out.txt")), "old\n");
        EXPECT_EQ(text_files_in(dir.path()), 1);
    }
}

}  // namespace
}  // namespace zorvat
