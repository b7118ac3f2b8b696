/*
 * Checks the data side of the render and interface components, with no drawing involved. One test
 * looks up each listed type in the registry and asks for its fields by name; the others put a
 * component on a shared object, set it directly or through its registered fields, and read back
 * what it would show. Most of what they pin down is what happens to values outside the usual
 * range: unknown names, levels beyond full, indexes past the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/decal_projector.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/fake_read_context.h"

namespace {

using engine::Json;
using engine::Vec3;

TEST(RenderModel, EveryTypeIsRegisteredWithItsFields) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    // Scene data finds types and fields by these names, so renaming one in the engine has to show
    // up here.
    const Case cases[] = {
        {"MeshRenderer", {"mesh", "materials"}},
        {"Light", {"kind", "color", "intensity", "range", "spotAngle"}},
        {"TextMesh", {"text", "color", "size", "richText"}},
        {"ParticleSystem", {"color", "rate", "playOnAwake"}},
        {"LineRenderer", {"positions", "width", "color", "useWorldSpace"}},
        {"DecalProjector", {"width", "height", "depth", "material", "picture"}},
        {"LiquidSurface", {"fillLevel", "color"}},
        {"Animator", {"clips"}},
        {"AudioSource", {"clip", "volume", "loop", "playOnAwake"}},
        {"Canvas", {"referenceResolution", "matchWidthOrHeight", "sortOrder"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "sizeDelta"}},
        {"Image", {"color", "raycastTarget", "sprite"}},
        {"Text", {"color", "text", "fontSize", "alignment", "richText"}},
        {"Button", {"interactable", "onClick"}},
        {"Toggle", {"interactable", "isOn", "graphic", "onValueChanged"}},
        {"Slider", {"minValue", "maxValue", "value", "onValueChanged"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
    };
    for (const auto& c : cases) {
        const engine::TypeInfo* t = engine::Registry::instance().byName(c.type);
        // This one has to stop the test, since the lines after it use the pointer. The other
        // checks go on, so one run lists every missing field.
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_TRUE(t->create) << c.type;
        for (const char* f : c.fields) EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
    }
}

class RenderData : public ::testing::Test {
  public:
    // The object is made on first use, and later calls in the same test add to the same one.
    template <class T>
    T& add() {
        if (!object) object = &rt.createObject("O");
        return object->addComponent<T>();
    }
    engine::Runtime rt;
    engine::Object* object = nullptr;
    // Built from rt, so it has to stay declared after it.
    ui_test::FakeReadContext ctx{rt};
};

TEST_F(RenderData, MeshKindsAndMaterialsByName) {
    auto m = std::make_shared<engine::Material>();
    m->name = "Rojo";
    // The material must be known to the assets before the field is read, because the data holds
    // only its name. The renderer then shares this very object, as the pointer comparison below
    // shows.
    rt.service<engine::Assets>().addMaterial(m);
    auto& r = add<engine::MeshRenderer>();
    ui_test::readField(r, "mesh", "Capsule", ctx);
    ui_test::readField(r, "materials", Json::array({"Rojo"}), ctx);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(r.mesh, engine::Mesh::Capsule);
    EXPECT_EQ(r.sharedMaterial(), m);
    EXPECT_EQ(r.type()->field("mesh")->write(r), "Capsule");
    // An unknown kind is reported and leaves the field as it was, so the mesh is still the
    // capsule.
    ui_test::readField(r, "mesh", "Teapot", ctx);
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("Quad"), std::string::npos) << "lists the known kinds";
    EXPECT_EQ(r.mesh, engine::Mesh::Capsule);
}

TEST_F(RenderData, LiquidLevelIsKeptWithinEmptyAndFull) {
    auto& l = add<engine::LiquidSurface>();
    // Pairs of the level given and the level kept: -2 becomes 0 and 1.5 becomes 1. NAN must become
    // 0, which a plain clamp would not do, since every comparison with it is false.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-2, 0}, {1.5f, 1}, {NAN, 0}, {1, 1}};
    for (auto [in, out] : cases) {
        l.setFillLevel(in);
        EXPECT_FLOAT_EQ(l.fillLevel, out) << in;
    }
    l.fillLevel = 4;  // written directly, still read within bounds
    EXPECT_FLOAT_EQ(l.level(), 1);
}

TEST_F(RenderData, LineVerticesInTheirOwnOrTheWorldsSpace) {
    auto& line = add<engine::LineRenderer>();
    // The object's offset is what tells the two spaces apart: vertex (1, 2, 0) shows at (11, 2, 0)
    // in the object's own space and stays at (1, 2, 0) in the world's.
    object->setLocalPosition({10, 0, 0});
    line.setPositionCount(3);
    line.setPosition(1, {1, 2, 0});
    line.setPosition(7, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.position(1), Vec3(1, 2, 0));
    EXPECT_EQ(line.worldPositions()[1], Vec3(11, 2, 0));
    line.useWorldSpace = true;
    EXPECT_EQ(line.worldPositions()[1], Vec3(1, 2, 0));
    // A negative count empties the line.
    line.setPositionCount(-1);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(RenderData, ParticlesPlayOnEnableUnlessToldNot) {
    // The object is active, so adding the component enables it and starts it playing.
    auto& p = add<engine::ParticleSystem>();
    EXPECT_TRUE(p.isPlaying());
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    engine::Object& later = rt.createObject("Agua");
    // Switched off before the component is added, so that playOnAwake can be cleared before the
    // first enable reads it.
    later.setActive(false);
    auto& water = later.addComponent<engine::ParticleSystem>();
    water.playOnAwake = false;
    later.setActive(true);
    EXPECT_FALSE(water.isPlaying());
    water.play();
    EXPECT_TRUE(water.isPlaying());
}

TEST_F(RenderData, DecalShowsItsMaterialsPictureElseItsOwn) {
    auto& d = add<engine::DecalProjector>();
    // Three steps: no material, a material without a texture, and a material with one. Only the
    // last takes the place of the decal's own picture.
    d.picture = "diapositiva";
    EXPECT_EQ(d.shownPicture(), "diapositiva");
    d.material = std::make_shared<engine::Material>();
    EXPECT_EQ(d.shownPicture(), "diapositiva");
    d.material->texture = "mapa";
    EXPECT_EQ(d.shownPicture(), "mapa");
}

TEST_F(RenderData, LightKindsByName) {
    auto& l = add<engine::Light>();
    // The kind is stored as an enum but read from its name, like the mesh kinds above.
    ui_test::readField(l, "kind", "Spot", ctx);
    EXPECT_EQ(l.kind, engine::LightKind::Spot);
    EXPECT_TRUE(ctx.errors.empty());
}

}  // namespace
