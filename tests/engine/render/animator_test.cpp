#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/fake_read_context.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationKey;
using engine::Json;
using engine::Vec3;

AnimationKey key(const char* target, AnimatedProperty p, float time, Vec3 value,
                 bool active = false) {
    return AnimationKey{target, p, time, value, active};
}

class AnimatorTest : public ::testing::Test {
  public:
    void SetUp() override {
        rt.loadSceneNow("T", [&](engine::Scene& s) {
            engine::Object& root = rt.createObject("Libreta", nullptr, &s);
            animator = &root.addComponent<engine::Animator>();
            lapiz = &rt.createObject("Lapiz", &root);
            marca = &rt.createObject("Marca", &root);
            marca->setActive(false);
        });
        engine::AnimationClip anotar{
            "anotar",
            {key("Lapiz", AnimatedProperty::LocalPosition, 0, {0, 0, 0}),
             key("Lapiz", AnimatedProperty::LocalPosition, 1, {0, 10, 0}),
             key("Lapiz", AnimatedProperty::LocalRotation, 0.5f, {0, 0, 0}),
             key("Lapiz", AnimatedProperty::LocalRotation, 1, {0, 0, 90}),
             key("Marca", AnimatedProperty::Active, 0.5f, {}, true),
             key("", AnimatedProperty::LocalScale, 1, {2, 2, 2})}};
        animator->clips = {anotar};
    }
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) rt.frame(1 / 60.f);
    }

    engine::Runtime rt;
    engine::Animator* animator = nullptr;
    engine::Object* lapiz = nullptr;
    engine::Object* marca = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipOverTime) {
    rt.frame(1 / 60.f);  // the animator has started
    lapiz->setLocalRotation(engine::quatFromEuler({0, 45, 0}));
    animator->setTrigger("anotar");
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->playingTrigger(), "anotar");
    EXPECT_EQ(lapiz->localPosition(), Vec3(0));
    seconds(0.25f);
    EXPECT_NEAR(lapiz->localPosition().y, 2.5f, 1e-3);
    // Before its first key a property is left alone.
    EXPECT_TRUE(engine::anglesClose(lapiz->localEulerAngles().y, 45, 1e-2));
    EXPECT_FALSE(marca->activeSelf());
    EXPECT_EQ(animator->object().localScale(), Vec3(1));  // a lone key waits for its time
    seconds(0.5f);
    EXPECT_NEAR(lapiz->localPosition().y, 7.5f, 1e-3);
    EXPECT_TRUE(engine::anglesClose(lapiz->localEulerAngles().z, 45, 1e-2));
    EXPECT_TRUE(marca->activeSelf());
    seconds(0.5f);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_NEAR(lapiz->localPosition().y, 10, 1e-4);
    EXPECT_TRUE(engine::anglesClose(lapiz->localEulerAngles().z, 90, 1e-2));
    EXPECT_EQ(animator->object().localScale(), Vec3(2));
    // Nothing moves once the clip is over.
    lapiz->setLocalPosition({5, 5, 5});
    seconds(0.2f);
    EXPECT_EQ(lapiz->localPosition(), Vec3(5));
}

TEST_F(AnimatorTest, SettingTheTriggerAgainRestartsTheClip) {
    rt.frame(1 / 60.f);
    animator->setTrigger("anotar");
    seconds(0.9f);
    marca->setActive(false);
    animator->setTrigger("anotar");
    EXPECT_EQ(lapiz->localPosition(), Vec3(0));
    seconds(0.6f);
    EXPECT_TRUE(marca->activeSelf());  // the switch happens again
}

TEST_F(AnimatorTest, AnUnknownTriggerChangesNothingAndIsLogged) {
    animator->setTrigger("Salir");
    EXPECT_FALSE(animator->isPlaying());
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_NE(rt.log().lines().back().find("Salir"), std::string::npos);
}

TEST_F(AnimatorTest, AnAnimatorThatSwitchesItsOwnObjectOffStops) {
    animator->clips.push_back({"apagar",
                               {key("", AnimatedProperty::Active, 0.1f, {}, false),
                                key("Lapiz", AnimatedProperty::LocalPosition, 1, {0, 3, 0})}});
    rt.frame(1 / 60.f);
    animator->setTrigger("apagar");
    seconds(0.5f);
    EXPECT_FALSE(animator->object().activeSelf());
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, ClipsReadFromSceneData) {
    ui_test::FakeReadContext ctx(rt);
    Json data = Json::parse(R"([{"trigger": "Salir", "keys": [
        {"target": "Lapiz", "property": "localPosition", "time": 0.5, "value": [1, 2, 3]},
        {"property": "active", "time": 1, "value": false}]}])");
    ui_test::readField(*animator, "clips", data, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    ASSERT_EQ(animator->clips.size(), 1u);
    const auto& keys = animator->clips[0].keys;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].value, Vec3(1, 2, 3));
    EXPECT_EQ(keys[1].property, AnimatedProperty::Active);
    EXPECT_EQ(keys[1].target, "");
    EXPECT_FLOAT_EQ(animator->clips[0].length(), 1);
    EXPECT_EQ(animator->type()->field("clips")->write(*animator)[0]["keys"][0], data[0]["keys"][0]);
}

TEST_F(AnimatorTest, BadClipDataIsReported) {
    const char* cases[] = {
        R"([{"keys": []}])",
        R"([{"trigger": "x", "keys": [{"property": "colour", "time": 0, "value": 1}]}])",
        R"([{"trigger": "x", "keys": [{"property": "active", "time": 0, "value": [1, 2, 3]}]}])",
        R"([{"trigger": "x", "keys": [{"property": "localScale", "time": -1, "value": [1, 2, 3]}]}])",
        R"([{"trigger": "x", "keys": [{"property": "localScale", "value": [1, 2, 3]}]}])",
    };
    for (const char* c : cases) {
        ui_test::FakeReadContext ctx(rt);
        ui_test::readField(*animator, "clips", Json::parse(c), ctx);
        EXPECT_EQ(ctx.errors.size(), 1u) << c;
    }
}

}  // namespace
