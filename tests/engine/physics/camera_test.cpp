// The camera: rays through screen points and screen points of world positions.

#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace {

using engine::Camera;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Cameras are made straight in the runtime without loading a scene, and no frame is run. What a
// test reads must therefore follow from the current placement and fields.
class CameraTest : public ::testing::Test {
  protected:
    // isMain matters to the lookup by Camera::main. The other tests use the returned reference
    // directly.
    Camera& make(const std::string& name, bool isMain = true) {
        Object& o = rt.createObject(name);
        auto& c = o.addComponent<Camera>();
        c.isMain = isMain;
        return c;
    }
    engine::Runtime rt;
};

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    // Vertical angle in degrees. The horizontal one follows from the shape of the screen.
    float fov;
    // Width and height in pixels.
    Vec2 screen;
};

void PrintTo(const Pose& p, std::ostream* os) {
    *os << p.name;
}

class RoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

// Casts a ray through a pixel, then projects points along it. Each must land on the same pixel, so
// the two conversions are checked as inverses.
TEST_P(RoundTrip, RayPointsShowWhereTheRayWasCast) {
    const Pose& p = GetParam();
    Camera& cam = make("Cam");
    cam.object().setLocalPosition(p.position);
    cam.object().setLocalEulerAngles(p.euler);
    cam.fieldOfView = p.fov;
    // The corners are included because pixels on the border must work, and the uneven point
    // because a mirrored or swapped axis would move it.
    for (Vec2 px :
         {Vec2(0, 0), p.screen * 0.5f, Vec2(p.screen.x, 0), Vec2(13, p.screen.y - 7), p.screen}) {
        engine::Ray ray = cam.screenPointToRay(px, p.screen);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // Distance 0 is the ray's own origin on the near plane, which must still have a screen
        // point.
        for (float d : {0.0f, 1.0f, 25.0f}) {
            auto back = cam.worldToScreenPoint(ray.at(d), p.screen);
            ASSERT_TRUE(back.has_value());
            EXPECT_NEAR(back->x, px.x, 1e-2f) << d;
            EXPECT_NEAR(back->y, px.y, 1e-2f) << d;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, RoundTrip,
    ::testing::Values(Pose{"origin", Vec3(0), Vec3(0), 60, {1280, 720}},
                      Pose{"turned_and_moved", {3, 1.7f, -2}, {-20, 135, 0}, 60, {1280, 720}},
                      Pose{"rolled_narrow", {0, 0, 5}, {10, -30, 15}, 25, {800, 600}},
                      Pose{"tall_screen", {1, 2, 3}, {0, 90, 0}, 75, {720, 1280}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, CentreRayLooksAlongMinusZFromTheNearPlane) {
    Camera& cam = make("Cam");
    cam.object().setLocalPosition({1, 2, 3});
    engine::Ray ray = cam.screenPointToRay({640, 360}, {1280, 720});
    EXPECT_NEAR(ray.direction.z, -1, 1e-5f);
    // Rays start on the near plane and not at the eye, so the origin lies nearClip ahead of z = 3.
    EXPECT_NEAR(ray.origin.z, 3 - cam.nearClip, 1e-5f);
    EXPECT_NEAR(ray.origin.x, 1, 1e-5f);
}

TEST_F(CameraTest, PixelsGrowRightAndDownFromTheTopLeft) {
    Camera& cam = make("Cam");
    Vec2 screen(1280, 720);
    // World Y grows up and pixel Y grows down, so the higher point must get the smaller y.
    auto upLeft = cam.worldToScreenPoint({-1, 1, -5}, screen);
    auto downRight = cam.worldToScreenPoint({1, -1, -5}, screen);
    ASSERT_TRUE(upLeft && downRight);
    EXPECT_LT(upLeft->x, 640);
    EXPECT_LT(upLeft->y, 360);
    EXPECT_GT(downRight->x, 640);
    EXPECT_GT(downRight->y, 360);
    // Depth is positive in front of the camera, although the point's world z is -5.
    EXPECT_NEAR(upLeft->z, 5, 1e-5f);  // depth along the view
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
    Camera& cam = make("Cam");
    cam.fieldOfView = 90;  // at depth 1 the screen's top edge is 1 up
    auto top = cam.worldToScreenPoint({0, 1, -1}, {1280, 720});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 0, 1e-3f);
    // Half the view's width at depth 1 is the aspect ratio, about 1.78, so this point falls on the
    // right edge.
    auto side = cam.worldToScreenPoint({1280.0f / 720, 0, -1}, {1280, 720});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->x, 1280, 1e-2f);
}

TEST_F(CameraTest, PointsAtOrBehindTheEyeHaveNoScreenPoint) {
    Camera& cam = make("Cam");
    EXPECT_FALSE(cam.worldToScreenPoint({0, 0, 1}, {1280, 720}).has_value());
    // Beside the eye at depth 0, where the perspective division has no result.
    EXPECT_FALSE(cam.worldToScreenPoint({2, 0, 0}, {1280, 720}).has_value());
    EXPECT_TRUE(cam.worldToScreenPoint({0, 0, -0.01f}, {1280, 720}).has_value());
}

TEST_F(CameraTest, DefaultScreenIsTheInputServices) {
    Camera& cam = make("Cam");
    // The calls below pass no screen size, so they must take it from the input service at that
    // moment.
    rt.service<engine::Input>().setScreenSize({400, 200});
    auto centre = cam.worldToScreenPoint({0, 0, -3});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 200, 1e-3f);
    EXPECT_NEAR(centre->y, 100, 1e-3f);
    EXPECT_NEAR(cam.screenPointToRay({200, 100}).direction.z, -1, 1e-5f);
}

TEST_F(CameraTest, ViewMatrixAgreesWithTheScreenPoint) {
    Camera& cam = make("Cam");
    cam.object().setLocalPosition({2, 1, 4});
    cam.object().setLocalEulerAngles({15, 40, 0});
    Vec3 world(0.5f, 0.2f, -3);
    // Read from right to left: world to view, then view to clip. The aspect 16:9 has to match the
    // 1600 by 900 screen used below.
    engine::Vec4 clip = cam.projectionMatrix(16.0f / 9) * cam.viewMatrix() * engine::Vec4(world, 1);
    // Dividing by w gives coordinates from -1 to 1 across the screen.
    Vec2 ndc = Vec2(clip) / clip.w;
    auto px = cam.worldToScreenPoint(world, {1600, 900});
    ASSERT_TRUE(px);
    EXPECT_NEAR((ndc.x + 1) * 800, px->x, 1e-2f);
    // Flipped, because 1 is the top in these coordinates and pixel 0 is the top on screen.
    EXPECT_NEAR((1 - ndc.y) * 450, px->y, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraOfAnActiveObject) {
    EXPECT_EQ(Camera::main(rt), nullptr);
    Camera& side = make("Side", false);
    // An enabled camera is not enough; it must also be marked as main.
    EXPECT_EQ(Camera::main(rt), nullptr);
    Camera& first = make("First");
    Camera& second = make("Second");
    // With two that qualify, the one created first wins.
    EXPECT_EQ(Camera::main(rt), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(rt), &second);
    second.object().setActive(false);
    EXPECT_EQ(Camera::main(rt), nullptr);
    // The tag makes a camera main even though its isMain is false. First is disabled and Second
    // inactive here, so nothing else competes.
    side.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(rt), &side);
    side.object().destroy();
    EXPECT_EQ(Camera::main(rt), nullptr);
    first.setEnabled(true);
    // The choice is made anew on each call, so First counts again as soon as it is enabled.
    EXPECT_EQ(Camera::main(rt), &first);
}

}  // namespace
