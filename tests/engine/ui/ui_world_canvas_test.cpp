// Canvases placed in the room: their layout in canvas units and world metres, and the hit
// test through the main camera.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "fake_read_context.h"
#include "ui_scene.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using ui_test::Place;

testing::AssertionResult near(Vec3 a, Vec3 b, float tol = 1e-4f) {
    if (glm::length(a - b) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x << ", " << b.y
           << ", " << b.z << ")";
}

// An 800x600 screen, a main camera at z = 5 looking along -Z, and a world canvas "Panel" of
// 200x100 units at scale 0.01 (2 m x 1 m) at the origin, facing the camera. On it "Boton", a
// 50x50 image 50 units right of the middle: world x 0.25..0.75, y -0.25..0.25.
class WorldCanvas : public ui_test::UiScene {
  public:
    void SetUp() override {
        rt.loadSceneNow("T", [&](engine::Scene& s) {
            cameraObject = &rt.createObject("Camara", nullptr, &s);
            cameraObject->setLocalPosition({0, 0, 5});
            cam = &cameraObject->addComponent<engine::Camera>();
            cam->isMain = true;
            panel = &rt.createObject("Panel", nullptr, &s);
            panel->setLocalScale(Vec3(0.01f));
            canvas = &panel->addComponent<engine::Canvas>();
            canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
            panelRect = &panel->addComponent<engine::RectTransform>();
            panelRect->sizeDelta = {200, 100};
            button = &image("Boton", *panel,
                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {50, 50}});
        });
    }
    // The pixel where a world point shows.
    Vec2 pixelOf(Vec3 world) const {
        auto p = cam->worldToScreenPoint(world, {800, 600});
        EXPECT_TRUE(p.has_value());
        return p ? Vec2(p->x, p->y) : Vec2(-1);
    }
    bool hits(Vec3 world) { return !ui.raycastAll(pixelOf(world)).empty(); }
    engine::Object& box(const char* name, Vec3 at, Vec3 size, engine::Object* parent = nullptr) {
        engine::Object& o = rt.createObject(name, parent);
        o.setLocalPosition(at);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    }

    engine::Object* cameraObject = nullptr;
    engine::Camera* cam = nullptr;
    engine::Object* panel = nullptr;
    engine::RectTransform* panelRect = nullptr;
    engine::Image* button = nullptr;
};

TEST_F(WorldCanvas, LaysOutInCanvasUnitsAndPlacesInMetres) {
    auto r = engine::worldRectOf(button->object());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->canvas, canvas);
    EXPECT_EQ(r->min, Vec2(25, -25));
    EXPECT_EQ(r->max, Vec2(75, 25));
    EXPECT_TRUE(near(r->worldCenter(), {0.5f, 0, 0}));
    auto whole = engine::worldRectOf(*panel);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->min, Vec2(-100, -50));
    EXPECT_EQ(whole->max, Vec2(100, 50));
    // No place on the screen of its own, and no screen scaling: a smaller screen changes
    // nothing.
    EXPECT_FALSE(ui.screenRect(button->object()));
    input.setScreenSize({400, 300});
    EXPECT_EQ(engine::worldRectOf(button->object())->max, Vec2(75, 25));
}

TEST_F(WorldCanvas, PlacementFollowsPivotScaleAndTransform) {
    struct Case {
        const char* what;
        std::function<void(WorldCanvas&)> change;
        Vec3 buttonCentre;  // world
        Vec3 outside;       // a world point on the canvas plane just off the button
    };
    const Case cases[] = {
        {"as built", [](WorldCanvas&) {}, {0.5f, 0, 0}, {0.78f, 0, 0}},
        {"pivot at the lower-left corner",
         [](WorldCanvas& t) {
             t.panelRect->pivot = {0, 0};
         },
         {1.5f, 0.5f, 0},
         {1.5f, 0.2f, 0}},
        {"half the scale",
         [](WorldCanvas& t) { t.panel->setLocalScale(Vec3(0.005f)); },
         {0.25f, 0, 0},
         {0.4f, 0, 0}},
        {"moved and turned to face +X",
         [](WorldCanvas& t) {
             t.panel->setLocalPosition({0, 0, -1});
             t.panel->setLocalEulerAngles({0, 90, 0});
             // The camera goes round to look at the canvas's face along -X.
             t.cameraObject->setLocalPosition({5, 0, -1});
             t.cameraObject->setLocalEulerAngles({0, 90, 0});
         },
         {0, 0, -1.5f},
         {0, 0, -1.2f}},
        {"button scaled up by its object",
         [](WorldCanvas& t) { t.button->object().setLocalScale(Vec3(2)); },
         {0.5f, 0, 0},
         {1.05f, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        auto r = engine::worldRectOf(button->object());
        ASSERT_TRUE(r) << c.what;
        EXPECT_TRUE(near(r->worldCenter(), c.buttonCentre)) << c.what;
        EXPECT_EQ(ui.raycastAll(pixelOf(c.buttonCentre)), std::vector<engine::Graphic*>{button})
            << c.what;
        EXPECT_TRUE(ui.raycastAll(pixelOf(c.outside)).empty()) << c.what;
    }
}

TEST_F(WorldCanvas, HitsOnlyWhatTheCameraSeesInFront) {
    EXPECT_TRUE(hits({0.5f, 0, 0}));
    EXPECT_FALSE(hits({0, 0, 0}));     // on the canvas, off the button
    EXPECT_FALSE(hits({1.5f, 0, 0}));  // off the canvas
    // The camera moved to the far side, still looking along -Z: the pixel whose ray, run
    // backwards, would meet the button must not hit it.
    Vec2 mirrored = pixelOf({-0.5f, 0, 0});
    cameraObject->setLocalPosition({0, 0, -5});
    EXPECT_TRUE(ui.raycastAll(mirrored).empty());
    // Turned to look at the canvas from behind: a panel is one-sided, so still nothing.
    cameraObject->setLocalEulerAngles({0, 180, 0});
    EXPECT_FALSE(hits({0.5f, 0, 0}));
    // Edge-on: nothing.
    cameraObject->setLocalPosition({5, 0, 0});
    cameraObject->setLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(ui.raycastAll({400, 300}).empty());
}

TEST_F(WorldCanvas, APanelSeenFromBehindIsNotHit) {
    EXPECT_TRUE(panel->getComponent<engine::Canvas>()->frontFaces({0, 0, 5}));
    cameraObject->setLocalPosition({0, 0, -5});
    cameraObject->setEulerAngles({0, 180, 0});  // looking along +Z at the panel's back
    EXPECT_FALSE(canvas->frontFaces({0, 0, -5}));
    EXPECT_FALSE(hits({0.5f, 0, 0}));
    // Turned round, the panel faces that camera, its button now at world x -0.5.
    panel->setEulerAngles({0, 180, 0});
    EXPECT_TRUE(hits({-0.5f, 0, 0}));
    EXPECT_FALSE(hits({0.5f, 0, 0}));
}

TEST_F(WorldCanvas, NoMainCameraOrFlatScaleMeansNoHit) {
    Vec2 centre = pixelOf({0.5f, 0, 0});
    panel->setLocalScale({0.01f, 0, 0.01f});
    EXPECT_TRUE(ui.raycastAll(centre).empty());
    // Flattened along its own Z it is still a plane.
    panel->setLocalScale({0.01f, 0.01f, 0});
    EXPECT_FALSE(ui.raycastAll(centre).empty());
    cam->setEnabled(false);
    EXPECT_TRUE(ui.raycastAll(centre).empty());
}

TEST_F(WorldCanvas, NearerVolumesHideTheCanvas) {
    struct Case {
        const char* what;
        std::function<void(WorldCanvas&)> add;
        bool hit;
    };
    const Case cases[] = {
        {"a wall in front",
         [](WorldCanvas& t) {
             t.box("Pared", {0.5f, 0, 2}, Vec3(1));
         },
         false},
        {"a wall beside the ray",
         [](WorldCanvas& t) {
             t.box("Pared", {-2, 0, 2}, Vec3(1));
         },
         true},
        {"a box behind it",
         [](WorldCanvas& t) {
             t.box("Caja", {0, 0, -1}, Vec3(1));
         },
         true},
        {"a box flush with its face",
         [](WorldCanvas& t) {
             t.box("Caja", {0, 0, -0.5f}, Vec3(1));
         },
         true},
        {"a trigger in front",
         [](WorldCanvas& t) {
             t.box("Sensor", {0.5f, 0, 2}, Vec3(1)).getComponent<engine::BoxCollider>()->isTrigger =
                 true;
         },
         true},
        {"a volume of the canvas's own button, in front of it",
         // In the button's units: a 0.2 m cube 0.2 m in front of the face.
         [](WorldCanvas& t) {
             t.box("Tapa", {0, 0, 20}, Vec3(20), &t.button->object());
         },
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        rt.service<engine::Physics>();
        c.add(*this);
        EXPECT_EQ(hits({0.5f, 0, 0}), c.hit) << c.what;
    }
}

TEST_F(WorldCanvas, ScreenCanvasesComeFirstThenNearestWorldCanvas) {
    // A second world canvas half a metre nearer, over the button.
    engine::Object& nearer = rt.createObject("Delante");
    nearer.setLocalPosition({0.5f, 0, 0.5f});
    nearer.setLocalScale(Vec3(0.01f));
    nearer.addComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
    nearer.addComponent<engine::RectTransform>().sizeDelta = {40, 40};
    engine::Image& front = nearer.addComponent<engine::Image>();
    Vec2 at = pixelOf({0.5f, 0, 0});
    EXPECT_EQ(ui.raycastAll(at), (std::vector<engine::Graphic*>{&front, button}));
    // A screen canvas over the whole screen, sorted below the world ones: still on top.
    engine::Object& screen = rt.createObject("Encima");
    screen.addComponent<engine::Canvas>().sortOrder = -5;
    engine::Image& overlay =
        image("Velo", screen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}});
    EXPECT_EQ(ui.raycastAll(at), (std::vector<engine::Graphic*>{&overlay, &front, button}));
    // The draw lists keep them apart: the window draws the world ones in the room.
    auto screenItems = ui.drawList();
    ASSERT_EQ(screenItems.size(), 1u);
    EXPECT_EQ(screenItems[0].graphic, &overlay);
    std::vector<engine::Graphic*> world;
    for (auto& item : ui.worldDrawList()) world.push_back(item.graphic);
    EXPECT_EQ(world, (std::vector<engine::Graphic*>{button, &front}));
}

TEST_F(WorldCanvas, AClickOnAWorldWidgetReachesIt) {
    auto& toggle = button->object().addComponent<engine::Toggle>();
    clickAt(pixelOf({0.5f, 0, 0}));
    EXPECT_TRUE(toggle.isOn);
    clickAt(pixelOf({-0.5f, 0, 0}));
    EXPECT_TRUE(toggle.isOn);
    // A press on it released off it is no click.
    input.setPointer(pixelOf({0.5f, 0, 0}));
    input.pointerDown();
    rt.frame(1 / 60.f);
    input.setPointer(pixelOf({-0.5f, 0, 0}));
    input.pointerUp();
    rt.frame(1 / 60.f);
    EXPECT_TRUE(toggle.isOn);
    clickAt(pixelOf({0.5f, 0, 0}));
    EXPECT_FALSE(toggle.isOn);
}

TEST_F(WorldCanvas, ASliderOnAWorldCanvasFollowsTheDragAlongItsTrack) {
    // The button's square (world x 0.25..0.75) is the track; a wall passing in front during
    // the drag does not stop it.
    auto& slider = button->object().addComponent<engine::Slider>();
    input.setPointer(pixelOf({0.375f, 0.1f, 0}));
    input.pointerDown();
    rt.frame(1 / 60.f);
    EXPECT_NEAR(slider.value, 0.25f, 1e-3f);
    box("Muro", {0.6f, 0, 1}, {0.2f, 2, 0.1f});
    input.setPointer(pixelOf({0.625f, -0.2f, 0}));
    rt.frame(1 / 60.f);
    EXPECT_NEAR(slider.value, 0.75f, 1e-3f);
    input.setPointer(pixelOf({3, 0, 0}));  // far past the end of the track, held
    rt.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(slider.value, 1);
    input.pointerUp();
    rt.frame(1 / 60.f);
    input.setPointer(pixelOf({0.3f, 0, 0}));  // released: no longer dragged
    rt.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(slider.value, 1);
}

TEST_F(WorldCanvas, RenderModeReadsFromSceneData) {
    struct Case {
        const char* json;
        engine::CanvasRenderMode mode;
        bool error;
    };
    const Case cases[] = {
        {R"("WorldSpace")", engine::CanvasRenderMode::WorldSpace, false},
        {R"("ScreenSpace")", engine::CanvasRenderMode::ScreenSpace, false},
        {R"("Mundo")", engine::CanvasRenderMode::ScreenSpace, true},
    };
    for (const Case& c : cases) {
        canvas->renderMode = engine::CanvasRenderMode::ScreenSpace;
        ui_test::FakeReadContext ctx(rt);
        ui_test::readField(*canvas, "renderMode", engine::Json::parse(c.json), ctx);
        EXPECT_EQ(canvas->renderMode, c.mode) << c.json;
        EXPECT_EQ(!ctx.errors.empty(), c.error) << c.json;
    }
    EXPECT_EQ(engine::Canvas().renderMode, engine::CanvasRenderMode::ScreenSpace);
}

}  // namespace
