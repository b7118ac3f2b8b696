// Following designer-made paths: straight or smooth, at an even speed, closed, facing the
// way, and the PathAnimation component that plays, pauses and goes on.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/tween/path_animation.h"
#include "engine/tween/tween_test_support.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Gives each path test one object to move. Unless a test places it elsewhere, its run begins at
// the origin, and that starting place counts as the first point of the route.
class TweenPaths : public TweenTest {
  protected:
    Object& carrito = make("Carrito");
    Vec3 at() const { return carrito.position(); }
};

TEST_F(TweenPaths, StraightPathGoesAtAnEvenSpeedWhateverTheSpacing) {
    // Legs of 2, 8 and 10: 20 in all, walked over 2 s.
    tween::followPath(carrito, {{2, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 2).setEase(Ease::Linear);
    // The speed is 10 units per second over the route as a whole. At 0.5 s that is 5 units,
    // already 3 into the second leg, and at 1.5 s it is 15, or 5 into the third. Giving each leg
    // an equal third of the time would put the object at x = 1.5 after 0.5 s.
    const std::pair<float, Vec3> expected[] = {{0.1f, {1, 0, 0}},
                                               {0.5f, {5, 0, 0}},
                                               {1.0f, {10, 0, 0}},
                                               {1.5f, {10, 0, 5}},
                                               {2.0f, {10, 0, 10}}};
    float t = 0;
    for (const auto& [when, where] : expected) {
        // The expected times count from the start, while a frame takes the time since the last
        // one, hence the difference.
        frames(1, when - t);
        t = when;
        EXPECT_VEC3_NEAR(at(), where, 1e-4);
    }
}

TEST_F(TweenPaths, StartsFromWhereTheObjectStands) {
    carrito.setLocalPosition({-10, 0, 0});
    // A single point is a full path, as the leg leading to it starts at the object: half of the
    // way from -10 to 0 is -5.
    tween::followPath(carrito, {{0, 0, 0}}, 1).setEase(Ease::Linear);
    frames(1, 0.5f);
    EXPECT_VEC3_NEAR(at(), Vec3(-5, 0, 0), 1e-4);
}

TEST_F(TweenPaths, SmoothCurvePassesThroughEveryPointAndRoundsTheCorners) {
    const std::vector<Vec3> points = {{5, 0, 0}, {5, 0, 5}, {10, 0, 5}};
    tween::followPath(carrito, points, 3, {.smooth = true}).setEase(Ease::Linear);
    std::vector<float> nearest(points.size(), 1e9f);
    float offCorner = 0;
    // Small steps, so that no point is jumped over. The straight legs add up to 15 units, which
    // makes about 0.025 a step, and a sample then falls well within the 0.05 allowed around each
    // point.
    for (int i = 0; i < 600; ++i) {
        frames(1, 3.0f / 600);
        for (size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], glm::length(at() - points[k]));
        // The straight path would stay on the lines x = 5 or z = 0 or z = 5.
        Vec3 p = at();
        // The distance to the nearest of the three lines is 0 anywhere on the straight route. Its
        // largest value over the run shows how far the curve cuts or swings round a corner.
        offCorner =
            std::max(offCorner, std::min({std::abs(p.x - 5), std::abs(p.z), std::abs(p.z - 5)}));
    }
    for (float d : nearest) EXPECT_LT(d, 0.05f);
    EXPECT_GT(offCorner, 0.1f);
    EXPECT_VEC3_NEAR(at(), points.back(), 0);
}

TEST_F(TweenPaths, ClosedPathComesBackToTheStart) {
    carrito.setLocalPosition({1, 0, 1});
    tween::followPath(carrito, {{5, 0, 1}, {5, 0, 5}}, 1, {.closed = true}).setEase(Ease::Linear);
    // The round is 4 + 4 + 4 sqrt(2), about 13.66 units, so a tenth of it, some 1.37, is still to
    // go. This shows that the object is on the closing leg and has not come home early.
    frames(1, 0.9f);
    EXPECT_GT(glm::length(at() - Vec3(1, 0, 1)), 0.5f);
    frames(1, 0.1f);
    EXPECT_VEC3_NEAR(at(), Vec3(1, 0, 1), 0);
}

TEST_F(TweenPaths, OrientedFollowerFacesTheWayItGoes) {
    tween::followPath(carrito, {{10, 0, 0}, {10, 0, 10}}, 2, {.orient = true})
        .setEase(Ease::Linear);
    // Both samples fall in the middle of a leg, 5 and then 15 units along a route of 20, where the
    // direction is beyond doubt. At the corner it would not be.
    frames(1, 0.5f);
    EXPECT_VEC3_NEAR(carrito.forward(), Vec3(1, 0, 0), 1e-3);
    frames(1, 1);
    EXPECT_VEC3_NEAR(carrito.forward(), Vec3(0, 0, 1), 1e-3);
}

// --- the component ---

class TweenPathAnimation : public TweenPaths {
  protected:
    // The body runs after the base class and the members below are set up, so both markers and the
    // component already exist here. No easing is set, and the positions expected below rely on the
    // component going at an even speed by itself.
    TweenPathAnimation() {
        a.setLocalPosition({4, 0, 0});
        b.setLocalPosition({4, 0, 4});
        path.waypoints = {Ref<Object>(&a), Ref<Object>(&b)};
        path.duration = 2;  // 8 units: 4 per second
    }
    Object& a = make("PuntoA");
    Object& b = make("PuntoB");
    PathAnimation& path = carrito.addComponent<PathAnimation>();
};

TEST_F(TweenPathAnimation, PlaysPausesAndGoesOnFromWhereItStopped) {
    EXPECT_FALSE(path.playing());
    path.play();
    EXPECT_TRUE(path.playing());
    frames(1, 0.5f);
    EXPECT_VEC3_NEAR(at(), Vec3(2, 0, 0), 1e-4);
    path.pause();
    EXPECT_TRUE(path.paused());
    // Two seconds pass, as long as the entire run, so a pause that let time build up would show as
    // a jump to the end after the next play.
    frames(4, 0.5f);
    EXPECT_VEC3_NEAR(at(), Vec3(2, 0, 0), 1e-4);
    path.play();
    // One more second adds 4 units to the 2 already covered: 2 to the corner and 2 past it.
    frames(1, 1);
    EXPECT_VEC3_NEAR(at(), Vec3(4, 0, 2), 1e-4);
    frames(1, 0.5f);
    EXPECT_VEC3_NEAR(at(), Vec3(4, 0, 4), 0);
    EXPECT_FALSE(path.playing());
}

TEST_F(TweenPathAnimation, MarkersAreReadWhenItStartsAndPlainPointsStandInWithoutThem) {
    // The component was given its markers in the constructor, with this one at (4, 0, 4). Reaching
    // the new place shows that positions are looked up at play, not when the markers are assigned.
    b.setLocalPosition({4, 0, -4});  // moved before playing: the route follows it
    path.play();
    frames(1, 2);
    EXPECT_VEC3_NEAR(at(), Vec3(4, 0, -4), 0);

    carrito.setLocalPosition({0, 0, 0});
    // The plain points are used once the list of markers is empty.
    path.waypoints.clear();
    path.points = {{0, 3, 0}};
    path.duration = 1;
    path.play();
    frames(1, 1);
    EXPECT_VEC3_NEAR(at(), Vec3(0, 3, 0), 0);
}

TEST_F(TweenPathAnimation, StopEndsTheRunAndTheNextPlayStartsOverFromThere) {
    path.play();
    frames(1, 0.5f);
    path.stop();
    EXPECT_FALSE(path.playing());
    frames(2, 0.5f);
    EXPECT_VEC3_NEAR(at(), Vec3(2, 0, 0), 1e-4);
    // The speed is now 3 units per second, so one second covers the 2 left to the corner and 1
    // more. A run that went on as after a pause would be at (4, 0, 2) instead.
    path.play();  // from (2, 0, 0): 6 units over the whole 2 s
    frames(1, 1);
    EXPECT_VEC3_NEAR(at(), Vec3(4, 0, 1), 1e-4);
}

TEST_F(TweenPathAnimation, EndlessClosedLoopKeepsGoing) {
    path.closed = true;
    path.loops = -1;
    path.play();
    // All in one frame, so the time left at the end of a round has to carry over into the next,
    // several times in a row.
    frames(1, 10.5f);  // five whole rounds and a quarter of the sixth
    EXPECT_TRUE(path.playing());
    // A round is 4 + 4 + 4 sqrt(2); a quarter of it lies on the first leg.
    EXPECT_VEC3_NEAR(at(), Vec3((8 + 4 * std::sqrt(2.0f)) / 4, 0, 0), 1e-3);
}

TEST_F(TweenPathAnimation, GlobalTimeScaleSetsTheVehicleSpeed) {
    // Half a second of frame time counts as a full second of tween time, which at 4 units per
    // second just reaches the corner.
    tweens().timeScale = 2;
    path.play();
    frames(1, 0.5f);
    EXPECT_VEC3_NEAR(at(), Vec3(4, 0, 0), 1e-4);
}

TEST_F(TweenPathAnimation, PlayOnStartPlaysAtCreation) {
    auto& other = make("Otro").addComponent<PathAnimation>();
    other.points = {{0, 0, 10}};
    other.duration = 1;
    other.playOnStart = true;
    // The flag takes effect when the runtime steps, not when it is set. The run of 1 s outlasts
    // this frame, so it is still playing afterwards.
    frames(1);  // creation step
    EXPECT_TRUE(other.playing());
}

TEST_F(TweenPathAnimation, IsRegisteredWithItsFieldsAndOperations) {
    const TypeInfo* t = Registry::instance().byName("PathAnimation");
    // The loops below go through this pointer, so the test has to stop here if the type is
    // missing.
    ASSERT_NE(t, nullptr);
    for (const char* f : {"waypoints", "points", "duration", "delay", "ease", "smooth", "closed",
                          "orient", "loops", "loopType", "playOnStart"})
        EXPECT_NE(t->field(f), nullptr) << f;
    for (const char* op : {"play", "pause", "stop"}) EXPECT_FALSE(t->opsNamed(op).empty()) << op;
    // Calls the operation by name through the object, the way data can, and not through the
    // component. The next line shows that it arrived.
    EXPECT_EQ(carrito.send("play"), 1);
    EXPECT_TRUE(path.playing());
}

}  // namespace
