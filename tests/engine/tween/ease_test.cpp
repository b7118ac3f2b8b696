// Easing curves against values worked out from the original published equations (in their
// t, b, c, d form, outside this code), and the names scene data may use.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// One curve and its values at five times. The table also serves as the list of curves for the end
// point and name tests below, so a curve without a row here is skipped by all three.
struct Reference {
    Ease ease;
    double at[5];  // at t = 0.1, 0.3, 0.5, 0.7, 0.9
};

// E.g. OutQuad(0.3) = 1 - 0.7^2 = 0.51; OutExpo(0.1) = 1 - 2^-1 = 0.5;
// OutElastic(0.1) = 2^-1 sin((0.1 - 0.075) 2pi / 0.3) + 1 = 0.5 sin(pi/6) + 1 = 1.25;
// OutBounce(0.3) = 7.5625 (0.3 - 1.5/2.75)^2 + 0.75 = 0.680625.
const Reference kReferences[] = {
    {Ease::Linear, {0.100000000, 0.300000000, 0.500000000, 0.700000000, 0.900000000}},
    {Ease::InSine, {0.012311659, 0.108993476, 0.292893219, 0.546009500, 0.843565535}},
    {Ease::OutSine, {0.156434465, 0.453990500, 0.707106781, 0.891006524, 0.987688341}},
    {Ease::InOutSine, {0.024471742, 0.206107374, 0.500000000, 0.793892626, 0.975528258}},
    {Ease::InQuad, {0.010000000, 0.090000000, 0.250000000, 0.490000000, 0.810000000}},
    {Ease::OutQuad, {0.190000000, 0.510000000, 0.750000000, 0.910000000, 0.990000000}},
    {Ease::InOutQuad, {0.020000000, 0.180000000, 0.500000000, 0.820000000, 0.980000000}},
    {Ease::InCubic, {0.001000000, 0.027000000, 0.125000000, 0.343000000, 0.729000000}},
    {Ease::OutCubic, {0.271000000, 0.657000000, 0.875000000, 0.973000000, 0.999000000}},
    {Ease::InOutCubic, {0.004000000, 0.108000000, 0.500000000, 0.892000000, 0.996000000}},
    {Ease::InQuart, {0.000100000, 0.008100000, 0.062500000, 0.240100000, 0.656100000}},
    {Ease::OutQuart, {0.343900000, 0.759900000, 0.937500000, 0.991900000, 0.999900000}},
    {Ease::InOutQuart, {0.000800000, 0.064800000, 0.500000000, 0.935200000, 0.999200000}},
    {Ease::InQuint, {0.000010000, 0.002430000, 0.031250000, 0.168070000, 0.590490000}},
    {Ease::OutQuint, {0.409510000, 0.831930000, 0.968750000, 0.997570000, 0.999990000}},
    {Ease::InOutQuint, {0.000160000, 0.038880000, 0.500000000, 0.961120000, 0.999840000}},
    {Ease::InExpo, {0.001953125, 0.007812500, 0.031250000, 0.125000000, 0.500000000}},
    {Ease::OutExpo, {0.500000000, 0.875000000, 0.968750000, 0.992187500, 0.998046875}},
    {Ease::InOutExpo, {0.001953125, 0.031250000, 0.500000000, 0.968750000, 0.998046875}},
    {Ease::InCirc, {0.005012563, 0.046060799, 0.133974596, 0.285857157, 0.564110106}},
    {Ease::OutCirc, {0.435889894, 0.714142843, 0.866025404, 0.953939201, 0.994987437}},
    {Ease::InOutCirc, {0.010102051, 0.100000000, 0.500000000, 0.900000000, 0.989897949}},
    {Ease::InBack, {-0.014314220, -0.080199540, -0.087697500, 0.092867740, 0.591172020}},
    {Ease::OutBack, {0.408827980, 0.907132260, 1.087697500, 1.080199540, 1.014314220}},
    {Ease::InOutBack, {-0.037518552, -0.078833484, 0.500000000, 1.078833484, 1.037518552}},
    {Ease::InElastic, {0.001953125, -0.003906250, -0.015625000, 0.125000000, -0.250000000}},
    {Ease::OutElastic, {1.250000000, 0.875000000, 1.015625000, 1.003906250, 0.998046875}},
    {Ease::InOutElastic, {0.000339157, 0.023938889, 0.500000000, 0.976061111, 0.999660843}},
    {Ease::InBounce, {0.011875000, 0.069375000, 0.234375000, 0.319375000, 0.924375000}},
    {Ease::OutBounce, {0.075625000, 0.680625000, 0.765625000, 0.930625000, 0.988125000}},
    {Ease::InOutBounce, {0.030000000, 0.045000000, 0.500000000, 0.955000000, 0.970000000}},
};

TEST(TweenEase, CurvesMatchTheStandardEquations) {
    // The times are floats while the references were worked out at the exact decimals: 0.9f is
    // about 2e-8 below 0.9. The 1e-6 margin takes in that difference, even where an elastic curve
    // is steep, along with the rounding inside the curve.
    const float ts[5] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (const Reference& r : kReferences)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(easeValue(r.ease, ts[i]), r.at[i], 1e-6)
                << easeName(r.ease) << " at t = " << ts[i];
}

// The table holds no end points, and they need their own check. InExpo follows 2^(10(t - 1)),
// which gives 2^-9 = 0.001953125 at 0.1 but still 2^-10, about 0.00098, at 0. That is far outside
// the margin, so a curve that just applies the equation fails here. Back and elastic curves may
// leave the range from 0 to 1 on the way, yet have to meet both ends.
TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Reference& r : kReferences) {
        EXPECT_NEAR(easeValue(r.ease, 0), 0, 1e-6) << easeName(r.ease);
        EXPECT_NEAR(easeValue(r.ease, 1), 1, 1e-6) << easeName(r.ease);
    }
}

TEST(TweenEase, NamesFromSceneData) {
    // Pairs of spellings that must give the same curve. Case, spaces, hyphens and underscores make
    // no difference, and long forms count as the short ones: "in-out quartic" is InOutQuart and
    // "out exponential" is OutExpo.
    const std::pair<const char*, Ease> cases[] = {
        {"OutBack", Ease::OutBack},       {"outBack", Ease::OutBack},
        {"out-back", Ease::OutBack},      {"OUT_BACK", Ease::OutBack},
        {"InOutQuart", Ease::InOutQuart}, {"in-out quartic", Ease::InOutQuart},
        {"linear", Ease::Linear},         {"Linear", Ease::Linear},
        {"outExpo", Ease::OutExpo},       {"out exponential", Ease::OutExpo},
        {"InOutQuad", Ease::InOutQuad},   {"inOutQuadratic", Ease::InOutQuad},
        {"outBounce", Ease::OutBounce},   {"InSine", Ease::InSine},
        {"in sinusoidal", Ease::InSine},  {"OutCirc", Ease::OutCirc},
        {"outcircular", Ease::OutCirc},   {"InOutElastic", Ease::InOutElastic},
        {"OutQuint", Ease::OutQuint},     {"out quintic", Ease::OutQuint},
        {"InCubic", Ease::InCubic},
    };
    for (const auto& [name, ease] : cases) {
        auto parsed = parseEase(name);
        // An assertion rather than an expectation, because the next line reads the optional, which
        // must not be empty.
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(*parsed, ease) << name;
    }
}

TEST(TweenEase, UnknownNamesAreRefused) {
    // Near misses, each wrong in its own way: nothing at all, a direction without a curve ("Out",
    // "in-out"), a curve without a direction ("Back", "quadratic"), one letter too many, and two
    // full names run together. The whole text has to match, not just its beginning.
    for (const char* name : {"", "Out", "OutBackk", "Back", "quadratic", "OutQuadInQuad", "in-out"})
        EXPECT_FALSE(parseEase(name).has_value()) << name;
}

// Writing a name and reading it back must give the same curve, or scene data saved with one easing
// would load with another or be refused.
TEST(TweenEase, EveryCanonicalNameReadsBack) {
    for (const Reference& r : kReferences) {
        auto parsed = parseEase(easeName(r.ease));
        ASSERT_TRUE(parsed.has_value()) << easeName(r.ease);
        EXPECT_EQ(*parsed, r.ease);
    }
}

// Pins the constant itself, so a change of default has to be made here too.
TEST(TweenEase, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Scene data reads easings and loop types by name and reports anything else.
class FakeContext : public ReadContext {
  public:
    // There is no runtime to hand out, and a reference cannot be null. Reading an easing or a loop
    // type has no need of one, so a codec that asks for it ends the test program at once.
    Runtime& runtime() override { std::abort(); }
    // Messages are kept so that the test can count them. Their wording is not checked.
    void error(const std::string& message) override { errors.push_back(message); }
    void deferRef(const Json&, std::function<bool(Object*, std::string&)>) override {}
    std::optional<std::string> text(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::vector<std::string> errors;
};

TEST(TweenEase, FieldsReadNamesAndReportBadOnes) {
    FakeContext ctx;
    Ease e = Ease::Linear;
    FieldCodec<Ease>::read(e, Json("inOutBack"), ctx);
    EXPECT_EQ(e, Ease::InOutBack);
    EXPECT_TRUE(ctx.errors.empty());
    // Two kinds of bad input, an unknown name and a value that is not text. Each adds one error
    // and leaves e at InOutBack from the good read before.
    FieldCodec<Ease>::read(e, Json("wobbly"), ctx);
    FieldCodec<Ease>::read(e, Json(3), ctx);
    EXPECT_EQ(e, Ease::InOutBack);  // left as it was
    EXPECT_EQ(ctx.errors.size(), 2u);
    // Writing gives the canonical spelling, whatever spelling was read.
    EXPECT_EQ(FieldCodec<Ease>::write(Ease::OutBack), Json("OutBack"));

    LoopType l = LoopType::Restart;
    FieldCodec<LoopType>::read(l, Json("yo-yo"), ctx);
    EXPECT_EQ(l, LoopType::Yoyo);
    FieldCodec<LoopType>::read(l, Json("Restart"), ctx);
    EXPECT_EQ(l, LoopType::Restart);
    // The list of errors is never cleared, so this refused loop type is the third entry after the
    // two bad easings. The two good loop types before it add none.
    FieldCodec<LoopType>::read(l, Json("Incremental"), ctx);
    EXPECT_EQ(ctx.errors.size(), 3u);
}

}  // namespace
