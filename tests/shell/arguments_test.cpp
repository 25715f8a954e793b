/*
 * Checks how parse_arguments turns a list of command-line words into an ARGUMENTS value: an
 * action, plus the optional key file, zij, output file, screen size and picture directory it
 * names. Three parameterised suites cover plain runs, CSV export, and the options only a scripted
 * run with --keys may take; each case pairs the words with the fields expected back.
 */
#include "shell/arguments.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvat {
namespace {

// One run case: the words, and the action, key file and zij they must give.
struct ArgumentCase {
    std::vector<std::string> args;
    ARGUMENTS::Action action;
    std::optional<std::string> key_file;
    std::optional<std::string> zij;
};

class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, OptionsAndTheZij) {
    const ArgumentCase& c = GetParam();
    const ARGUMENTS a = parse_arguments(c.args);
    EXPECT_EQ(a.action, c.action);
    EXPECT_EQ(a.key_file, c.key_file);
    EXPECT_EQ(a.zij, c.zij);
}

using A = ARGUMENTS::Action;
// The first positional word is the zij, later ones are ignored in a run, and --keys takes the next
// word wherever it stands. After "--" every word is positional, even a dashed one or a second
// "--"; a lone "-" is a name anyway. --help or -h wins over all else and keeps no zij, while
// --keys without a value or an unknown option is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arguments,
    ::testing::Values(ArgumentCase{{}, A::Run, std::nullopt, std::nullopt},
                      ArgumentCase{{"sun"}, A::Run, std::nullopt, "sun"},
                      ArgumentCase{{"sun", "moon"}, A::Run, std::nullopt, "sun"},
                      ArgumentCase{{"--keys", "k", "sun"}, A::Run, "k", "sun"},
                      ArgumentCase{{"sun", "--keys", "k"}, A::Run, "k", "sun"},
                      // "--" ends the options; alone it names no zij.
                      ArgumentCase{{"--"}, A::Run, std::nullopt, std::nullopt},
                      ArgumentCase{{"--keys", "k", "--"}, A::Run, "k", std::nullopt},
                      ArgumentCase{{"--", "-odd"}, A::Run, std::nullopt, "-odd"},
                      ArgumentCase{{"--", "--"}, A::Run, std::nullopt, "--"},
                      ArgumentCase{{"-"}, A::Run, std::nullopt, "-"},
                      ArgumentCase{{"--help", "sun"}, A::Help, std::nullopt, std::nullopt},
                      ArgumentCase{{"-h"}, A::Help, std::nullopt, std::nullopt},
                      ArgumentCase{{"--version"}, A::Version, std::nullopt, std::nullopt},
                      ArgumentCase{{"--keys"}, A::Error, std::nullopt, std::nullopt},
                      ArgumentCase{{"--bogus"}, A::Error, std::nullopt, std::nullopt}),
    ::zorvat::testing::ParamName());

// One export case: the words, and the action, zij and output file they must give.
struct ExportArgumentCase {
    std::vector<std::string> args;
    ARGUMENTS::Action action;
    std::optional<std::string> zij;
    std::optional<std::string> out;
};

class ExportArguments : public ::testing::TestWithParam<ExportArgumentCase> {};

TEST_P(ExportArguments, NameAZijAndAtMostOneFile) {
    const ExportArgumentCase& c = GetParam();
    const ARGUMENTS a = parse_arguments(c.args);
    EXPECT_EQ(a.action, c.action);
    EXPECT_EQ(a.zij, c.zij);
    EXPECT_EQ(a.out, c.out);
    // An error message is set exactly when the action is Error.
    EXPECT_EQ(a.error.empty(), c.action != A::Error);
}

// --export takes a format, of which only csv is accepted, then a zij and at most one output file;
// "-" is a plain output name. A missing zij, three positionals or --keys alongside is an error,
// and --help still wins even over a bad format.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportArguments,
    ::testing::Values(
        ExportArgumentCase{{"--export", "csv", "sun"}, A::Export, "sun", std::nullopt},
        ExportArgumentCase{{"--export", "csv", "sun", "sun.csv"}, A::Export, "sun", "sun.csv"},
        ExportArgumentCase{{"sun", "--export", "csv", "sun.csv"}, A::Export, "sun", "sun.csv"},
        ExportArgumentCase{{"--export", "csv", "--", "-sun", "-"}, A::Export, "-sun", "-"},
        ExportArgumentCase{{"--export", "csv"}, A::Error, std::nullopt, std::nullopt},
        ExportArgumentCase{{"--export"}, A::Error, std::nullopt, std::nullopt},
        ExportArgumentCase{{"--export", "xml", "sun"}, A::Error, std::nullopt, std::nullopt},
        ExportArgumentCase{
            {"--export", "csv", "a", "b", "c"}, A::Error, std::nullopt, std::nullopt},
        ExportArgumentCase{
            {"--keys", "k", "--export", "csv", "sun"}, A::Error, std::nullopt, std::nullopt},
        ExportArgumentCase{{"--help", "--export", "xml"}, A::Help, std::nullopt, std::nullopt}),
    ::zorvat::testing::ParamName());

// One scripted-run case: the words, the action, and the screen size and picture directory expected
// for a run.
struct GraphArgumentCase {
    std::vector<std::string> args;
    ARGUMENTS::Action action;
    int width, height;
    std::optional<std::string> pictures;
};

class GraphArguments : public ::testing::TestWithParam<GraphArgumentCase> {};

TEST_P(GraphArguments, BelongToAScriptedRun) {
    const GraphArgumentCase& c = GetParam();
    const ARGUMENTS a = parse_arguments(c.args);
    EXPECT_EQ(a.action, c.action);
    // Size and pictures are compared only for runs; a refused case checks its action alone.
    if (c.action != A::Run) return;
    EXPECT_EQ(a.screen_width, c.width);
    EXPECT_EQ(a.screen_height, c.height);
    EXPECT_EQ(a.pictures, c.pictures);
}

// --screen WxH and --pictures are accepted only with --keys, in any order, and without --screen
// the size is 800 x 600. A size lacking the x, a zero width or a negative height is an error, as
// is --pictures without a directory; 641x481 is taken as given.
INSTANTIATE_TEST_SUITE_P(
    Graph, GraphArguments,
    ::testing::Values(
        GraphArgumentCase{{"--keys", "k"}, A::Run, 800, 600, std::nullopt},
        GraphArgumentCase{{"--keys", "k", "--screen", "1280x1024", "--pictures", "out"},
                          A::Run,
                          1280,
                          1024,
                          "out"},
        GraphArgumentCase{{"--screen", "641x481", "--keys", "k"}, A::Run, 641, 481, std::nullopt},
        GraphArgumentCase{{"--screen", "1280x1024"}, A::Error, 0, 0, std::nullopt},
        GraphArgumentCase{{"--pictures", "out", "sun"}, A::Error, 0, 0, std::nullopt},
        GraphArgumentCase{{"--keys", "k", "--screen", "1280"}, A::Error, 0, 0, std::nullopt},
        GraphArgumentCase{{"--keys", "k", "--screen", "0x600"}, A::Error, 0, 0, std::nullopt},
        GraphArgumentCase{{"--keys", "k", "--screen", "800x-6"}, A::Error, 0, 0, std::nullopt},
        GraphArgumentCase{{"--keys", "k", "--pictures"}, A::Error, 0, 0, std::nullopt}));

}  // namespace
}  // namespace zorvat
