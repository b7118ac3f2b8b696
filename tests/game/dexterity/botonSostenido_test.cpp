// The held-button base: the press sinks the button along its axis and starts its action, the
// release of that press lifts it and ends the action, and a tap within one frame does both.
#include "game/dexterity/botonSostenido.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fixture.h"

namespace {

class Sonda : public botonSostenido {
  public:
    std::vector<std::string> hechos;
    Eje eje = Eje::Y;
    float profundidad = 0.05f;

  protected:
    Movimiento movimiento() const override { return {eje, profundidad}; }
    void presionar() override { hechos.push_back("presionar"); }
    void soltar() override { hechos.push_back("soltar"); }
};

class BotonSostenido : public GameFixture {
  protected:
    Sonda& cargar(botonSostenido::Eje eje, float profundidad = 0.05f) {
        Sonda* s = nullptr;
        scene("Panel", [&] {
            auto& o = make("Boton");
            o.setLocalPosition({1, 2, 3});
            s = &o.addComponent<Sonda>();
            s->eje = eje;
            s->profundidad = profundidad;
        });
        frames(1);
        return *s;
    }
};

TEST_F(BotonSostenido, APressSinksAlongItsAxisAndTheReleaseLiftsItBack) {
    using Eje = botonSostenido::Eje;
    struct Caso {
        Eje eje;
        int indice;
        float reposo;
    };
    for (const Caso c : {Caso{Eje::X, 0, 1}, Caso{Eje::Y, 1, 2}, Caso{Eje::Z, 2, 3}}) {
        Sonda& b = cargar(c.eje);
        EXPECT_FLOAT_EQ(b.posInicial, c.reposo);
        b.onPointerDown();
        EXPECT_TRUE(b.presionado());
        EXPECT_EQ(b.hechos, std::vector<std::string>{"presionar"});
        wait(0.1);
        EXPECT_LT(b.object().localPosition()[c.indice], c.reposo) << "sinking";
        wait(0.15);
        EXPECT_NEAR(b.object().localPosition()[c.indice], c.reposo - 0.05f, 1e-5f);
        wait(1);
        EXPECT_NEAR(b.object().localPosition()[c.indice], c.reposo - 0.05f, 1e-5f) << "held";
        b.onPointerUp();
        EXPECT_FALSE(b.presionado());
        EXPECT_EQ(b.hechos, (std::vector<std::string>{"presionar", "soltar"}));
        wait(0.25);
        EXPECT_NEAR(b.object().localPosition()[c.indice], c.reposo, 1e-5f);
        for (int otro = 0; otro < 3; ++otro) {
            if (otro != c.indice) {
                EXPECT_FLOAT_EQ(b.object().localPosition()[otro], static_cast<float>(otro + 1));
            }
        }
    }
}

TEST_F(BotonSostenido, ATapInOneFrameStartsAndEndsAndLeavesTheButtonAtRest) {
    Sonda& b = cargar(botonSostenido::Eje::Y);
    b.onPointerDown();
    b.onPointerUp();
    EXPECT_EQ(b.hechos, (std::vector<std::string>{"presionar", "soltar"}));
    EXPECT_FALSE(b.presionado());
    wait(0.5);
    EXPECT_NEAR(b.object().localPosition().y, 2, 1e-5f);
}

TEST_F(BotonSostenido, AButtonWithoutAPressMovementStaysPut) {
    Sonda& b = cargar(botonSostenido::Eje::Y, 0);
    b.onPointerDown();
    wait(0.3);
    EXPECT_FLOAT_EQ(b.object().localPosition().y, 2);
    b.onPointerUp();
    EXPECT_EQ(b.hechos.size(), 2u);
}

}  // namespace
