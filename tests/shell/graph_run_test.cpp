// The graph in a scripted run of the built program: the offscreen window at the size the
// given screen allows, and its pictures at each screen dump while it is open.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::TempDir;

int graph_run(const std::string& arguments) {
    const std::string command =
        std::string(ZORVAT_BINARY) + " " + arguments + " >stdout.txt 2>stderr.txt </dev/null";
    const int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The width and height in a PNG's header.
std::pair<unsigned, unsigned> graph_run_png_size(const std::string& path) {
    const std::string b = testing::read_file(path);
    auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 24 |
               static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(b[at + 2])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(b[at + 3]));
    };
    return b.size() < 24 ? std::pair{0u, 0u} : std::pair{word(16), word(20)};
}

class GraphRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(std::string(ZORVAT_SOURCE_DIR) + "/samples/DEMO.ZVT",
                                   dir_.file("DEMO.ZVT"));
        std::filesystem::create_directory(dir_.file("pics"));
    }
    bool picture(int k) const {
        const std::string base = dir_.file("pics/dump-" + std::to_string(k));
        return std::filesystem::exists(base + ".png") && std::filesystem::exists(base + ".svg");
    }
    TempDir dir_;
};

TEST_F(GraphRun, PicturesOnlyOfDumpsWhileTheWindowIsOpen) {
    testing::write_file("keys.txt", "<dump>1<ret>LNE<ret><ret><ret><dump> <dump><esc><dump>");
    EXPECT_EQ(graph_run("--keys keys.txt --screen 1280x1024 --pictures pics DEMO"), 0);
    EXPECT_FALSE(picture(1));
    EXPECT_TRUE(picture(2));
    EXPECT_TRUE(picture(3));
    EXPECT_FALSE(picture(4));
    EXPECT_FALSE(picture(5));  // the last screen, at the text results
    EXPECT_EQ(graph_run_png_size(dir_.file("pics/dump-2.png")), (std::pair{1024u, 768u}));
    EXPECT_EQ(testing::read_file("stderr.txt"), "");
}

// Keys that run out while the graph waits end the run; the last screen has its pictures.
TEST_F(GraphRun, TheLastDumpOfARunEndingInTheGraph) {
    testing::write_file("keys.txt", "1<ret>LNE<ret><ret><ret><close><dump>");
    EXPECT_EQ(graph_run("--keys keys.txt --pictures pics DEMO"), 0);
    EXPECT_FALSE(picture(1));  // <close> came first: the text results
    testing::write_file("keys.txt", "1<ret>LNE<ret><ret><ret> ");
    EXPECT_EQ(graph_run("--keys keys.txt --pictures pics DEMO"), 0);
    EXPECT_TRUE(picture(1));
    EXPECT_EQ(graph_run_png_size(dir_.file("pics/dump-1.png")), (std::pair{640u, 480u}));
}

TEST_F(GraphRun, OptionsWithoutKeysAreAWrongCommandLine) {
    EXPECT_EQ(graph_run("--screen 1024x768 DEMO"), 2);
    EXPECT_EQ(graph_run("--pictures pics DEMO"), 2);
    testing::write_file("keys.txt", "q");
    EXPECT_EQ(graph_run("--keys keys.txt --pictures nowhere DEMO"), 2);
}

}  // namespace
}  // namespace zorvat
