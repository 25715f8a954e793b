/*
 * Checks the key notation used by console scripts: key_bytes and format_keys must turn each text
 * into its key bytes and back unchanged. parse_keys keeps <dump> and <close> as items that carry
 * no key byte and reports bad input in its error text. A ScriptBackend fed those items calls its
 * on_close handler before handing out the key that follows.
 */
#include "dialogue/keys.h"

#include <gtest/gtest.h>

#include "dialogue/script_backend.h"
#include "support/param_names.h"

namespace zorvat {
namespace {

using Bytes = std::vector<unsigned char>;

struct NotationCase {
    const char* text;
    Bytes bytes;
};

class KeyNotation : public ::testing::TestWithParam<NotationCase> {};

TEST_P(KeyNotation, ParsesAndFormatsBack) {
    const auto& c = GetParam();
    EXPECT_EQ(key_bytes(c.text), c.bytes);
    EXPECT_EQ(format_keys(c.bytes), c.text);
}

// Extended keys come as a 0 byte followed by a second code, so each named special key costs two
// bytes; <x-99> writes such a pair directly.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNotation,
    ::testing::Values(
        NotationCase{"ab Z", {'a', 'b', ' ', 'Z'}},
        NotationCase{"<ret><esc><bs><c-bs><tab><c-c><c-t>", {13, 27, 8, 127, 9, 3, 20}},
        NotationCase{"<lt>x>", {'<', 'x', '>'}},
        NotationCase{"<s-tab><home><up><pgup><left><right><end><down><pgdn><ins><del>",
                     {0, 15, 0, 71, 0, 72, 0, 73, 0, 75, 0, 77, 0, 79, 0, 80, 0, 81, 0, 82, 0, 83}},
        NotationCase{"<c-left><c-right><c-end><c-pgdn><c-home><c-pgup>",
                     {0, 115, 0, 116, 0, 117, 0, 118, 0, 119, 0, 132}},
        NotationCase{"<f1><f10><f11><f12>", {0, 59, 0, 68, 0, 133, 0, 134}},
        NotationCase{"<a-d><a-i><a-c><a-m><a-q><a-1><a-9><a-0>",
                     {0, 32, 0, 23, 0, 46, 0, 50, 0, 16, 0, 120, 0, 128, 0, 129}},
        NotationCase{"<c-a><c-z><x-99>", {1, 26, 0, 99}}, NotationCase{"±°µ", {0xF1, 0xF8, 0xE6}},
        // Characters code page 437 lacks go as a terminal sends them.
        NotationCase{"īζز𝐀", {0, 254, 0, 1, 0x2B, 0, 254, 0, 3,    0xB6,
                              0, 254, 0, 6, 0x32, 0, 254, 1, 0xD4, 0}}),
    ::zorvat::testing::ParamName());

// Carriage returns and line feeds between keys are dropped, so a script may be spread over lines.
TEST(KeyNotation, LineEndsAreIgnoredAndDumpsKept) {
    const KeyParse p = parse_keys("a\r\nb<dump>\nc");
    ASSERT_TRUE(p.error.empty());
    ASSERT_EQ(p.items.size(), 4u);
    EXPECT_EQ(p.items[0], (ScriptItem{false, 'a'}));
    EXPECT_EQ(p.items[1], (ScriptItem{false, 'b'}));
    EXPECT_TRUE(p.items[2].dump);
    EXPECT_EQ(p.items[3], (ScriptItem{false, 'c'}));
}

// <close> asks the graph's window to close: no key byte, and it reaches the window before the
// key after it.
TEST(KeyNotation, CloseIsARequestAndNoKey) {
    const KeyParse p = parse_keys("a<close>b");
    ASSERT_TRUE(p.error.empty());
    ASSERT_EQ(p.items.size(), 3u);
    EXPECT_TRUE(p.items[1].close);
    EXPECT_EQ(key_bytes("a<close>b"), (Bytes{'a', 'b'}));
    ScriptBackend backend;
    backend.items = p.items;
    int closes = 0;
    backend.on_close = [&] { ++closes; };
    EXPECT_EQ(backend.read_key_byte(), 'a');
    // Asking whether a key waits after a is enough to deliver the pending close, before b is read.
    EXPECT_TRUE(backend.key_waiting());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(backend.read_key_byte(), 'b');
    backend.items = parse_keys("<close>c").items;
    // New items need the position reset; read_key_byte then delivers the leading close itself on
    // its way to c.
    backend.position = 0;
    EXPECT_EQ(backend.read_key_byte(), 'c');
    EXPECT_EQ(closes, 2);
}

TEST(KeyNotation, UnknownNamesAndOpenBracketsAreErrors) {
    EXPECT_NE(parse_keys("<nosuchkey>").error, "");
    EXPECT_NE(parse_keys("abc<ret").error, "");
    // Key names match regardless of case.
    EXPECT_EQ(parse_keys("<RET>").error, "");
    EXPECT_NE(parse_keys("a\xFF"
                         "b")
                  .error,
              "");  // not UTF-8
}

}  // namespace
}  // namespace zorvat
