// Draws small scenes through the real window front end (under Xvfb with Mesa's software
// OpenGL in CI) and checks the pictures for what must be on them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/window/image_file.h"
#include "app/window/lit_programs.h"
#include "app/window/renderer.h"
#include "app/window/window_app.h"
#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/decal_projector.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "window_test_support.h"

namespace refugio::window {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Signed ints, so that the tests can subtract channels without wrapping.
struct Rgb {
    int r, g, b;
};

// Coordinates are clamped, so a point projected off the picture reads the nearest edge pixel
// instead of memory outside it. A wrong position therefore shows up as a wrong colour. Alpha is
// dropped.
Rgb pixel(const RgbaImage& img, int x, int y) {
    const uint8_t* p = img.at(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
    return {p[0], p[1], p[2]};
}

std::string show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// Scales the expected colour to 0..255 and compares channel by channel: kBackground becomes (10,
// 10, 13), and with the default tolerance 7..13 passes for red. Suited to unlit colours; lit
// surfaces are judged by looser tests such as reddish.
bool near(Rgb a, Color b, int tolerance = 3) {
    auto ch = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return std::abs(a.r - ch(b.r)) <= tolerance && std::abs(a.g - ch(b.g)) <= tolerance &&
           std::abs(a.b - ch(b.b)) <= tolerance;
}

// Pixels inside a rectangle that pass a test.
int count(const RgbaImage& img, int x0, int y0, int x1, int y1,
          const std::function<bool(Rgb)>& test) {
    // The rectangle excludes x1 and y1, so 620 to 660 is 40 columns, and it is clipped to the
    // picture, so a window partly off screen counts what is left of it. A passed test adds 1.
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) n += test(pixel(img, x, y));
    return n;
}

// The limits are wide because light changes the shade of a red surface: kBoxRed itself is (204,
// 26, 26), and a darker face still passes while red stays above 150.
bool reddish(Rgb c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}
bool whiteish(Rgb c) {
    return c.r > 180 && c.g > 180 && c.b > 180;
}

// The box colour is a material colour that lighting alters, while the mark and the background are
// expected on the picture nearly as written here.
const Color kBoxRed(0.8f, 0.1f, 0.1f, 1);
const Color kMarkGreen(0.1f, 0.8f, 0.3f, 1);
const Color kBackground(0.04f, 0.04f, 0.05f, 1);

// Holds a scratch folder and a Runtime, both new for each test, and small builders for scenes. A
// test loads its scene into rt, opens a WindowApp on it, steps frames and reads the picture back.
// The app is a local of the test, so it is destroyed before the runtime it was opened on.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::scratchDir();
        // With a display, a window and an OpenGL 3.3 context are required.
        testing::requireDisplay();
        // Googletest leaves out the test body after a skip or a fatal failure in SetUp, so the
        // tests can take a display for granted. Set-up that needs one belongs below this line.
        if (IsSkipped() || HasFatalFailure()) return;
    }

    // Overrides the options that would make a run depend on the machine: the window is hidden,
    // sound is off, time is fixed at 60 frames a second and screenshots go to the scratch folder.
    // A caller's own values for these are lost; the capture options pass through. Returns null
    // when opening reports an error, so callers assert on the result before using it.
    std::unique_ptr<WindowApp> openApp(WindowOptions o = {}) {
        o.hidden = true;
        o.sound = false;
        o.fixedFps = 60;
        o.screenshotFolder = dir / "shots";
        auto app = std::make_unique<WindowApp>(rt, o);
        std::string error;
        EXPECT_TRUE(app->open(error)) << error;
        if (!error.empty()) return nullptr;
        // Copies the log's "Drawing with" line to the test output; rfind with position 0 is a
        // starts-with test.
        for (const auto& line : rt.log().lines())
            if (line.rfind("Drawing with", 0) == 0) std::printf("%s\n", line.c_str());
        return app;
    }

    // Steps first and captures afterwards, so the picture is that of the last frame. At the fixed
    // rate, 30 frames stand for half a second, which tests with fades and particles count on. The
    // PNG is written before the caller checks anything, so it is there even when the first check
    // fails.
    RgbaImage drawFrames(WindowApp& app, int frames, const std::string& saveAs) {
        for (int i = 0; i < frames; ++i) app.step();
        RgbaImage img = app.capture();
        std::string error;
        EXPECT_TRUE(writePng(dir / saveAs, img, error)) << error;  // to look at when it fails
        return img;
    }

    engine::Object& make(engine::Scene& s, const char* name, engine::Object* parent = nullptr) {
        return rt.createObject(name, parent, &s);
    }

    // Stands 5 m in front of the origin and looks along -Z with no rotation. The depths worked out
    // in the tests count from z = 5, and one test finds this object again by its name, so changing
    // either breaks them.
    void camera(engine::Scene& s) {
        auto& cam = make(s, "Camara");
        cam.setLocalPosition({0, 0, 5});
        cam.addComponent<engine::Camera>().isMain = true;
    }

    // The box mesh spans -0.5 to 0.5, so at this scale its front face is at z = 0.75, which is
    // where tests aim when they sample an unturned box. Returns the renderer, through which a
    // caller can reach both the material and the object to move or rescale it.
    engine::MeshRenderer& box(engine::Scene& s, Color c) {
        auto& o = make(s, "Caja");
        o.setLocalScale(Vec3(1.5f));
        auto& mr = o.addComponent<engine::MeshRenderer>();
        mr.mesh = engine::Mesh::Box;
        mr.material().color = c;
        return mr;
    }

    // A grey wall 1 m behind the origin, 8 m x 6 m.
    engine::Object& wall(engine::Scene& s, engine::Mesh mesh, float thickness) {
        // Thickness matters for a box and not for a quad, which has no depth to scale. A box 0.1
        // thick has its front at z = -0.95.
        auto& w = make(s, "Pared");
        w.setLocalPosition({0, 0, -1});
        w.setLocalScale({8, 6, thickness});
        auto& mr = w.addComponent<engine::MeshRenderer>();
        mr.mesh = mesh;
        mr.material().color = Color(0.3f, 0.3f, 0.3f, 1);
        return w;
    }

    void sun(engine::Scene& s) {
        auto& l = make(s, "Sol").addComponent<engine::Light>();
        l.kind = engine::LightKind::Directional;  // shines along -Z, onto the box's front
    }

    // Anchors and pivot share one point, so that point of the element is pinned to the same point
    // of the parent and sizeDelta is its whole size. Position is the offset from there with y
    // upwards: anchor (0, 0), size 600 x 90 and offset (20, 20) cover x 20 to 620 and, on a
    // 720-row picture counted from the top, rows 610 to 700.
    engine::Object& uiElement(engine::Scene& s, engine::Object& canvas, const char* name,
                              Vec2 anchor, Vec2 size, Vec2 position) {
        auto& o = make(s, name, &canvas);
        auto& r = o.addComponent<engine::RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.sizeDelta = size;
        o.setLocalPosition({position, 0});
        return o;
    }

    // A turned box, a light, a green mark in the top-right corner and a caption at the bottom left.
    void standardScene(engine::Scene& s) {
        camera(s);
        box(s, kBoxRed).object().setLocalEulerAngles({15, 25, 0});  // three faces, three shades
        sun(s);
        auto& canvas = make(s, "UI");
        canvas.addComponent<engine::Canvas>();
        uiElement(s, canvas, "Marca", {1, 1}, {160, 90}, {0, 0})
            .addComponent<engine::Image>()
            .color = kMarkGreen;
        auto& text = uiElement(s, canvas, "Titulo", {0, 0}, {600, 90}, {20, 20})
                         .addComponent<engine::Text>();
        // The colour tag makes one word red and leaves the rest white. The picture test counts
        // both kinds of pixel, so the caption needs both.
        text.text =
            "<b>Caja</b> <color=#ff2020>fuerte</color> \xC3\xA1\xC3\xA9\xC3\xB1\xC3\xBC\xC3\x9F";
        text.fontSize = 40;
        text.alignment = engine::TextAlign::MiddleLeft;
    }

    // Gives picture coordinates with y running down. The size is fixed at 1280 x 720, so this does
    // not fit a resized window, and it needs an active main camera because the pointer is used
    // unchecked. A point that cannot be projected fails the test and gives (-1, -1), which pixel
    // clamps to the top-left corner.
    Vec2 onScreen(Vec3 world) {
        auto p = engine::Camera::main(rt)->worldToScreenPoint(world, {1280, 720});
        EXPECT_TRUE(p);
        return p ? Vec2(p->x, p->y) : Vec2(-1);
    }

    // Makes a 4 x 4 picture of one colour and registers it under the name that materials, images
    // and decals use. One flat colour means that filtering and texture coordinates cannot change
    // what a sample reads. Channels must lie in 0..1, as they are not clamped here. The assertion
    // leaves just this helper; the test itself goes on.
    void writePicture(const char* name, Color c) {
        auto ch = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
        RgbaImage img{4, 4, {}};
        for (int i = 0; i < 16; ++i)
            img.pixels.insert(img.pixels.end(), {ch(c.r), ch(c.g), ch(c.b), ch(c.a)});
        std::string error;
        auto file = dir / (std::string(name) + ".png");
        ASSERT_TRUE(writePng(file, img, error)) << error;
        rt.service<engine::Assets>().addPicture(name, file);
    }

    // Counts matching lines, not matches: a line that holds the text twice adds one.
    int logLines(const std::string& what) {
        int n = 0;
        for (const auto& l : rt.log().lines()) n += l.find(what) != std::string::npos;
        return n;
    }

    std::filesystem::path dir;
    engine::Runtime rt;
};

// The parameter is the device's quality level; the same picture checks must hold at each level
// listed below.
class RenderAtQuality : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenderAtQuality, BoxMarkAndCaptionStandWhereTheyShould) {
    // Set before the app opens, so that the first frame already uses this level.
    rt.service<engine::Device>().setQualityLevel(GetParam());
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    auto app = openApp();
    ASSERT_TRUE(app);
    RgbaImage img = drawFrames(*app, 3, "scene-q" + std::to_string(GetParam()) + ".png");
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    EXPECT_EQ(app->renderer().quality(), renderQualityFor(GetParam()));

    // The lit red box fills the middle; the background shows around it.
    Rgb centre = pixel(img, 640, 360);
    EXPECT_TRUE(reddish(centre)) << "centre " << show(centre);
    // 40 * 40 = 1600 means that not one pixel may differ, so a hole or a seam in the middle of the
    // box fails.
    EXPECT_EQ(count(img, 620, 340, 660, 380, reddish), 40 * 40);
    EXPECT_TRUE(near(pixel(img, 100, 100), kBackground)) << show(pixel(img, 100, 100));
    EXPECT_TRUE(near(pixel(img, 640, 150), kBackground))
        << "above the box " << show(pixel(img, 640, 150));

    // The mark covers its 160 x 90 corner exactly.
    EXPECT_TRUE(near(pixel(img, 1200, 45), kMarkGreen)) << show(pixel(img, 1200, 45));
    // The mark spans x 1120 to 1279 and rows 0 to 89. These samples sit two pixels inside its
    // edges, and the background samples after them four outside, which leaves room for edge
    // smoothing but not for a shift of a few pixels.
    EXPECT_TRUE(near(pixel(img, 1122, 2), kMarkGreen)) << show(pixel(img, 1122, 2));
    EXPECT_TRUE(near(pixel(img, 1277, 87), kMarkGreen)) << show(pixel(img, 1277, 87));
    EXPECT_TRUE(near(pixel(img, 1116, 45), kBackground))
        << "left of the mark " << show(pixel(img, 1116, 45));
    EXPECT_TRUE(near(pixel(img, 1200, 94), kBackground))
        << "below the mark " << show(pixel(img, 1200, 94));

    // The caption's rectangle (20, 610)-(620, 700) holds white letters and red ones, and is
    // mostly background between them; nothing is written outside it.
    int white = count(img, 20, 610, 620, 700, whiteish);
    int red = count(img, 20, 610, 620, 700, reddish);
    int dark = count(img, 20, 610, 620, 700, [](Rgb c) { return near(c, kBackground, 6); });
    EXPECT_GT(white, 400);
    EXPECT_GT(red, 150);
    // The rectangle has 54,000 pixels and more than 27,000 must be background, so letters drawn as
    // solid blocks would fail although they pass the two counts above.
    EXPECT_GT(dark, 600 * 90 / 2);
    // Rows 560 to 599 across the whole picture, just above the caption, which starts at row 610.
    EXPECT_EQ(count(img, 0, 560, 1280, 600, whiteish), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RenderAtQuality, ::testing::Values(0, 5),
                         [](const auto& p) { return "quality_" + std::to_string(p.param); });

TEST_F(RenderTest, TheFadeColourCoversEverything) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    auto app = openApp();
    ASSERT_TRUE(app);
    const Color blue(0, 0, 1, 1);
    // The fade is asked to take 0.75 s and 30 frames are 0.5 s, so the picture is taken while it
    // is still under way.
    ASSERT_TRUE(rt.service<engine::SceneFade>().fade("Otra", blue, 0.75f));
    RgbaImage img = drawFrames(*app, 30, "fade.png");
    // The opacity is read back rather than computed, so the test does not depend on the fade's
    // curve. The limits make sure that it is a real blend, since near 0 or 1 the colours below
    // would prove little. At 0.5 the mark (0.1, 0.8, 0.3) would become (0.05, 0.4, 0.65).
    float a = rt.service<engine::SceneFade>().opacity();
    ASSERT_GT(a, 0.2f);
    ASSERT_LT(a, 0.6f);
    // The mark belongs to the UI, so this also shows that the fade lies over the canvas and not
    // just over the scene.
    EXPECT_TRUE(near(pixel(img, 1200, 45), lerp(kMarkGreen, blue, a), 4))
        << show(pixel(img, 1200, 45));
    EXPECT_TRUE(near(pixel(img, 100, 100), lerp(kBackground, blue, a), 4))
        << show(pixel(img, 100, 100));
}

TEST_F(RenderTest, TheMainLightCastsShadowsThatTheLowestQualityLeavesOut) {
    // A lamp up to the left of a crate on a floor: the crate's shadow falls to its right.
    rt.service<engine::Device>().setQualityLevel(5);
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
        camera(s);
        auto& floor = make(s, "Suelo");
        floor.setLocalPosition({0, -1.5f, 0});
        floor.setLocalScale({8, 0.1f, 8});
        auto& fm = floor.addComponent<engine::MeshRenderer>();
        fm.material().color = Color(0.7f, 0.7f, 0.7f, 1);
        auto& crate = box(s, Color(0.2f, 0.4f, 0.8f, 1)).object();
        crate.setLocalScale(Vec3(0.6f));
        // Half the crate is 0.3, so its underside is at -1.45, exactly the top of the floor (-1.5
        // + 0.05).
        crate.setLocalPosition({0, -1.15f, 0});
        auto& lamp = make(s, "Lampara");
        lamp.setLocalPosition({-1.5f, 2, 0});
        auto& light = lamp.addComponent<engine::Light>();
        light.range = 12;
        light.intensity = 1.5f;
    });
    auto app = openApp();
    ASSERT_TRUE(app);
    // Both points lie on the floor's top. The crate ends at x = 0.3, and the lamp's ray over its
    // upper right edge meets the floor at x = -1.5 + 1.8 * 3.45 / 2.85, about 0.68, so x = 0.5 is
    // in shadow. The open point is on the far side of the lamp, where the crate blocks nothing.
    Vec2 shaded = onScreen({0.5f, -1.45f, 0.25f}), open = onScreen({-2.5f, -1.45f, 0.5f});
    auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
    RgbaImage top = drawFrames(*app, 3, "shadow-q5.png");
    // The level changes while the app runs. Nothing in the scene moves, so the two pictures differ
    // only by what the level changes.
    rt.service<engine::Device>().setQualityLevel(0);
    RgbaImage low = drawFrames(*app, 3, "shadow-q0.png");
    Rgb topShaded = pixel(top, static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    Rgb lowShaded = pixel(low, static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    Rgb topOpen = pixel(top, static_cast<int>(open.x), static_cast<int>(open.y));
    Rgb lowOpen = pixel(low, static_cast<int>(open.x), static_cast<int>(open.y));
    EXPECT_LT(brightness(topShaded) * 2, brightness(lowShaded))
        << "in the shadow " << show(topShaded) << " unshadowed " << show(lowShaded);
    // Away from the crate the light falls the same at both levels.
    EXPECT_LE(std::abs(brightness(topOpen) - brightness(lowOpen)), 12)
        << show(topOpen) << " " << show(lowOpen);
    EXPECT_GT(brightness(topOpen), brightness(topShaded) * 2) << show(topOpen);
}

TEST_F(RenderTest, AMaterialsPatternShadesItsSurfaceAndAGlowFadesToItsOutline) {
    // Filled in by the scene builder and used after it returns. The pointer stays good because
    // this scene is not replaced during the test.
    engine::Object* wallObject = nullptr;
    engine::MeshRenderer* halo = nullptr;
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
        camera(s);
        sun(s);
        wallObject = &wall(s, engine::Mesh::Quad, 1);
        auto& glow = make(s, "Halo");
        glow.setLocalPosition({0, 1.2f, 0});
        glow.setLocalScale(Vec3(1.2f));
        halo = &glow.addComponent<engine::MeshRenderer>();
        halo->mesh = engine::Mesh::Sphere;
        halo->material().color = Color(1, 1, 1, 0.6f);
        halo->material().emission = true;
        halo->material().emissionColor = Color(1, 0.8f, 0.5f, 1);
        halo->material().pattern = "resplandor";
    });
    auto& wallLook = wallObject->getComponent<engine::MeshRenderer>()->material();
    auto app = openApp();
    ASSERT_TRUE(app);
    // The spread of brightness along a row of the wall below the halo.
    auto spread = [](const RgbaImage& img) {
        // Starts above the largest possible sum, 765, so the first pixel sets it. Row 560 is well
        // below the middle of the picture, and the halo is above it.
        int lo = 1 << 20, hi = 0;
        for (int x = 400; x < 880; ++x) {
            Rgb c = pixel(img, x, 560);
            lo = std::min(lo, c.r + c.g + c.b);
            hi = std::max(hi, c.r + c.g + c.b);
        }
        return hi - lo;
    };
    RgbaImage plain = drawFrames(*app, 3, "pattern-none.png");
    EXPECT_LE(spread(plain), 6) << "a plain wall is even";
    // Changed on a material that has already been drawn, so the renderer must notice the new
    // pattern without a reload.
    wallLook.pattern = "baldosas";
    RgbaImage tiled = drawFrames(*app, 3, "pattern-tiles.png");
    EXPECT_GE(spread(tiled), 40) << "tiles and their grout";

    // The glow is bright in its middle and all but gone at its edge, over the wall behind it.
    auto around = [&](Vec2 at, int dx) {  // mean brightness of a 5 x 5 patch
        // The mean evens out the tile pattern behind the glow, which single pixels would pick up;
        // dx moves the patch sideways.
        int sum = 0;
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) {
                Rgb c = pixel(tiled, static_cast<int>(at.x) + dx + x, static_cast<int>(at.y) + y);
                sum += c.r + c.g + c.b;
            }
        return sum / 25;
    };
    // The sphere's radius is 0.5 * 1.2 = 0.6. The first point is on its front, the second just
    // inside its outline at x = 0.58, and the wall patch is taken 40 pixels further right, outside
    // the glow.
    Vec2 middle = onScreen({0, 1.2f, 0.6f}), edge = onScreen({0.58f, 1.2f, 0});
    int behind = around(edge, 40);
    EXPECT_GT(around(middle, 0), behind + 30)
        << "middle " << around(middle, 0) << " wall " << behind;
    EXPECT_LT(std::abs(around(edge, 0) - behind), 40)
        << "edge " << around(edge, 0) << " wall " << behind;
}

TEST_F(RenderTest, TheFirstFrameIsDrawnWithoutMultisamplingUnlessItIsCaptured) {
    rt.service<engine::Device>().setQualityLevel(5);
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    // Each round opens its own app on the same runtime. The app goes out of scope at the end of
    // the round, also through the continue, before the next one opens.
    for (int captureAfter : {0, 1}) {
        SCOPED_TRACE(captureAfter ? "captured first frame" : "no capture");
        WindowOptions o;
        o.captureAfterFrames = captureAfter;
        o.captureFile = dir / "first.png";
        auto app = openApp(o);
        ASSERT_TRUE(app);
        int samples = app->renderer().quality().samples;
        // With no samples at this level the comparisons below would hold without showing anything.
        ASSERT_GT(samples, 0);
        app->step();
        // The rule under test: a first frame that nobody captures is drawn without multisampling,
        // and one that is to be captured gets the full number of samples.
        EXPECT_EQ(app->renderer().samplesDrawn(), captureAfter ? samples : 0);
        if (captureAfter) continue;  // the capture ended the run
        RgbaImage second = drawFrames(*app, 1, "second.png");
        EXPECT_EQ(app->renderer().samplesDrawn(), samples);
        // The multisampled target is drawn and resolved: the box is on the picture.
        EXPECT_GT(count(second, 540, 260, 740, 460, reddish), 1000);
    }
}

TEST_F(RenderTest, EachLeanLitProgramBuilds) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { camera(s); });
    auto app = openApp();
    ASSERT_TRUE(app);
    LitPrograms& lit = app->renderer().litPrograms();
    std::string error;
    // A default variant asks for the general program; its slot is the reference for the
    // comparisons below.
    LitPrograms::Slot* general = lit.get({}, error);
    ASSERT_TRUE(general) << error;
    // Each value of each field, the others at a middle value.
    std::vector<shaders::LitVariant> variants;
    // The fields are pattern, lights, shadow taps and decals. One varies at a time, so the list
    // grows with the sum of the ranges and not with their product, at the price of leaving most
    // combinations unbuilt here.
    for (int p = 0; p < LitPrograms::kPatterns; ++p) variants.push_back({p, 2, 4, 1});
    for (int l = 0; l <= shaders::kMaxLights; ++l) variants.push_back({3, l, 1, 0});
    // The 8 must stay within kMaxLights: beyond it get answers with the general program and the
    // comparison below would fail.
    for (int t : {0, 1, 4}) variants.push_back({0, 8, t, 2});
    for (int d = 0; d <= shaders::kMaxDecals; ++d) variants.push_back({6, 1, 0, d});
    for (const shaders::LitVariant& v : variants) {
        // A fresh string for each variant, so that one failure is not reported again under the
        // next name.
        std::string why;
        LitPrograms::Slot* slot = lit.get(v, why);
        std::string name = std::to_string(v.pattern) + "/" + std::to_string(v.lights) + "/" +
                           std::to_string(v.shadowTaps) + "/" + std::to_string(v.decals);
        EXPECT_TRUE(why.empty()) << name << ": " << why;
        ASSERT_TRUE(slot) << name;
        // get falls back to the general slot for variants it does not serve, so a slot alone does
        // not prove that a lean program was built.
        EXPECT_NE(slot, general) << name << " is a program of its own";
    }
    // Out of range, or when asked to, the general program draws.
    EXPECT_EQ(lit.get({0, shaders::kMaxLights + 1, 0, 0}, error), general);
    // Three shadow taps is not one of the counts built above (0, 1 and 4).
    EXPECT_EQ(lit.get({0, 2, 3, 0}, error), general);
    // The next request is in range, so nothing but this switch can send it to the general program.
    lit.generalOnly = true;
    EXPECT_EQ(lit.get({0, 2, 0, 0}, error), general);
}

// The lean programs are the general one with what a surface does not use left out: the same
// scene draws the same picture through either.
TEST_F(RenderTest, LeanLitProgramsDrawWhatTheGeneralOneDraws) {
    struct Case {
        const char* what;
        int quality;
        bool patterns;  // tiles on the floor, wood on the crate, a glow and a decal
    };
    const Case cases[] = {
        {"plain matte surfaces, no shadow", 0, false},
        {"plain surfaces with the shadow", 5, false},
        {"patterns, a glow and a decal at the lowest quality", 0, true},
        {"patterns, a glow, a decal and the shadow", 5, true},
    };
    // Registered once, before the scenes that name it; the runtime and its pictures stay the same
    // through all cases.
    writePicture("marca", kMarkGreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.service<engine::Device>().setQualityLevel(c.quality);
        rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
            camera(s);
            sun(s);
            auto& floor = make(s, "Suelo");
            floor.setLocalPosition({0, -1.5f, 0});
            floor.setLocalScale({8, 0.1f, 8});
            auto& fm = floor.addComponent<engine::MeshRenderer>();
            fm.material().color = Color(0.7f, 0.7f, 0.7f, 1);
            auto& crate = box(s, Color(0.6f, 0.4f, 0.2f, 1));
            crate.object().setLocalScale(Vec3(0.6f));
            crate.object().setLocalPosition({0, -1.15f, 0});
            auto& lamp = make(s, "Lampara");
            lamp.setLocalPosition({-1.5f, 2, 0});
            auto& light = lamp.addComponent<engine::Light>();
            light.range = 12;
            light.intensity = 1.5f;
            // Leaves the scene builder, not the test: plain cases keep the floor, the crate and
            // the lights.
            if (!c.patterns) return;
            fm.material().pattern = "baldosas";
            crate.material().pattern = "madera";
            auto& glow = make(s, "Halo");
            glow.setLocalPosition({1.5f, 0.5f, 0});
            glow.setLocalScale(Vec3(0.8f));
            auto& halo = glow.addComponent<engine::MeshRenderer>();
            halo.mesh = engine::Mesh::Sphere;
            halo.material().color = Color(1, 1, 1, 0.6f);
            halo.material().emission = true;
            halo.material().emissionColor = Color(1, 0.8f, 0.5f, 1);
            halo.material().pattern = "resplandor";
            // A green mark on the crate's front, as the room's notices are put on walls.
            auto& projector = make(s, "Calco");
            // On the crate's front face, z = 0.3. The mark is 0.2 wide and high, so it covers x
            // 0.05 to 0.25 and y -1.1 to -0.9, inside the face and clear of the point sampled at
            // the end of the loop.
            projector.setLocalPosition({0.15f, -1.0f, 0.3f});
            auto& d = projector.addComponent<engine::DecalProjector>();
            d.picture = "marca";
            d.width = d.height = 0.2f;
            d.depth = 0.4f;
        });
        auto app = openApp();
        ASSERT_TRUE(app);
        RgbaImage lean = drawFrames(*app, 3, testing::caseName(c.what) + "-lean.png");
        // The same app draws both pictures, so the window, the scene and the quality level are
        // equal and the choice of program is what remains to differ.
        app->renderer().litPrograms().generalOnly = true;
        RgbaImage full = drawFrames(*app, 3, testing::caseName(c.what) + "-general.png");
        ASSERT_EQ(lean.pixels.size(), full.pixels.size());
        int differ = 0, most = 0;
        // Compares each byte, alpha included. A difference of one step is let through but still
        // raises the maximum that the message reports.
        for (size_t i = 0; i < lean.pixels.size(); ++i) {
            int d = std::abs(int(lean.pixels[i]) - int(full.pixels[i]));
            differ += d > 1;
            most = std::max(most, d);
        }
        // Folding constants may move a channel by one step; nothing more.
        EXPECT_EQ(differ, 0) << "channels off by more than one step; the most " << most;
        // The scene is there to compare: the crate stands out from the floor.
        Vec2 at = onScreen({-0.15f, -1.25f, 0.3f});
        Rgb crateFront = pixel(lean, static_cast<int>(at.x), static_cast<int>(at.y));
        // The crate is brown (0.6, 0.4, 0.2) and the floor an even grey, so red above blue tells
        // them apart. Without this, two equally empty pictures would pass the comparison.
        EXPECT_GT(crateFront.r, crateFront.b + 20) << show(crateFront);
    }
}

TEST_F(RenderTest, PicturesShowOnMeshesAndImagesAndMissingOnesAreToldOnce) {
    writePicture("azul", Color(0, 0, 1, 1));
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
        camera(s);
        sun(s);
        // White, so that the material's colour does not tint the picture. The other box has a
        // colour of its own, which is what must show when its picture is not found.
        box(s, Color::white()).material().texture = "azul";
        auto& other = box(s, Color(0.2f, 0.9f, 0.2f, 1));
        other.material().texture = "no-existe";
        other.object().setLocalPosition({-3, 0, 0});
        auto& canvas = make(s, "UI");
        canvas.addComponent<engine::Canvas>();
        uiElement(s, canvas, "Icono", {0, 1}, {100, 100}, {0, 0})
            .addComponent<engine::Image>()
            .sprite = "azul";
    });
    auto app = openApp();
    ASSERT_TRUE(app);
    RgbaImage img = drawFrames(*app, 3, "pictures.png");
    Rgb centre = pixel(img, 640, 360);
    // The box is lit, so its blue gets wide limits; the icon in the corner is UI and is compared
    // closely. It is 100 x 100, so (50, 50) is its middle.
    EXPECT_TRUE(centre.b > 200 && centre.r < 40 && centre.g < 40) << show(centre);
    EXPECT_TRUE(near(pixel(img, 50, 50), Color(0, 0, 1, 1))) << show(pixel(img, 50, 50));
    // The box whose picture is missing shows in its colour; the log says so once.
    Vec2 p = onScreen({-3, 0, 0.75f});
    Rgb other = pixel(img, static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(other.g > 150 && other.r < 100) << show(other);
    // Three frames were drawn with the picture missing, and the message must not come back with
    // each of them.
    EXPECT_EQ(logLines("Picture 'no-existe' not shown"), 1);
}

TEST_F(RenderTest, LinesTextsParticlesLiquidsAndDecalsAreDrawn) {
    writePicture("verde", Color(0, 1, 0, 1));
    // Kept so that the effect can be switched off after the picture is taken.
    engine::ParticleSystem* sparks = nullptr;
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
        camera(s);
        auto& lamp = make(s, "Lampara");
        lamp.setLocalPosition({0, 0, 3});
        auto& light = lamp.addComponent<engine::Light>();
        light.range = 20;
        light.intensity = 1.5f;
        // A grey wall with a projected green square on its middle.
        wall(s, engine::Mesh::Quad, 1);
        auto& decal = make(s, "Proyector").addComponent<engine::DecalProjector>();
        decal.picture = "verde";
        // Deep enough to reach the wall, which stands 1 m behind the projector.
        decal.depth = 4;
        // A yellow line across the top.
        auto& line = make(s, "Onda").addComponent<engine::LineRenderer>();
        line.positions = {{-3, 1.5f, 0}, {0, 1.7f, 0}, {3, 1.5f, 0}};
        line.width = 0.1f;
        line.color = Color(1, 1, 0, 1);
        line.useWorldSpace = true;
        // A 3D text at the lower left.
        auto& label = make(s, "Etiqueta");
        label.setLocalPosition({-2, -1.5f, 0});
        auto& tm = label.addComponent<engine::TextMesh>();
        tm.text = "1234";
        tm.size = 0.6f;
        tm.color = Color(1, 1, 1, 1);
        // Steam rising at the lower right.
        auto& jet = make(s, "Vapor");
        jet.setLocalPosition({2, -1.5f, 0});
        jet.setLocalEulerAngles({90, 0, 0});  // forward turns to +Y
        sparks = &jet.addComponent<engine::ParticleSystem>();
        sparks->color = Color(1, 0, 1, 1);
        sparks->rate = 200;
        sparks->speed = 0.5f;
        // Water standing at half height in a sink below the middle.
        auto& sink = make(s, "Lavabo");
        sink.setLocalPosition({0, -2.2f, 1});
        sink.setLocalScale({1.5f, 1, 1.5f});
        auto& water = sink.addComponent<engine::LiquidSurface>();
        water.color = Color(0, 0.8f, 1, 1);
        water.height = 0.4f;
        // Half of a height of 0.4 above the sink's origin at y = -2.2 puts the surface at y =
        // -2.0, where the water is sampled below.
        water.setFillLevel(0.5f);
    });
    auto app = openApp();
    ASSERT_TRUE(app);
    // Half a second, so that particles have time to gather.
    RgbaImage img = drawFrames(*app, 30, "extras.png");

    Rgb centre = pixel(img, 640, 360);
    EXPECT_TRUE(centre.g > 150 && centre.r < 60 && centre.b < 60) << "decal " << show(centre);
    // Between the decal and the line, where the bare wall must show: equal red and green mean
    // grey, and the lower limit means that the lamp reaches it.
    Rgb wallPixel = pixel(img, 640, 220);
    EXPECT_TRUE(wallPixel.r > 60 && std::abs(wallPixel.r - wallPixel.g) < 8)
        << "wall " << show(wallPixel);

    Vec2 top = onScreen({0, 1.7f, 0});
    Rgb onLine = pixel(img, static_cast<int>(top.x), static_cast<int>(top.y));
    EXPECT_TRUE(onLine.r > 200 && onLine.g > 200 && onLine.b < 80) << "line " << show(onLine);

    Vec2 t = onScreen({-2, -1.5f, 0});
    // A 160 x 80 window around the label's origin. The count just has to show that white letters
    // are there, without fixing their exact shape or alignment.
    EXPECT_GT(count(img, static_cast<int>(t.x) - 80, static_cast<int>(t.y) - 40,
                    static_cast<int>(t.x) + 80, static_cast<int>(t.y) + 40, whiteish),
              150)
        << "3D text";

    // 200 a second for 0.5 s makes about 100, so half of that leaves room for the timing of the
    // first frames.
    EXPECT_GT(app->renderer().particleCount(), 50u);
    Vec2 j = onScreen({2, -1.2f, 0});
    // The window reaches 120 pixels up but just 40 down, because the jet points upwards. Strong
    // red and blue with little green marks the particles against the grey wall.
    int magenta = count(img, static_cast<int>(j.x) - 60, static_cast<int>(j.y) - 120,
                        static_cast<int>(j.x) + 60, static_cast<int>(j.y) + 40,
                        [](Rgb c) { return c.r > 120 && c.b > 120 && c.g < 100; });
    EXPECT_GT(magenta, 30) << "particles";

    Vec2 w = onScreen({0, -2.0f, 1});
    Rgb waterPixel = pixel(img, static_cast<int>(w.x), static_cast<int>(w.y));
    EXPECT_TRUE(waterPixel.b > 100 && waterPixel.g > 80 && waterPixel.r < 40)
        << "water " << show(waterPixel);

    // Switching the effect off takes its particles away.
    sparks->object().setActive(false);
    // One frame must be enough; particles of an inactive object do not live out their time.
    app->step();
    EXPECT_EQ(app->renderer().particleCount(), 0u);
}

TEST_F(RenderTest, ScreenshotRequestsLandInTheScreenshotFolder) {
    rt.loadSceneNow("EMENU", [&](engine::Scene& s) { standardScene(s); });
    auto app = openApp();
    ASSERT_TRUE(app);
    // Draws a frame before the first request is made.
    app->step();
    auto& device = rt.service<engine::Device>();
    ASSERT_TRUE(device.screenshot("EMENU1.png"));
    // Both requests wait for the next step. The second must not overwrite the first, so it is
    // saved with a number in its name.
    ASSERT_TRUE(device.screenshot("EMENU1.png"));  // a second shot under the same name
    app->step();
    RgbaImage shown = app->capture();
    std::string error;
    auto first = loadImage(dir / "shots" / "EMENU1.png", error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->width, 1280);
    // The same bytes as the frame captured after that step: the request is served within the step,
    // and PNG loses nothing.
    EXPECT_EQ(first->pixels, shown.pixels);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "EMENU1 (2).png"));
    EXPECT_EQ(logLines("Screenshot saved"), 2);
    // A name that would leave the folder never reaches the disk.
    EXPECT_FALSE(device.screenshot("../EMENU2.png"));
    // Gives a request that was wrongly accepted the chance to be written. From the shots folder,
    // ".." would lead to the scratch folder, so that is where the check looks.
    app->step();
    EXPECT_FALSE(std::filesystem::exists(dir / "EMENU2.png"));
}

TEST_F(RenderTest, TheCaptureHookWritesTheFrameAndStops) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    WindowOptions o;
    o.captureAfterFrames = 3;
    // openApp leaves the capture options alone, so the hook works as for any other caller.
    o.captureFile = dir / "hook.png";
    auto app = openApp(o);
    ASSERT_TRUE(app);
    // run returns by itself once the third frame is captured. If the hook did not stop the loop,
    // this line would not return.
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(app->framesDrawn(), 3);
    std::string error;
    auto img = loadImage(dir / "hook.png", error);
    ASSERT_TRUE(img) << error;
    EXPECT_TRUE(reddish(pixel(*img, 640, 360)));
}

TEST_F(RenderTest, ACaptureThatCannotBeWrittenFailsTheRun) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    WindowOptions o;
    o.captureAfterFrames = 1;
    // The parent folders do not exist, so writing fails; the run must report that through its
    // result and one log line instead of ending as if all went well.
    o.captureFile = dir / "no" / "such" / "folder.png";
    auto app = openApp(o);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->run(), 1);
    EXPECT_EQ(logLines("Capture not written"), 1);
}

// Asks the device to quit on its fourth frame, as the menu's quit button does.
class QuitOnFourth : public engine::Component {
  public:
    void update() override {
        // Counts first and compares for equality, so quit is asked for exactly once, during the
        // update of frame four.
        if (++frames == 4) runtime().service<engine::Device>().quit();
    }
    int frames = 0;
};

TEST_F(RenderTest, TheGameQuittingEndsTheLoop) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
        standardScene(s);
        make(s, "Salir").addComponent<QuitOnFourth>();
    });
    auto app = openApp();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->run(), 0);
    // The frame in which the game quits is still finished and counted.
    EXPECT_EQ(app->framesDrawn(), 4);
}

// Writes down what the input model says in each frame.
class InputProbe : public engine::Component {
  public:
    // One entry is added per update, so the entry at index n belongs to frame n + 1.
    struct Seen {
        bool fDown, fHeld, pressed, released, held;
        Vec2 pointer, screen;
    };
    void update() override {
        auto& in = runtime().service<engine::Input>();
        // The values fill Seen by position, so their order must follow its fields. The first five
        // are all bools, and two swapped ones would compile without a word.
        seen.push_back({in.getKeyDown("F"), in.getKey("F"), in.pointerPressedThisFrame(),
                        in.pointerReleasedThisFrame(), in.pointerHeld(), in.pointer(),
                        in.screenSize()});
    }
    std::vector<Seen> seen;
};

// Starts from zeros and sets the pressed state to agree with the event type.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Stands for the left button in both directions; the type says whether it goes down or up.
// Positions are window pixels.
SDL_Event mouseEvent(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(RenderTest, WindowEventsReachTheInputModel) {
    InputProbe* probe = nullptr;
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
        standardScene(s);
        probe = &make(s, "Sonda").addComponent<InputProbe>();
    });
    auto app = openApp();
    ASSERT_TRUE(app);
    // A frame with no events, the reference for the first entry.
    app->step();
    SDL_Event e = keyEvent(SDL_KEYDOWN, SDLK_f);
    // SDL copies the event into its queue, so the same variable can be filled again at once.
    SDL_PushEvent(&e);
    e = mouseEvent(SDL_MOUSEBUTTONDOWN, 300, 200);
    SDL_PushEvent(&e);
    app->step();  // frame 2: F and the button go down
    app->step();  // frame 3: both still held
    e = mouseEvent(SDL_MOUSEBUTTONUP, 310, 210);
    SDL_PushEvent(&e);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.5 * 1280 = 640 and 0.25 * 720 =
    // 180, the pointer expected in the last frame.
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    app->step();  // frame 4: the button comes up
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Queued together, so one frame sees the press first and then the loss of focus. The press
    // must still be reported although nothing is held at the end of the same frame.
    SDL_PushEvent(&touch);
    SDL_PushEvent(&focus);
    app->step();  // frame 5: the finger goes down, then the focus goes: nothing stays held

    // One update for each step. It is an assertion because the entries are indexed up to 4 below.
    ASSERT_EQ(probe->seen.size(), 5u);
    const auto& s = probe->seen;
    EXPECT_FALSE(s[0].fDown);
    EXPECT_TRUE(s[1].fDown);
    EXPECT_TRUE(s[1].pressed);
    EXPECT_EQ(s[1].pointer, Vec2(300, 200));
    EXPECT_EQ(s[1].screen, Vec2(1280, 720));
    // Down is true in the frame of the press alone, while held goes on.
    EXPECT_FALSE(s[2].fDown);
    EXPECT_TRUE(s[2].fHeld);
    EXPECT_TRUE(s[2].held);
    EXPECT_TRUE(s[3].released);
    EXPECT_EQ(s[3].pointer, Vec2(310, 210));
    EXPECT_TRUE(s[4].pressed);  // the finger is the pointer, in pixels
    EXPECT_EQ(s[4].pointer, Vec2(640, 180));
    // No key-up event for F was ever sent; losing the focus is what lets it go.
    EXPECT_FALSE(s[4].fHeld);
    EXPECT_FALSE(s[4].held);
}

TEST_F(RenderTest, ClosingTheWindowEndsTheLoop) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    auto app = openApp();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->step());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The step that meets the quit event still draws its frame, which makes two, and says by its
    // result that the loop should end.
    EXPECT_FALSE(app->step());
    EXPECT_EQ(app->framesDrawn(), 2);
}

TEST_F(RenderTest, AResolutionRequestResizesTheWindowAndTheScreen) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    auto app = openApp();
    ASSERT_TRUE(app);
    app->step();
    rt.service<engine::Device>().setResolution(800, 600, false);
    // A window system may take a few frames to resize, so the loop waits up to five and stops as
    // soon as the size is right. The expectation after it reports a resize that never came.
    for (int i = 0; i < 5 && app->drawableSize() != Vec2(800, 600); ++i) app->step();
    EXPECT_EQ(app->drawableSize(), Vec2(800, 600));
    // One more frame, so that the capture shows a picture drawn at the new size.
    app->step();
    RgbaImage img = app->capture();
    EXPECT_EQ(img.width, 800);
    EXPECT_EQ(img.height, 600);
    EXPECT_EQ(rt.service<engine::Input>().screenSize(), Vec2(800, 600));
    // The mark keeps to the new top-right corner.
    EXPECT_TRUE(near(pixel(img, 790, 10), kMarkGreen)) << show(pixel(img, 790, 10));
}

TEST_F(RenderTest, AWorldCanvasStandsInTheRoomBehindWhatIsNearer) {
    const Color kPanelBlue(0.1f, 0.2f, 0.9f, 1);
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) {
        camera(s);
        sun(s);
        // A grey wall behind the panel: drawn first, it must not cover the panel.
        wall(s, engine::Mesh::Box, 0.1f);
        // The panel: 200x120 units at 1 cm a unit, 2 m x 1.2 m about the origin.
        auto& panel = make(s, "Panel");
        // Applies to the whole canvas, so a child at (10, -10) units from a corner is 0.1 m in
        // from it each way.
        panel.setLocalScale(Vec3(0.01f));
        panel.addComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
        panel.addComponent<engine::RectTransform>().sizeDelta = {200, 120};
        auto& back = uiElement(s, panel, "Fondo", {0.5f, 0.5f}, {200, 120}, {0, 0});
        back.addComponent<engine::Image>().color = kPanelBlue;
        // A green square in the top-left corner: world x -0.9..-0.5, y 0.2..0.5.
        auto& mark = uiElement(s, panel, "Marca", {0, 1}, {40, 30}, {10, -10});
        // From the panel's corner at (-1, 0.6), the offset and the size give -0.9 to -0.5 across
        // and 0.5 down to 0.2. The corner points checked later lie where this square would land if
        // the panel were mirrored or upside down.
        mark.addComponent<engine::Image>().color = kMarkGreen;
        // A white text along the bottom strip: world y -0.55..-0.1.
        auto& text = uiElement(s, panel, "Letrero", {0.5f, 0}, {180, 45}, {0, 5})
                         .addComponent<engine::Text>();
        text.text = "ENCENDIDO";
        text.fontSize = 30;
        text.alignment = engine::TextAlign::MiddleCenter;
        // A red box between the camera and the panel's right half, drawn before the panel.
        auto& front = box(s, kBoxRed).object();
        // With half its size added, its front is at z = 2.15, well ahead of the panel at z = 0.
        front.setLocalPosition({0.3f, 0, 2});
        front.setLocalScale(Vec3(0.3f));
    });
    auto app = openApp();
    ASSERT_TRUE(app);
    RgbaImage img = drawFrames(*app, 2, "worldcanvas.png");
    // Reads the picture where a world point appears. It does not ask whether something nearer
    // covers that point, so callers pick points in plain view.
    auto at = [&](Vec3 world) {
        Vec2 p = onScreen(world);
        return pixel(img, static_cast<int>(p.x), static_cast<int>(p.y));
    };

    EXPECT_TRUE(near(at({-0.3f, 0.1f, 0}), kPanelBlue)) << "panel " << show(at({-0.3f, 0.1f, 0}));
    EXPECT_TRUE(near(at({-0.7f, 0.35f, 0}), kMarkGreen)) << "mark " << show(at({-0.7f, 0.35f, 0}));
    // Upright and not mirrored: the other corners are plain panel.
    for (Vec3 corner : {Vec3(0.9f, 0.45f, 0), Vec3(-0.7f, -0.45f, 0)})
        EXPECT_TRUE(near(at(corner), kPanelBlue)) << show(at(corner));
    // Off the panel the wall shows.
    Rgb wallPixel = at({-1.5f, 0, -0.95f});
    // Seen from z = 5, the point on the wall falls at x = -1.5 * 5 / 5.95, about -1.26 in the
    // panel's plane, outside its left edge at -1.
    EXPECT_TRUE(wallPixel.r > 40 && std::abs(wallPixel.r - wallPixel.b) < 8) << show(wallPixel);
    // The box in front hides the panel where it covers it.
    Vec3 boxFront(0.3f, 0, 2.15f);
    // Makes sure that the box is in front of the panel at all: its front is 2.85 m from the camera
    // and the panel 5 m, so its middle covers the panel at x = 0.3 * 5 / 2.85, about 0.53, inside
    // the edge at 1.
    ASSERT_LT(std::abs(onScreen(boxFront).x - onScreen({0.3f * 5 / 2.85f, 0, 0}).x), 1.0f);
    EXPECT_TRUE(reddish(at(boxFront))) << "box " << show(at(boxFront));

    // The letters lie in the bottom strip and nowhere above it.
    Vec2 lo = onScreen({-0.9f, -0.55f, 0}), hi = onScreen({0.3f, -0.1f, 0});
    // Rows run down, so the upper corner gives the first row. The window stops at x = 0.3 because
    // the box hides the panel from about 0.26 to 0.79.
    EXPECT_GT(count(img, static_cast<int>(lo.x), static_cast<int>(hi.y), static_cast<int>(hi.x),
                    static_cast<int>(lo.y), whiteish),
              100)
        << "world text";
    // The upper half of the panel over its full width; a text set too high, or drawn upside down,
    // would leave white here.
    Vec2 topLo = onScreen({-1, 0, 0}), topHi = onScreen({1, 0.6f, 0});
    EXPECT_EQ(count(img, static_cast<int>(topLo.x), static_cast<int>(topHi.y),
                    static_cast<int>(topHi.x), static_cast<int>(topLo.y), whiteish),
              0);
}

TEST_F(RenderTest, WithoutACameraOnlyTheUiIsDrawn) {
    rt.loadSceneNow("Prueba", [&](engine::Scene& s) { standardScene(s); });
    // Looked up by the name that the camera builder gives, and the result is used unchecked. With
    // no active camera, onScreen cannot be used in this test.
    rt.findPath("Camara")->setActive(false);
    auto app = openApp();
    ASSERT_TRUE(app);
    RgbaImage img = drawFrames(*app, 2, "nocamera.png");
    // The box would fill this point if the scene were drawn.
    EXPECT_TRUE(near(pixel(img, 640, 360), kBackground)) << show(pixel(img, 640, 360));
    EXPECT_TRUE(near(pixel(img, 1200, 45), kMarkGreen));
}

}  // namespace
}  // namespace refugio::window
