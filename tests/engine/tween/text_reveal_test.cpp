// Typing texts letter by letter: tags appear whole, UTF-8 letters are never split, scrambled
// digits stand in for letters to come, and a reveal may start from the text already shown.
#include <string>
#include <vector>

#include "engine/render/text_mesh.h"
#include "engine/tween/tween_test_support.h"
#include "engine/ui/graphic.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Fixture with one Text to type into. Google Test builds a new one for each test, so the runtime
// and the text start afresh.
class TweenReveal : public TweenTest {
  protected:
    // Built through make(), which needs the runtime: the base class, with rt in it, is constructed
    // before this member.
    Text& pantalla = make("Pantalla").addComponent<Text>();
    // The text shown after each of `n` frames of the reveal.
    std::vector<std::string> play(int n, float dt) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            frames(1, dt);
            seen.push_back(pantalla.text);
        }
        return seen;
    }
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

TEST_F(TweenReveal, TypesAtAnEvenPaceAndClearsWhatWasShown) {
    pantalla.text = "viejo";
    // Each 0.2 s frame adds two letters. The old text has to be gone by the first frame: left in
    // place, it would make "Hoejo".
    tween::reveal(pantalla, "Hola mundo", 1);  // 10 letters, 1 s
    auto seen = play(5, 0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Ho", "Hola", "Hola m", "Hola mun", "Hola mundo"}));
}

TEST_F(TweenReveal, TagsAppearWholeAndAreNotTyped) {
    const std::string source = "<color=#ff0000>Rojo</color> y <b>ne</b><size=30>gro</size>";
    // Letters: "Rojo y negro", 12 of them, one per tenth of a second over 1.2 s.
    tween::reveal(pantalla, source, 1.2f);
    auto seen = play(12, 0.1f);
    EXPECT_EQ(seen[0], "<color=#ff0000>R");
    EXPECT_EQ(seen[3], "<color=#ff0000>Rojo</color>");  // a closing tag right after comes along
    EXPECT_EQ(seen[7], "<color=#ff0000>Rojo</color> y <b>n");
    // Opening tags come along too: the ninth letter, "e", brings both "</b>" and "<size=30>",
    // though "g" is not typed yet.
    EXPECT_EQ(seen[8], "<color=#ff0000>Rojo</color> y <b>ne</b><size=30>");
    EXPECT_EQ(seen[9], "<color=#ff0000>Rojo</color> y <b>ne</b><size=30>g");
    EXPECT_EQ(seen[11], source);
    for (const std::string& s : seen) {
        EXPECT_EQ(source.compare(0, s.size(), s), 0) << s;  // always a prefix of the source
        // Equal counts mean that no tag was cut in half; this works because the source has angle
        // brackets in its tags only.
        EXPECT_EQ(std::count(s.begin(), s.end(), '<'), std::count(s.begin(), s.end(), '>')) << s;
    }
}

TEST_F(TweenReveal, AngleBracketsThatOpenNoTagAreLetters) {
    tween::reveal(pantalla, "a < b, <3", 0.9f);
    auto seen = play(9, 0.1f);
    EXPECT_EQ(seen[2], "a <");
    EXPECT_EQ(seen[8], "a < b, <3");
}

TEST_F(TweenReveal, WithRichTextOffTagsAreTypedLikeLetters) {
    pantalla.richText = false;
    tween::reveal(pantalla, "<b>x</b>", 0.8f);
    auto seen = play(8, 0.1f);
    EXPECT_EQ(seen[0], "<");
    EXPECT_EQ(seen[2], "<b>");
    EXPECT_EQ(seen[3], "<b>x");
}

TEST_F(TweenReveal, AccentedLettersAreNeverSplit) {
    // The pace counts letters, not bytes: 0.1 s buys one letter, whether it takes one byte or two.
    tween::reveal(pantalla, "¿Año?", 0.5f);  // five letters, eight bytes
    auto seen = play(5, 0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"¿", "¿A", "¿Añ", "¿Año", "¿Año?"}));
}

TEST_F(TweenReveal, ScrambledDigitsStandInForLettersToCome) {
    const std::string source = "<b>Clave</b> 1234";
    tween::reveal(pantalla, source, 1, {.scrambleDigits = true});  // 10 letters
    auto seen = play(10, 0.1f);
    // After 0.3 s: "Cla" typed; "ve" and "1234" shown as digits; tags and the space stay.
    const std::string& s = seen[2];
    // One digit stands for each one-byte letter, so the length is the final one from the start.
    // The indexes below rely on it, hence ASSERT.
    ASSERT_EQ(s.size(), source.size());
    EXPECT_EQ(s.substr(0, 6), "<b>Cla");
    // Indexes 6 and 7 are the "v" and "e" after "<b>Cla"; the closing tag and the space fill 8 to
    // 12, and "1234" fills 13 to 16.
    EXPECT_TRUE(isDigit(s[6]) && isDigit(s[7])) << s;
    EXPECT_EQ(s.substr(8, 5), "</b> ");
    for (size_t i = 13; i < s.size(); ++i) EXPECT_TRUE(isDigit(s[i])) << s;
    EXPECT_EQ(seen.back(), source);  // no digit left over at the end
}

TEST_F(TweenReveal, ScrambleIsTheSameForTheSameSeedAndChangesFromFrameToFrame) {
    auto run = [&](uint32_t seed) {
        // Drops what the last run left, so that the seed is the only difference between runs. The
        // sixty frames below cover the whole second of the reveal.
        pantalla.text.clear();
        tween::reveal(pantalla, "abcdefghijklmnopqrstuvwxyz", 1, {.scrambleDigits = true})
            .setSeed(seed);
        return play(60, 1.0f / 60);
    };
    auto a = run(3), b = run(3), c = run(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // At 26 letters a second the first one is due after about 0.038 s, in the third frame, so a[0]
    // and a[1] hold digits only.
    EXPECT_NE(a[0], a[1]);  // the digits flicker while nothing new is typed
}

TEST_F(TweenReveal, FromShownTypesOnlyTheNewPart) {
    pantalla.text = "Usuario: ";
    tween::reveal(pantalla, "Usuario: admin", 1, {.from = RevealFrom::Shown});  // 5 new letters
    auto seen = play(5, 0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Usuario: a", "Usuario: ad", "Usuario: adm",
                                              "Usuario: admi", "Usuario: admin"}));
}

TEST_F(TweenReveal, FromShownWithScrambleKeepsTheShownPartPlain) {
    pantalla.text = "<b>Pista</b> A";
    tween::reveal(pantalla, "<b>Pista</b> A y B", 1,
                  {.scrambleDigits = true, .from = RevealFrom::Shown});
    frames(1, 0.01f);
    const std::string& s = pantalla.text;
    // Four new letters over 1 s take 0.25 s each, so after 0.01 s none is typed: "y" and "B" are
    // digits at 15 and 17.
    ASSERT_EQ(s.size(), std::string("<b>Pista</b> A y B").size());
    EXPECT_EQ(s.substr(0, 14), "<b>Pista</b> A");
    EXPECT_EQ(s[14], ' ');
    EXPECT_TRUE(isDigit(s[15]) && isDigit(s[17])) << s;
}

TEST_F(TweenReveal, FromShownThatSharesNothingTypesEverything) {
    pantalla.text = "Hola";
    tween::reveal(pantalla, "Adios", 0.5f, {.from = RevealFrom::Shown});
    auto seen = play(5, 0.1f);
    EXPECT_EQ(seen[0], "A");
    EXPECT_EQ(seen[4], "Adios");
}

TEST_F(TweenReveal, OverShownReplacesTheOldLettersFromTheStart) {
    pantalla.text = "XXXXXXX";
    tween::reveal(pantalla, "abc", 0.3f, {.from = RevealFrom::OverShown});
    auto seen = play(3, 0.1f);
    // One old letter gives way to each new one, and the surplus goes at the end: the last four X
    // do not stay behind "abc".
    EXPECT_EQ(seen, (std::vector<std::string>{"aXXXXXX", "abXXXXX", "abc"}));
}

TEST_F(TweenReveal, ZeroDurationShowsTheWholeTextAtOnce) {
    tween::reveal(pantalla, "<b>0.0v</b>", 0, {.scrambleDigits = true});
    // No frame has run: the text must be complete, without digits, as soon as the statement above
    // is over.
    EXPECT_EQ(pantalla.text, "<b>0.0v</b>");
}

TEST_F(TweenReveal, KillLeavesThePartTypedSoFar) {
    tween::reveal(pantalla, "abcdef", 0.6f);
    frames(1, 0.3f);
    tween::kill(pantalla);
    // These 0.9 s would finish the reveal if it were still alive.
    frames(3, 0.3f);
    EXPECT_EQ(pantalla.text, "abc");
}

TEST_F(TweenReveal, WorksOnA3DText) {
    auto& voltaje = make("Voltaje").addComponent<TextMesh>();
    voltaje.text = "12.0v";
    bool done = false;
    tween::reveal(voltaje, "0.0v", 2).onComplete([&] { done = true; });
    frames(1, 1);
    EXPECT_EQ(voltaje.text, "0.");
    frames(1, 1);
    EXPECT_EQ(voltaje.text, "0.0v");
    EXPECT_TRUE(done);
}

}  // namespace
