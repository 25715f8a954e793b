// zorvat.cfg and an overwritten zij where Linux puts them: behind a symbolic link, without
// write permission, or a pipe of that name; and a zij that ends in the middle of a table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "commands/commands.h"
#include "data/data_state.h"
#include "data/internal_zij.h"
#include "data/zij_block.h"
#include "data/zij_file.h"
#include "dialogue/dialogue_state.h"
#include "shell/configuration.h"
#include "support/scripted_console.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

namespace fs = std::filesystem;
using testing::make_table;
using testing::read_file;
using testing::ScriptedConsole;
using testing::TempDir;
using testing::write_file;

// Builds the bytes of a zij holding one fixture table called `name`. The tests write these as file
// content and compare saved files against them, so both sides come from the same encoder.
std::string in_place_zij(const std::string& name) {
    return encode_table_blocks(*make_table({.name = name}));
}

// The three things that can stand at the target name: a symbolic link to a real file, a file with
// no write permission, or a named pipe.
enum class InPlaceKind { Link, ReadOnly, Fifo };

struct InPlaceCase {
    const char* what;
    InPlaceKind kind;
};

// Uses the case's `what` as the parameter name, so instances end in Link, ReadOnly or Fifo.
std::string in_place_name(const ::testing::TestParamInfo<InPlaceCase>& info) {
    return info.param.what;
}

// Puts `content` where `name` leads: through a link into dotfiles/, in a file of mode 0444,
// or nowhere (a pipe of that name).
void in_place_make(InPlaceKind kind, const std::string& name, const std::string& content) {
    switch (kind) {
        case InPlaceKind::Link:
            // The link target is a relative path, so both the link and dotfiles/ live in the
            // working directory the test runs in.
            fs::create_directory("dotfiles");
            write_file("dotfiles/" + name, content);
            ::chmod(("dotfiles/" + name).c_str(), 0640);
            // The 0640 mode given to the target is checked after saving, to show that a save
            // through the link keeps the target's permissions.
            fs::create_symlink("dotfiles/" + name, name);
            break;
        case InPlaceKind::ReadOnly:
            write_file(name, content);
            ::chmod(name.c_str(), 0444);
            break;
        case InPlaceKind::Fifo:
            // A fatal assertion here returns only from this helper; the calling test carries on,
            // and its own checks then fail.
            ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
            break;
    }
}

class ConfigurationInPlace : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(ConfigurationInPlace, IsWrittenThroughALinkAndOtherwiseLeftAlone) {
    TempDir dir;
    ScriptedConsole con;
    const InPlaceKind kind = GetParam().kind;
    // These exact bytes, CRLF endings included, are what the read-only case expects to find
    // unchanged after the refused save.
    in_place_make(kind, "zorvat.cfg", "1\r\nOld name\r\n");
    READ_CONFIGURATION();
    DEFNAME = "New name";
    // Only the link case is expected to succeed; the other two must report IO_ACCESS_DENIED and
    // leave what is there as it was.
    const int code = SAVE_CONFIGURATION();
    switch (kind) {
        case InPlaceKind::Link: {
            EXPECT_EQ(code, IO_OK);
            // zorvat.cfg must still be a link afterwards, with the new text landing in its target
            // rather than a plain file replacing the link.
            EXPECT_TRUE(fs::is_symlink("zorvat.cfg"));
            EXPECT_EQ(read_file("dotfiles/zorvat.cfg"), configuration_text());
            struct stat st {};
            ::stat("dotfiles/zorvat.cfg", &st);
            EXPECT_EQ(st.st_mode & 0777, 0640u);
            EXPECT_EQ(DISPLAYMODE, SIGNS);
            break;
        }
        case InPlaceKind::ReadOnly:
            EXPECT_EQ(code, IO_ACCESS_DENIED);
            EXPECT_EQ(read_file("zorvat.cfg"), "1\r\nOld name\r\n");
            break;
        case InPlaceKind::Fifo:
            EXPECT_EQ(code, IO_ACCESS_DENIED);
            EXPECT_TRUE(fs::is_fifo("zorvat.cfg"));
            break;
    }
    // The link case leaves zorvat.cfg and dotfiles, hence 2 entries; the others leave only
    // zorvat.cfg, hence 1.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
              kind == InPlaceKind::Link ? 2 : 1);  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Files, ConfigurationInPlace,
                         ::testing::Values(InPlaceCase{"Link", InPlaceKind::Link},
                                           InPlaceCase{"ReadOnly", InPlaceKind::ReadOnly},
                                           InPlaceCase{"Fifo", InPlaceKind::Fifo}),
                         in_place_name);

class OverwrittenZijInPlace : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(OverwrittenZijInPlace, IsWrittenThroughALinkAndOtherwiseLeftAlone) {
    TempDir dir;
    const InPlaceKind kind = GetParam().kind;
    in_place_make(kind, "Z.ZVT", in_place_zij("Old"));
    // With a link, the keys go past the file name to answer the questions about the existing file;
    // otherwise Esc ends the command after the refusal.
    ScriptedConsole con(kind == InPlaceKind::Link ? "Z<ret>oy" : "Z<ret><esc>");
    testing::add_table({.name = "New"});
    ASSERT_TRUE(con.run(SAVEZIJ));
    if (kind == InPlaceKind::Link) {
        // The report gives the name as typed, under the working directory, not the dotfiles
        // target.
        EXPECT_EQ(con.row(4), "1 table was saved in the file " + dir.path() + "/Z.ZVT.");
        EXPECT_TRUE(fs::is_symlink("Z.ZVT"));
        EXPECT_EQ(read_file("dotfiles/Z.ZVT"), in_place_zij("New"));
        struct stat st {};
        ::stat("dotfiles/Z.ZVT", &st);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(std::distance(fs::directory_iterator("dotfiles"), fs::directory_iterator()), 1);
    } else {
        EXPECT_TRUE(con.showed("Save in which zij?  File access denied."));
        if (kind == InPlaceKind::ReadOnly) {
            EXPECT_EQ(read_file("Z.ZVT"), in_place_zij("Old"));
        } else {
            EXPECT_TRUE(fs::is_fifo("Z.ZVT"));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OverwrittenZijInPlace,
                         ::testing::Values(InPlaceCase{"Link", InPlaceKind::Link},
                                           InPlaceCase{"ReadOnly", InPlaceKind::ReadOnly},
                                           InPlaceCase{"Fifo", InPlaceKind::Fifo}),
                         in_place_name);

// GETTABLES reads the two whole tables and reports them on rows 8 and 9. It then prints the
// CUT_SHORT warning because 100 zero bytes follow them.
TEST(CutZij, GetTablesAndGetZijSaySoAfterTheirCount) {
    TempDir dir;
    write_file("CUT.ZVT", in_place_zij("A") + in_place_zij("B") + std::string(100, '\0'));
    ScriptedConsole con("CUT<ret><ret>");
    ASSERT_TRUE(con.run(GETTABLES));
    EXPECT_EQ(con.row(8), "2 tables were read from the file " + dir.path() + "/CUT.ZVT.");
    EXPECT_EQ(con.row(9), "The numbers of these tables are 1 to 2.");
    EXPECT_EQ(con.row(10), std::string(CUT_SHORT));
    const std::string two = in_place_zij("A") + in_place_zij("B");
    // Dropping the last 100 bytes cuts the second table short, so GETZIJ counts only the first and
    // warns on the next row.
    write_file("HALF.ZVT", two.substr(0, two.size() - 100));
    CLRSCR();
    con.keys("HALF<ret>");
    ASSERT_TRUE(con.run(GETZIJ));
    EXPECT_EQ(con.row(2), "1 table was read from the file " + dir.path() + "/HALF.ZVT.");
    EXPECT_EQ(con.row(3), std::string(CUT_SHORT));
    // Two tables from CUT.ZVT plus one from HALF.ZVT: GETZIJ added to the tables already in the
    // internal zij.
    EXPECT_EQ(NUMTABLES, 3);
}

// A file ending exactly after its last table gives no warning, so the row below the count stays
// empty.
TEST(CutZij, AZijOfWholeBlocksSaysNothingMore) {
    TempDir dir;
    write_file("Z.ZVT", in_place_zij("A"));
    ScriptedConsole con("Z<ret>");
    ASSERT_TRUE(con.run(GETZIJ));
    EXPECT_EQ(con.row(2), "1 table was read from the file " + dir.path() + "/Z.ZVT.");
    EXPECT_EQ(con.row(3), "");
}

}  // namespace
}  // namespace zorvat
