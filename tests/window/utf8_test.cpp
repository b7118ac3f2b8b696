/*
 * Runs decodeUtf8 over a table of byte strings and compares the code points it returns with the
 * expected ones, for valid text and for malformed input. Malformed bytes must give replacement
 * characters while the valid text around them survives.
 */
#include "app/window/utf8.h"

#include <gtest/gtest.h>

#include "window_test_support.h"

namespace refugio::window {
namespace {

struct Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8Decode, GivesTheCodePoints) {
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().what;
}

constexpr char32_t R = kReplacementChar;

// In the malformed rows each bad byte gives one R: the surrogate ED A0 80 gives three. Literals
// such as "\xC3" "A" are split because a hex escape takes in every hex digit that follows. Test
// names come from `what`, so descriptions must stay distinct after caseName().
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decode,
    ::testing::Values(
        Case{"ascii", "Abc 9", U"Abc 9"},
        Case{"the letters of the five languages",
             "\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xB1\xC3\xBC\xC3\xA7\xC3\xA0\xC3\xA8\xC3"
             "\xB6\xC3\x9F",
             U"\u00E1\u00E9\u00ED\u00F3\u00FA\u00F1\u00FC\u00E7\u00E0\u00E8\u00F6\u00DF"},
        Case{"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x94\x91", U"\u20AC\U0001F511"},
        Case{"truncated at the end", "a\xC3", {U'a', R}},
        Case{"a lead byte followed by ascii",
             "\xC3"
             "A",
             {R, U'A'}},
        Case{"a stray continuation byte", "\x80z", {R, U'z'}},
        Case{"an overlong slash", "\xC0\xAF", {R, R}},
        Case{"a surrogate", "\xED\xA0\x80", {R, R, R}},
        Case{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        Case{"a byte that never starts a sequence",
             "\xFF"
             "b",
             {R, U'b'}},
        Case{"empty", "", U""}),
    [](const auto& p) { return testing::caseName(p.param.what); });

}  // namespace
}  // namespace refugio::window
