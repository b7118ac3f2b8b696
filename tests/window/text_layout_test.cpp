/*
 * Checks how parsed text becomes positioned glyphs, and how glyph pictures are packed into an
 * atlas. The layout tests go through one helper that parses the markup and lays the runs out in a
 * box, then look at glyph positions, line count and block size. Expected positions are mostly
 * worked out from widths and heights measured with the same font, not from fixed pixel numbers.
 * The atlas tests use the loaded regular face directly. Without an installed font the fixture
 * skips its tests.
 */
#include "app/window/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/window/font_files.h"
#include "app/window/glyph_atlas.h"

namespace refugio::window {
namespace {

using engine::Color;
using engine::TextAlign;

class Layout : public ::testing::Test {
  protected:
    void SetUp() override {
        auto files = findFontFiles();
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can
        // use regular without a null check.
        if (!files) GTEST_SKIP() << "no DejaVu font installed (fonts-dejavu-core)";
        std::string error;
        regular = FontFace::load(files->regular, error);
        ASSERT_TRUE(regular) << error;
        // Bold is optional: without a file for it the pointer stays null, and a test that depends
        // on it has to check first.
        if (!files->bold.empty()) bold = FontFace::load(files->bold, error);
        fonts = FontSet{regular.get(), bold.get()};
    }
    LaidOutText lay(const std::string& text, TextBox box, float size = 20) {
        return layoutText(parseRichText(text, Color::white(), size), fonts, box);
    }
    // The glyphs of each line, by baseline.
    std::vector<std::u32string> lines(const LaidOutText& t) {
        std::vector<std::u32string> out;
        // Far from any real baseline, so the first glyph always opens a line; otherwise back()
        // would be called on an empty vector.
        float y = -1e9f;
        for (const auto& g : t.glyphs) {
            // The comma puts both steps under the if. The comparison is exact, so glyphs of one
            // line must share the very same y and follow each other in the list.
            if (g.y != y) out.emplace_back(), y = g.y;
            out.back() += g.codepoint;
        }
        return out;
    }
    // These own the faces, while fonts holds only raw pointers to them, so they must live as long
    // as fonts is used.
    std::unique_ptr<FontFace> regular, bold;
    FontSet fonts;
};

TEST_F(Layout, EveryLetterOfTheFiveLanguagesHasAGlyph) {
    for (char32_t c : std::u32string(U"\u00E1\u00E9\u00ED\u00F3\u00FA\u00F1\u00FC\u00E7\u00E0\u00E8"
                                     U"\u00F6\u00DF\u00C1\u00D1\u00BF\u00A1\u20AC"))
        EXPECT_NE(regular->glyphIndex(c), 0) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(Layout, WrapsAtSpacesWithinTheWidth) {
    // The box is far wider than the text, so this measures the natural width of the first two
    // words. One unit more then holds that pair but not a third word.
    float wide = lay("abrir puerta", {10000, 0}).width;
    auto t = lay("abrir puerta cerrada", {wide + 1, 0, TextAlign::UpperLeft, true});
    EXPECT_EQ(t.lines, 2);
    // Spaces produce no glyph, so the words of a line come out joined.
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"abrirpuerta", U"cerrada"}));
    for (const auto& g : t.glyphs) EXPECT_LE(g.x, wide + 1);
}

TEST_F(Layout, AWordLongerThanTheBoxBreaksInside) {
    auto t = lay("ventanaventanaventana", {60, 0, TextAlign::UpperLeft, true});
    EXPECT_GT(t.lines, 1);
    EXPECT_LE(t.width, 60.5f);
    size_t letters = 0;
    for (const auto& l : lines(t)) letters += l.size();
    // Three times the seven letters of "ventana".
    EXPECT_EQ(letters, 21u);  // nothing lost
}

TEST_F(Layout, NoWrapKeepsOneLineAndNewlinesStillBreak) {
    EXPECT_EQ(lay("uno dos tres cuatro", {20, 0, TextAlign::UpperLeft, false}).lines, 1);
    auto t = lay("uno\ndos\n\ntres", {0, 0, TextAlign::UpperLeft, false});
    // The blank line counts towards lines and height, but has no glyph, so the list below shows
    // only three.
    EXPECT_EQ(t.lines, 4);
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"uno", U"dos", U"tres"}));
    EXPECT_NEAR(t.height, 4 * lineHeight(*regular, 20), 1e-3);
}

struct AlignCase {
    TextAlign align;
    float expectedLeft;  // as a fraction of the free width
    float expectedTop;   // as a fraction of the free height
};
// Takes only the parameter interface, because Layout already brings the test base class and
// TestWithParam would bring it a second time.
class LayoutAlign : public Layout, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LayoutAlign, PlacesTheBlockInTheBox) {
    const float W = 400, H = 200;
    auto t = lay("Hola", {W, H, GetParam().align, true});
    ASSERT_FALSE(t.glyphs.empty());
    float left = t.glyphs.front().x;
    // A glyph's y is its baseline, so the scaled ascent is taken off to reach the top of the line.
    // The 20 must match the default size in lay.
    float top = t.glyphs.front().y - regular->ascent() * regular->scaleFor(20);
    // The fraction applies to the space left over: a block 50 wide in the 400 box would start at
    // 0, 175 or 350 for left, centre or right.
    EXPECT_NEAR(left, (W - t.width) * GetParam().expectedLeft, 0.5f);
    EXPECT_NEAR(top, (H - t.height) * GetParam().expectedTop, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutAlign,
                         ::testing::Values(AlignCase{TextAlign::UpperLeft, 0, 0},
                                           AlignCase{TextAlign::UpperCenter, 0.5f, 0},
                                           AlignCase{TextAlign::MiddleRight, 1, 0.5f},
                                           AlignCase{TextAlign::LowerCenter, 0.5f, 1},
                                           AlignCase{TextAlign::LowerLeft, 0, 1}),
                         [](const auto& p) {
                             return std::string(
                                 engine::FieldCodec<TextAlign>::wordOf(p.param.align));
                         });

TEST_F(Layout, TrailingSpacesDoNotShiftCentredText) {
    float plain = lay("Hola", {400, 0, TextAlign::UpperCenter}).glyphs.front().x;
    // If the three spaces counted towards the line width, the word would move left by half of
    // their width.
    float spaced = lay("Hola   ", {400, 0, TextAlign::UpperCenter}).glyphs.front().x;
    EXPECT_NEAR(plain, spaced, 1e-3);
}

TEST_F(Layout, ZeroBoxCentresAboutTheOrigin) {
    auto t = lay("Caja", {0, 0, TextAlign::MiddleCenter, false});
    // With no box the free width is minus the text width, and half of that is where a centred line
    // starts.
    EXPECT_NEAR(t.glyphs.front().x, -t.width / 2, 1e-3);
}

TEST_F(Layout, BoldRunsAreMarkedAndWider) {
    if (!bold) GTEST_SKIP() << "no bold face installed";
    auto plain = lay("MMMM", {0, 0});
    auto heavy = lay("<b>MMMM</b>", {0, 0});
    ASSERT_FALSE(heavy.glyphs.empty());
    EXPECT_TRUE(heavy.glyphs.front().bold);
    EXPECT_FALSE(plain.glyphs.front().bold);
    EXPECT_GT(heavy.width, plain.width);
}

TEST_F(Layout, ItalicRunsAreMarked) {
    auto t = lay("a<i>b</i>c", {0, 0});
    ASSERT_EQ(t.glyphs.size(), 3u);
    EXPECT_FALSE(t.glyphs[0].italic);
    EXPECT_TRUE(t.glyphs[1].italic);
    EXPECT_FALSE(t.glyphs[2].italic);
}

TEST_F(Layout, EmptyTextHasNoLines) {
    auto t = lay("", {100, 100});
    // No text means zero lines, unlike a blank line between two newlines, which does count.
    EXPECT_EQ(t.lines, 0);
    EXPECT_TRUE(t.glyphs.empty());
    EXPECT_EQ(t.height, 0);
}

TEST_F(Layout, AtlasPacksGlyphsWithoutOverlapAndGrows) {
    GlyphAtlas atlas(*regular, 128, 64, 1024);
    std::vector<AtlasGlyph> placed;
    unsigned before = atlas.version();
    // The places are kept from before the atlas grows and checked afterwards, so growing must not
    // move glyphs already handed out.
    for (char32_t c = U'A'; c <= U'Z'; ++c) placed.push_back(atlas.glyph(regular->glyphIndex(c)));
    EXPECT_GT(atlas.version(), before);
    EXPECT_GT(atlas.height(), 64);  // 26 glyphs of ~40 px do not fit in 128 x 64
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        // An empty glyph would make the overlap checks below meaningless, so it stops the test.
        ASSERT_GT(a.width, 0);
        EXPECT_LE(a.x + a.width, atlas.width());
        EXPECT_LE(a.y + a.height, atlas.height());
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j];
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching is allowed: one covering x 0 to 40 and one starting at 40 do not
            // overlap.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
    // The same glyph again is the same place; the picture does not change.
    unsigned v = atlas.version();
    EXPECT_EQ(atlas.glyph(regular->glyphIndex(U'A')).x, placed[0].x);
    EXPECT_EQ(atlas.version(), v);
    // A glyph's distance field reaches the edge value somewhere inside it.
    const auto& a = placed[0];
    // Finds the highest value in the glyph's rectangle. The picture is one byte per pixel, row
    // after row across the full atlas width, so each row starts at its y times that width.
    unsigned char most = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            most = std::max(most,
                            atlas.pixels()[static_cast<size_t>(a.y + y) * atlas.width() + a.x + x]);
    EXPECT_GE(most, kSdfOnEdge);
}

TEST_F(Layout, AFullAtlasGivesEmptyGlyphsInsteadOfOverwriting) {
    // The last argument equals the starting height, so this atlas has no room to grow.
    GlyphAtlas atlas(*regular, 64, 64, 64);
    int empty = 0;
    // The comparison adds 1 for each glyph of zero width, which is how the atlas reports that it
    // found no room.
    for (char32_t c = U'a'; c <= U'z'; ++c) empty += atlas.glyph(regular->glyphIndex(c)).width == 0;
    EXPECT_GT(empty, 0);
    EXPECT_EQ(atlas.height(), 64);
}

}  // namespace
}  // namespace refugio::window
