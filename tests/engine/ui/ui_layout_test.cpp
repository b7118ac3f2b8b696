/*
 * Checks how a canvas picks its scale from the screen size, and how anchors, pivot, size and local
 * scale turn into a screen rectangle. The scale tests use a bare Canvas with no runtime; the
 * others build a scene and ask the Ui service. Layout coordinates grow upwards from the parent's
 * bottom-left corner, while screen rectangles have their minimum at the top left with y growing
 * downwards, so expected y values are flipped against the 600-pixel height.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_scene.h"

namespace {

using engine::Vec2;
using ui_test::Place;

struct CanvasScaleCase {
    const char* what;
    Vec2 screen;
    // 0 follows the width ratio and 1 the height ratio; values between blend the two.
    float match;
    float scale;
};

TEST(CanvasScale, FollowsTheScreenByTheMatchFactor) {
    const CanvasScaleCase cases[] = {
        {"reference size", {800, 600}, 0.5f, 1},
        {"twice the reference", {1600, 1200}, 0.5f, 2},
        {"wide screen, width", {1600, 600}, 0, 2},
        {"wide screen, height", {1600, 600}, 1, 1},
        {"wide screen, halfway between the logarithms", {1600, 600}, 0.5f, std::sqrt(2.0f)},
        {"match outside 0..1 is held at its end", {1600, 600}, 3, 1},
    };
    // For 1600x600 the ratios to the reference are 2 in width and 1 in height, whose base-2
    // logarithms are 1 and 0. Halfway gives 0.5, and 2 to the power 0.5 is the square root of 2. A
    // plain average of the ratios would give 1.5.
    for (const auto& c : cases) {
        engine::Canvas canvas;
        canvas.referenceResolution = {800, 600};
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-5) << c.what;
    }
}

TEST(CanvasScale, ConstantPixelSizeAndNonsenseSettings) {
    engine::Canvas canvas;
    canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas.scaleFor({1600, 1200}), 1.5f);
    // A factor of 0 would shrink everything to nothing, so the scale falls back to 1.
    canvas.scaleFactor = 0;
    EXPECT_FLOAT_EQ(canvas.scaleFor({1600, 1200}), 1);
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // A zero reference width leaves no usable width ratio. The result is 1, even though the height
    // ratio alone would be 2.
    canvas.referenceResolution = {0, 600};
    EXPECT_FLOAT_EQ(canvas.scaleFor({1600, 1200}), 1);
}

struct RectCase {
    const char* what;
    Place place;
    Vec2 scale;
    // The size is the anchor span plus the place's size, so the stretched case gives 800 - 20 by
    // 600 - 20. The bottom stripe spans 5 to 45 above the bottom edge, which puts its top at 600 -
    // 45 = 555.
    Vec2 min, size;  // on the 800x600 screen
};

class RectLayout : public ui_test::UiScene {};

TEST_F(RectLayout, ScreenRectanglesAtTwoScreenSizes) {
    const RectCase cases[] = {
        {"centred", {}, {1, 1}, {350, 250}, {100, 100}},
        {"top-left corner, offset down and right",
         {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}},
         {1, 1},
         {10, 20},
         {100, 50}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
         {1, 1},
         {10, 10},
         {780, 580}},
        {"bottom stripe",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}},
         {1, 1},
         {0, 555},
         {800, 40}},
        {"scaled about its pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}},
         {2, 2},
         {400, 200},
         {200, 100}},
    };
    for (const auto& c : cases) {
        engine::Object* o = nullptr;
        build([&](engine::Object& root) {
            o = &element("E", root, c.place);
            o->setLocalScale({c.scale.x, c.scale.y, 1});
        });
        // The canvas reference is 800x600, so both ratios equal k and every expected number grows
        // by k. No frame runs after the resize: the rectangle follows the current screen size at
        // once.
        for (float k : {1.0f, 2.0f}) {
            input.setScreenSize({800 * k, 600 * k});
            auto r = ui.screenRect(*o);
            ASSERT_TRUE(r) << c.what;
            EXPECT_NEAR(r->min.x, c.min.x * k, 1e-3) << c.what << " at x" << k;
            EXPECT_NEAR(r->min.y, c.min.y * k, 1e-3) << c.what << " at x" << k;
            EXPECT_NEAR(r->size.x, c.size.x * k, 1e-3) << c.what << " at x" << k;
            EXPECT_NEAR(r->size.y, c.size.y * k, 1e-3) << c.what << " at x" << k;
            EXPECT_EQ(o->getComponent<engine::RectTransform>()->screenRect().min, r->min);
        }
        input.setScreenSize({800, 600});
    }
}

TEST_F(RectLayout, ChildrenLayOutInTheirParentsRectangle) {
    engine::Object *corner = nullptr, *plain = nullptr, *inScaled = nullptr;
    build([&](engine::Object& root) {
        engine::Object& panel =
            element("Panel", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
        // The panel covers 10..790 by 10..590, so a 40x40 square in its bottom-right corner starts
        // at 750, 550.
        corner = &element("Corner", panel, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {40, 40}});
        // An object without a rectangle of its own passes its parent's on.
        plain = &rt.createObject("Plain", &panel);
        engine::Object& scaled =
            element("Scaled", root, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
        // Scaling about the bottom-left pivot makes this cover 0..200 by 400..600 on the screen.
        scaled.setLocalScale({2, 2, 1});
        inScaled = &element("Inner", scaled, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    });
    EXPECT_EQ(ui.screenRect(*corner)->min, Vec2(750, 550));
    EXPECT_EQ(ui.screenRect(*plain)->min, Vec2(10, 10));
    EXPECT_EQ(ui.screenRect(*plain)->size, Vec2(780, 580));
    // The inner square sits in the scaled parent's top-right corner, scaled with it.
    EXPECT_EQ(ui.screenRect(*inScaled)->min, Vec2(180, 400));
    EXPECT_EQ(ui.screenRect(*inScaled)->size, Vec2(20, 20));
}

TEST_F(RectLayout, AnchoredPositionIsTheObjectsLocalPosition) {
    engine::Object* o = nullptr;
    build([&](engine::Object& root) { o = &element("E", root); });
    auto* r = o->getComponent<engine::RectTransform>();
    // Position has one source of truth: a write through either the rectangle or the object shows
    // in the other. Moving the centred 100x100 element by -50 takes its left edge from 350 to 300.
    r->setAnchoredPosition({30, 40});
    EXPECT_EQ(o->localPosition(), engine::Vec3(30, 40, 0));
    o->setLocalPosition({-50, 0, 0});  // as a tween would
    EXPECT_EQ(r->anchoredPosition(), Vec2(-50, 0));
    EXPECT_EQ(ui.screenRect(*o)->min, Vec2(300, 250));
}

TEST_F(RectLayout, OutsideACanvasThereIsNoRectangle) {
    engine::Object* loose = nullptr;
    build([&](engine::Object& root) {
        loose = &rt.createObject("Loose", nullptr, root.scene());
        loose->addComponent<engine::RectTransform>();
    });
    EXPECT_FALSE(ui.screenRect(*loose));
    // The service answers with no value, but the component's own call returns a plain rectangle,
    // here of size zero.
    EXPECT_EQ(loose->getComponent<engine::RectTransform>()->screenRect().size, Vec2(0));
}

}  // namespace
