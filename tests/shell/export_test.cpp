/*
 * Tests exporting a zij file as CSV. zij_csv reads a .ZVT file by name and fills either the CSV
 * text or an error message. csv_degrees turns a sexagesimal value into a decimal string at the
 * places it is shown with, and csv_field quotes a field only when it must. export_fixture_zij
 * builds the bytes of a two-table file, and EXPORT_GOLDEN holds the exact text expected from it. A
 * second test recomputes every decimal in the golden text with exact integer arithmetic, so the
 * golden text cannot hold wrong decimals. The remaining tests run the built program with --export
 * and check its file, standard output, exit status and error messages.
 */
#include "shell/export.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "data/sxg_values.h"
#include "data/zij_block.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::make_table;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Two tables: an Arabic one whose name needs quoting, with collected years from an epoch,
// months, days with a correction and fractions of hours; a Julian one whose calendar set and
// single years GT adjusts, with an undefined manuscript value, whole degrees and a sign.
std::string export_fixture_zij() {
    // In the golden text these subtables come out as C, M, D, F, not in the order they are given
    // here. The collected years become entry 0 with the epoch value 350;0 at argument 600, then
    // arguments 630 and 660, using step 30 and 4 places. The correction {2, "1;58,18"} shows up as
    // the corrected value of the second daily entry.
    auto sun =
        make_table({.name = std::string("Sun, \"mean\" Bîrûnî"_cp),
                    .era = 'A',
                    .subtables = {{.period = DAY, .values = {"0;59,8", "1;58,17"}},
                                  {.period = COL,
                                   .values = {"10;0", "48;24,57,31"},
                                   .numsex = 4,
                                   .epoch = 600,
                                   .step = 30},
                                  {.period = MON, .values = {"29;34,10", "58;9,9", "87;43,18"}},
                                  {.period = FRA, .values = {"0;1,39", "0;1,14"}}},
                    .epoch_value = "350;0",
                    .corrections = {{2, "1;58,18"}}});
    // In the golden text, SI1 gives one T row at argument 20 and SI2 gives S rows at 4 and 8. The
    // months are named from January, the days have 0 places, and the ZOD value has one place.
    auto moon = make_table(
        {.name = "Moon",
         .era = 'J',
         .mpd = "13;10,35",
         .subtables = {{.period = SI1, .values = {"1;0"}, .step = 20},
                       {.period = SI2, .values = {"2;0", "3;0"}, .step = 4},
                       {.period = MON, .values = {"5;0", "6;0"}},
                       {.period = DAY, .values = {"0", "13"}, .numsex = 0, .epoch_given = true},
                       {.period = ZOD, .values = {"1;0,30"}, .numsex = 1}}});
    // One manuscript value is marked undefined. In the golden text it is the first daily entry:
    // "*" as manuscript, 0 as corrected, and an empty manuscript decimal.
    SETUNDEFINED(moon->MS[6]);
    return encode_table_blocks(*sun) + encode_table_blocks(*moon);
}

// A header, then one row for each value: table number, name, subtable letter, entry, argument,
// places, manuscript and corrected values, and their decimals. Decimals have 2 * places + 2
// digits, so 4 places give 10 digits, 2 give 6, 1 gives 4 and 0 gives 2. Fields that contain a
// comma or a quote are quoted, with inner quotes doubled.
const char* const EXPORT_GOLDEN =
    "table,name,subtable,entry,argument,places,manuscript,corrected,manuscript_degrees,"
    "corrected_degrees\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",C,0,600,4,\"350;0,0,0,0\",\"350;0,0,0,0\",350.0000000000,"
    "350.0000000000\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",C,1,630,4,\"10;0,0,0,0\",\"10;0,0,0,0\",10.0000000000,"
    "10.0000000000\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",C,2,660,4,\"48;24,57,31,0\",\"48;24,57,31,0\",48.4159768519,"
    "48.4159768519\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",M,1,Muharram,2,\"29;34,10\",\"29;34,10\",29.569444,29.569444\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",M,2,Safar,2,\"58;9,9\",\"58;9,9\",58.152500,58.152500\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",M,3,Rabî` I,2,\"87;43,18\",\"87;43,18\",87.721667,87.721667\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",D,1,1,2,\"0;59,8\",\"0;59,8\",0.985556,0.985556\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",D,2,2,2,\"1;58,17\",\"1;58,18\",1.971389,1.971667\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",F,1,1½,2,\"0;1,39\",\"0;1,39\",0.027500,0.027500\n"
    "1,\"Sun, \"\"mean\"\" Bîrûnî\",F,2,2,2,\"0;1,14\",\"0;1,14\",0.020556,0.020556\n"
    // GT's adjustment: the single years of the smaller step first, Julian months from January.
    "2,Moon,T,1,20,2,\"1;0,0\",\"1;0,0\",1.000000,1.000000\n"
    "2,Moon,S,1,4,2,\"2;0,0\",\"2;0,0\",2.000000,2.000000\n"
    "2,Moon,S,2,8,2,\"3;0,0\",\"3;0,0\",3.000000,3.000000\n"
    "2,Moon,Z,1,Farwardin,1,1;1,1;1,1.0167,1.0167\n"
    "2,Moon,M,1,January,2,\"5;0,0\",\"5;0,0\",5.000000,5.000000\n"
    "2,Moon,M,2,February,2,\"6;0,0\",\"6;0,0\",6.000000,6.000000\n"
    "2,Moon,D,1,1,0,*,0,,0.00\n"
    "2,Moon,D,2,2,0,13,13,13.00,13.00\n";

// The fields of one CSV line, its quotes taken away.
std::vector<std::string> export_fields(const std::string& line) {
    // The vector starts with one empty field, so an empty line yields one field and each unquoted
    // comma opens the next.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes, a doubled quote stands for one literal quote, and its second character is
        // skipped.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            // Any other quote only opens or closes quoting and is not kept; "\"a,b\",c" gives
            // {"a,b", "c"}.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The decimal of a value shown with `places` places, from the exact fraction
// (value * 60^places) / 60^places rounded half up at 2 * places + 2 decimals.
std::string export_reference_decimal(const std::string& shown, int places) {
    // scaled is the shown value counted in units of 1 / 60^places. Example: "29;34,10" at 2 places
    // gives 29*3600 + 34*60 + 10 = 106450 over unit 3600. __int128 is needed because at 4 places
    // scaled * 10^10 passes the 64-bit range.
    const SXG v = testing::sxg(shown);
    __int128 scaled = v.DEGREES;
    __int128 unit = 1, ten = 1;
    for (int i = 1; i <= places; ++i) {
        scaled = scaled * 60 + v.DIGITS[static_cast<std::size_t>(i)];
        unit *= 60;
    }
    for (int i = 0; i < 2 * places + 2; ++i)
        ten *= 10;
    // This rounds half up: adding unit to 2 * scaled * ten before dividing by 2 * unit. With the
    // example, 106450 * 10^6 / 3600 = 29569444.4, which becomes 29569444 and reads "29.569444".
    const __int128 q = (2 * scaled * ten + unit) / (2 * unit);
    const long long whole = static_cast<long long>(q / ten);
    std::string decimals = std::to_string(static_cast<long long>(q % ten));
    // Leading zeros are restored so the fraction always has 2 * places + 2 digits, as in 0.027500.
    decimals.insert(0, static_cast<std::size_t>(2 * places + 2) - decimals.size(), '0');
    return std::to_string(whole) + "." + decimals;
}

TEST(ExportCsv, WritesEveryValueOfEveryTableAsGtReadsThem) {
    TempDir dir;
    write_file("FIX.ZVT", export_fixture_zij());
    std::string csv, error;
    ASSERT_TRUE(zij_csv("FIX", csv, error)) << error;
    EXPECT_EQ(csv, EXPORT_GOLDEN);
}

// For each golden row, columns 6 and 7 (manuscript and corrected) are checked against columns 8
// and 9. A "*" must give an empty decimal.
TEST(ExportCsv, TheDecimalsAreTheShownValuesExactly) {
    std::istringstream rows(EXPORT_GOLDEN);
    std::string line;
    std::getline(rows, line);  // the header
    int checked = 0;
    while (std::getline(rows, line)) {
        const std::vector<std::string> f = export_fields(line);
        ASSERT_EQ(f.size(), 10u) << line;
        const int places = std::stoi(f[5]);
        for (const int column : {6, 7}) {
            const std::string expected =
                f[static_cast<std::size_t>(column)] == "*"
                    ? ""
                    : export_reference_decimal(f[static_cast<std::size_t>(column)], places);
            EXPECT_EQ(f[static_cast<std::size_t>(column) + 2], expected) << line;
            ++checked;
        }
    }
    // 18 data rows with two values each.
    EXPECT_EQ(checked, 36);
}

struct CsvDegreesCase {
    const char* value;
    std::int16_t places;
    const char* decimal;
};

// Names the value and its places in gtest's messages instead of printing raw bytes.
void PrintTo(const CsvDegreesCase& c, std::ostream* os) {
    *os << c.value << " at " << c.places;
}

class CsvDegrees : public ::testing::TestWithParam<CsvDegreesCase> {};

TEST_P(CsvDegrees, AreTheValueAsShownToTwicePlacesAndTwoDecimals) {
    EXPECT_EQ(csv_degrees(testing::sxg(GetParam().value), GetParam().places), GetParam().decimal);
}

// "29;34,10,30" at 2 places is first rounded to 29;34,11. "0;0,0,29" rounds down to zero, and
// "0;30" at 0 places rounds up to 1.00. Ten places give 22 decimals. The cases also cover a large
// whole part, negative digits, and "*", which gives an empty field.
INSTANTIATE_TEST_SUITE_P(
    ExportCsv, CsvDegrees,
    ::testing::Values(CsvDegreesCase{"29;34,10", 2, "29.569444"},
                      CsvDegreesCase{"29;34,10,30", 2, "29.569722"},  // shown as 29;34,11
                      CsvDegreesCase{"0;0,1", 2, "0.000278"},
                      CsvDegreesCase{"0;0,0,29", 2, "0.000000"}, CsvDegreesCase{"5", 0, "5.00"},
                      CsvDegreesCase{"0;30", 0, "1.00"},
                      CsvDegreesCase{"359;59,59,59,59,59,59,59,59,59,59", 10,
                                     "359.9999999999999999983462"},
                      CsvDegreesCase{"2147483000;59", 1, "2147483000.9833"},
                      CsvDegreesCase{"-1;-30", 1, "-1.5000"}, CsvDegreesCase{"*", 2, ""}),
    ::zorvat::testing::ParamName());

struct CsvFieldCase {
    const char* text;
    const char* field;
};

class CsvFields : public ::testing::TestWithParam<CsvFieldCase> {};

// In these cases, only a comma, a quote, LF or CR forces quotes. Spaces, non-ASCII bytes and a
// backquote stay unquoted.
TEST_P(CsvFields, AreQuotedOnlyWhenTheyMustBe) {
    EXPECT_EQ(csv_field(GetParam().text), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(ExportCsv, CsvFields,
                         ::testing::Values(CsvFieldCase{"Moon", "Moon"}, CsvFieldCase{"", ""},
                                           CsvFieldCase{"Rabî` I", "Rabî` I"},
                                           CsvFieldCase{"0;59,8", "\"0;59,8\""},
                                           CsvFieldCase{"say \"x\"", "\"say \"\"x\"\"\""},
                                           CsvFieldCase{"two\nlines", "\"two\nlines\""},
                                           CsvFieldCase{"cr\r", "\"cr\r\""}),
                         ::zorvat::testing::ParamName());

// --- The program ------------------------------------------------------------------------

struct ExportRun {
    // Stays -1 when the program did not exit normally.
    int status = -1;
    std::string out, err;
};

// Runs the built program with these arguments in the current directory.
ExportRun export_run(const std::string& arguments) {
    // Both output streams go to files in the current directory. Input comes from /dev/null, so the
    // program reads end of file at once if it waits for input.
    const std::string command =
        std::string(ZORVAT_BINARY) + " " + arguments + " >stdout.txt 2>stderr.txt </dev/null";
    ExportRun run;
    const int rc = std::system(command.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.out = read_file("stdout.txt");
    run.err = read_file("stderr.txt");
    return run;
}

// With an output name, the existing old.csv is replaced and nothing goes to either stream. With a
// full path that includes .ZVT and no output name, the CSV goes to standard output.
TEST(ExportCsv, TheProgramWritesTheFileOrStandardOutput) {
    TempDir dir;
    write_file("FIX.ZVT", export_fixture_zij());
    write_file("old.csv", "old");
    ExportRun run = export_run("--export csv FIX old.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_file("old.csv"), EXPORT_GOLDEN);
    run = export_run("--export csv " + dir.file("FIX.ZVT"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, EXPORT_GOLDEN);
    // No configuration is read or written.
    EXPECT_FALSE(std::ifstream("zorvat.cfg").good());
    // The usage line must appear in the --help text.
    EXPECT_NE(export_run("--help").out.find("zorvat --export csv ZIJ [OUT]"), std::string::npos);
}

struct ExportFailure {
    const char* title;
    const char* arguments;
    int status;
    const char* message;
};

void PrintTo(const ExportFailure& c, std::ostream* os) {
    *os << c.title;
}

class ExportFailures : public ::testing::TestWithParam<ExportFailure> {};

// Every input, good and broken, is set up in each case's fresh directory. Each case must fail with
// its status and message, print nothing to standard output, start its error with "zorvat: ", and
// leave out.csv as "old".
TEST_P(ExportFailures, SayWhyAndWriteNothing) {
    const ExportFailure& c = GetParam();
    TempDir dir;
    const std::string zij = export_fixture_zij();
    write_file("FIX.ZVT", zij);
    // The second table's last value block cut short: only whole blocks count.
    write_file("CUT.ZVT", zij.substr(0, zij.size() - 100));
    // The first table's first block is no first block.
    std::string bad = zij;
    // Zeroing the first byte spoils the first table's first block, as the comment above says.
    bad[0] = 0;
    write_file("BAD.ZVT", bad);
    // The OldFormat case expects this file of 203 zero bytes to be reported as "Old file format".
    write_file("OLD.ZVT", std::string(203, '\0'));
    write_file("out.csv", "old");
    std::filesystem::create_directory("DIR.ZVT");
    const ExportRun run = export_run(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("zorvat: ", 0), 0u) << run.err;
    EXPECT_EQ(read_file("out.csv"), "old");
}

// Failures to read or write files exit with 1, and wrong command lines exit with 2. A name ending
// in another extension is refused, and --keys cannot be combined with --export.
INSTANTIATE_TEST_SUITE_P(
    ExportCsv, ExportFailures,
    ::testing::Values(
        ExportFailure{"NoZij", "--export csv NONE out.csv", 1, "NONE.ZVT: File not found."},
        ExportFailure{"NotAZijName", "--export csv FIX.txt out.csv", 1, "Incorrect name of zij."},
        ExportFailure{"ADirectory", "--export csv DIR out.csv", 1, "DIR.ZVT: File access denied."},
        ExportFailure{"OldFormat", "--export csv OLD out.csv", 1, "Old file format"},
        ExportFailure{"ACutTable", "--export csv CUT out.csv", 1,
                      "CUT.ZVT cannot be read: its values are damaged or missing."},
        ExportFailure{"ADamagedTable", "--export csv BAD out.csv", 1,
                      "cannot be read: its first block is damaged."},
        ExportFailure{"NowhereToWrite", "--export csv FIX nodir/out.csv", 1,
                      "cannot write nodir/out.csv: Path not found."},
        ExportFailure{"AnotherFormat", "--export xml FIX out.csv", 2, "the format is csv"},
        ExportFailure{"NoFormat", "--export", 2, "--export needs a format"},
        ExportFailure{"NoZijNamed", "--export csv", 2, "--export needs a zij"},
        ExportFailure{"ThreeNames", "--export csv FIX out.csv more", 2, "at most one file"},
        ExportFailure{"WithKeys", "--keys k --export csv FIX", 2, "leave out --keys"}),
    [](const ::testing::TestParamInfo<ExportFailure>& param_info) {
        // Uses each case's title as its test name.
        return std::string(param_info.param.title);
    });

}  // namespace
}  // namespace zorvat
