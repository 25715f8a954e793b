/*
 * Tests the correction of copyists' digit confusions bound to the Alt-digit keys, at three levels:
 * NEW_DIGIT undoes one key's confusion in the last two decimal positions of a number, substitute
 * and SUBSTITUTE overtype one decimal column under an upper bound, and correct_scribal_error with
 * its console form CORRECT_SCRIBAL_ERROR search the places of a sexagesimal value for one that
 * admits the key's confusion. Expected results come either from small reference rules written here
 * and checked over every input, or from listed cases. The console forms also report through
 * EXITCODE and the console's beep count.
 */
#include "data/scribal.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/data_state.h"
#include "data/sxg_editor.h"
#include "data/sxg_values.h"
#include "dialogue/dialogue_state.h"
#include "support/scripted_console.h"

namespace zorvat {
namespace {

using testing::ScriptedConsole;
using testing::sxg;

// ---- NEW_DIGIT ----

// The keys as a copyist's confusions: the digit on the key, the two numbers confused and
// what they are ('t' a tens digit, 'u' a units digit, 'w' a whole two-digit value).
struct ScribalKeyRow {
    int label;
    char kind;
    int first, second;
};

// Names each case by its key in test output.
void PrintTo(const ScribalKeyRow& k, std::ostream* os) {
    *os << "Alt-" << k.label;
}

// Alt-1 to Alt-9 give 120 to 128 and Alt-0 gives 129, so Alt-7 is 126, as used directly in the
// Examples test.
char scribal_scan_of(int label) {
    return static_cast<char>(label == 0 ? 129 : 119 + label);
}

// The confusion undone in v (0..99), digit by digit; -1 when it does not apply.
int scribal_expected(const ScribalKeyRow& k, int v) {
    const int tens = v / 10, units = v % 10;
    switch (k.kind) {
        case 't':  // the key's own digit is what the tens digit should have been
            // Alt-1 confuses 3 and 5 in the tens, so 34 becomes 14 and 54 becomes 14.
            return tens == k.first || tens == k.second ? k.label * 10 + units : -1;
        case 'u':
            // A units confusion swaps the two digits both ways, so Alt-2 turns 22 into 24 and 24
            // into 22.
            if (units == k.first) return tens * 10 + k.second;
            if (units == k.second) return tens * 10 + k.first;
            return -1;
        default:
            // A whole-value confusion also swaps both ways but only on the exact two-digit value,
            // so Alt-0 maps 5 to 0 and leaves 50 alone.
            if (v == k.first) return k.second;
            if (v == k.second) return k.first;
            return -1;
    }
}

class NewDigit : public ::testing::TestWithParam<ScribalKeyRow> {};

TEST_P(NewDigit, UndoesTheKeysConfusionInTheLastTwoPositionsAndKeepsTheHundreds) {
    const ScribalKeyRow& k = GetParam();
    const char key = scribal_scan_of(k.label);
    // ED1 and ED2, indexed by the key as an unsigned char, must hold the row's two confused
    // numbers.
    EXPECT_EQ(ED1[static_cast<unsigned char>(key)], k.first);
    EXPECT_EQ(ED2[static_cast<unsigned char>(key)], k.second);
    for (int v = 0; v <= 99; ++v) {
        const int want = scribal_expected(k, v);
        // The same answer shifted by 0, 100 or 300 checks that the hundreds are carried through
        // untouched.
        for (const int hundreds : {0, 100, 300}) {
            EXPECT_EQ(NEW_DIGIT(hundreds + v, key), want == -1 ? -1 : hundreds + want)
                << hundreds + v;
        }
        // A value that is a valid sexagesimal place must stay one after correction, for every key.
        if (v < 60 && want != -1) {
            EXPECT_GE(want, 0);
            EXPECT_LT(want, 60) << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AltKeys, NewDigit,
                         ::testing::Values(ScribalKeyRow{1, 't', 3, 5}, ScribalKeyRow{2, 'u', 2, 4},
                                           ScribalKeyRow{3, 't', 1, 5}, ScribalKeyRow{4, 'u', 4, 7},
                                           ScribalKeyRow{5, 't', 1, 3}, ScribalKeyRow{6, 'u', 6, 7},
                                           ScribalKeyRow{7, 'w', 7, 50},
                                           ScribalKeyRow{8, 'u', 3, 8},
                                           ScribalKeyRow{9, 'w', 9, 20},
                                           ScribalKeyRow{0, 'w', 0, 5}),
                         ::zorvat::testing::ParamName());

TEST(NewDigit, Examples) {
    EXPECT_EQ(NEW_DIGIT(34, ALT1), 14);
    EXPECT_EQ(NEW_DIGIT(22, static_cast<char>(121)), 24);
    EXPECT_EQ(NEW_DIGIT(7, static_cast<char>(126)), 50);
    // 305 with Alt-0: the last two positions 05 are the whole value 5, which becomes 0, giving
    // 300.
    EXPECT_EQ(NEW_DIGIT(305, ALT0), 300);
    EXPECT_EQ(NEW_DIGIT(350, ALT0), -1);  // only the whole values 0 and 5 are confused
    EXPECT_EQ(NEW_DIGIT(12, static_cast<char>(126)), -1);
}

TEST(NewDigit, OtherKeysApplyNowhere) {
    // Scans 119 and 130 sit just outside the 120..129 of the Alt-digits.
    for (const int scan : {0, 77, 119, 130, 132, 255})
        EXPECT_EQ(NEW_DIGIT(7, static_cast<char>(scan)), -1) << scan;
}

// ---- SUBSTITUTE ----

// The number written right-aligned in eight columns, C put at column 9 - POS, the blanks to
// its right turned to zeros, and the text read back.
long substitute_by_text(int number, int pos, char c) {
    // Worked: 5 at POS 3 with '2' prints as seven blanks and a 5, takes '2' at index 5, turns the
    // blank at index 6 to '0', and reads back 205.
    char text[16];
    std::snprintf(text, sizeof text, "%8d", number);
    const int at = 8 - pos;
    text[at] = c;
    // Only blanks between C and the existing digits become zeros; the loop stops at the first
    // digit it meets.
    for (int i = at + 1; i < 8 && text[i] == ' '; ++i)
        text[i] = '0';
    return std::strtol(text, nullptr, 10);
}

TEST(Substitute, AgreesWithTheTextRuleForEveryNumberBelowAThousand) {
    // Every number, column and digit: a result below 400 must be accepted and returned, anything
    // else refused with the number left as it was.
    for (int number = 0; number < 1000; ++number) {
        for (int pos = 1; pos <= 3; ++pos) {
            for (char c = '0'; c <= '9'; ++c) {
                const long n = substitute_by_text(number, pos, c);
                const Substitution r = substitute(number, 400, pos, c);
                EXPECT_EQ(r.ok, n < 400) << number << " " << pos << " " << c;
                EXPECT_EQ(r.value, n < 400 ? n : number) << number << " " << pos << " " << c;
            }
        }
    }
}

struct SubstituteCase {
    int number, upb, pos;
    char c;
    int value;
    bool ok;
};

void PrintTo(const SubstituteCase& s, std::ostream* os) {
    *os << s.c << " at " << s.pos << " of " << s.number << " below " << s.upb;
}

class Substitute : public ::testing::TestWithParam<SubstituteCase> {};

TEST_P(Substitute, SetsExitcodeAndKeepsTheNumberOnFailure) {
    const SubstituteCase& s = GetParam();
    const Substitution r = substitute(s.number, s.upb, s.pos, s.c);
    EXPECT_EQ(r.value, s.value);
    EXPECT_EQ(r.ok, s.ok);
    // Presetting PROCESSCODE shows that SUBSTITUTE writes EXITCODE on both success and failure.
    EXITCODE = PROCESSCODE;
    EXPECT_EQ(SUBSTITUTE(static_cast<std::int16_t>(s.number), static_cast<std::int16_t>(s.upb),
                         static_cast<std::int16_t>(s.pos), s.c),
              s.value);
    EXPECT_EQ(EXITCODE, s.ok ? RETURNCODE : FAILCODE);
}

// Among the cases: overtyping can leave a leading zero (59 with '0' in the tens reads as 9), a
// result equal to the bound is refused (35 is not below 30), and a non-digit character is refused.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Substitute,
    ::testing::Values(
        SubstituteCase{5, 400, 3, '2', 205, true},
        SubstituteCase{45, 60, 2, '7', 45, false},  // 75 is not below 60
        SubstituteCase{45, 60, 1, '9', 49, true}, SubstituteCase{0, 60, 2, '5', 50, true},
        SubstituteCase{59, 60, 2, '0', 9, true}, SubstituteCase{72, 400, 3, '3', 372, true},
        SubstituteCase{72, 400, 3, '4', 72, false}, SubstituteCase{15, 30, 2, '3', 15, false},
        SubstituteCase{4, 20, 2, '1', 14, true},
        // A damaged, negative place is never overtyped.
        SubstituteCase{-5, 60, 1, '3', -5, false}, SubstituteCase{-45, 60, 2, '1', -45, false},
        SubstituteCase{7, 60, 1, 'x', 7, false}),
    ::zorvat::testing::ParamName());

// ---- CORRECT_SCRIBAL_ERROR ----

struct ScribalCase {
    const char* value;
    // How many places after the degrees may be searched; a place beyond it stays untouched.
    int ns;
    int label;  // Alt-digit
    // The display mode decides whether the degrees are split into a sign count and degrees of the
    // sign, and whether a miss is NOT_FOUND or NOTHING.
    std::uint8_t mode;
    const char* result;
    ScribalOutcome outcome;
};

void PrintTo(const ScribalCase& s, std::ostream* os) {
    *os << "Alt-" << s.label << " on " << s.value << " (" << s.ns << " places, mode " << int{s.mode}
        << ")";
}

class CorrectScribalError : public ::testing::TestWithParam<ScribalCase> {};

TEST_P(CorrectScribalError, ChangesTheLowestPlaceThatAdmitsTheConfusion) {
    const ScribalCase& s = GetParam();
    SXG v = sxg(s.value);
    EXPECT_EQ(
        correct_scribal_error(v, static_cast<std::int16_t>(s.ns), scribal_scan_of(s.label), s.mode),
        s.outcome);
    EXPECT_EQ(v, sxg(s.result));

    // The same case through CORRECT_SCRIBAL_ERROR, which takes the mode from DISPLAYMODE and must
    // beep once exactly when the outcome is NOT_FOUND, so NOTHING stays silent.
    ScriptedConsole con;
    SXG w = sxg(s.value);
    ASSERT_TRUE(con.run([&] {
        DISPLAYMODE = s.mode;
        CORRECT_SCRIBAL_ERROR(w, static_cast<std::int16_t>(s.ns), scribal_scan_of(s.label));
    }));
    EXPECT_EQ(w, sxg(s.result));
    EXPECT_EQ(con.beeps(), s.outcome == ScribalOutcome::NOT_FOUND ? 1 : 0);
}

// Short names keep each case of the table below on one line.
constexpr auto APPLIED = ScribalOutcome::APPLIED;
constexpr auto NOT_FOUND = ScribalOutcome::NOT_FOUND;
constexpr auto NOTHING = ScribalOutcome::NOTHING;

// Places are tried from the lowest shown one up to the degrees; in SIGNS the degrees of the sign
// come before the sign count, so with Alt-0 150;12 (5s0) becomes 155;12, while 165;12 (5s15) falls
// to the count and becomes 0s15 = 15. A result must stay valid: 374 is not below 360, 4s35 is no
// sign and 50 signs are too many. In DAYSHOURS a miss gives NOTHING. With Alt-8 the damaged 123
// would become 128, so place 1 turns 8 into 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, CorrectScribalError,
    ::testing::Values(
        ScribalCase{"12;7", 1, 7, DEGREES, "12;50", APPLIED},
        ScribalCase{"12;34", 1, 7, DEGREES, "12;34", NOT_FOUND},
        ScribalCase{"0;7,7", 2, 7, DEGREES, "0;7,50", APPLIED},  // the lowest place first
        ScribalCase{"0;7,12", 2, 7, DEGREES, "0;50,12", APPLIED},
        ScribalCase{"3;0,7", 1, 7, DEGREES, "3;0,7", NOT_FOUND},  // a place not shown stays
        ScribalCase{"7;34", 1, 7, DEGREES, "50;34", APPLIED},
        ScribalCase{"300;34", 1, 0, DEGREES, "305;34", APPLIED},
        ScribalCase{"330;0", 0, 1, DEGREES, "310;0", APPLIED},
        ScribalCase{"372;0", 0, 2, DEGREES, "372;0", NOT_FOUND},  // 374 is not below 360
        ScribalCase{"*", 2, 0, DEGREES, "*", NOT_FOUND},
        ScribalCase{"135;30", 1, 1, SIGNS, "135;10", APPLIED},
        ScribalCase{"150;12", 1, 0, SIGNS, "155;12", APPLIED},  // 5s0: the degrees of the sign
        ScribalCase{"165;12", 1, 0, SIGNS, "15;12", APPLIED},   // 5s15: then the sign count
        ScribalCase{"165;0", 1, 0, SIGNS, "165;5", APPLIED},    // but a zero place comes first
        ScribalCase{"135;0", 1, 2, SIGNS, "75;0", APPLIED},     // 4s15 becomes 2s15
        ScribalCase{"135;0", 1, 3, SIGNS, "135;0", NOT_FOUND},  // 4s35 is no sign
        ScribalCase{"213;0", 1, 7, SIGNS, "213;0", NOT_FOUND},  // 7s3: 50 signs are too many
        ScribalCase{"12;34", 1, 7, DAYSHOURS, "12;34", NOTHING},
        ScribalCase{"7;34", 1, 7, DAYSHOURS, "7;34", NOTHING},
        ScribalCase{"12;7", 1, 7, DAYSHOURS, "12;50", APPLIED},
        // A damaged place whose result would not fit a place is passed over.
        ScribalCase{"1;8,123", 2, 8, DEGREES, "1;3,123", APPLIED}),
    ::zorvat::testing::ParamName());

}  // namespace
}  // namespace zorvat
