/*
 * Checks how a marked-up string is cut into styled runs and how a single colour value is read. The
 * run tests hand parseRichText a string with a base colour and size, then read the returned runs
 * in text order, each carrying the style open at that point. A table of malformed markup goes
 * through the same call and must come back as plain text. A second table feeds parseMarkupColor
 * directly, with values it must accept and values it must refuse.
 */
#include "app/window/rich_text.h"

#include <gtest/gtest.h>

#include "window_test_support.h"

namespace refugio::window {
namespace {

using engine::Color;

// Run boundaries are dropped here, so a test can compare the visible text without fixing how many
// runs literal text is split into.
std::u32string joined(const std::vector<TextRun>& runs) {
    std::u32string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

TEST(RichText, ColourTagColoursItsRunOnly) {
    auto runs = parseRichText("Hola <color=#ff0000>rojo</color> fin", Color::white(), 20);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, U"Hola ");
    EXPECT_EQ(runs[0].color, Color::white());
    EXPECT_EQ(runs[1].text, U"rojo");
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].text, U" fin");
    EXPECT_EQ(runs[2].color, Color::white());
}

TEST(RichText, TextOpacityAppliesToColouredRuns) {
    // A fading text fades its coloured words too.
    auto runs = parseRichText("<color=#00ff0080>x</color>", Color(1, 1, 1, 0.5f), 20);
    ASSERT_EQ(runs.size(), 1u);
    // The tag's alpha multiplies the base alpha instead of replacing it: 0x80 is 128, so 128/255
    // is about 0.502, and half of that is about 0.251.
    EXPECT_NEAR(runs[0].color.a, 0.5f * 128 / 255.0f, 1e-4);
    EXPECT_EQ(runs[0].color.g, 1);
}

// The bold closes while the colour opened inside it is still open, so a closing tag has to end its
// own kind of style, not simply the latest one opened.
TEST(RichText, TagsNestAndCloseOutOfOrder) {
    auto runs = parseRichText("<b>a<color=red>b</b>c</color>d", Color::white(), 10);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].color, Color::white());
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(runs[2].bold);  // "c": bold closed, red still open
    EXPECT_EQ(runs[2].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(runs[3].bold);
    EXPECT_EQ(runs[3].color, Color::white());
}

TEST(RichText, SizeTagSetsTheLetterHeight) {
    auto runs = parseRichText("a<size=40>B</size>c", Color::white(), 20);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].size, 20);
    EXPECT_EQ(runs[1].size, 40);
    EXPECT_EQ(runs[2].size, 20);
}

TEST(RichText, DecodesUtf8InsideRuns) {
    // C3 B1 is one letter in two bytes: six bytes go in and five code points must come out.
    auto runs = parseRichText("<b>Se\xC3\xB1or</b>", Color::white(), 10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, U"Se\u00F1or");
}

struct Literal {
    const char* what;
    const char* text;
};
class RichTextLiteral : public ::testing::TestWithParam<Literal> {};

// What is not well-formed markup shows exactly as written, in the text's own style.
TEST_P(RichTextLiteral, ShowsAsWritten) {
    std::string text = GetParam().text;
    auto runs = parseRichText(text, Color::white(), 10);
    // Widening byte by byte equals decoding only for ASCII, so rows of this table must stay ASCII.
    std::u32string expected(text.begin(), text.end());
    EXPECT_EQ(joined(runs), expected);
    for (const auto& r : runs) {
        EXPECT_FALSE(r.bold);
        EXPECT_EQ(r.color, Color::white());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RichTextLiteral,
                         ::testing::Values(Literal{"comparisons", "1 < 2 and 3 > 2"},
                                           Literal{"short_colour", "<color=#12>x"},
                                           Literal{"unknown_colour", "<color=nocolour>x"},
                                           Literal{"closing_what_was_not_open", "a </b> b"},
                                           Literal{"unclosed_bracket", "<b"},
                                           Literal{"unknown_tag", "<u>x</u>"},
                                           Literal{"size_in_words", "<size=big>x</size>"},
                                           Literal{"bold_with_a_value", "<b=1>x"}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(RichText, WithoutRichTextTagsAreText) {
    auto runs = parseRichText("<b>x</b>", Color::white(), 10, false);
    EXPECT_EQ(joined(runs), U"<b>x</b>");
    EXPECT_FALSE(runs[0].bold);
}

// expected is read only when ok is true, which is why refused rows leave it empty.
struct ColourCase {
    const char* value;
    bool ok;
    Color expected;
};
class MarkupColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(MarkupColour, Parses) {
    // 9 lies outside the 0 to 1 range of the expected channels, so a channel the parser forgets to
    // set fails below instead of passing by luck.
    Color c(9, 9, 9, 9);
    EXPECT_EQ(parseMarkupColor(GetParam().value, c), GetParam().ok) << GetParam().value;
    if (GetParam().ok) {
        EXPECT_NEAR(c.r, GetParam().expected.r, 1e-3);
        EXPECT_NEAR(c.g, GetParam().expected.g, 1e-3);
        EXPECT_NEAR(c.b, GetParam().expected.b, 1e-3);
        EXPECT_NEAR(c.a, GetParam().expected.a, 1e-3);
    }
}

// Three digits are doubled one by one: #f0a reads as ff00aa, so blue is 170. Without alpha digits
// the colour is opaque, and the eight-digit row ends in 0x40, which is 64/255.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkupColour,
    ::testing::Values(ColourCase{"#ff8000", true, {1, 128 / 255.0f, 0, 1}},
                      ColourCase{"#FF800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
                      ColourCase{"#f0a", true, {1, 0, 170 / 255.0f, 1}},
                      ColourCase{"white", true, {1, 1, 1, 1}}, ColourCase{"#ff80", false, {}},
                      ColourCase{"#gg0000", false, {}}, ColourCase{"ff0000", false, {}},
                      ColourCase{"", false, {}}),
    [](const auto& p) {
        std::string v = p.param.value;
        // GoogleTest needs distinct parameter names without punctuation, so the leading # becomes
        // a word and a value with it stays distinct from the same digits without it.
        return testing::caseName(!v.empty() && v[0] == '#' ? "hash " + v.substr(1) : v);
    });

}  // namespace
}  // namespace refugio::window
