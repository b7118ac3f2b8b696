// The item in hand follows the pointer while it is selected, and is gone with nothing in hand.
#include "engine/ui/canvas.h"
#include "game/inventory/escena_inventario.h"
#include "game/inventory/itemEnMano.h"

namespace {

class ItemEnMano : public EscenaInventario {
  protected:
    void SetUp() override {
        scene("Sala", [&] {
            construirUI();
            auto& mano = make("Mano");
            lienzo = &mano.addComponent<engine::Canvas>();
            auto& icono = make("Icono", &mano);
            icono.addComponent<engine::RectTransform>();
            imagen = &icono.addComponent<engine::Image>();
            mano.addComponent<itemEnMano>().icono = imagen;
        });
        rt.service<engine::Input>().setScreenSize({1280, 720});
    }
    engine::Object& icono() { return imagen->object(); }
    engine::Canvas* lienzo = nullptr;
    engine::Image* imagen = nullptr;
};

TEST_F(ItemEnMano, ThePictureOfTheSelectedItemFollowsThePointer) {
    frames(1);
    EXPECT_FALSE(icono().activeSelf());
    inv->AgregarItem(item(3));
    inv->SeleccionarItem(item(3));
    rt.service<engine::Input>().setPointer({400, 300});
    frames(1);
    ASSERT_TRUE(icono().activeSelf());
    EXPECT_EQ(imagen->sprite, "icono3");
    EXPECT_FALSE(imagen->raycastTarget);
    const float d = itemEnMano::kDesplazamiento;
    EXPECT_FLOAT_EQ(icono().localPosition().x, 400 + d);
    EXPECT_FLOAT_EQ(icono().localPosition().y, -300 - d);
    // On a canvas drawn at twice the size, the same point is half as many units away.
    lienzo->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    lienzo->scaleFactor = 2;
    frames(1);
    EXPECT_FLOAT_EQ(icono().localPosition().x, 200 + d);
    inv->deseleccionarItem();
    frames(1);
    EXPECT_FALSE(icono().activeSelf());
}

}  // namespace
