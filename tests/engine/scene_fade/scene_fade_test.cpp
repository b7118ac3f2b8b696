/*
 * Drives a fade to another scene frame by frame: the screen is covered, the scene loads while
 * nothing can be seen, and the cover clears again. A scene source made for the tests supplies the
 * scenes and records every build, so loading too early or twice would show. Speed is opacity per
 * second, and frames last 1/60 s, so the tests count frames to land on known opacities. The
 * remaining tests cover requests that are ignored, scenes that fail to load, and speeds that are
 * refused.
 */
#include "engine/scene_fade/scene_fade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/runtime.h"

namespace {

// Offers two ways to fail: a name missing from known is not there at all, while "Roto" is known
// but fails when built. A build is recorded before it can fail, so builds counts attempts.
class Scenes : public engine::SceneSource {
  public:
    bool build(const std::string& name, engine::Runtime& rt, engine::Scene& into,
               std::string& error) override {
        builds.push_back(name);
        if (broken.count(name)) {
            error = "broken data";
            return false;
        }
        rt.createObject(name + "Root", nullptr, &into);
        return true;
    }
    bool has(const std::string& name) const override { return known.count(name) > 0; }
    std::set<std::string> known{"EMENU", "OPCIONES", "Roto"};
    std::set<std::string> broken{"Roto"};
    std::vector<std::string> builds;
};

class SceneFadeTest : public ::testing::Test {
  public:
    SceneFadeTest() {
        rt.setSceneSource(&scenes);
        // The first scene is built by the callback and not by the source, so builds starts out
        // empty.
        rt.loadSceneNow("Casa_Entrada", [](engine::Scene&) {});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1 / 60.f);
    }
    std::string sceneName() const { return rt.activeScene()->name(); }

    // Declared before rt so that it is destroyed after it, as rt keeps a pointer to it.
    Scenes scenes;
    engine::Runtime rt;
    engine::SceneFade& fade = rt.service<engine::SceneFade>();
};

TEST_F(SceneFadeTest, CoversLoadsOnceAndClearsAtItsSpeed) {
    const engine::Color black = engine::Color::black();
    ASSERT_TRUE(fade.fade("EMENU", black, 5));  // 0.2 s each way at 60 frames a second
    EXPECT_TRUE(fade.running());
    EXPECT_EQ(fade.color(), black);
    // Speed 5 adds 5/60 of opacity a frame, so full cover takes 12 frames and 6 give one half.
    frames(6);
    EXPECT_NEAR(fade.opacity(), 0.5f, 1e-4);
    EXPECT_NEAR(fade.overlayColor().a, 0.5f, 1e-4);
    EXPECT_EQ(sceneName(), "Casa_Entrada");
    // Frame 11 stands at 11/12, almost covered, and nothing may have been built yet.
    frames(5);
    EXPECT_LT(fade.opacity(), 1);
    EXPECT_TRUE(scenes.builds.empty());
    frames(1);  // covered: the scene loads at the end of this frame
    EXPECT_FLOAT_EQ(fade.opacity(), 1);
    EXPECT_EQ(sceneName(), "EMENU");
    EXPECT_EQ(scenes.builds, std::vector<std::string>{"EMENU"});
    frames(6);
    EXPECT_NEAR(fade.opacity(), 0.5f, 1e-4);
    frames(6);
    EXPECT_FLOAT_EQ(fade.opacity(), 0);
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(scenes.builds.size(), 1u);
}

TEST_F(SceneFadeTest, ARequestWhileAFadeRunsIsIgnored) {
    ASSERT_TRUE(fade.fade("EMENU", engine::Color::black(), 4));
    frames(3);
    EXPECT_FALSE(fade.fade("OPCIONES", engine::Color::white(), 2));
    // At speed 4 the cover takes 15 frames. With 3 already run, this ends 3 frames into the
    // clearing, so the second request is tried in both halves of the fade.
    frames(15);  // loaded, now clearing
    EXPECT_TRUE(fade.running());
    EXPECT_FALSE(fade.fade("OPCIONES", engine::Color::white(), 2));
    frames(60);
    EXPECT_EQ(scenes.builds, std::vector<std::string>{"EMENU"});
    EXPECT_EQ(sceneName(), "EMENU");
    EXPECT_EQ(fade.color(), engine::Color::black());
    // Once over, the next request is heard.
    EXPECT_TRUE(fade.fade("OPCIONES", engine::Color::white(), 2));
}

TEST_F(SceneFadeTest, ASceneThatCannotLoadIsLoggedAndTheFadeClears) {
    // One name the source does not have and one whose build fails. In both cases the old scene
    // stays and the fade still clears, so the player is not left with a covered screen.
    for (const char* name : {"NoExiste", "Roto"}) {
        rt.log().clear();
        ASSERT_TRUE(fade.fade(name, engine::Color::black(), 5));
        frames(12);
        EXPECT_EQ(sceneName(), "Casa_Entrada") << name;
        frames(12);
        EXPECT_FALSE(fade.running()) << name;
        EXPECT_FLOAT_EQ(fade.opacity(), 0) << name;
        ASSERT_FALSE(rt.log().lines().empty()) << name;
        EXPECT_NE(rt.log().lines().back().find(name), std::string::npos) << rt.log().lines().back();
    }
}

TEST_F(SceneFadeTest, ASpeedThatWouldNeverFinishIsRefused) {
    // Refused before anything starts: no fade runs, and each bad speed leaves a single log line.
    for (float speed : {0.0f, -3.0f, NAN, INFINITY}) {
        rt.log().clear();
        EXPECT_FALSE(fade.fade("EMENU", engine::Color::black(), speed)) << speed;
        EXPECT_FALSE(fade.running()) << speed;
        EXPECT_EQ(rt.log().lines().size(), 1u) << speed;
    }
}

TEST_F(SceneFadeTest, TheFadeOutlivesTheScenesItLoads) {
    ASSERT_TRUE(fade.fade("EMENU", engine::Color(1, 0, 0, 1), 3));
    // At speed 3 the cover takes 20 frames, so this stops right at the load. The fade belongs to
    // the runtime and not to a scene, so it is the same object, already clearing.
    frames(20);
    EXPECT_EQ(sceneName(), "EMENU");
    EXPECT_EQ(&rt.service<engine::SceneFade>(), &fade);
    EXPECT_EQ(fade.phase(), engine::SceneFade::Phase::Clearing);
    EXPECT_EQ(fade.sceneName(), "EMENU");
}

}  // namespace
