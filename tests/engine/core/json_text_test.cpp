// Values quoted in content errors and JSON written for other programs: cut between letters and
// valid UTF-8 whatever the strings hold.
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include "engine/core/basic_codecs.h"

namespace {

// True when `s` is well-formed UTF-8 (the JSON library refuses to write anything else).
bool isUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(JsonText, AQuotedValueIsCutBetweenLettersNeverInsideOne) {
    // The quote is the value's JSON text: a '"' then the letters, cut to 37 bytes and "...".
    // Each case puts a letter of one to four bytes where the cut falls.
    struct Case {
        const char* name;
        std::string value;
        std::string kept;  // the JSON text before "..."
    } cases[] = {
        {"ascii", times("a", 60), "\"" + times("a", 36)},
        {"two-byte letter", times("a", 35) + "ñandú y más", "\"" + times("a", 35)},
        {"three-byte letter", times("a", 34) + "€ y más texto", "\"" + times("a", 34)},
        {"four-byte letter", times("a", 33) + "🔦 linterna", "\"" + times("a", 33)},
        {"letter ending at the cut", times("a", 34) + "ñ y más", "\"" + times("a", 34) + "ñ"},
        {"letters only", times("ñ", 29), "\"" + times("ñ", 18)},
    };
    for (const Case& c : cases) {
        std::string q = engine::quoteJson(c.value);
        EXPECT_TRUE(isUtf8(q)) << c.name << ": " << q;
        EXPECT_EQ(q, c.kept + "...") << c.name;
        EXPECT_LE(q.size(), 40u) << c.name;
        // The field readers quote the same way.
        EXPECT_EQ(engine::detail::describe(c.value), q) << c.name;
    }
}

TEST(JsonText, ShortValuesAreQuotedWhole) {
    EXPECT_EQ(engine::quoteJson("año"), "\"año\"");
    EXPECT_EQ(engine::quoteJson(nlohmann::json::array({1, 2, 3})), "[1,2,3]");
    std::string forty = "\"" + std::string(38, 'b') + "\"";
    EXPECT_EQ(engine::quoteJson(std::string(38, 'b')), forty);
}

TEST(JsonText, BytesThatAreNotUtf8BecomeReplacementLetters) {
    const std::string bad =
        "clave\xff\xfe"
        "fin\xc3";  // two stray bytes and a cut-off letter
    nlohmann::json j = {{bad, bad}, {"lista", {bad}}};
    std::string text = engine::jsonText(j);
    auto back = nlohmann::json::parse(text);  // valid JSON, valid UTF-8
    EXPECT_EQ(back["lista"][0], "clave\uFFFD\uFFFDfin\uFFFD");
    EXPECT_TRUE(back.contains("clave\uFFFD\uFFFDfin\uFFFD"));
    EXPECT_EQ(engine::validUtf8(bad), "clave\uFFFD\uFFFDfin\uFFFD");
    EXPECT_EQ(engine::validUtf8("sin tocar: ñ €"), "sin tocar: ñ €");
    EXPECT_TRUE(isUtf8(engine::quoteJson(bad)));
}

TEST(JsonText, Utf8PrefixKeepsWholeLetters) {
    EXPECT_EQ(engine::utf8Prefix("abc", 5), "abc");
    EXPECT_EQ(engine::utf8Prefix("añ", 2), "a");
    EXPECT_EQ(engine::utf8Prefix("añ", 3), "añ");
    EXPECT_EQ(engine::utf8Prefix("€", 2), "");
    EXPECT_EQ(engine::utf8Prefix("a🔦", 4), "a");
}

}  // namespace
