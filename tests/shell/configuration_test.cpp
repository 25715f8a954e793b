/*
 * Tests how READ_CONFIGURATION and SAVE_CONFIGURATION move zorvat.cfg to and from the globals
 * DISPLAYMODE, DEFNAME, DEFZIJ, DEFDIR and DEFPAR. Each test runs in a fresh temporary directory
 * and names the file relative to it. The file holds 42 lines: the mode, the name, three groups of
 * five lines (paths, directories, then a third group), and 25 parameter lines. The tests cover
 * which first lines select which mode, cutting long lines, missing files, character encodings,
 * line endings and failing writes. They also check what reading and then saving gives.
 */
#include "shell/configuration.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "data/data_state.h"
#include "dialogue/toolkit.h"
#include "platform/files.h"
#include "support/file_fault.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::read_file;
using testing::ScriptedConsole;
using testing::TempDir;
using testing::write_file;

class Configuration : public ::testing::Test {
  protected:
    ScriptedConsole con;  // resets every global
    TempDir dir;
};

// The text of the file's first line, and the display mode that reading it should give.
struct ModeCase {
    const char* line1;
    std::uint8_t mode;
};

class DisplayModeLine : public ::testing::TestWithParam<ModeCase> {
  protected:
    ScriptedConsole con;
    TempDir dir;
};

// DISPLAYMODE is set to SIGNS first, so falling back to DEGREES shows up in the result. The name
// line checks that the rest of the file is still read after any mode line. Only the exact texts
// "0", "1" and "2" select a mode. "TRUE", "x", an empty line, "12" and "2 " with a trailing space
// all give DEGREES.
TEST_P(DisplayModeLine, GivesTheMode) {
    write_file("zorvat.cfg", std::string(GetParam().line1) + "\r\nname\r\n");
    DISPLAYMODE = SIGNS;
    READ_CONFIGURATION();
    EXPECT_EQ(DISPLAYMODE, GetParam().mode);
    EXPECT_EQ(DEFNAME, "name");
}

INSTANTIATE_TEST_SUITE_P(Configuration, DisplayModeLine,
                         ::testing::Values(ModeCase{"0", DEGREES}, ModeCase{"1", SIGNS},
                                           ModeCase{"2", DAYSHOURS}, ModeCase{"TRUE", DEGREES},
                                           ModeCase{"x", DEGREES}, ModeCase{"", DEGREES},
                                           ModeCase{"12", DEGREES}, ModeCase{"2 ", DEGREES}),
                         ::zorvat::testing::ParamName());

// The file stops after its fifth line, with no final line break. Every field after that must come
// back empty, even ones set to "stale" before, so reading overwrites all fields rather than
// keeping old values.
TEST_F(Configuration, AShortFileFillsWhatItHasAndEmptiesTheRest) {
    DEFZIJ[4] = "stale";
    DEFPAR[25] = "stale";
    write_file("zorvat.cfg", "1\nTabula\n/z/a\n/z/b\n/z/c");
    READ_CONFIGURATION();
    EXPECT_EQ(DISPLAYMODE, SIGNS);
    EXPECT_EQ(DEFNAME, "Tabula");
    EXPECT_EQ(DEFZIJ[1], "/z/a");
    EXPECT_EQ(DEFZIJ[2], "/z/b");
    EXPECT_EQ(DEFZIJ[3], "/z/c");
    EXPECT_EQ(DEFZIJ[4], "");
    EXPECT_EQ(DEFZIJ[5], "");
    EXPECT_EQ(DEFDIR[1], "");
    EXPECT_EQ(DEFPAR[25], "");
}

TEST_F(Configuration, LongLinesAreCutToTheirGlobalsLengths) {
    const std::string name70(70, 'n');
    const std::string path300 = "/" + std::string(299, 'p');
    const std::string par80(80, '7');
    std::string text = "0\r\n" + name70 + "\r\n" + path300 + "\r\nnext\r\n";
    for (int i = 5; i <= 17; ++i)
        text += "\r\n";
    text += par80 + "\r\n";
    write_file("zorvat.cfg", text);
    READ_CONFIGURATION();
    EXPECT_EQ(DEFNAME, std::string(60, 'n'));
    EXPECT_EQ(DEFZIJ[1], path300.substr(0, 255));
    EXPECT_EQ(DEFZIJ[2], "next");
    EXPECT_EQ(DEFPAR[1], std::string(60, '7'));
}

// With no file at all, values set beforehand are replaced by the defaults: DEGREES and empty
// strings.
TEST_F(Configuration, MissingOrUnreadableFileGivesTheDefaults) {
    DISPLAYMODE = DAYSHOURS;
    DEFNAME = "x";
    DEFZIJ[2] = "y";
    DEFPAR[3] = "z";
    READ_CONFIGURATION();
    EXPECT_EQ(DISPLAYMODE, DEGREES);
    EXPECT_EQ(DEFNAME, "");
    EXPECT_EQ(DEFZIJ[2], "");
    EXPECT_EQ(DEFPAR[3], "");

    // A directory with the file's name opens but fails on reading, and that must give the defaults
    // as well.
    std::filesystem::create_directory("zorvat.cfg");  // opens, but cannot be read
    DISPLAYMODE = SIGNS;
    READ_CONFIGURATION();
    EXPECT_EQ(DISPLAYMODE, DEGREES);
}

// A file of all 42 lines with every kind of content a line may hold.
std::string full_configuration_file() {
    std::string text = "2\r\n" + std::string("Mean motion of the Sun ±°µ ") + "\r\n";
    for (int i = 1; i <= 5; ++i)
        text += "/home/ana/zijes/z" + std::to_string(i) + std::string(230, 'x') + ".ZVT\r\n";
    for (int i = 1; i <= 5; ++i)
        text += (i == 3 ? "" : "/dir " + std::to_string(i)) + "\r\n";
    for (int i = 1; i <= 5; ++i)
        text += "file\u00DF\u00FB\u012B\u03B6\u0632" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 25; ++i)
        text += (i % 7 == 0 ? "" : "0;59,8,19," + std::to_string(i)) + "\r\n";
    return text;
}

// The file is removed before saving, so the comparison sees only what SAVE_CONFIGURATION wrote; 0
// means success. Empty fields and trailing spaces must survive reading and writing unchanged.
TEST_F(Configuration, AllLinesRoundTripByteForByte) {
    const std::string original = full_configuration_file();
    write_file("zorvat.cfg", original);
    READ_CONFIGURATION();
    EXPECT_EQ(DISPLAYMODE, DAYSHOURS);
    EXPECT_EQ(DEFDIR[3], "");
    EXPECT_EQ(DEFPAR[25], "0;59,8,19,25");
    std::filesystem::remove("zorvat.cfg");
    EXPECT_EQ(SAVE_CONFIGURATION(), 0);
    EXPECT_EQ(read_file("zorvat.cfg"), original);
}

// A path line that is valid UTF-8 is kept as it is. A path line that is not valid UTF-8 is read as
// code page 437 and converted, so \x81 turns into the UTF-8 sequence the test expects. The name
// line keeps its raw bytes.
TEST_F(Configuration, PathLinesAreUtf8AndThoseOfAnEarlierVersionCodePage437) {
    std::string text =
        "0\r\nSun \xF1\r\n/home/j\u00FCrgen/B\u012Br\u016Bn\u012B/\u0396\u03AF\u03B6/"
        "\u0632\u064A\u062C.ZVT\r\n";
    text += "/home/j\x81rgen/old.ZVT\r\n";  // code page 437: not UTF-8
    write_file("zorvat.cfg", text);
    READ_CONFIGURATION();
    EXPECT_EQ(DEFNAME, "Sun \xF1");  // a table name stays code page 437
    EXPECT_EQ(DEFZIJ[1],
              "/home/j\u00FCrgen/B\u012Br\u016Bn\u012B/\u0396\u03AF\u03B6/"
              "\u0632\u064A\u062C.ZVT");
    EXPECT_EQ(DEFZIJ[2], "/home/j\u00FCrgen/old.ZVT");
    EXPECT_EQ(SAVE_CONFIGURATION(), 0);
    const std::string expected =
        text.substr(0, text.find("/home/j\x81")) + "/home/j\u00FCrgen/old.ZVT\r\n";
    // Saving writes the converted path in UTF-8. So the saved file must equal the old text up to
    // the old path, followed by the converted line; only that prefix is compared.
    EXPECT_EQ(read_file("zorvat.cfg").substr(0, expected.size()), expected);
}

// The limit counts characters, not bytes, and never splits one. 254 ASCII characters plus the
// first two-byte character make 255 characters, so only the second character is dropped, even
// though the result is 256 bytes.
TEST_F(Configuration, LongPathLinesAreCutAtACharacter) {
    const std::string line = std::string(254, 'x') + "\u012B\u012B";
    write_file("zorvat.cfg", "0\r\n\r\n" + line + "\r\n");
    READ_CONFIGURATION();
    EXPECT_EQ(DEFZIJ[1], std::string(254, 'x') + "\u012B");
}

// Each pass erases the '\r' of the first remaining "\r\n" and leaves a bare '\n'. Reading that
// file and saving it must give the CRLF version exactly.
TEST_F(Configuration, LfOnlyFilesReadTheSameAndAreWrittenWithCrLf) {
    std::string lf = full_configuration_file();
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;)
        lf.erase(p, 1);
    write_file("zorvat.cfg", lf);
    READ_CONFIGURATION();
    EXPECT_EQ(SAVE_CONFIGURATION(), 0);
    EXPECT_EQ(read_file("zorvat.cfg"), full_configuration_file());
}

// The fixture's defaults are mode DEGREES, written "0", and all strings empty, so saving gives "0"
// and 41 empty lines, each ended by CRLF.
TEST_F(Configuration, WritingTheDefaultsGives42EmptyLinesAfterTheMode) {
    EXPECT_EQ(SAVE_CONFIGURATION(), 0);
    std::string expected = "0\r\n";
    for (int i = 2; i <= 42; ++i)
        expected += "\r\n";
    EXPECT_EQ(read_file("zorvat.cfg"), expected);
}

// A fault is set to fail after 0, 10 and then 500 bytes. The 500-byte case fails partway through
// the first path lines, since each path line takes 254 bytes. Each failed save must return 101 and
// leave the old file byte for byte as it was. Afterwards the directory holds only zorvat.cfg. A
// save with no fault then succeeds and writes the changed path.
TEST_F(Configuration, AFailingWriteKeepsTheOldFileAsItWas) {
    const std::string original = full_configuration_file();
    write_file("zorvat.cfg", original);
    READ_CONFIGURATION();
    DEFZIJ[1] = "/changed";
    for (const long long after : {0LL, 10LL, 500LL}) {
        // The fault lasts only as long as this object, which is one pass of the loop.
        testing::ArmedFault fault(testing::fail_after_bytes(after));
        EXPECT_EQ(SAVE_CONFIGURATION(), 101) << after;
        EXPECT_EQ(read_file("zorvat.cfg"), original) << after;
    }
    // Nothing is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(SAVE_CONFIGURATION(), 0);
    EXPECT_NE(read_file("zorvat.cfg"), original);
}

// Moving into the new empty "sub" lets is_empty confirm that nothing at all was created. A refused
// first Open with EACCES makes SAVE_CONFIGURATION return 5.
TEST_F(Configuration, AnUnwritableDirectoryIsReportedAndNothingIsWritten) {
    std::filesystem::create_directory("sub");
    std::filesystem::current_path("sub");
    // Root may write anywhere: the refusal comes from the fault layer.
    {
        testing::ArmedFault fault(testing::fail_call(FileCall::Open, 1, EACCES));
        EXPECT_EQ(SAVE_CONFIGURATION(), 5);
    }
    EXPECT_FALSE(std::filesystem::exists("zorvat.cfg"));
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

}  // namespace
}  // namespace zorvat
