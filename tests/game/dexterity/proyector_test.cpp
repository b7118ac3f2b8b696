// The picture projector: held buttons turn the picture and change its size, with no limits
// and no test; both buttons of a pair held together cancel.
#include <gtest/gtest.h>

#include "engine/render/decal_projector.h"
#include "game/dexterity/ajustarProyector.h"
#include "game/dexterity/manejadorProyector.h"
#include "game/fixture.h"

namespace {

// Fixture for the projector. The button list is not emptied by montar, so it is meant to be called
// once per test; a second call would leave indices 0 to 4 on the first set.
class Proyector : public GameFixture {
  protected:
    void montar() {
        scene("Bunker03_Computadora", [&] {
            auto& o = make("Proyector");
            manejador = &o.addComponent<manejadorProyector>();
            auto& d = make("Decal", &o);
            decal = &d.addComponent<engine::DecalProjector>();
            // Width and height differ, so a size change that scaled both would give other numbers
            // than one that adds the same amount to each.
            decal->width = 1;
            decal->height = 0.5f;
            decal->depth = 2;
            manejador->decal = decal.get();
            // The index equals miValor: 0 turns left, 1 turns right, 2 enlarges and 3 shrinks. The
            // fifth button carries 4, a value with no action behind it.
            for (int v = 0; v < 5; ++v) {
                auto& b = make("Boton" + std::to_string(v), &o).addComponent<ajustarProyector>();
                b.manejador = manejador.get();
                b.miValor = v;
                botones.push_back(&b);
            }
        });
    }
    float angulo() const { return decal->object().localEulerAngles().z; }

    engine::Ref<manejadorProyector> manejador;
    engine::Ref<engine::DecalProjector> decal;
    std::vector<engine::Ref<ajustarProyector>> botones;
};

TEST_F(Proyector, HoldingATurnButtonForTenSecondsTurnsThePicture350Degrees) {
    montar();
    botones[0]->onPointerDown();
    // The picture turns 35 degrees per second. Ten seconds give 350, just short of a full turn, so
    // the angle can be read back without wrapping round to a small number.
    wait(10);
    botones[0]->onPointerUp();
    EXPECT_NEAR(angulo(), 350, 0.05);
    EXPECT_FALSE(manejador->rotarIzquierda);
    botones[1]->onPointerDown();
    wait(2);
    botones[1]->onPointerUp();
    // Two seconds the other way take off 70: 350 - 70 = 280.
    EXPECT_NEAR(angulo(), 280, 0.05) << "the right button turns it back";
    EXPECT_FLOAT_EQ(decal->width, 1);
}

TEST_F(Proyector, BothButtonsOfAPairCancel) {
    montar();
    for (int v : {0, 1, 2, 3}) botones[v]->onPointerDown();
    wait(3);
    EXPECT_NEAR(angulo(), 0, 1e-3);
    EXPECT_NEAR(decal->width, 1, 1e-5);
    EXPECT_NEAR(decal->height, 0.5f, 1e-5);
    for (int v : {0, 1, 2, 3}) botones[v]->onPointerUp();
    EXPECT_FALSE(manejador->rotarIzquierda || manejador->rotarDerecha || manejador->zoomIn ||
                 manejador->zoomOut);
}

TEST_F(Proyector, ThePictureGrowsAndShrinksPastNothingWithItsDepthKept) {
    montar();
    botones[2]->onPointerDown();
    wait(1);
    botones[2]->onPointerUp();
    // The size changes by 0.5 per second on both sides: 1 + 0.5 and 0.5 + 0.5. The proportions
    // shift from 2 : 1 to 3 : 2, since the sides are not scaled.
    EXPECT_NEAR(decal->width, 1.5f, 1e-4);
    EXPECT_NEAR(decal->height, 1.0f, 1e-4);
    botones[3]->onPointerDown();
    wait(4);
    botones[3]->onPointerUp();
    // Four seconds take 2 off each side: 1.5 - 2 = -0.5 and 1 - 2 = -1. Both pass through zero and
    // go on at the same rate.
    EXPECT_NEAR(decal->width, -0.5f, 1e-4) << "nothing stops it";
    EXPECT_NEAR(decal->height, -1.0f, 1e-4);
    EXPECT_FLOAT_EQ(decal->depth, 2);

    botones[4]->onPointerDown();  // a value the projector does not know: nothing
    wait(1);
    botones[4]->onPointerUp();
    EXPECT_NEAR(decal->width, -0.5f, 1e-4);
    EXPECT_NEAR(angulo(), 0, 1e-3);
}

}  // namespace
