// The painter's kept layouts: the same as a fresh layout whatever changed since, and kept
// while nothing did.
#include "app/window/text_painter.h"

#include <gtest/gtest.h>

#include <memory>

namespace refugio::window {
namespace {

using engine::Color;
using engine::TextAlign;

// Each test gets its own painter, so no kept layout carries over from one test to the next. The
// tests compare layoutOf(), which is given an owner, with layout(), which takes the same arguments
// without one and serves as the reference.
class KeptLayouts : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A null painter skips the test with the reason from `error`; a skip in SetUp() also keeps
        // the test body from running, so the bodies use `painter` unchecked.
        painter = TextPainter::create({}, error);
        if (!painter) GTEST_SKIP() << error;
    }
    // Every glyph where a fresh layout puts it, in its colour.
    static void expectSame(const LaidOutText& got, const LaidOutText& want) {
        // This must be an ASSERT: the loop below indexes both vectors up to want's size, so a
        // shorter `got` would be read past its end.
        ASSERT_EQ(got.glyphs.size(), want.glyphs.size());
        EXPECT_EQ(got.lines, want.lines);
        for (size_t i = 0; i < want.glyphs.size(); ++i) {
            // Positions, sizes and colours are compared exactly, without a tolerance.
            const PlacedGlyph &g = got.glyphs[i], &w = want.glyphs[i];
            EXPECT_EQ(g.glyph, w.glyph) << i;
            EXPECT_EQ(g.x, w.x) << i;
            EXPECT_EQ(g.y, w.y) << i;
            EXPECT_EQ(g.size, w.size) << i;
            EXPECT_EQ(g.color, w.color) << i;
        }
    }
    std::unique_ptr<TextPainter> painter;
    const TextBox box{300, 100, TextAlign::UpperLeft, true};
    // Only the addresses are used, as owner keys. Both values are 0, so the two owners differ by
    // address alone.
    const int owner = 0, other = 0;
};

TEST_F(KeptLayouts, FollowEveryChangeOfTextColourOpacitySizeAndBox) {
    const std::string rich = "Una <color=#ff000080>llave</color> <b>oxidada</b> en el cajón";
    struct Step {
        const char* what;
        std::string text;
        Color color;
        float size;
        TextBox box;
    };
    // The order matters: every step runs for the same owner, so a layout left by the step before
    // would show up as a mismatch. For example, opacity goes 1, 0.4, 0, 0.7, which checks that
    // glyph colours return after being fully transparent.
    const Step steps[] = {
        {"first", rich, Color(1, 1, 1, 1), 20, box},
        {"fading", rich, Color(1, 1, 1, 0.4f), 20, box},
        {"faded out", rich, Color(1, 1, 1, 0), 20, box},
        {"back from nothing", rich, Color(1, 1, 1, 0.7f), 20, box},
        {"another colour", rich, Color(0.2f, 0.8f, 0.2f, 0.7f), 20, box},
        {"another size", rich, Color(0.2f, 0.8f, 0.2f, 0.7f), 28, box},
        {"a narrower box",
         rich,
         Color(0.2f, 0.8f, 0.2f, 0.7f),
         28,
         {120, 100, TextAlign::MiddleCenter, true}},
        {"another text", "La puerta está cerrada", Color(0.2f, 0.8f, 0.2f, 0.7f), 28, box},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        expectSame(painter->layoutOf(&owner, s.text, s.color, s.size, true, s.box),
                   painter->layout(s.text, s.color, s.size, true, s.box));
    }
}

TEST_F(KeptLayouts, AreKeptApartPerOwnerAndAcrossFramesWithoutThem) {
    auto hola = [&] { return painter->layoutOf(&owner, "Hola", Color::white(), 20, false, box); };
    auto adios = [&] {
        return painter->layoutOf(&other, "Adiós amigo", Color::white(), 20, false, box);
    };
    // The references are held by value, so the later calls on the painter don't alter them.
    const LaidOutText holaFresh = painter->layout("Hola", Color::white(), 20, false, box);
    const LaidOutText adiosFresh = painter->layout("Adiós amigo", Color::white(), 20, false, box);
    expectSame(hola(), holaFresh);
    expectSame(adios(), adiosFresh);
    // Asked again after the other owner's text was laid out, `owner` must still get "Hola".
    expectSame(hola(), holaFresh);
    painter->forgetUnused();
    expectSame(adios(), adiosFresh);
    painter->forgetUnused();  // a frame without `owner`: its layout is dropped, and made again
    // Nothing was asked for since the call above, so this one also covers a frame in which neither
    // owner appears.
    painter->forgetUnused();
    expectSame(hola(), holaFresh);
    expectSame(adios(), adiosFresh);
}

}  // namespace
}  // namespace refugio::window
