// What components see of keys and the pointer during a frame, including presses that are
// released before the frame runs (a quick tap or a fast click).
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace {

struct Visto {
    bool key = false, keyDown = false, keyUp = false, any = false, anyDown = false, held = false;
};

// Records, in its per-frame step, what the input says.
class Observador : public engine::Component {
  public:
    Visto visto;
    void update() override {
        auto& in = runtime().service<engine::Input>();
        visto = {in.getKey("Space"), in.getKeyDown("Space"), in.getKeyUp("Space"),
                 in.anyKey(),        in.anyKeyDown(),        in.pointerHeld()};
    }
};

class Entrada : public ::testing::Test {
  protected:
    void SetUp() override {
        rt.loadSceneNow("T", [&](engine::Scene& s) {
            obs = &rt.createObject("Obs", nullptr, &s).addComponent<Observador>();
        });
        rt.frame(1 / 60.f);
    }
    Visto frame() {
        rt.frame(1 / 60.f);
        return obs->visto;
    }
    engine::Input& in() { return rt.service<engine::Input>(); }

    engine::Runtime rt;
    Observador* obs = nullptr;
};

TEST_F(Entrada, AKeyTappedBetweenFramesCountsAsHeldForOneFrame) {
    in().keyDown("Space");
    in().keyUp("Space");
    Visto v = frame();
    EXPECT_TRUE(v.key);
    EXPECT_TRUE(v.keyDown);
    EXPECT_TRUE(v.keyUp);
    EXPECT_TRUE(v.any);
    EXPECT_TRUE(v.anyDown);
    v = frame();
    EXPECT_FALSE(v.key || v.keyDown || v.keyUp || v.any || v.anyDown);
}

TEST_F(Entrada, AHeldKeyGoesDownOnceAndIsHeldUntilReleased) {
    in().keyDown("Space");
    Visto v = frame();
    EXPECT_TRUE(v.key && v.keyDown && v.any && v.anyDown);
    in().keyDown("Space");  // key repeat from the system is not a new press
    v = frame();
    EXPECT_TRUE(v.key && v.any);
    EXPECT_FALSE(v.keyDown || v.anyDown);
    in().keyUp("Space");
    v = frame();
    EXPECT_FALSE(v.key || v.any);
    EXPECT_TRUE(v.keyUp);
}

TEST_F(Entrada, AFastClickIsAnyInputForThatFrameButThePointerIsNotHeld) {
    in().pointerDown();
    in().pointerUp();
    Visto v = frame();
    EXPECT_TRUE(v.any);
    EXPECT_TRUE(v.anyDown);
    EXPECT_FALSE(v.held);
    EXPECT_FALSE(v.key);
    v = frame();
    EXPECT_FALSE(v.any || v.anyDown);
}

}  // namespace
