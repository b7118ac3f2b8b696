// What the pointer shows: a hand over what answers a click, an arrow elsewhere; and how a
// widget's own picture looks under the pointer, pressed, and when it cannot be used.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "ui_scene.h"

namespace {

// A thing of the room that answers a click, and one that only reacts to triggers.
class Pulsable : public engine::Component {
  public:
    void onClick() override {}
};
class SoloZona : public engine::Component {
  public:
    void onTriggerEnter(engine::Object&) override {}
};

}  // namespace

REFUGIO_TEST_COMPONENT(Pulsable, t) {}
REFUGIO_TEST_COMPONENT(SoloZona, t) {}

namespace {

using engine::PointerShape;
using engine::WidgetLook;

TEST(PointerHooks, TheRegistryKnowsWhoAnswersThePointer) {
    auto& r = engine::Registry::instance();
    EXPECT_TRUE(r.byName("Pulsable")->answersPointer);
    EXPECT_FALSE(r.byName("SoloZona")->answersPointer);
    EXPECT_FALSE(r.byName("BoxCollider")->answersPointer);
}

TEST(WidgetTint, LighterUnderThePointerDarkerPressedFadedOff) {
    const engine::Color base(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(engine::tintFor(base, WidgetLook::Normal).vec(), base.vec());
    engine::Color hi = engine::tintFor(base, WidgetLook::Highlighted);
    engine::Color down = engine::tintFor(base, WidgetLook::Pressed);
    engine::Color off = engine::tintFor(base, WidgetLook::Disabled);
    EXPECT_GT(hi.r, base.r);
    EXPECT_GT(hi.b, base.b);
    EXPECT_LT(down.g, base.g);
    EXPECT_FLOAT_EQ(hi.a, base.a);
    EXPECT_FLOAT_EQ(down.a, base.a);
    EXPECT_FLOAT_EQ(off.a, base.a * 0.5f);
    EXPECT_FLOAT_EQ(off.r, base.r);
}

// A button in the screen's top-left corner, a camera looking at a box in the middle.
class PointerLook : public ui_test::UiScene {
  public:
    void SetUp() override {
        build([&](engine::Object& root) {
            ui_test::Place corner{{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}};
            auto& img = image("Boton", root, corner);
            boton = &img.object().addComponent<engine::Button>();
            imagen = &img;
            engine::Object& cam = rt.createObject("Camara", &root);
            cam.setLocalPosition({0, 0, 10});
            cam.addComponent<engine::Camera>().isMain = true;
            caja = &rt.createObject("Caja", &root);
            caja->addComponent<engine::BoxCollider>();
        });
    }
    PointerShape at(engine::Vec2 p) {
        input.setPointer(p);
        rt.frame(1 / 60.f);
        return ui.pointerShape();
    }
    engine::Button* boton = nullptr;
    engine::Image* imagen = nullptr;
    engine::Object* caja = nullptr;
    const engine::Vec2 sobreBoton{50, 50}, centro{400, 300}, vacio{700, 100};
};

TEST_F(PointerLook, AHandOverWhatAnswersAClick) {
    EXPECT_EQ(at(centro), PointerShape::Arrow);  // a volume that only stands there
    auto& p = caja->addComponent<Pulsable>();
    EXPECT_EQ(at(centro), PointerShape::Hand);
    p.setEnabled(false);
    EXPECT_EQ(at(centro), PointerShape::Arrow);
    p.setEnabled(true);
    EXPECT_EQ(at(vacio), PointerShape::Arrow);
    EXPECT_EQ(at(sobreBoton), PointerShape::Hand);
    boton->interactable = false;
    EXPECT_EQ(at(sobreBoton), PointerShape::Arrow);
    // Moved under the button, the box is covered by the button's picture; with a picture
    // that lets the pointer through, it is offered again.
    caja->setLocalPosition({-6.7f, 4.8f, 0});
    EXPECT_EQ(at(sobreBoton), PointerShape::Arrow);
    imagen->raycastTarget = false;
    EXPECT_EQ(at(sobreBoton), PointerShape::Hand);
}

TEST_F(PointerLook, AButtonLooksHoveredPressedAndOff) {
    at(vacio);
    EXPECT_EQ(ui.lookOf(*imagen), WidgetLook::Normal);
    at(sobreBoton);
    EXPECT_EQ(ui.lookOf(*imagen), WidgetLook::Highlighted);
    input.pointerDown();
    rt.frame(1 / 60.f);
    EXPECT_EQ(ui.lookOf(*imagen), WidgetLook::Pressed);
    input.pointerUp();
    rt.frame(1 / 60.f);
    EXPECT_EQ(ui.lookOf(*imagen), WidgetLook::Highlighted);
    boton->interactable = false;
    EXPECT_EQ(ui.lookOf(*imagen), WidgetLook::Disabled);
}

}  // namespace
