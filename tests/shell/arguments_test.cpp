#include "shell/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zorvat {
namespace {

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
                      ArgumentCase{{"--bogus"}, A::Error, std::nullopt, std::nullopt}));

}  // namespace
}  // namespace zorvat
